// The level map: locks and stars from the stored keys, the first page, swipes and taps.
#include <gtest/gtest.h>

#include "AppScreens.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/MenuScene.h"
#include "game/app/SceneFlow.h"
#include "game/board/GeneratedLevels.h"
#include "game/platform/StoredKeys.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

class Map : public ::testing::Test {
protected:
    void SetUp() override { cacheLoadingImages(); }

    LevelScene* open() {
        Director::getInstance()->runWithScene(LevelScene::createScene());
        return runningLayer<LevelScene>();
    }
    // The button at a map position (1..320), tagged with its level (a generated one's id).
    static Node* button(LevelScene* map, int position) {
        Node* page = map->getChildByTag(LevelScene::kPageTag + (position - 1) / 20);
        return page ? page->getChildByTag(levelAtMapPosition(position)) : nullptr;
    }
    static std::string image(Node* button) {
        auto* sprite = dynamic_cast<Sprite*>(button);
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getPath();
        return path.substr(path.rfind('/') + 1);
    }
    Vec2 centre(Node* button) {
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }
    void swipe(float fromX, float toX) {
        world.runner().drag({{fromX, 400}, {(fromX + toX) / 2, 400}, {toX, 400}});
        world.runner().advance(0.2);
    }
    // Stars on the map's buttons 1..last (generated levels under their own keys).
    static void storeStarsUpTo(int last) {
        for (int p = 1; p <= last; ++p) StoredKeys::setXing(levelAtMapPosition(p), p % 4);
    }

    // Built anew with the fixture for each test, and before SetUp runs, so the images are cached
    // in a world that already exists.
    GameWorld world;
};

}  // namespace

TEST_F(Map, FreshInstallOpensLevelOneOnly) {
    LevelScene* map = open();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pageCount, 16);
    EXPECT_EQ(map->curPage, 0);
    for (int level = 1; level <= LevelScene::kMapLevelCount; ++level) {
        Node* b = button(map, level);
        ASSERT_NE(b, nullptr) << level;
        EXPECT_EQ(b->getName(), level == 1 ? "KAI" : "GUAN") << level;
        EXPECT_EQ(image(b), level == 1 ? "xing0.png" : "suo.png") << level;
        // Locked or open, each carries its number.
        ASSERT_EQ(b->getChildrenCount(), 1u) << level;
        auto* number = dynamic_cast<LabelAtlas*>(b->getChildren().front());
        ASSERT_NE(number, nullptr) << level;
        EXPECT_EQ(number->getString(), std::to_string(level));
    }
}

TEST_F(Map, StarsAndLocksFollowTheStoredKeys) {
    StoredKeys::setXing(1, 3);
    StoredKeys::setXing(2, 1);
    StoredKeys::setXing(3, 0);
    // Level 105 opens although 104 has no key, and 106 stays locked: each lock follows the level's
    // own key, not its neighbour's.
    StoredKeys::setXing(105, 2);
    LevelScene* map = open();
    const struct {
        int level;
        const char* name;
        const char* image;
    } cases[] = {{1, "KAI", "xing3.png"}, {2, "KAI", "xing1.png"},   {3, "KAI", "xing0.png"},
                 {4, "GUAN", "suo.png"},  {105, "KAI", "xing2.png"}, {106, "GUAN", "suo.png"}};
    for (const auto& c : cases) {
        Node* b = button(map, c.level);
        EXPECT_EQ(b->getName(), c.name) << c.level;
        EXPECT_EQ(image(b), c.image) << c.level;
    }
    // Three-digit numbers take the narrow digits, so they are spaced as two-digit ones.
    auto digits = [&](int level) {
        auto* number = dynamic_cast<LabelAtlas*>(button(map, level)->getChildren().front());
        const std::string& path = number->getTexture()->getPath();
        return path.substr(path.rfind('/') + 1);
    };
    EXPECT_EQ(digits(3), "levelnumber.png");
    EXPECT_EQ(digits(105), "levelnumber_narrow.png");
    EXPECT_EQ(digits(106), "levelnumber_narrow.png");
}

TEST(MapFirstPage, OpensOnThePageOfTheLastOpenLevel) {
    const struct {
        int starsUpTo, page;
    } cases[] = {{0, 0},   {20, 0},  {21, 1},  {40, 1},  {41, 2},
                 {120, 5}, {140, 6}, {141, 7}, {320, 15}};
    for (const auto& c : cases) {
        GameWorld world;
        cacheLoadingImages();
        for (int position = 1; position <= c.starsUpTo; ++position)
            StoredKeys::setXing(levelAtMapPosition(position), 0);
        Director::getInstance()->runWithScene(LevelScene::createScene());
        LevelScene* map = runningLayer<LevelScene>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->curPage, c.page) << c.starsUpTo;
        // Placed at once: the shown page is centred.
        EXPECT_FLOAT_EQ(map->getChildByTag(LevelScene::kPageTag + c.page)->getPositionX(),
                        map->w / 2);
        EXPECT_FLOAT_EQ(map->getChildByTag(LevelScene::kCurrentDotTag)->getPositionX(),
                        map->getChildByTag(LevelScene::kDotTag - c.page)->getPositionX());
    }
}

