// The art sets: the check that a denser set is whole before the game draws it.
#include "game/platform/ArtSets.h"

#include "engine/base/Value.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"

std::string artSetFault(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* sheet : kArtSheets) {
        const std::string list = folder + "/" + sheet + ".plist";
        const std::string image = folder + "/" + sheet + ".png";
        if (!files->isFileExist(list)) return list + " is missing";
        if (!files->isFileExist(image)) return image + " is missing";
        const engine::ValueMap dict = engine::PlistReader::readMapFile(list);
        const auto frames = dict.find("frames");
        if (frames == dict.end() || frames->second.getType() != engine::Value::Type::Map ||
            frames->second.asValueMap().empty())
            return list + " is not a frame list";
    }
    return "";
}
