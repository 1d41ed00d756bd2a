// GameScene: the board's frame: edges, outer corners, inner corners and diagonal joins, and the
// board's scale so that frame and all fit the screen.
#include <algorithm>
#include <string_view>

#include "engine/nodes/Sprite.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

constexpr float kBoardScale = 0.98f;
// How far the frame reaches beyond the outer cells' edges, and the room left at the screen's.
constexpr float kFrameOutside = 9;
constexpr float kScreenMargin = 2;
// Edges are drawn this much longer than a cell, so that neighbouring edges overlap instead of
// leaving a filtered seam between them.
constexpr float kEdgeOverlap = 1.06f;

}  // namespace

void GameScene::fitBoardToScreen() {
    const float cols = float(maxCol - minCol + 1);
    const float width = cols * cellWidth + 2 * kFrameOutside;
    float scale = kBoardScale;
    if (width > 0) scale = std::min(scale, (visibleSize.width - 2 * kScreenMargin) / width);
    // Scaled about the screen's centre, where the columns are centred.
    boardNode->setScale(scale);
    boardNode->setPosition(visibleSize.width / 2 * (1 - scale),
                           visibleSize.height / 2 * (1 - scale));
}

bool GameScene::isOnBoard(int x, int y) const {
    if (!BoardGrid<int>::contains(x, y)) return false;
    return fruitMap[x][y] || blockMap[x][y] || floorMap[x][y];
}

void GameScene::DrawBianKuang() {
    const float w = cellWidth, h = cellHeight, o = 3.5f;
    auto place = [this](const char* image, Vec2 at, float rotation, int z) {
        Sprite* s = Sprite::createWithSpriteFrameName(image);
        if (!s) return;
        s->setPosition(at);
        s->setRotation(rotation);
        s->setScale(0.48f);
        // Along its length (before the turn) an edge overlaps its neighbours.
        if (std::string_view(image) == "b2.png") s->setScaleX(0.48f * kEdgeOverlap);
        boardNode->addChild(s, z);
    };
    for (int x = 0; x < kBoardCols; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const Vec2 c = getPostionByVec2(x, y);
            const float cx = c.x, cy = c.y;
            const bool L = isOnBoard(x - 1, y), UL = isOnBoard(x - 1, y + 1);
            const bool U = isOnBoard(x, y + 1), UR = isOnBoard(x + 1, y + 1);
            const bool R = isOnBoard(x + 1, y), DR = isOnBoard(x + 1, y - 1);
            const bool D = isOnBoard(x, y - 1), DL = isOnBoard(x - 1, y - 1);
            if (!isOnBoard(x, y)) {
                if (L && UL && U) place("b3.png", {cx - w / 2 + 4 - o, cy + h / 2 - 4 + o}, 180, 3);
                if (U && UR && R) place("b3.png", {cx + w / 2 - 4 + o, cy + h / 2 - 4 + o}, -90, 3);
                if (R && DR && D) place("b3.png", {cx + w / 2 - 4 + o, cy - h / 2 + 4 - o}, 0, 3);
                if (L && DL && D) place("b3.png", {cx - w / 2 + 4 - o, cy - h / 2 + 4 - o}, 90, 3);
                if (L && U && !UL) place("b2x.png", {cx - w / 2, cy + h / 2}, 0, 6);
                if (U && R && !UR) place("b2x.png", {cx + w / 2, cy + h / 2}, 90, 6);
                continue;
            }
            if (!D) place("b2.png", {cx, cy - h / 2 - 4 + o}, 0, 2);
            if (!U) place("b2.png", {cx, cy + h / 2 + 4 - o}, 180, 2);
            if (!L) place("b2.png", {cx - w / 2 - 4 + o, cy}, 90, 2);
            if (!R) place("b2.png", {cx + w / 2 + 4 - o, cy}, -90, 2);
            if (!L && !UL && !U) place("b1.png", {cx - w / 2 - 4 + o, cy + h / 2 + 4 - o}, 180, 5);
            if (!U && !UR && !R) place("b1.png", {cx + w / 2 + 4 - o, cy + h / 2 + 4 - o}, -90, 5);
            if (!R && !DR && !D) place("b1.png", {cx + w / 2 + 4 - o, cy - h / 2 - 4 + o}, 0, 5);
            if (!L && !DL && !D) place("b1.png", {cx - w / 2 - 4 + o, cy - h / 2 - 4 + o}, 90, 5);
        }
    }
}
