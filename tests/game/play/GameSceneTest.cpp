// The play scene: loading levels, the HUD hooks, pause, the timer and the level's end.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TmxMap.h"
#include "game/board/LevelTables.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

// The level number, the pause flag and the video flag live outside the scene object, so the tests
// here set them before or restore them after a scene. Each test gets a fresh fixture, and with it
// a fresh GameWorld.
class PlayScene : public ::testing::Test {
protected:
    // Builds and runs the play scene of `level`; play waits for the target dialog.
    GameScene* open(int level) {
        // createScene takes no arguments, so the level has to be stored before the call.
        StoredKeys::setCurrentLevel(level);
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        EXPECT_EQ(scene->getName(), "GAMESCENE");
        GameScene* game = GameScene::playOf(scene);
        // ASSERT macros need a void function, so a missing scene is only recorded here. The null
        // result is passed on, and callers stop on it with their own ASSERT_NE.
        if (!game) ADD_FAILURE() << "no GameScene in the scene";
        return game;
    }
    // Runs until the target dialog has gone and play has started.
    void startPlay() { world.runner().advance(1.9); }

    // Scans the whole grid, not just the visible window, so pieces waiting outside the window
    // count too.
    int countKind(GameScene* g, int kind) {
        int n = 0;
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                if (g->boardModel.fruitMap[x][y] && g->boardModel.fruitMap[x][y]->GetType() == kind)
                    ++n;
        return n;
    }
    // Looks only at the upper layer. A block in floorMap, such as land under ice, is not counted.
    int countBlocks(GameScene* g, int kind) {
        int n = 0;
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                if (g->boardModel.blockMap[x][y] && g->boardModel.blockMap[x][y]->GetType() == kind)
                    ++n;
        return n;
    }
    // Counts straight from the level table, giving an expected value independent of the loader.
    // Levels start at 1 and the table at 0, so level 3 reads entry 2.
    int cellsWithValue(int level, int value) {
        int n = 0;
        for (const std::string& cell : split(LevelTileData[level - 1], "^")) {
            auto f = split(cell, "|");
            // A record that does not split into exactly three fields is skipped, which also keeps
            // f[2] in range. The third field is the cell's value.
            if (f.size() == 3 && std::stoi(f[2]) == value) ++n;
        }
        return n;
    }

    // The flag is static and opening a level leaves it true until the target dialog goes. A test
    // that never starts play would otherwise hand a paused game to the next one.
    void TearDown() override { GameScene::blPause = false; }

    GameWorld world;
};

TEST_F(PlayScene, LevelOneIsAFiveByFiveBlockCentredWithAScoreTarget) {
    GameScene* g = open(1);
    ASSERT_NE(g, nullptr);
    int pieces = 0;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            // Columns 2 to 6 and rows 0 to 4 give the 5 x 5 = 25 pieces checked below. The
            // comparison works both ways: a piece outside the block fails as well as a gap inside
            // it.
            const bool inBlock = x >= 2 && x <= 6 && y >= 0 && y <= 4;
            EXPECT_EQ(g->boardModel.fruitMap[x][y] != nullptr, inBlock) << x << "," << y;
            if (!g->boardModel.fruitMap[x][y]) continue;
            ++pieces;
            const int kind = g->boardModel.fruitMap[x][y]->GetType();
            EXPECT_EQ(g->boardModel.typeMap[x][y], kind);
            EXPECT_NE(std::find(g->boardModel.colours.begin(), g->boardModel.colours.end(), kind),
                      g->boardModel.colours.end());
        }
    EXPECT_EQ(pieces, 25);
    EXPECT_EQ(g->boardModel.colourCount, 3);
    EXPECT_EQ(g->moveCount, 15);
    EXPECT_EQ(g->scoreState.targetScore, 1000);
    EXPECT_EQ(g->scoreState.starScore, 1000);
    // A plain score target is kept in scoreState and adds no entry to the target list.
    EXPECT_TRUE(g->boardModel.muBiaoList.empty());
    // Five columns centred on the 480-point screen: cells 2..6 span 90..390.
    EXPECT_FLOAT_EQ(g->boardModel.getPostionByVec2(2, 0).x - 30, 90);
    // Positions are cell centres and a cell is 60 wide, hence the half cell of 30. Five columns
    // take 300 of the 480 points, leaving a margin of 90 on either side.
    EXPECT_FLOAT_EQ(g->boardModel.getPostionByVec2(6, 0).x + 30, 390);
    EXPECT_EQ(g->boardModel.minCol, 2);
    EXPECT_EQ(g->boardModel.maxCol, 6);
    EXPECT_EQ(g->boardModel.viewBottom, 0);
    EXPECT_EQ(g->boardModel.viewTop, 4);
}

