// LabelAtlas: a text label drawn from an image of fixed-size glyphs (a character map).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/nodes/Node.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// Glyph k (character startChar + k) is the k-th item of the image, read left to right and then
// row by row from the top. Every character takes one item width, so the content size is
// (length x itemWidth, itemHeight); a character without a glyph leaves its slot blank.
class LabelAtlas : public Node {
public:
    // Null (logged) when the image cannot be loaded or the item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startCharMap);
    // The same for a label the caller keeps (docs/conventions.md, "Creates that can fail"):
    // never null. A char map that cannot be loaded is logged and the label keeps its text and
    // size but draws nothing (initWithTexture with no texture).
    static LabelAtlas* createOrEmpty(const std::string& text, const std::string& charMapFile,
                                     int itemWidth, int itemHeight, int startCharMap);
    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth,
              int itemHeight, int startCharMap);
    // A null texture makes a label that keeps its text and size but draws nothing; item sizes
    // below 1 become 1.
    bool initWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                         int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }

    // Texture pixel rectangle (top-left origin) of the glyph for c; false when c has none.
    bool glyphRect(unsigned char c, Rect& out) const;

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    LabelAtlas() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    RefPtr<Texture2D> texture_;
    std::string text_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = '0';
    int columns_ = 0, rows_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
