// SpriteFrameCache: frame-list formats 0 to 3, checked against the sheet's size.
#include "engine/resources/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

// Pulls up to `count` numbers out of a brace-and-comma string; false on any other character or a
// different count.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces and commas count only as separators and their nesting is not checked, so
    // "{{1,2},{3,4}}" and "1 2 3 4" both give four numbers.
    int n = 0;
    const char* p = text.c_str();
    while (*p) {
        char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // end == p means strtof found no number here. n == count must be tested before the store
        // below, or one number too many would be written past out. strtof also takes "nan" and
        // "inf", hence the finite check.
        if (end == p || n == count || !std::isfinite(v)) return false;
        out[n++] = v;
        p = end;
    }
    // Too few numbers, or empty text, fail here with out perhaps partly filled, which is why the
    // callers pass a scratch array.
    return n == count;
}

// One frame as its list states it, still in pixels. What a format does not carry keeps the
// default, so aliases stay empty outside format 3.
struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    ValueVector aliases;
};

// Fills d from the keys of the given format. It judges only whether the text can be read; whether
// the numbers make sense for the sheet is left to fitsTexture, which must run after it.
bool readFrame(const ValueMap& f, int format, FrameData& d, std::string& why) {
    switch (format) {
        case 0: {
            d.rect = Rect(valueAt(f, "x").asFloat(), valueAt(f, "y").asFloat(),
                          valueAt(f, "width").asFloat(), valueAt(f, "height").asFloat());
            d.offset = Vec2(valueAt(f, "offsetX").asFloat(), valueAt(f, "offsetY").asFloat());
            // The sign is dropped, so -32 counts as 32; left negative, it would make
            // SpriteFrame::init use the rect's size instead.
            d.original = Size(std::fabs(valueAt(f, "originalWidth").asFloat()),
                              std::fabs(valueAt(f, "originalHeight").asFloat()));
            return true;
        }
        case 1:
        case 2: {
            if (!parseRect(valueAt(f, "frame").asString(), d.rect)) {
                why = "bad \"frame\"";
                return false;
            }
            // The offset and source size are optional: null keeps the default, while a value that
            // is there but malformed refuses the frame.
            const Value& offset = valueAt(f, "offset");
            if (!offset.isNull() && !parseVec2(offset.asString(), d.offset)) {
                why = "bad \"offset\"";
                return false;
            }
            const Value& source = valueAt(f, "sourceSize");
            if (!source.isNull() && !parseSize(source.asString(), d.original)) {
                why = "bad \"sourceSize\"";
                return false;
            }
            // Format 1 frames stay unrotated even if they carry the key.
            if (format == 2) d.rotated = valueAt(f, "rotated").asBool();
            return true;
        }
        case 3: {
            if (!parseRect(valueAt(f, "textureRect").asString(), d.rect)) {
                why = "bad \"textureRect\"";
                return false;
            }
            const Value& size = valueAt(f, "spriteSize");
            Size spriteSize;
            // The sprite size replaces only the size and keeps the origin: {{10,20},{64,32}} with
            // {60,30} becomes 60x30 at 10,20. A malformed one leaves the textureRect size
            // standing.
            if (!size.isNull() && parseSize(size.asString(), spriteSize)) d.rect.size = spriteSize;
            const Value& offset = valueAt(f, "spriteOffset");
            if (!offset.isNull() && !parseVec2(offset.asString(), d.offset)) {
                why = "bad \"spriteOffset\"";
                return false;
            }
            const Value& source = valueAt(f, "spriteSourceSize");
            if (!source.isNull() && !parseSize(source.asString(), d.original)) {
                why = "bad \"spriteSourceSize\"";
                return false;
            }
            d.rotated = valueAt(f, "textureRotated").asBool();
            d.aliases = valueAt(f, "aliases").asValueVector();
            return true;
        }
        default:
            why = "unsupported format " + std::to_string(format);
            return false;
    }
}

// The frame's numbers are all finite and its pixels (turned when rotated) lie inside the sheet.
// Comparisons are written so that NaN fails them.
bool fitsTexture(const FrameData& d, const Texture2D* texture, std::string& why) {
    // Format 0 numbers never pass through parseNumbers, so this is their only check for infinity
    // and NaN.
    for (float v : {d.rect.origin.x, d.rect.origin.y, d.rect.size.width, d.rect.size.height,
                    d.offset.x, d.offset.y, d.original.width, d.original.height}) {
        if (!std::isfinite(v)) {
            why = "a number that is not finite";
            return false;
        }
    }
    // The rect has the size as shown, but a rotated frame lies turned in the sheet: 64x32 covers
    // 32 across and 64 down, so at x = 1000 it ends at 1032 and a 1024 wide sheet refuses it.
    float w = d.rotated ? d.rect.size.height : d.rect.size.width;
    float h = d.rotated ? d.rect.size.width : d.rect.size.height;
    // Without this a negative width could pass the edge test below, since it moves the right edge
    // back inwards.
    if (!(d.rect.size.width > 0 && d.rect.size.height > 0)) {
        why = "empty rect";
        return false;
    }
    if (!(d.rect.origin.x >= 0 && d.rect.origin.y >= 0 &&
          d.rect.origin.x + w <= texture->getPixelsWide() &&
          d.rect.origin.y + h <= texture->getPixelsHigh())) {
        why = "rect outside the " + std::to_string(texture->getPixelsWide()) + "x" +
              std::to_string(texture->getPixelsHigh()) + " texture";
        return false;
    }
    return true;
}

