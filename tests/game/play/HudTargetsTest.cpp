// HUD targets: one to five targets, a score target among them or not, each readable on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/HudTargetSlots.h"
#include "game/play/LinkTestSupport.h"

using namespace engine;

namespace {

// Turns a slot's centre, as `hudTargetSlot` gives it, into a box: `Rect` takes its minimum corner,
// hence the half width and half height subtracted.
Rect slotBox(Vec2 c) {
    return Rect(c.x - kHudTargetWidth / 2, c.y - kHudTargetHeight / 2, kHudTargetWidth,
                kHudTargetHeight);
}

// Strictly overlapping: boxes that only touch along an edge are apart.
bool overlap(const Rect& a, const Rect& b) {
    // Both axes must overlap. With x spans 0..10 and 10..20 the test 10 < 10 fails, so
    // neighbouring slots may share an edge.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

TEST(HudTargetSlots, EveryCountFitsThePanelWithoutOverlap) {
    for (int count = 1; count <= kHudMaxTargets; ++count) {
        std::vector<Rect> boxes;
        // Slots count from 1 but `boxes` from 0, which is why the messages below print `i + 1`.
        for (int i = 1; i <= count; ++i) boxes.push_back(slotBox(hudTargetSlot(count, i)));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].getMinX(), kHudPanelLeft) << count << " #" << i + 1;
            EXPECT_LE(boxes[i].getMaxX(), kHudPanelRight) << count << " #" << i + 1;
            EXPECT_GE(boxes[i].getMinY(), kHudPanelBottom) << count << " #" << i + 1;
            EXPECT_LE(boxes[i].getMaxY(), kHudPanelTop) << count << " #" << i + 1;
            // Comparing with earlier boxes only takes each pair once: five targets give ten pairs.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(boxes[i], boxes[j]))
                    << count << ": #" << j + 1 << ", #" << i + 1;
        }
    }
}

class HudTargets : public LinkScene {
protected:
    // The node's box on the screen (none of them is turned).
    static Rect screenBox(const Node* node) {
        const Size s = node->getContentSize();
        const Vec2 a = node->convertToWorldSpace({0, 0}),
                   b = node->convertToWorldSpace({s.width, s.height});
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y));
    }
    static Rect unite(const Rect& a, const Rect& b) {
        const float x0 = std::min(a.getMinX(), b.getMinX()),
                    y0 = std::min(a.getMinY(), b.getMinY());
        const float x1 = std::max(a.getMaxX(), b.getMaxX()),
                    y1 = std::max(a.getMaxY(), b.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Each shown target as icon plus count; the score target as star plus number.
    std::vector<std::pair<std::string, Rect>> targetBoxes() {
        std::vector<std::pair<std::string, Rect>> out;
        if (g->spTarge && g->spTarge->isVisible())
            out.push_back({"score", unite(screenBox(g->spTarge), screenBox(g->lbTarge))});
        for (FruitMuBiao* w : g->boardModel.muBiaoList)
            out.push_back({"kind " + std::to_string(w->getType()),
                           unite(screenBox(w->getIconSprite()), screenBox(w->getLeftLabel()))});
        return out;
    }
};

// Each target's icon and count apart, every target inside the middle panel and clear of the star
// bar and its marks; the pause button inside the screen's margin and off the score panel.
TEST_F(HudTargets, IconsCountsStarBarAndPauseButtonStayApart) {
    for (int level : {1, 5, 39, 47, 96, 114}) {
        open(level);
        const Rect bar = screenBox(g->hudRoot->getChildByName("progressbk"));
        const Rect mark = screenBox(g->hudRoot->getChildByName("starSlot1"));
        const Rect panel(g->hudRoot->convertToWorldSpace({kHudPanelLeft, kHudPanelBottom}),
                         Size(kHudPanelRight - kHudPanelLeft, kHudPanelTop - kHudPanelBottom));
        for (FruitMuBiao* w : g->boardModel.muBiaoList) {
            const Rect icon = screenBox(w->getIconSprite()), count = screenBox(w->getLeftLabel());
            const std::string what =
                "level " + std::to_string(level) + ", kind " + std::to_string(w->getType());
            EXPECT_FALSE(overlap(icon, count)) << what;
            for (const Rect& r : {icon, count}) {
                EXPECT_FALSE(overlap(r, bar)) << what;
                EXPECT_FALSE(overlap(r, mark)) << what;
                EXPECT_GE(r.getMinY(), panel.getMinY()) << what;
                EXPECT_LE(r.getMaxY(), panel.getMaxY()) << what;
            }
        }
        EXPECT_GE(panel.getMinY(), bar.getMaxY()) << level;

        const Rect pause = screenBox(g->btPause);
        const Size visible = Director::getInstance()->getVisibleSize();
        EXPECT_LE(pause.getMaxY(), visible.height - kHudEdgeMargin) << level;
        EXPECT_LE(pause.getMaxX(), visible.width - kHudEdgeMargin) << level;
        const Rect scorePanel(
            g->hudRoot->convertToWorldSpace({kHudScorePanelLeft, kHudSidePanelBottom}),
            Size(kHudScorePanelRight - kHudScorePanelLeft, kHudSidePanelTop - kHudSidePanelBottom));
        EXPECT_FALSE(overlap(pause, scorePanel)) << level;
    }
}

// A screen whose top edge is covered (a notch): the HUD steps down below it, its band reaching up
// under the notch to the screen's top.
TEST_F(HudTargets, TheHudStepsBelowACoveredTopEdge) {
    View* view = Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    const float pixelsPerPoint = view->getScaleY();
    for (float inset : {0.0f, 44.0f}) {
        view->setSafeAreaInsets({inset * pixelsPerPoint, 0, 0, 0});
        open(1);
        const Size visible = Director::getInstance()->getVisibleSize();
        const Rect pause = screenBox(g->btPause);
        EXPECT_LE(pause.getMaxY(), visible.height - inset - kHudEdgeMargin) << inset;
        EXPECT_GT(pause.getMaxY(), visible.height - inset - 3 * kHudEdgeMargin) << inset;
        const Rect band = screenBox(g->hudRoot->getChildByName("hudband"));
        EXPECT_GE(band.getMaxY(), visible.height) << inset;
    }
    view->setSafeAreaInsets({});
}

// Levels with one score target, three, four and five targets, and a score beside a picture.
TEST_F(HudTargets, NoTargetCoversAnotherOrTheMovesAndScore) {
    for (int level : {1, 5, 6, 47, 96, 114}) {
        open(level);
        const auto targets = targetBoxes();
        // With no targets the loops below would check nothing and the level would pass unnoticed.
        ASSERT_FALSE(targets.empty()) << level;
        // Rebuilt for each level, since `open` has just replaced the scene these nodes belong to.
        const Rect sides[] = {screenBox(g->hudRoot->getChildByName("spMove")), screenBox(g->lbMove),
                              screenBox(g->hudRoot->getChildByName("spScore")),
                              screenBox(g->lbScore)};
        for (std::size_t i = 0; i < targets.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(targets[i].second, targets[j].second))
                    << "level " << level << ": " << targets[j].first << " and " << targets[i].first;
            // The side boxes are compared with targets only, not with one another.
            for (const Rect& side : sides)
                EXPECT_FALSE(overlap(targets[i].second, side))
                    << "level " << level << ": " << targets[i].first;
        }
    }
}

}  // namespace
