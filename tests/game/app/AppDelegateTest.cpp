// The application entry: the design resolution rule, the first scene and the pause on return.
#include <gtest/gtest.h>

#include <functional>

#include "AppScreens.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "game/app/AppDelegate.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PauseLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

// The game launched as `--level 5` would: through the loading scene into level 5's play.
bool launchAtLevel5(GameWorld& world, AppDelegate& app) {
    cacheLoadingImages();
    LaunchOptions options;
    options.extra = {"--level", "5"};
    setLaunchOptions(options);
    const bool launched = world.runner().launch(app);
    setLaunchOptions(LaunchOptions{});
    return launched;
}

}  // namespace

// Checks the design size chosen for a window, the scene a launch ends in, and what returning from
// the background does to a running level. The size rule is called directly, while the other two
// tests launch an AppDelegate through a GameWorld's runner. Both of those set the launch options
// before the launch and put the defaults back afterwards, so that no later launch picks up their
// level.
TEST(AppDelegate, DesignResolutionKeepsTheWholeDesignAreaAndFillsTheScreen) {
    struct Case {
        Size frame, design;
    };
    // The design is at least 480 wide and 800 high in the frame's shape. For 720x1600, 480 wide
    // gives 1600 * 480 / 720 = 1066.67 high, which is enough; for 1200x1600 it would give only
    // 640, so the height is 800 and the width 1200 * 800 / 1600 = 600.
    const Case cases[] = {
        {{480, 800}, {480, 800}},          // the design shape
        {{960, 1600}, {480, 800}},         // same shape, larger
        {{720, 1280}, {480, 853.3333f}},   // 9:16
        {{720, 1600}, {480, 1066.6667f}},  // taller: 480 wide
        {{1200, 1600}, {600, 800}},        // 3:4, wider: 800 high
    };
    for (const Case& c : cases) {
        Size d = AppDelegate::designSizeForFrame(c.frame);
        EXPECT_NEAR(d.width, c.design.width, 0.01) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(d.height, c.design.height, 0.01) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(AppDelegate, LaunchRunsALoadingSceneToTheMenuOrWithLevelToPlay) {
    struct Case {
        std::vector<std::string> extra;
        bool launched;
        int toGame, storedLevel;
    };
    const Case cases[] = {
        {{}, true, 0, -1},
        {{"--level", "7"}, true, 1, 7},
        {{"--level", "0"}, false, -1, -1},
        {{"--level", "121"}, true, 1, 1121},  // the first generated level, by its id
        {{"--level", "321"}, false, -1, -1},
    };
    for (const Case& c : cases) {
        GameWorld world;
        LaunchOptions options;
        options.extra = c.extra;
        setLaunchOptions(options);
        AppDelegate app;
        EXPECT_EQ(world.runner().launch(app), c.launched);
        LoadScene* loading = runningLayer<LoadScene>();
        EXPECT_EQ(loading ? loading->blToGame : -1, c.toGame);
        EXPECT_EQ(StoredKeys::getCurrentLevel(CurrentLevelReader::PlayScene), c.storedLevel);
        setLaunchOptions(LaunchOptions{});
        drainAsyncLoads();
    }
}

TEST(AppDelegate, ReturningToAPlayingLevelPausesIt) {
    GameWorld world;
    AppDelegate app;
    ASSERT_TRUE(launchAtLevel5(world, app));
    world.runner().advance(1.5);  // loaded and filled: the play scene runs
    ASSERT_NE(runningLayer<GameScene>(), nullptr);
    world.runner().advance(2.5);  // the target dialog is over: playing
    GameScene::blPause = false;
    world.runner().enterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    world.runner().enterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(GameScene::blPause);
    // The pause dialog took the hand-over flag and froze the engine until a button is pressed.
    EXPECT_EQ(StoredKeys::getPauseYaZhan(), 0);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    GameScene::blPause = false;
}

namespace {

template <class T>
T* dialogOn(GameScene& g) {
    for (Node* child : g.getChildren())
        if (auto* dialog = dynamic_cast<T*>(child)) return dialog;
    return nullptr;
}

}  // namespace

// Every button that leaves play, pressed in the frame the app goes to the background: the return
// opens no pause over the level on its way out, and the scene that follows runs.
TEST(AppDelegate, LeavingPlayInTheFrameOfTheBackgroundLeavesTheEngineRunning) {
    using Press = std::function<void(GameScene&)>;
    struct Case {
        const char* name;
        Press press;
        bool toPlay;  // a new play scene follows, else the level map
    };
    const Press pause = [](GameScene& g) { g.onPause(nullptr); };
    const Case cases[] = {
        {"pause, Restart",
         [&](GameScene& g) { pause(g), dialogOn<PauseLayer>(g)->restart(nullptr); }, true},
        {"pause, Menu", [&](GameScene& g) { pause(g), dialogOn<PauseLayer>(g)->home(nullptr); },
         false},
        {"win, Next", [](GameScene& g) { g.openWinDialog(), dialogOn<WinLayer>(g)->next(nullptr); },
         true},
        {"win, Replay",
         [](GameScene& g) { g.openWinDialog(), dialogOn<WinLayer>(g)->restart(nullptr); }, true},
        {"win, Close",
         [](GameScene& g) { g.openWinDialog(), dialogOn<WinLayer>(g)->home(nullptr); }, false},
        {"loss, Replay",
         [](GameScene& g) { g.openLossDialog(), dialogOn<GameOver>(g)->restart(nullptr); }, true},
        {"loss, Close",
         [](GameScene& g) { g.openLossDialog(), dialogOn<GameOver>(g)->home(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        AppDelegate app;
        ASSERT_TRUE(launchAtLevel5(world, app));
        world.runner().advance(4);  // loaded, and the target dialog is over: playing
        GameScene* g = runningLayer<GameScene>();
        ASSERT_NE(g, nullptr);
        ASSERT_FALSE(GameScene::blPause);
        RefPtr<GameScene> leaving(g);  // so the next play scene cannot take its address
        c.press(*g);
        world.runner().enterBackground();
        world.runner().enterForeground();
        EXPECT_FALSE(Director::getInstance()->isPaused());
        world.runner().advance(4);
        EXPECT_FALSE(Director::getInstance()->isPaused());
        GameScene* next = runningLayer<GameScene>();
        if (c.toPlay) {
            EXPECT_NE(next, nullptr);
            EXPECT_NE(next, g);
            EXPECT_EQ(runningLayer<LoadScene>(), nullptr) << "the loading scene still stands";
        } else {
            EXPECT_NE(runningLayer<LevelScene>(), nullptr);
        }
        GameScene::blPause = false;
        drainAsyncLoads();
    }
}
