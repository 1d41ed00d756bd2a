// GameScene: the level's map objects on the board: mover paths with their road, portals,
// hidden pictures, help chains.
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "game/pieces/ChuanChongAction.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Builds the nodes for what the level places on the board and records their cells in boardModel.
// GetVecFromTmxObj goes through levelBoard one kind of object at a time. For each path cell it
// asks roadPiece for an image and a rotation, which depend on the cells before and after it.
// Pictures and help chains each fill several lists in step, so one index must mean the same object
// in all of them. Apart from the paths, which are replaced, the lists are appended to, so a
// repeated load needs them emptied first.
struct RoadPiece {
    const char* image;
    float rotation;
};

bool leftOf(BoardCell a, BoardCell c) {
    return a.y == c.y && a.x == c.x - 1;
}
bool rightOf(BoardCell a, BoardCell c) {
    return a.y == c.y && a.x == c.x + 1;
}
// Rows count upwards, so the upper cell has the larger y.
bool above(BoardCell a, BoardCell c) {
    return a.x == c.x && a.y == c.y + 1;
}
bool below(BoardCell a, BoardCell c) {
    return a.x == c.x && a.y == c.y - 1;
}

// The road sprite of cell C between its previous cell P and next cell N; the first row that
// matches decides.
bool roadPiece(BoardCell P, BoardCell C, BoardCell N, RoadPiece* out) {
    // Offsets as seen from C. On the open path (2,5), (3,5), (4,5) the last cell has px = -1 and
    // nx = -2, because its next cell is the first one again.
    const int nx = N.x - C.x, px = P.x - C.x, ny = N.y - C.y, py = P.y - C.y;
    const bool row = P.y == C.y && C.y == N.y;
    const bool col = P.x == C.x && C.x == N.x;
    const RoadPiece straight0{"road1.png", 0}, straight180{"road1.png", 180};
    const RoadPiece straightDown{"road1.png", -90}, straightUp{"road1.png", 90};
    struct Row {
        bool match;
        RoadPiece piece;
    };
    // The tests with > 1 or < 1 catch the ends of an open straight path, whose neighbour across
    // the wrap is far off: (2,5) on that path has nx = 1 and px = 2 and gets straight0, like the
    // middle cell. Each corner is listed twice, once for either direction of travel. The last two
    // rows are reached only when the sideways neighbour is more than one cell away, since an
    // adjacent one has already matched a road9 row.
    const Row rows[] = {
        {row && nx == 1 && px > 1, straight0},
        {row && nx < 1 && px == -1, straight0},
        {row && nx == -1 && px < 1, straight180},
        {row && nx > 1 && px == 1, straight180},
        {nx == 1 && -px == 1 && row, straight0},
        {nx == -1 && -px == -1 && row, straight180},
        {col && ny == -1 && py < 1, straightDown},
        {col && ny > 1 && py == 1, straightDown},
        {ny == 1 && -py == 1 && col, straightDown},
        {col && ny == 1 && py > 1, straightUp},
        {col && ny < 1 && py == -1, straightUp},
        {ny == -1 && -py == -1 && col, straightUp},
        {leftOf(N, C) && above(P, C), {"road9.png", 0}},
        {above(N, C) && rightOf(P, C), {"road9.png", 90}},
        {rightOf(N, C) && below(P, C), {"road9.png", 180}},
        {below(N, C) && leftOf(P, C), {"road9.png", -90}},
        {rightOf(N, C) && above(P, C), {"road9.png", 90}},
        {above(N, C) && leftOf(P, C), {"road9.png", 0}},
        {below(N, C) && rightOf(P, C), {"road9.png", 180}},
        {leftOf(N, C) && below(P, C), {"road9.png", -90}},
        {P.y == C.y && P.x > C.x && above(N, C), straightUp},
        {above(P, C) && N.y == C.y && N.x < C.x, straightDown},
    };
    for (const Row& r : rows)
        if (r.match) {
            *out = r.piece;
            return true;
        }
    // The piece behind out stays unset here, so a caller may read it only after true.
    return false;
}

}  // namespace

void GameScene::GetVecFromTmxObj() {
    // Mover paths and their road.
    boardModel.paths = levelBoard.paths;
    for (const auto& path : boardModel.paths) {
        const std::size_t n = path.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Both neighbours wrap round the path. Adding n before subtracting keeps the unsigned
            // index from underflowing at i = 0.
            const BoardCell P = path[(i + n - 1) % n], C = path[i], N = path[(i + 1) % n];
            RoadPiece road;
            if (!roadPiece(P, C, N, &road)) continue;
            Sprite* sprite = Sprite::createWithSpriteFrameName(road.image);
            if (!sprite) continue;
            sprite->setPosition(boardModel.getPostionByVec2(C.x, C.y));
            sprite->setScale(std::string(road.image) == "road1.png" ? 0.47f : 0.482f);
            sprite->setRotation(road.rotation);
            boardModel.boardNode->addChild(sprite, 13);
        }
        addPathArrows(path);
    }
    // Portals: the first point is the entry, every further point an exit.
    for (const std::vector<BoardCell>& portal : levelBoard.portals)
        for (std::size_t i = 0; i < portal.size(); ++i) {
            const BoardCell c = portal[i];
            (i == 0 ? boardModel.downInCells : boardModel.downOutCells).push_back(c);
            RunChuanChongAction(c.x, c.y, i == 0 ? 1 : 2);
        }
    // Hidden pictures: always a target, one per picture.
    for (const LevelPicture& hidden : levelBoard.pictures) {
        Sprite* picture = Sprite::createWithSpriteFrameNameOrEmpty(hidden.name + ".png");
        picture->setAnchorPoint({0, 0});
        // With the anchor in its lower left corner, the picture starts half a cell left of and
        // below the point of its first cell. That cell must therefore exist and be the picture's
        // lower left one.
        picture->setPosition(boardModel.originX + hidden.cells[0].x * BoardModel::cellWidth -
                                 BoardModel::cellWidth / 2,
                             boardModel.originY + hidden.cells[0].y * BoardModel::cellHeight -
                                 BoardModel::cellHeight / 2);
        boardModel.boardNode->addChild(picture, 13);
        boardModel.hideImgSprites.push_back(picture);
        // TestHideImgClear reads and erases these two lists by the same index.
        boardModel.hideImgCells.push_back(hidden.cells);
        // A negative count becomes 1 instead of being incremented: from -1, two pictures give 1
        // and then 2, where plain adding would end at 1.
        boardModel.targetCount[HideImg] =
            boardModel.targetCount[HideImg] < 0 ? 1 : boardModel.targetCount[HideImg] + 1;
    }
    // Help chains and their hint images.
    for (const LevelHelpChain& help : levelBoard.helpChains) {
        boardModel.helpFiles.push_back(help.file);
        Sprite* hint = Sprite::createWithSpriteFrameNameOrEmpty(help.file);
        hint->setName(help.file);
        // Parked outside the board until it is wanted.
        hint->setPosition(-100, -100);
        boardModel.boardNode->addChild(hint, 40);
        boardModel.helpSprites.push_back(hint);
        boardModel.helpPaths.push_back(help.cells);
    }
}

// The leading :: is needed, since inside the class this method's name hides the free function.
// GetVecFromTmxObj passes 1 for an entry and 2 for an exit.
void GameScene::RunChuanChongAction(int x, int y, int end) {
    ::RunChuanChongAction(boardModel.boardNode,
                          {boardModel.originX + x * BoardModel::cellWidth,
                           boardModel.originY + y * BoardModel::cellHeight},
                          end);
}
