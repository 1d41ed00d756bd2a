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

// The board is centred on the screen, so it has the height between the HUD above and as much
// again below; 480 x 800 leaves it 474 points.
constexpr float kHudHeight = 163;
constexpr float kDesignBoardRoom = 800 - 2 * kHudHeight;

}  // namespace

// The design's scale on a 480 x 800 screen and anything as short; a taller screen gives the
// board its extra height (in proportion, and only as far as its rows fit), and every screen
// keeps it within the width.
float GameScene::boardScaleFor(Size visible, int cols, int rows) {
    const float room = visible.height - 2 * kHudHeight;
    const float rowFit = room / (float(rows) * BoardModel::cellHeight + 2 * kFrameOutside);
    const float grown = kBoardScale * std::max(1.0f, room / kDesignBoardRoom);
    float scale = std::max(kBoardScale, std::min(grown, rowFit));
    const float width = float(cols) * BoardModel::cellWidth + 2 * kFrameOutside;
    if (width > 0) scale = std::min(scale, (visible.width - 2 * kScreenMargin) / width);
    return scale;
}

void GameScene::fitBoardToScreen() {
    const int rows = std::min(boardModel.viewTop - boardModel.viewBottom + 1, 9);
    const float scale = boardScaleFor(visibleSize, boardModel.maxCol - boardModel.minCol + 1, rows);
    // Scaled about the screen's centre, where the columns are centred.
    boardModel.boardNode->setScale(scale);
    boardModel.boardNode->setPosition(visibleSize.width / 2 * (1 - scale),
                                      visibleSize.height / 2 * (1 - scale));
}

bool GameScene::isOnBoard(int x, int y) const {
    if (!BoardGrid<int>::contains(x, y)) return false;
    return boardModel.fruitMap[x][y] || boardModel.blockMap[x][y] || boardModel.floorMap[x][y];
}

void GameScene::DrawBianKuang() {
    const float w = BoardModel::cellWidth, h = BoardModel::cellHeight, o = 3.5f;
    auto place = [this](const char* image, Vec2 at, float rotation, int z) {
        Sprite* s = Sprite::createWithSpriteFrameName(image);
        if (!s) return;
        s->setPosition(at);
        s->setRotation(rotation);
        s->setScale(0.48f);
        // Along its length (before the turn) an edge overlaps its neighbours.
        if (std::string_view(image) == "b2.png") s->setScaleX(0.48f * kEdgeOverlap);
        boardModel.boardNode->addChild(s, z);
    };
    for (int x = 0; x < kBoardCols; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const Vec2 c = boardModel.getPostionByVec2(x, y);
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