TEST_F(PlayScene, LevelThreeHasIceAndHoles) {
    GameScene* g = open(3);
    ASSERT_NE(g, nullptr);
    // Value 6 in the level table is an ice cell, so every such record must have become one block.
    EXPECT_EQ(countBlocks(g, Ice), cellsWithValue(3, 6));
    EXPECT_EQ(g->boardModel.blockMap[1][3]->GetIndex(), 2);
    EXPECT_EQ(g->boardModel.typeMap[1][3], 101);
    // Value 1 is a hole: it exists (101) but holds nothing and gets no tile.
    EXPECT_EQ(g->boardModel.typeMap[1][6], 101);
    EXPECT_EQ(g->boardModel.fruitMap[1][6], nullptr);
    EXPECT_EQ(g->boardModel.typeMap[0][0], -10);
    // The size is asserted first because the next lines index entry 0.
    ASSERT_EQ(g->boardModel.muBiaoList.size(), 1u);
    EXPECT_EQ(g->boardModel.muBiaoList[0]->getType(), Ice);
    EXPECT_EQ(g->boardModel.muBiaoList[0]->GetCount(), cellsWithValue(3, 6));
}

TEST_F(PlayScene, LevelSeventeenHasOneFixedNumberPiece) {
    GameScene* g = open(17);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->boardModel.numberFruits.size(), 1u);
    FruitMode* number = g->boardModel.numberFruits[0];
    // The list and the grid must share the same object, not two pieces with equal values.
    EXPECT_EQ(number, g->boardModel.fruitMap[3][1]);
    EXPECT_TRUE(number->IsModeCount());
    EXPECT_EQ(number->GetMaxCount(), 20);
    // The code differs from the piece's own type on purpose: fruitMap still holds the piece, while
    // typeMap keeps it from matching a colour in a chain.
    EXPECT_EQ(g->boardModel.typeMap[3][1], 101);  // not linkable on this level
    EXPECT_EQ(g->boardModel.targetCount[ModeCount], 1);
}

TEST_F(PlayScene, LevelThirtyNineHasThreePartsAndTwoDropItems) {
    GameScene* g = open(39);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(countKind(g, DjMao), 2);
    EXPECT_EQ(g->boardModel.fruitMap[0][4]->GetType(), DjMao);
    EXPECT_EQ(g->boardModel.fruitMap[7][4]->GetType(), DjMao);
    EXPECT_EQ(g->boardModel.typeMap[0][4], 21);
    // Both drop items come from the level's own layout, so they already count as placed, 2 against
    // the target of 8.
    EXPECT_EQ(g->catPlaced, 2);
    // Columns 1 and 6 have no cells at any height, which is what cuts the board into its three
    // parts.
    for (int y = 0; y < kBoardRows; ++y) {
        EXPECT_EQ(g->boardModel.typeMap[1][y], -10);
        EXPECT_EQ(g->boardModel.typeMap[6][y], -10);
    }
    EXPECT_EQ(g->boardModel.targetCount[DjMao], 8);
}

TEST_F(PlayScene, FailureBonusAfterFiveLosses) {
    struct Case {
        int level, failures, expected;
    };
    // Four failures leave the start value alone and the fifth raises it: 20 becomes 23 on level
    // 17, and 240 becomes 246 on level 105, where moveCount holds seconds.
    for (Case c : {Case{17, 5, 23}, Case{17, 4, 20}, Case{105, 5, 246}, Case{105, 4, 240}}) {
        // The bonus is already in moveCount when open returns, so the failure count must be stored
        // before it.
        StoredKeys::setScoreOverCount(c.level, c.failures);
        GameScene* g = open(c.level);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->moveCount, c.expected) << "level " << c.level << ", " << c.failures;
        EXPECT_EQ(g->moveStart, c.expected);
        Director::getInstance()->reset();
    }
}

