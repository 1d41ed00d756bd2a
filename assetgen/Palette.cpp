// The piece colours: each colour also has its own silhouette so colour-blind players can play.
#include "assetgen/Palette.h"

namespace assetgen {

const PieceLook& pieceLook(int kind) {
    static const PieceLook looks[11] = {
        {"none", hex(0xFFFFFF), Shape::Circle},    {"pink", hex(0xFF5FAE), Shape::Circle},
        {"red", hex(0xE8262F), Shape::Heart},      {"green", hex(0x33C24A), Shape::Leaf},
        {"yellow", hex(0xFFCC14), Shape::Star},    {"blue", hex(0x2A86FF), Shape::Drop},
        {"purple", hex(0x9747FF), Shape::Diamond}, {"orange", hex(0xFF8A1F), Shape::Hexagon},
        {"teal", hex(0x1CC7BD), Shape::Square},    {"brown", hex(0xA8683A), Shape::Triangle},
        {"grey", hex(0x8A93A6), Shape::Octagon},
    };
    if (kind < 0 || kind > 10) kind = 0;
    return looks[kind];
}

}  // namespace assetgen
