// The art sets: the check that a denser set is whole before the game draws it.
#include "game/platform/ArtSets.h"

#include "engine/base/Value.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"

std::string artSetFault(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* sheet : kArtSheets) {
        // Resolved as the search path will be: beside the program when not in this folder.
        const std::string list = std::string(sheet) + ".plist", image = std::string(sheet) + ".png";
        const std::string listPath = files->fullPathInFolder(folder, list);
        if (listPath.empty()) return folder + "/" + list + " is missing";
        if (files->fullPathInFolder(folder, image).empty()) return folder + "/" + image + " is missing";
        const engine::ValueMap dict = engine::PlistReader::readMapFile(listPath);
        const auto frames = dict.find("frames");
        if (frames == dict.end() || frames->second.getType() != engine::Value::Type::Map ||
            frames->second.asValueMap().empty())
            return folder + "/" + list + " is not a frame list";
    }
    return "";
}