// The first level whose map has an object group of that name, or 0.
int firstLevelWithGroup(const char* group) {
    // Levels are tried in ascending order, so the result is the lowest match and stays right if
    // level maps change.
    for (int level = 1; level <= 121; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "level/Lev%03d.tmx", level);
        auto map = TmxMap::load(name);
        // The order matters: a map that fails to load or lacks the group is skipped before
        // anything is dereferenced. A group without objects does not count either.
        if (map && map->getObjectGroup(group) && !map->getObjectGroup(group)->objects.empty())
            return level;
    }
    // No level has number 0, so callers can test for success with a plain greater-than.
    return 0;
}

TEST_F(PlayScene, HelpChainCellsTakeTheirChainsColour) {
    const int level = firstLevelWithGroup("objhelp");
    ASSERT_GT(level, 0) << "no level teaches with a help chain";
    GameScene* g = open(level);
    ASSERT_NE(g, nullptr);
    // Without this check an empty list would let the loops below pass without testing anything.
    ASSERT_FALSE(g->boardModel.helpPaths.empty());
    for (std::size_t i = 0; i < g->boardModel.helpPaths.size(); ++i)
        for (const BoardCell& c : g->boardModel.helpPaths[i]) {
            ASSERT_NE(g->boardModel.fruitMap[c.x][c.y], nullptr);
            // Chain i takes colour i + 1, wrapping at the end. With three colours, chain 0 gets
            // colours[1], chain 1 gets colours[2] and chain 2 gets colours[0].
            EXPECT_EQ(g->boardModel.fruitMap[c.x][c.y]->GetType(),
                      g->boardModel.colours[(i + 1) % g->boardModel.colours.size()]);
        }
}

// Each teaching level's help chain lies on, through or beside what the level teaches, and its
// cells keep what they hold under the chain's colour.
TEST_F(PlayScene, TeachingHelpChainsTouchWhatTheyTeach) {
    using Touch = bool (*)(GameScene*, BoardCell);
    // These lambdas capture nothing, so they convert to the plain function pointer Touch. Being
    // static, land can also be used inside another lambda without a capture.
    static auto land = [](GameScene* g, BoardCell c) {
        return g->boardModel.floorMap[c.x][c.y] &&
               g->boardModel.floorMap[c.x][c.y]->GetType() == Land;
    };
    // The four edges a clear in the cell hits: its own top and left, the top of the cell below
    // and the left of the cell beside.
    static auto lineEdge = [](GameScene* g, BoardCell c) {
        // Each edge is stored once, by the cell that has it on its top or left. For cell (2, 3)
        // that means hengMap[2][3] and [2][2], then shuMap[2][3] and [3][3]. The guards keep the
        // neighbour's index on the grid at row 0 and at the last column.
        return g->boardModel.hengMap[c.x][c.y] > 0 ||
               (c.y > 0 && g->boardModel.hengMap[c.x][c.y - 1] > 0) ||
               g->boardModel.shuMap[c.x][c.y] > 0 ||
               (c.x + 1 < kBoardCols && g->boardModel.shuMap[c.x + 1][c.y] > 0);
    };
    static auto numberPiece = [](GameScene* g, BoardCell c) {
        return g->boardModel.fruitMap[c.x][c.y] && g->boardModel.fruitMap[c.x][c.y]->IsModeCount();
    };
    static auto besideLandUnderIce = [](GameScene* g, BoardCell c) {
        // Only the four side neighbours are looked at, not the diagonal ones.
        for (BoardCell n : {BoardCell{c.x - 1, c.y}, BoardCell{c.x + 1, c.y},
                            BoardCell{c.x, c.y - 1}, BoardCell{c.x, c.y + 1}}) {
            // A chain cell on the rim has neighbours off the grid, which must be skipped before
            // the maps are indexed.
            if (!BoardGrid<int>::contains(n.x, n.y)) continue;
            FruitBlock* block = g->boardModel.blockMap[n.x][n.y];
            // Ice sits in blockMap and land in floorMap, so both can hold a block at the same
            // cell, and both are required here.
            if (block && block->GetType() == Ice && land(g, n)) return true;
        }
        return false;
    };
    // Under a portal's exit: the clear pulls pieces through the portal.
    static auto underPortalExit = [](GameScene* g, BoardCell c) {
        // The cell must be in the exit's column and strictly lower: for an exit at (3, 5), cell
        // (3, 2) counts and (3, 5) itself does not.
        for (BoardCell out : g->boardModel.downOutCells)
            if (out.x == c.x && c.y < out.y) return true;
        return false;
    };
    struct Case {
        int level;
        std::size_t chain;
        const char* teaches;
        Touch touch;
    };
    // The second field picks the help chain to test. Level 39 uses index 1, its second chain; the
    // others use their first.
    const Case cases[] = {
        {8, 0, "land", land},
        {10, 0, "a line edge", lineEdge},
        {17, 0, "a fixed number piece", numberPiece},
        {18, 0, "a linkable number piece", numberPiece},
        {22, 0, "land under ice", besideLandUnderIce},
        {39, 1, "a portal", underPortalExit},
        {51, 0, "a number piece", numberPiece},
    };
    for (const Case& c : cases) {
        GameScene* g = open(c.level);
        ASSERT_NE(g, nullptr) << c.level;
        // The chain index must be below the size, so index 1 needs at least two chains.
        ASSERT_GT(g->boardModel.helpPaths.size(), c.chain) << c.level;
        const std::vector<BoardCell>& chain = g->boardModel.helpPaths[c.chain];
        bool touches = false;
        for (const BoardCell& cell : chain) {
            // One touching cell is enough for the whole chain, and later cells are then no longer
            // tested for it. The piece and colour checks below still run for every cell.
            touches = touches || c.touch(g, cell);
            FruitMode* piece = g->boardModel.fruitMap[cell.x][cell.y];
            ASSERT_NE(piece, nullptr) << c.level << ": " << cell.x << "," << cell.y;
            EXPECT_EQ(piece->GetType(),
                      g->boardModel.colours[(c.chain + 1) % g->boardModel.colours.size()])
                << c.level << ": " << cell.x << "," << cell.y;
        }
        EXPECT_TRUE(touches) << "level " << c.level << ": help chain " << c.chain << " touches no "
                             << c.teaches;
    }
}

