// Every screen from 320 x 480 to 1080 x 2400, and wide windows: what a player reads or touches
// lies on the screen (the design resolution leaves no bars), the HUD's items keep apart, the
// board and the level map use a tall screen's height, and the menu keeps to the column the
// play scene's HUD uses while its background covers the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/View.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/MenuItem.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppScreens.h"
#include "game/app/LevelScene.h"
#include "game/app/MenuScene.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

// Sets the window to each size in a table, opens play, its dialogs, the level map and the menu,
// and measures where their nodes land. Each node is turned into an upright box in design points,
// which is then compared with the visible area and, for the HUD, with the other boxes. The window
// must be set through use() before a scene is opened, because the scene is laid out for the size
// it finds. The view outlives a test, so the fixture sets it back to 480 x 800 at the end.
struct Screen {
    float width, height;
};

// The order matters to the play test: 480 x 800 is the reference for the board's width, and just
// the sizes listed after it are compared with it.
const Screen kScreens[] = {
    {320, 480},  {360, 640},   {390, 844},   {480, 800}, {600, 800},
    {720, 1280}, {1080, 1920}, {1080, 2400}, {800, 480}, {1280, 720},
};

std::string named(const Screen& s) {
    return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

// The node's box on the screen, in design points.
Rect screenBox(const Node* node) {
    const Size s = node->getContentSize();
    const AffineTransform t = node->getNodeToWorldTransform();
    // All four corners are needed because a turned node's lower left corner need not stay the
    // lowest or leftmost. A 100 x 20 node turned by 90 degrees gives a box 20 wide and 100 high.
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                            t.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Gives the smallest box around both, including the gap between them. A caption and its number
// thus claim the space in between, and another item placed there counts as an overlap.
Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Boxes that share more than a rounding error (items laid edge to edge only touch).
bool overlap(const Rect& a, const Rect& b) {
    // If one box ends at 100.05 and the next begins at 100, then 100 + 0.1 is not below 100.05 and
    // they merely touch. Both axes must overlap for the boxes to do so.
    constexpr float kTouch = 0.1f;
    return a.getMinX() + kTouch < b.getMaxX() && b.getMinX() + kTouch < a.getMaxX() &&
           a.getMinY() + kTouch < b.getMaxY() && b.getMinY() + kTouch < a.getMaxY();
}

// A node's own flag is not enough, since a visible child of a hidden parent is not drawn; the walk
// therefore goes up to the root.
bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Buttons, menu items and labels shown under `root`, leaving out one subtree (the board).
void collectControls(Node* root, const Node* skip, std::vector<Node*>& out) {
    // Returning here drops the whole subtree, so controls inside a hidden node are not measured. A
    // null skip leaves nothing out.
    if (root == skip || !root->isVisible()) return;
    if (dynamic_cast<Button*>(root) || dynamic_cast<MenuItem*>(root) ||
        dynamic_cast<LabelAtlas*>(root))
        out.push_back(root);
    for (Node* child : root->getChildren()) collectControls(child, skip, out);
}

// Opens nothing in SetUp, because each test first chooses a window and then opens its scene. The
// helpers measure the scene in g, so open() must have run before hudItems() or boardBox().
class ScreenLayout : public LinkScene {
protected:
    void SetUp() override { cacheLoadingImages(); }
    void TearDown() override { use({480, 800}); }

    // The window's size as the launch sets it: the design resolution grows one side.
    Size use(const Screen& s) {
        View* view = Director::getInstance()->getView();
        // The frame comes first and the design size is worked out from the same numbers. ShowAll
        // keeps the proportions and would add bars if the two differed in shape. The size returned
        // is in design points, the unit of the boxes.
        view->setFrameSize({s.width, s.height});
        const Size design = AppDelegate::designSizeForFrame({s.width, s.height});
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
        return view->getVisibleSize();
    }
    static void expectOnScreen(const Rect& box, Size visible, const std::string& what) {
        // Half a point allows for rounding in the transforms.
        constexpr float kSlack = 0.5f;
        EXPECT_GE(box.getMinX(), -kSlack) << what;
        EXPECT_GE(box.getMinY(), -kSlack) << what;
        EXPECT_LE(box.getMaxX(), visible.width + kSlack) << what;
        EXPECT_LE(box.getMaxY(), visible.height + kSlack) << what;
    }
    void expectControlsOnScreen(Node* root, const Node* skip, Size visible,
                                const std::string& where) {
        std::vector<Node*> controls;
        collectControls(root, skip, controls);
        // Without this check a screen that lost all its controls would pass, as the loop below
        // would have nothing to measure.
        EXPECT_FALSE(controls.empty()) << where;
        for (Node* n : controls) expectOnScreen(screenBox(n), visible, where + " " + n->getName());
    }
    // The HUD's items, each with what belongs to it.
    std::vector<std::pair<std::string, Rect>> hudItems() {
        std::vector<std::pair<std::string, Rect>> out;
        Node* hud = g->hudRoot;
        auto box = [&](const char* name) { return screenBox(hud->getChildByName(name)); };
        // A level counts either moves or time. The caption differs, but both use the lbMove label.
        Node* caption = hud->getChildByName(g->blMoveMode ? "spMove" : "spTime");
        out.push_back({"moves", unite(screenBox(caption), screenBox(g->lbMove))});
        out.push_back({"score", unite(box("spScore"), screenBox(g->lbScore))});
        out.push_back({"pause", screenBox(g->btPause)});
        out.push_back({"star bar", unite(box("progressbk"), box("spStar11"))});
        // The score target is optional: the pointer may be null or the sprite hidden, and then it
        // takes no room.
        if (g->spTarge && g->spTarge->isVisible())
            out.push_back({"score target", unite(screenBox(g->spTarge), screenBox(g->lbTarge))});
        for (FruitMuBiao* w : g->boardModel.muBiaoList)
            out.push_back({"target " + std::to_string(w->getType()),
                           unite(screenBox(w->getIconSprite()), screenBox(w->getLeftLabel()))});
        return out;
    }
    // The shown cells that hold a piece.
    Rect boardBox() {
        Rect box;
        // An empty Rect lies at the origin, so uniting it with the first cell would stretch the
        // box to (0, 0). The flag makes the first cell start the box instead.
        bool any = false;
        for (int x = g->boardModel.minCol; x <= g->boardModel.maxCol; ++x)
            for (int y = g->boardModel.viewBottom; y <= g->boardModel.viewTop; ++y) {
                if (!g->boardModel.fruitMap[x][y]) continue;
                const Vec2 c = g->boardModel.getPostionByVec2(x, y);
                const float w = g->boardModel.cellWidth / 2, h = g->boardModel.cellHeight / 2;
                // The cell's centre less and plus half a cell gives two opposite corners. Both go
                // through the board node, so its scale and position are part of the result.
                const Vec2 p = g->boardModel.boardNode->convertToWorldSpace({c.x - w, c.y - h}),
                           q = g->boardModel.boardNode->convertToWorldSpace({c.x + w, c.y + h});
                const Rect r(p.x, p.y, q.x - p.x, q.y - p.y);
                box = any ? unite(box, r) : r;
                any = true;
            }
        return box;
    }
};

// Levels of one to five targets, with a help card (1), side columns (39), a timed one (66).
TEST_F(ScreenLayout, PlayKeepsTheHudApartAndEverythingOnTheScreen) {
    std::map<int, float> designWidth;  // the board's width on 480 x 800
    for (const Screen& s : kScreens) {
        const Size visible = use(s);
        // The viewport is in pixels, so it can be compared with the window itself: if it is
        // smaller on either side, there are bars.
        const Rect frame = Director::getInstance()->getView()->getViewportInPixels();
        EXPECT_FLOAT_EQ(frame.size.width, s.width) << named(s) << ": bars at the sides";
        EXPECT_FLOAT_EQ(frame.size.height, s.height) << named(s) << ": bars above and below";
        for (int level : {1, 39, 66, 96, 114}) {
            const std::string where = named(s) + " level " + std::to_string(level);
            open(level, true);
            const auto items = hudItems();
            for (std::size_t i = 0; i < items.size(); ++i) {
                expectOnScreen(items[i].second, visible, where + " " + items[i].first);
                // With j below i each pair is compared once and no item with itself.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(overlap(items[i].second, items[j].second))
                        << where << ": " << items[j].first << " and " << items[i].first;
            }
            // The board is left out here because its extent is checked through boardBox() below.
            expectControlsOnScreen(g, g->boardModel.boardNode, visible, where);
            // The first help move's card; the later ones wait off the board until their move.
            if (!g->boardModel.helpSprites.empty() &&
                shownOnScreen(g->boardModel.helpSprites.front()))
                expectOnScreen(screenBox(g->boardModel.helpSprites.front()), visible,
                               where + " help card");
            const Rect board = boardBox();
            expectOnScreen(board, visible, where + " board");
            // The top 163 points belong to the HUD: with a visible height of 800 the board must
            // end at 637 or lower.
            EXPECT_LE(board.getMaxY(), visible.height - 163) << where << ": board under the HUD";
            // A taller screen never shrinks a board; level 1's grows with the height.
            if (s.width == 480 && s.height == 800) designWidth[level] = board.size.width;
            // The three sizes before 480 x 800 in the table have no reference width yet and skip
            // this comparison.
            if (designWidth.count(level) && visible.width >= 480) {
                EXPECT_GE(board.size.width, designWidth[level] - 0.5f) << where;
            }
            if (level == 1 && visible.height >= 1000) {
                // If level 1's board is 300 wide on 480 x 800, it must be at least 390 wide here.
                EXPECT_GE(board.size.width, 1.3f * designWidth[1]) << where << ": board kept small";
            }
        }
    }
}

TEST_F(ScreenLayout, DialogsKeepTheirButtonsOnTheScreen) {
    for (const Screen& s : kScreens) {
        const Size visible = use(s);
        for (const char* dialog : {"pause", "win", "loss", "video"}) {
            // Each dialog gets a newly opened level, so none is measured on top of the one before.
            open(5);
            GameScene::blPause = true;
            const std::string which = dialog;
            if (which == "pause") g->openPauseDialog();
            if (which == "win") g->openWinDialog();
            if (which == "loss") g->openLossDialog();
            if (which == "video") g->openVideoOfferDialog();
            // The boxes are read after 1.5 seconds, so what counts is where the buttons stand by
            // then.
            world.runner().advance(1.5);
            // The dialog is taken to be the play layer's last child; a node placed after it would
            // be measured in its stead.
            Node* shown = g->getChildren().back();
            expectControlsOnScreen(shown, nullptr, visible, named(s) + " " + which);
        }
    }
}

TEST_F(ScreenLayout, TheMapUsesTheHeightAndTheMenuItsColumn) {
    for (const Screen& s : kScreens) {
        const Size visible = use(s);
        const std::string where = named(s);

        Director::getInstance()->runWithScene(LevelScene::createScene());
        world.runner().advance(0.1);
        auto* map = runningLayer<LevelScene>();
        ASSERT_NE(map, nullptr);
        Node* page = map->getChildByTag(LevelScene::kPageTag);
        ASSERT_NE(page, nullptr);
        // The page tags its level buttons with their numbers, and the first page must hold 1 to
        // 20.
        for (int level = 1; level <= 20; ++level)
            expectOnScreen(screenBox(page->getChildByTag(level)), visible,
                           where + " map level " + std::to_string(level));
        // The page dots sit in the lowest quarter, under a grid that spreads over the height.
        Node* dot = map->getChildByTag(LevelScene::kCurrentDotTag);
        ASSERT_NE(dot, nullptr);
        expectOnScreen(screenBox(dot), visible, where + " page dot");
        // The y axis points up, so the lowest quarter is everything up to a quarter of the height.
        EXPECT_LE(dot->getPosition().y, visible.height / 4)
            << where << ": the map's lower part is empty";

        Director::getInstance()->runWithScene(MenuScene::createScene());
        world.runner().advance(0.1);
        auto* menu = runningLayer<MenuScene>();
        ASSERT_NE(menu, nullptr);
        std::vector<Node*> controls;
        collectControls(menu, nullptr, controls);
        ASSERT_GE(controls.size(), 3u) << where;
        // The column has the proportions of 480 x 800 and is never wider than the screen. A
        // visible area of 1200 x 800 gives a column of 480 from x = 360 to 840, while one of 480 x
        // 1000 gives the full width.
        const float column = std::min(visible.width, visible.height * 480 / 800);
        for (Node* n : controls) {
            const Rect box = screenBox(n);
            expectOnScreen(box, visible, where + " menu " + n->getName());
            EXPECT_GE(box.getMinX(), (visible.width - column) / 2 - 0.5f)
                << where << " " << n->getName();
            EXPECT_LE(box.getMaxX(), (visible.width + column) / 2 + 0.5f)
                << where << " " << n->getName();
        }
        // The background is held to the whole window and not to the column. It may reach past the
        // edges, so each side is checked in one direction.
        const Rect background = screenBox(menu->root->getChildByName("menuBk"));
        EXPECT_LE(background.getMinX(), 0.5f) << where << ": bare window at the left";
        EXPECT_GE(background.getMaxX(), visible.width - 0.5f)
            << where << ": bare window at the right";
        EXPECT_LE(background.getMinY(), 0.5f) << where;
        EXPECT_GE(background.getMaxY(), visible.height - 0.5f) << where;
    }
}

}  // namespace