TEST_F(Map, TravelDecidesBetweenTapSnapBackAndPageChange) {
    storeStarsUpTo(LevelScene::kMapLevelCount);
    LevelScene* map = open();
    ASSERT_EQ(map->curPage, 15);
    const float quarter = map->w / 4;
    const struct {
        float from, to;
        int page;
    } steps[] = {
        {300, 300 - quarter - 1, 15},  // left on the last page: stays
        {100, 100 + quarter + 1, 14},  // right: previous page
        {300, 300 - quarter, 14},      // exactly a quarter: snap back
        {300, 290, 14},                // exactly 10 points is not a tap: snap back
        {300, 300 - quarter - 1, 15},
    };
    for (const auto& s : steps) {
        swipe(s.from, s.to);
        EXPECT_EQ(map->curPage, s.page) << s.from << " -> " << s.to;
        for (int i = 0; i < map->pageCount; ++i)
            EXPECT_NEAR(map->getChildByTag(LevelScene::kPageTag + i)->getPositionX(),
                        (i - map->curPage) * map->w + map->w / 2, 0.01);
    }
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), -1);  // no tap
}

TEST_F(Map, TheFirstPageCannotBeDraggedRight) {
    LevelScene* map = open();
    Node* first = map->getChildByTag(LevelScene::kPageTag);
    world.runner().touchBegan({100, 400});
    world.runner().touchMoved({200, 400});
    EXPECT_FLOAT_EQ(first->getPositionX(), map->w / 2);
    world.runner().touchMoved({50, 400});  // left drags
    // The shift is counted from the previous touch point, 200 to 50, not from the start at 100, so
    // the blocked move to the right leaves no slack to take up first.
    EXPECT_FLOAT_EQ(first->getPositionX(), map->w / 2 - 150);
    world.runner().touchEnded({200, 400});  // back where it began: snap back
    world.runner().advance(0.2);
    EXPECT_EQ(map->curPage, 0);
    EXPECT_FLOAT_EQ(first->getPositionX(), map->w / 2);
}

TEST_F(Map, TappingALockedLevelDoesNothingAndAnOpenOneStartsIt) {
    StoredKeys::setXing(2, 1);
    LevelScene* map = open();
    world.runner().tap(centre(button(map, 3)));  // locked
    // A scene change takes effect on a step, so without this one the check below would pass even
    // if the tap had started a level.
    world.runner().step();
    EXPECT_EQ(runningLayer<LevelScene>(), map);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), -1);

    world.runner().tap(centre(button(map, 2)) + Vec2(40, -40));  // inside the 90-point box
    world.runner().step();
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), 2);
    // The map hands over to the loading scene rather than straight to play; the chosen level
    // travels in the store, and blToGame tells the loading scene to go on to the game.
    LoadScene* loading = runningLayer<LoadScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->blToGame, 1);
}

TEST_F(Map, BackKeyAndBackButtonReturnToTheMenu) {
    open();
    world.runner().keyReleased(KeyCode::Back);
    world.runner().step();
    EXPECT_NE(runningLayer<MenuScene>(), nullptr);

    Director::getInstance()->replaceScene(LevelScene::createScene());
    world.runner().step();
    LevelScene* map = runningLayer<LevelScene>();
    ASSERT_NE(map, nullptr);
    Node* back = map->getChildByName("backMenu")->getChildByName("btBack");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    // Clear of the screen's top and left edges.
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size size = back->getContentSize();
    const Vec2 topLeft = back->convertToWorldSpace({0, size.height});
    EXPECT_GE(topLeft.x, LevelScene::kScreenMargin - 0.5f);
    EXPECT_LE(topLeft.y, visible.height - LevelScene::kScreenMargin + 0.5f);
    world.runner().tap(centre(back));
    world.runner().advance(0.5);
    EXPECT_NE(runningLayer<MenuScene>(), nullptr);
}

// The pages past 120 hold the generated levels, numbered on from 121 and opened by their own keys:
// the tables' bonus level 121 opens none of them, and tapping one plays its id.
TEST_F(Map, GeneratedLevelsFollowTheDesignedOnesOnTheirOwnKeys) {
    StoredKeys::setXing(120, 3);
    StoredKeys::setXing(generatedLevelId(121), 2);
    StoredKeys::setXing(generatedLevelId(122), 0);
    StoredKeys::setXing(123, 1);  // the tables' level 123 is no level of the map
    LevelScene* map = open();
    const struct {
        int position;
        const char* name;
        const char* image;
    } cases[] = {{120, "KAI", "xing3.png"},
                 {121, "KAI", "xing2.png"},
                 {122, "KAI", "xing0.png"},
                 {123, "GUAN", "suo.png"}};
    for (const auto& c : cases) {
        Node* b = button(map, c.position);
        ASSERT_NE(b, nullptr) << c.position;
        EXPECT_EQ(b->getName(), c.name) << c.position;
        EXPECT_EQ(image(b), c.image) << c.position;
        auto* number = dynamic_cast<LabelAtlas*>(b->getChildren().front());
        EXPECT_EQ(number->getString(), std::to_string(c.position));
    }
    map->curPage = 6;
    map->UpdatePos(3);
    const Vec2 at = centre(button(map, 122));
    map->ClickSprite(at.x, at.y);
    EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog), generatedLevelId(122));
}

// A store whose level 120 was won before the generated levels came has only the tables' key
// of level 121 set: the first generated level opens for it.
TEST_F(Map, AnOlderWinOfLevel120OpensTheFirstGeneratedLevel) {
    storeStarsUpTo(LevelScene::kLevelCount);
    StoredKeys::setXing(121, 0);
    LevelScene* map = open();
    EXPECT_EQ(button(map, 121)->getName(), "KAI");
    EXPECT_EQ(button(map, 122)->getName(), "GUAN");
    EXPECT_EQ(map->curPage, 6);
}
