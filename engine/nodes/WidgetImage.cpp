// WidgetImage: frame-cache lookup with a file fallback.
#include "engine/nodes/WidgetImage.h"

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {

// Tries the frame cache first when asked to, then an image file of the same name, which it wraps
// in a new whole-texture frame. An empty name gives null without a log line.
SpriteFrame* findWidgetImage(const std::string& name, ImageSource source) {
    if (name.empty()) return nullptr;
    if (source == ImageSource::Frame) {
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        if (frames->hasSpriteFrame(name)) return frames->getSpriteFrameByName(name);
    }
    // Checked before loading so that the log can say both lookups missed.
    if (!FileUtils::getInstance()->isFileExist(name)) {
        log("widget image \"%s\" is neither a loaded frame nor a file", name.c_str());
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    return texture ? SpriteFrame::createWithTexture(texture) : nullptr;
}

}  // namespace engine
