// The main menu: the switches with their stored keys and volumes, the buttons and the back key.
#include <gtest/gtest.h>

#include "AppScreens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/nodes/Button.h"
#include "game/app/LevelScene.h"
#include "game/app/MenuLife.h"
#include "game/app/MenuScene.h"
#include "game/platform/StoredKeys.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

SilentAudioBackend* audio() {
    return AudioEngine::getInstance()->getSilentBackend();
}

// gtest builds the fixture, and `world` with it, before SetUp and destroys it after TearDown, so
// the images are cached and the bridge is removed while the engine stands.
class Menu : public ::testing::Test {
protected:
    void SetUp() override { cacheLoadingImages(); }
    // Tests that expect no Java side rely on this, since a backend set by one test would otherwise
    // stay for the next.
    void TearDown() override { VornAdSDK::setBackend(nullptr); }

    // Stored keys and a bridge are set before this call, so that the menu opens with them. The
    // audio record is cleared first, which leaves only what the menu itself does.
    MenuScene* open() {
        audio()->clearRecord();
        Director::getInstance()->runWithScene(MenuScene::createScene());
        return runningLayer<MenuScene>();
    }
    // A tap at the centre of a named button of the layout.
    void tap(MenuScene* menu, const char* name) {
        Node* button = menu->root->getChildByName(name);
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(button, nullptr) << name;
        const Size size = button->getContentSize();
        world.runner().tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Which of the four switch buttons show, in the order on/off music, on/off effects.
    static std::string shown(MenuScene* m) {
        // One digit a button, where a missing button reads 0 like a hidden one: "1010" is both on
        // icons, "0101" both off icons.
        std::string s;
        for (Button* b : {m->btMusicOn, m->btMusicOff, m->btSoundOn, m->btSoundOff})
            s += b && b->isVisible() ? '1' : '0';
        return s;
    }

    GameWorld world;
};

}  // namespace

TEST_F(Menu, FreshInstallShowsBothSwitchesOnAndPlaysTheMenuMusic) {
    MenuScene* menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shown(menu), "1010");
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->effectsVolume(), 1.5f);
    EXPECT_EQ(audio()->lastMusic(), "sound/menumusic.ogg");
    EXPECT_TRUE(audio()->lastMusicLoops());
    // Without a Java side the promotion button is hidden.
    EXPECT_FALSE(menu->root->getChildByName("btIconTui")->isVisible());
}

TEST_F(Menu, StoredSwitchesOffAreShownOffAndSilenceWhileTheMusicStarts) {
    // The key names cross over: the sound switch governs the music buttons and volume, the music
    // switch the effects.
    StoredKeys::setSoundSwitch(0);
    StoredKeys::setMusicSwitch(0);
    MenuScene* menu = open();
    EXPECT_EQ(shown(menu), "0101");
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0);
    EXPECT_FLOAT_EQ(audio()->effectsVolume(), 0);
    // Off means volume 0, not stopped: the track runs on silently, so switching it on needs only
    // the volume.
    EXPECT_TRUE(audio()->isMusicPlaying());
}

TEST_F(Menu, SwitchesToggleTheirKeyIconAndVolumeWithoutAClick) {
    struct Step {
        const char* button;
        int sound, music;  // "QuenlirSound", "QuenlirMusic" after the tap
        const char* shown;
        float musicVolume, effectsVolume;
    };
    // Each step starts from the state the one before it left. Tapping btMusicOn clears the sound
    // key and leaves the music key at 1, so the icons go from "1010" to "0110" and only the music
    // volume drops to 0. After the fourth tap everything is back as on a fresh install.
    const Step steps[] = {
        {"btMusicOn", 0, 1, "0110", 0, 1.5f},
        {"btSoundOn", 0, 0, "0101", 0, 0},
        {"btMusicOff", 1, 0, "1001", 0.5f, 0},
        {"btSoundOff", 1, 1, "1010", 0.5f, 1.5f},
    };
    MenuScene* menu = open();
    for (const Step& s : steps) {
        tap(menu, s.button);
        EXPECT_EQ(StoredKeys::getSoundSwitch(), s.sound) << s.button;
        EXPECT_EQ(StoredKeys::getMusicSwitch(), s.music) << s.button;
        EXPECT_EQ(shown(menu), s.shown) << s.button;
        EXPECT_FLOAT_EQ(audio()->musicVolume(), s.musicVolume) << s.button;
        EXPECT_FLOAT_EQ(audio()->effectsVolume(), s.effectsVolume) << s.button;
    }
    EXPECT_TRUE(audio()->effectsPlayed().empty());
    EXPECT_TRUE(audio()->isMusicPlaying());
}

TEST_F(Menu, ButtonsClickAndCallTheJavaSide) {
    std::vector<std::string> calls;
    // In place before the menu opens, because the promotion button's visibility is checked
    // straight afterwards.
    VornAdSDK::setBackend(std::make_unique<RecordingBridge>(calls, 0, 1));
    MenuScene* menu = open();
    EXPECT_TRUE(menu->root->getChildByName("btIconTui")->isVisible());
    tap(menu, "btRate");
    tap(menu, "btRank");
    tap(menu, "btIconTui");
    EXPECT_EQ(calls, (std::vector<std::string>{"onRate", "onRank", "onIcon"}));
    // One click for each of the three taps.
    EXPECT_EQ(audio()->effectsPlayed().size(), 3u);
    EXPECT_EQ(audio()->lastEffect(), "sound/effect-button.ogg");
}