TEST_F(PlayScene, HiddenPicturesCoverEveryPieceAndMudCell) {
    const int level = firstLevelWithGroup("objhide");
    ASSERT_GT(level, 0) << "no level hides a picture";
    GameScene* g = open(level);
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->boardModel.hideImgSprites.empty());
    // The target is the number of pictures, not the number of cells they cover.
    EXPECT_EQ(g->boardModel.targetCount[HideImg], int(g->boardModel.hideImgSprites.size()));
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            // Number pieces and types above 6 are left out, so the cover is required only under
            // ordinary pieces and mud.
            const bool randomPiece = g->boardModel.fruitMap[x][y] &&
                                     g->boardModel.fruitMap[x][y]->GetType() <= 6 &&
                                     !g->boardModel.fruitMap[x][y]->IsModeCount();
            const bool mud =
                g->boardModel.blockMap[x][y] && g->boardModel.blockMap[x][y]->GetType() == NiKuai;
            if (!randomPiece && !mud) continue;
            const bool onLand =
                g->boardModel.floorMap[x][y] && g->boardModel.floorMap[x][y]->GetType() == Land;
            // A cell has a single floorMap slot, so land and a picture cover cannot both be stored
            // there.
            if (onLand) continue;  // the floor layer holds the land tile there
            ASSERT_NE(g->boardModel.floorMap[x][y], nullptr) << x << "," << y;
            EXPECT_EQ(g->boardModel.floorMap[x][y]->GetType(), HideImg);
        }
}

TEST_F(PlayScene, PlayWaitsForTheTargetDialog) {
    GameScene* g = open(5);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(GameScene::blPause);
    // The two advances bracket the moment play starts: still paused at 1.8 s, running by 1.83 s.
    // The 1.9 s in startPlay leaves a small margin beyond that.
    world.runner().advance(1.8);
    EXPECT_TRUE(GameScene::blPause);
    world.runner().advance(0.03);
    EXPECT_FALSE(GameScene::blPause);
}

TEST_F(PlayScene, PauseIsRefusedWhileTheBoardIsBusy) {
    GameScene* g = open(5);
    ASSERT_NE(g, nullptr);
    startPlay();
    // Each busy condition is raised alone and undone before the next, so every refusal is tied to
    // one cause: falling pieces, running actions, then a selected chain.
    g->boardModel.downCount.add();
    g->onPause(nullptr);
    EXPECT_FALSE(GameScene::blPause);
    g->boardModel.downCount.sub();
    g->boardModel.actionCount.add();
    g->onPause(nullptr);
    EXPECT_FALSE(GameScene::blPause);
    g->boardModel.actionCount.sub();
    // The selection is filled directly, without a touch, so neither counter is involved.
    g->boardModel.selFruits.push_back(
        g->boardModel.fruitMap[g->boardModel.minCol][g->boardModel.viewBottom]);
    g->onKeyReleased(KeyCode::Back, nullptr);
    EXPECT_FALSE(GameScene::blPause);
    g->boardModel.selFruits.clear();
    // The same key press now pauses, which shows that the selection alone caused the refusal
    // before.
    g->onKeyReleased(KeyCode::Back, nullptr);
    EXPECT_TRUE(GameScene::blPause);
}

