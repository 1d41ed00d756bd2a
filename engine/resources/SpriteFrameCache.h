// SpriteFrameCache: named sprite frames, filled from sprite-sheet frame lists (.plist).
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Frames of the list; the texture is the one its metadata names (textureFileName, else
    // realTextureFileName, else the list's own name with .png), resolved next to the list.
    // False (logged) when the list or the texture cannot be read; bad frames are skipped.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    // Frames from an already-read frame list (a "frames" dict with optional "metadata").
    // Answers how many frames were added.
    int addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                      const std::string& source = "dictionary");

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged) when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::string loadedKey(const std::string& plist) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedFiles_;
};

// "{x,y}" / "{{x,y},{w,h}}" as frame lists write them; false unless the text holds exactly
// the expected count of numbers.
bool parseVec2(const std::string& text, Vec2& out);
bool parseSize(const std::string& text, Size& out);
bool parseRect(const std::string& text, Rect& out);

}  // namespace engine