TEST_F(Menu, BackKeyLogsExitAndAsksTheJavaSideToLeave) {
    std::vector<std::string> calls;
    VornAdSDK::setBackend(std::make_unique<RecordingBridge>(calls));
    open();
    // Captured only after the menu is open, so "EXIT" can come from nothing but the keys below.
    LogCapture log;
    // A key other than Back must not reach the bridge.
    world.runner().keyReleased(KeyCode::None);
    EXPECT_TRUE(calls.empty());
    world.runner().keyReleased(KeyCode::Back);
    EXPECT_TRUE(log.contains("EXIT"));
    EXPECT_EQ(calls, std::vector<std::string>{"onExit"});
    // With a Java side the menu only asks; the run itself goes on.
    EXPECT_FALSE(Director::getInstance()->isEnding());
}

// The desktop: Esc is the back key, and nothing on the Java side would ask.
TEST_F(Menu, BackKeyWithoutAJavaSideEndsTheRun) {
    open();
    LogCapture log;
    world.runner().keyReleased(KeyCode::Back);
    EXPECT_TRUE(log.contains("EXIT"));
    EXPECT_TRUE(Director::getInstance()->isEnding());
}

TEST_F(Menu, RateAndRankShowOnlyWithAJavaSide) {
    // The pass without a bridge comes first, because the bridge set in the second stays until
    // TearDown.
    for (bool java : {false, true}) {
        std::vector<std::string> calls;
        if (java) VornAdSDK::setBackend(std::make_unique<RecordingBridge>(calls));
        Director::getInstance()->replaceScene(MenuScene::createScene());
        // replaceScene takes effect with the next frame, so the new menu can be found only after a
        // step.
        world.runner().step();
        MenuScene* menu = runningLayer<MenuScene>();
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"btRate", "btRank"})
            EXPECT_EQ(menu->root->getChildByName(name)->isVisible(), java) << name;
    }
}

TEST_F(Menu, PlayOpensTheLevelMap) {
    MenuScene* menu = open();
    tap(menu, "btPlay");
    // The tap only requests the change of scene; this frame carries it out.
    world.runner().step();
    EXPECT_NE(runningLayer<LevelScene>(), nullptr);
    EXPECT_EQ(audio()->lastEffect(), "sound/effect-button.ogg");
}

TEST_F(Menu, NewGameBadgeBobsFifteenPointsEveryPointSixSeconds) {
    MenuScene* menu = open();
    Node* badge = menu->root->getChildByName("btIconTui")->getChildByName("newgame");
    ASSERT_NE(badge, nullptr);
    const float y0 = badge->getPositionY();
    // One way of the bob takes 0.6 s, so a full cycle is 1.2 s: 15 points up, then back to the
    // start. There is no Java side here, so the button holding the badge is hidden, yet the badge
    // moves all the same.
    world.runner().advance(0.6);
    EXPECT_NEAR(badge->getPositionY(), y0 + 15, 0.01);
    world.runner().advance(0.6);
    EXPECT_NEAR(badge->getPositionY(), y0, 0.01);
}

// The pieces behind the buttons rise without end and stay on screen's width; the play button's
// sparkle lights once a period and is dark between.
TEST_F(Menu, PiecesDriftUpBehindTheButtonsAndASparkleCrossesPlay) {
    MenuScene* menu = open();
    Node* drift = menu->root->getChildByName("drift");
    ASSERT_NE(drift, nullptr);
    ASSERT_EQ(drift->getChildren().size(), std::size_t(kDriftingPieces));
    // A lower z order is drawn first, which puts the pieces behind the buttons.
    EXPECT_LT(drift->getLocalZOrder(), menu->root->getChildByName("btPlay")->getLocalZOrder());
    const Size visible = menu->root->getContentSize();
    std::vector<float> y0;
    // Heights are kept by child index, and the comparison below goes through the children by that
    // same index.
    for (Node* holder : drift->getChildren()) y0.push_back(holder->getPositionY());
    world.runner().advance(0.5);
    int rose = 0;
    for (std::size_t i = 0; i < y0.size(); ++i)
        rose += drift->getChildren()[i]->getPositionY() > y0[i] ? 1 : 0;
    EXPECT_GE(rose, kDriftingPieces - 1);  // one may have just wrapped to the bottom
    // Two minutes give the pieces time to leave the top and come back at the bottom. The checks
    // allow them 60 points beyond either edge in height, but none sideways.
    world.runner().advance(120);
    for (Node* holder : drift->getChildren()) {
        EXPECT_GE(holder->getPositionX(), 0);
        EXPECT_LE(holder->getPositionX(), visible.width);
        EXPECT_GE(holder->getPositionY(), -60);
        EXPECT_LE(holder->getPositionY(), visible.height + 60);
    }

    Node* glint = menu->root->getChildByName("btPlay")->getChildByName("glint");
    ASSERT_NE(glint, nullptr);
    int lit = 0, dark = 0;
    for (int i = 0; i < 64; ++i) {
        // 64 even samples cover exactly one period, so it does not matter at what point of the
        // sparkle the sampling starts.
        world.runner().advance(kGlintPeriod / 64);
        (glint->getOpacity() > 128 ? lit : dark) += 1;
    }
    EXPECT_GT(lit, 0);
    // The two counts add up to 64, so the sparkle may be lit in 31 samples at most, less than half
    // the period.
    EXPECT_GT(dark, lit);
}
