// ParticleTemplate: reading a description and its texture once.
#include "engine/nodes/ParticleTemplate.h"

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"

namespace engine {

// Validity depends on the description alone. If no texture loads, the template is still valid with
// a null texture, and its systems run but draw nothing until given one.
ParticleTemplate::ParticleTemplate(const ValueMap& dictionary, const std::string& textureDir,
                                   const std::string& source) {
    valid_ = description_.read(dictionary, source);
    if (valid_) texture_.reset(loadParticleTexture(dictionary, textureDir, source));
}

ParticleTemplate ParticleTemplate::fromFile(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        log("ParticleSystem: no particle file \"%s\"", plistFile.c_str());
        return {};
    }
    const ValueMap map = PlistReader::readMapFile(path);
    if (map.empty()) {
        log("ParticleSystem: cannot read \"%s\"", plistFile.c_str());
        return {};
    }
    // The directory comes from the resolved path, so the texture is sought next to the file
    // actually found, while log messages keep the name the caller gave.
    return ParticleTemplate(map, FileUtils::directoryOf(path), plistFile);
}

}  // namespace engine