TEST_F(PlayScene, TimedLevelClockStartsAtTheFirstTouchOnAPieceAndStandsWhilePaused) {
    GameScene* g = open(105);
    ASSERT_NE(g, nullptr);
    // Outside move mode moveCount holds the seconds left, which is why the checks below read it as
    // a clock.
    ASSERT_FALSE(g->blMoveMode);
    startPlay();
    world.runner().advance(3);
    EXPECT_EQ(g->moveCount, 240);
    // A touch off every piece does not start it.
    world.runner().tap({2, 2});
    world.runner().advance(2);
    EXPECT_EQ(g->moveCount, 240);
    // A touch on a piece does.
    FruitMode* piece = nullptr;
    // Both loops also test piece, so the search ends at the first cell that a touch can actually
    // select.
    for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol && !piece; ++x)
        for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop && !piece; ++y)
            if (g->boardModel.fruitMap[x][y] &&
                g->getSelModeFromAll(g->boardModel.getPostionByVec2(x, y)))
                piece = g->boardModel.fruitMap[x][y];
    ASSERT_NE(piece, nullptr);
    // The piece's position is relative to the board node, while the runner taps in world
    // coordinates.
    world.runner().tap(g->boardModel.boardNode->convertToWorldSpace(piece->getPosition()));
    // The extra 0.01 s keeps the third tick from being missed through rounding: 240 - 3 = 237.
    world.runner().advance(3.01);
    EXPECT_EQ(g->moveCount, 237);
    GameScene::blPause = true;
    world.runner().advance(2);
    EXPECT_EQ(g->moveCount, 237);
    GameScene::blPause = false;
    world.runner().advance(1);
    // The two paused seconds are not made up afterwards: one more second gives 236, not 234.
    EXPECT_EQ(g->moveCount, 236);
}

class VideoReady : public VornAdSDKBackend {
public:
    void call(const std::string&) override {}
    void callFloats(const std::string&, float, float, float) override {}
    void callInt(const std::string&, int) override {}
    int query(const std::string& method) override { return method == "canPlayVideo" ? 1 : 0; }
    int queryInts(const std::string&, int, int) override { return 0; }
};

TEST_F(PlayScene, VideoOfferOnTheThirdLossOnlyOncePerRun) {
    VornAdSDK::setBackend(std::make_unique<VideoReady>());
    GameScene::blVideo = false;
    GameScene* g = open(5);
    ASSERT_NE(g, nullptr);
    // The stored count holds the losses before the current one, so 0 means the first loss and 2
    // the third.
    StoredKeys::setOverCountVideo(0);
    EXPECT_FALSE(g->IsShowVideo());  // first loss
    StoredKeys::setOverCountVideo(2);
    EXPECT_TRUE(g->IsShowVideo());  // third loss
    EXPECT_TRUE(GameScene::blVideo);
    StoredKeys::setOverCountVideo(5);
    // blVideo is still true from the offer above, and nothing in between has cleared it.
    EXPECT_FALSE(g->IsShowVideo());  // sixth loss, same run
    g->onShowGameOver(0);
    // Ending without a video adds the current loss to the stored count, 5 + 1 = 6.
    EXPECT_EQ(StoredKeys::getOverCountVideo(), 6);
    VornAdSDK::setBackend(nullptr);
    // The fixture's TearDown resets only blPause, so this flag has to be put back here.
    GameScene::blVideo = false;
}

TEST_F(PlayScene, WatchedVideoAddsMovesOrSeconds) {
    GameScene* g = open(5);
    ASSERT_NE(g, nullptr);
    const int before = g->moveCount;
    g->onShowGameOver(1);
    EXPECT_EQ(g->moveCount, before + 5);
    // Play was never started in this test, so the flag was still true from opening the level.
    // Granting the extra moves is what clears it.
    EXPECT_FALSE(GameScene::blPause);
}

