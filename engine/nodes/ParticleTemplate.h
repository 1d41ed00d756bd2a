// ParticleTemplate: a particle description read once, with its texture, for systems made often.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/nodes/ParticleDescription.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A system made from a template is the same as one made from the dictionary it was read from;
// the reading (forty-odd keys and a texture lookup) is done once instead of per system.
class ParticleTemplate {
public:
    ParticleTemplate() = default;
    // Reads the description and loads its texture (textureDir is searched first); an invalid
    // template (logged by the reader) when the description cannot be read.
    explicit ParticleTemplate(const ValueMap& dictionary, const std::string& textureDir = "",
                              const std::string& source = "dictionary");
    // From a particle description file; invalid (logged) when it cannot be read.
    static ParticleTemplate fromFile(const std::string& plistFile);

    bool valid() const { return valid_; }
    const ParticleDescription& description() const { return description_; }
    Texture2D* texture() const { return texture_.get(); }

private:
    ParticleDescription description_;
    RefPtr<Texture2D> texture_;
    bool valid_ = false;
};

}  // namespace engine
