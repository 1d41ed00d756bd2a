// LabelAtlas: glyph lookup and one batch of quads per label.
#include "engine/nodes/LabelAtlas.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

namespace engine {

// Turns a string into textured quads by cutting glyphs out of an image laid out as a grid of equal
// cells. Both factories lead to initWithTexture, which settles the cell size, first character and
// grid dimensions before setString stores the text and derives the content size. Drawing then asks
// glyphRect for the cell of each byte and hands the quads to the renderer in a single call. Text
// is taken byte by byte, so a multi-byte UTF-8 character fills several slots.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startCharMap) {
    return createAndInit<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

LabelAtlas* LabelAtlas::createOrEmpty(const std::string& text, const std::string& charMapFile,
                                      int itemWidth, int itemHeight, int startCharMap) {
    if (LabelAtlas* label = create(text, charMapFile, itemWidth, itemHeight, startCharMap))
        return label;
    // Skips init, whose checks have just failed, and goes straight to initWithTexture, which
    // returns true on every path, so its result needs no check.
    auto* empty = new LabelAtlas();
    empty->initWithTexture(text, nullptr, itemWidth, itemHeight, startCharMap);
    empty->autorelease();
    return empty;
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth,
                      int itemHeight, int startCharMap) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: bad item size %d x %d for \"%s\"", itemWidth, itemHeight,
            charMapFile.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("LabelAtlas: cannot load char map \"%s\"", charMapFile.c_str());
        return false;
    }
    return initWithTexture(text, texture, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::initWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                 int itemHeight, int startCharMap) {
    texture_.reset(texture);
    itemWidth_ = std::max(1, itemWidth);
    itemHeight_ = std::max(1, itemHeight);
    startChar_ = startCharMap;
    // Glyph sizes are points; a map drawn for denser screens has that many more pixels a glyph.
    const float scale = texture ? texture->getContentScale() : 1;
    // Integer division drops a partial cell at the edge: 256 pixels at content scale 2 are 128
    // points, so 12-point items give 10 columns.
    columns_ = texture ? int(float(texture->getPixelsWide()) / scale) / itemWidth_ : 0;
    rows_ = texture ? int(float(texture->getPixelsHigh()) / scale) / itemHeight_ : 0;
    setAnchorPoint({0.5f, 0.5f});
    // Must follow the item sizes, because the content size is computed from them.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(float(text_.size()) * float(itemWidth_), float(itemHeight_)));
}

bool LabelAtlas::glyphRect(unsigned char c, Rect& out) const {
    // With startChar_ '0' (48), 10 columns and 12 x 16 items, 'A' (65) gives index 17: column 7,
    // row 1, a rectangle at (84, 16).
    const int index = int(c) - startChar_;
    // Without a texture the product is 0, so this returns before the modulo and division by
    // columns_.
    if (index < 0 || index >= columns_ * rows_) return false;
    out = Rect(float(index % columns_ * itemWidth_), float(index / columns_ * itemHeight_),
               float(itemWidth_), float(itemHeight_));
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                      Color3B color) {
    if (!texture_ || opacity == 0 || text_.empty()) return;
    vertices_.clear();
    // Glyph rects are in points, so texture coordinates divide by the size in points.
    const Size texSize = texture_->getContentSize();
    const float texW = texSize.width, texH = texSize.height;
    const Color4B c{color.r, color.g, color.b, opacity};
    const float w = float(itemWidth_), h = float(itemHeight_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        Rect g;
        // The cast keeps bytes above 127 from turning negative where char is signed. A skipped
        // byte still advances i, so later glyphs keep their slots.
        if (!glyphRect(static_cast<unsigned char>(text_[i]), g)) continue;
        const float x = float(i) * w;
        const float u0 = g.getMinX() / texW, u1 = g.getMaxX() / texW;
        const float v0 = g.getMinY() / texH, v1 = g.getMaxY() / texH;  // v0 is the glyph's top
        // Corners run counter-clockwise from the bottom left; node y grows upwards and image y
        // downwards, so the bottom pair takes v1.
        vertices_.push_back({world.apply({x, 0}), c, u0, v1});
        vertices_.push_back({world.apply({x + w, 0}), c, u1, v1});
        vertices_.push_back({world.apply({x + w, h}), c, u1, v0});
        vertices_.push_back({world.apply({x, h}), c, u0, v0});
    }
    if (vertices_.empty()) return;
    renderer.drawQuads(texture_.get(), vertices_.data(), int(vertices_.size() / 4),
                       BlendMode::Alpha);
}

}  // namespace engine