TEST_F(PlayScene, BlockClearEventCountsTargetsButNotPictureCovers) {
    GameScene* g = open(3);
    ASSERT_NE(g, nullptr);
    FruitMuBiao* ice = g->boardModel.muBiaoList.at(0);
    const int before = ice->GetLeftCount();
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // The block travels as the event's payload and is never placed on the board, so its type alone
    // decides whether the target counts down.
    dispatcher->dispatchCustomEvent("custom_event_blockclear", FruitBlock::create(HideImg, 1));
    EXPECT_EQ(ice->GetLeftCount(), before);
    dispatcher->dispatchCustomEvent("custom_event_blockclear", FruitBlock::create(Ice, 1));
    EXPECT_EQ(ice->GetLeftCount(), before - 1);
}

}  // namespace

namespace {

// Frames are drawn for small hand-made boards, so the expected sprites can be counted by hand.
class BoardFrame : public PlayScene {
protected:
    // Redraws the frame of a board whose on-board cells are exactly `cells`.
    void drawFrameOf(GameScene* g, std::initializer_list<BoardCell> cells) {
        // Children go first and the grids are reset right after, so no grid slot is left pointing
        // at a removed node. This also drops the frame of an earlier call, letting one test draw
        // several boards.
        g->boardModel.boardNode->removeAllChildren();
        g->boardModel.resetGrids();
        // The pieces hang under a separate node, so the board node receives only what
        // DrawBianKuang adds.
        keep_ = Node::create();
        g->addChild(keep_);
        for (BoardCell c : cells) {
            FruitMode* piece = FruitMode::create(Fruit1);
            keep_->addChild(piece);
            g->boardModel.fruitMap[c.x][c.y] = piece;
        }
        g->DrawBianKuang();
    }
    std::vector<Sprite*> sprites(GameScene* g, const char* frame) {
        // Sprites are matched by comparing the cached frame object, since a sprite is not asked
        // for its file name here.
        SpriteFrame* wanted = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        std::vector<Sprite*> out;
        for (Node* child : g->boardModel.boardNode->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child); s && s->getSpriteFrame() == wanted)
                out.push_back(s);
        return out;
    }
    Node* keep_ = nullptr;
};

TEST_F(BoardFrame, InnerCornerGetsOneB3AndADiagonalJoinOneB2x) {
    GameScene* g = open(1);
    ASSERT_NE(g, nullptr);
    // Cell (1, 0) is off the board with its left, up-left and up cells on: an inner corner.
    drawFrameOf(g, {{0, 0}, {0, 1}, {1, 1}});
    auto b3 = sprites(g, "b3.png");
    ASSERT_EQ(b3.size(), 1u);
    const Vec2 c = g->boardModel.getPostionByVec2(1, 0);
    // The shared corner lies half a cell from the centre, at (c.x - 30, c.y + 30). The offsets 4
    // and 3.5 nearly cancel, moving the sprite 0.5 points into the empty cell on both axes.
    EXPECT_TRUE(b3[0]->getPosition().equals({c.x - 30 + 4 - 3.5f, c.y + 30 - 4 + 3.5f}));
    EXPECT_FLOAT_EQ(b3[0]->getRotation(), 180);
    EXPECT_FLOAT_EQ(b3[0]->getScale(), 0.48f);
    EXPECT_TRUE(sprites(g, "b2x.png").empty());
    // The L of three cells has 8 open edges and 5 outer corners.
    EXPECT_EQ(sprites(g, "b2.png").size(), 8u);
    // Three cells have 12 sides, and the two joins hide two each, leaving 8. The outline of an L
    // turns outward five times and inward once, the inward turn being the b3.
    EXPECT_EQ(sprites(g, "b1.png").size(), 5u);

    // With the up-left cell off, the two cells touch only at a corner: one b2x joins them.
    drawFrameOf(g, {{0, 0}, {1, 1}});
    EXPECT_TRUE(sprites(g, "b3.png").empty());
    auto b2x = sprites(g, "b2x.png");
    ASSERT_EQ(b2x.size(), 1u);
    // Unlike the b3, this piece sits exactly on the point where the two cells meet, with no
    // offset.
    EXPECT_TRUE(b2x[0]->getPosition().equals({c.x - 30, c.y + 30}));
    EXPECT_FLOAT_EQ(b2x[0]->getRotation(), 0);
}

}  // namespace