// A dot before the last slash belongs to a directory: "a.b/sheet" comes back unchanged, while
// "ui/hero.plist" gives "ui/hero".
std::string withoutExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

}  // namespace

// As in parseSize and parseRect, out is assigned only after the whole text has parsed, so a
// failure leaves it untouched.
bool parseVec2(const std::string& text, Vec2& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool parseSize(const std::string& text, Size& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    out = Size(v[0], v[1]);
    return true;
}

// The order is x, y, width, height: "{{2,3},{40,50}}" is a 40x50 rect at 2,3.
bool parseRect(const std::string& text, Rect& out) {
    float v[4];
    if (!parseNumbers(text, v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

// Storing and looking up both go through this key, so different names that resolve to the same
// path share one entry. A name that does not resolve stands for itself.
std::string SpriteFrameCache::loadedKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

// Returns how many frames were added, aliases not counted. A bad frame is logged and skipped
// without stopping the rest; a missing texture, a missing "frames" dict or an unsupported format
// refuses the whole list with 0.
int SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                    const std::string& source) {
    if (!texture) {
        log("SpriteFrameCache: no texture for %s", source.c_str());
        return 0;
    }
    const Value& framesValue = valueAt(dict, "frames");
    if (framesValue.getType() != Value::Type::Map) {
        log("SpriteFrameCache: %s has no \"frames\" dict", source.c_str());
        return 0;
    }
    // A list without a metadata dict is read as format 0.
    int format = 0;
    const Value& meta = valueAt(dict, "metadata");
    if (meta.getType() == Value::Type::Map) format = valueAt(meta.asValueMap(), "format").asInt();
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s uses unsupported format %d", source.c_str(), format);
        return 0;
    }
    int added = 0;
    for (const auto& [name, value] : framesValue.asValueMap()) {
        std::string why;
        FrameData d;
        if (value.getType() != Value::Type::Map) {
            why = "not a dict";
        } else if (readFrame(value.asValueMap(), format, d, why) && fitsTexture(d, texture, why)) {
            // The list counts pixels; offsets and sizes shown are points.
            const float scale = texture->getContentScale();
            // The rect goes in unscaled because SpriteFrame keeps it in pixels. At scale 2 an
            // offset of 10 pixels becomes 5 points.
            SpriteFrame* frame =
                SpriteFrame::create(texture, d.rect, d.rotated, d.offset / scale,
                                    Size(d.original.width / scale, d.original.height / scale));
            if (frame) {
                addSpriteFrame(frame, name);
                // Aliases share the same frame object rather than getting copies.
                for (const Value& alias : d.aliases) addSpriteFrame(frame, alias.asString());
                ++added;
                continue;
            }
            why = "frame refused";
        }
        log("SpriteFrameCache: skipping frame \"%s\" of %s: %s", name.c_str(), source.c_str(),
            why.c_str());
    }
    return added;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: no texture given for %s", plist.c_str());
        return false;
    }
    ValueMap dict = PlistReader::readMapFile(plist);
    // A failed read and an empty dict look the same here, and both are refused.
    if (dict.empty()) {
        log("SpriteFrameCache: cannot read frame list %s", plist.c_str());
        return false;
    }
    addSpriteFramesWithDictionary(dict, texture, plist);
    // The count of added frames is not looked at, so a list with skipped frames is still recorded
    // as loaded.
    loadedFiles_.insert(loadedKey(plist));
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFileName) {
    // The texture comes first, so a bad image ends the call before the list is read.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFileName);
    if (!texture) {
        log("SpriteFrameCache: texture %s of %s is missing or bad", textureFileName.c_str(),
            plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

// Here the list has to be read first, because its metadata may name the texture.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap dict = PlistReader::readMapFile(plist);
    if (dict.empty()) {
        log("SpriteFrameCache: cannot read frame list %s", plist.c_str());
        return false;
    }
    std::string textureName;
    const Value& meta = valueAt(dict, "metadata");
    if (meta.getType() == Value::Type::Map) {
        textureName = valueAt(meta.asValueMap(), "textureFileName").asString();
        if (textureName.empty())
            textureName = valueAt(meta.asValueMap(), "realTextureFileName").asString();
    }
    // With no name in the metadata, "ui/hero.plist" looks for "ui/hero.png".
    if (textureName.empty()) textureName = withoutExtension(plist) + ".png";
    // Next to the list first, then as a resource name of its own.
    std::string besideList = FileUtils::joinPath(FileUtils::directoryOf(plist), textureName);
    FileUtils* fu = FileUtils::getInstance();
    // The second lookup also serves the name derived from the list, which already carries its
    // directory. When neither exists, the path beside the list is the one tried.
    if (!fu->isFileExist(besideList) && fu->isFileExist(textureName)) besideList = textureName;
    Texture2D* texture = TextureCache::getInstance()->addImage(besideList);
    if (!texture) {
        log("SpriteFrameCache: texture %s of %s is missing or bad", textureName.c_str(),
            plist.c_str());
        return false;
    }
    addSpriteFramesWithDictionary(dict, texture, plist);
    loadedFiles_.insert(loadedKey(plist));
    return true;
}

// A name already in use gets the new frame in place of the old one, so the list added last wins.
// Null frames and empty names are ignored.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    frames_[name] = RefPtr<SpriteFrame>(frame);
}

// The pointer is borrowed from the cache: a caller that keeps it beyond the entry's removal or
// replacement needs its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(loadedKey(plist)) != 0;
}

// Only this one name goes: aliases of the frame stay, and its list still counts as loaded.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

// Both are cleared together, or lists would be reported as loaded with their frames gone.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
