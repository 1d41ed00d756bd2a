// The pause dialog: the three switches, the ad spacing, the freeze after the background, the exits.
#include "DialogTestWorld.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/UserDefault.h"
#include "game/dialogs/PauseLayer.h"

using namespace engine;

namespace {

// Opens the pause dialog over a running level and checks what its switches, ads and exits do.
// pause() goes through the scene's onPause, while the background test sets the stored flag and
// calls openPauseDialog directly. A switch is followed through its stored key, the audio engine's
// volume and the button that is visible afterwards. Stored values are set before the dialog opens
// so that it starts from a known state, and the clock is advanced past the entrance where a test
// needs the buttons in place.
class PauseDialog : public DialogTest {
protected:
    PauseLayer* pause(GameScene* game) {
        game->onPause(nullptr);
        auto found = dialogsOn<PauseLayer>(game);
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(PauseDialog, SwitchesToggleTheirKeysAndVolumes) {
    // Music starts off, effects and the idle hint on; each switch is pressed twice.
    StoredKeys::setSoundSwitch(0);
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    PauseLayer* dialog = pause(game);
    ASSERT_NE(dialog, nullptr);
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.5f);
    world.runner().advance(1.5);  // zoomed in, buttons popped in

    struct Step {
        const char* button;
        int sound, music, hint;
        float musicVolume, effectsVolume;
        const char* shown;
    };
    // The btMusic pair writes QuenlirSound and moves the background volume between 0 and 0.5; the
    // btSound pair writes QuenlirMusic and moves the effects volume between 0 and 1.5. Rows share
    // one dialog and build on each other, so their order matters: the first turns music on, the
    // second turns it off again, and each pair ends where it began.
    const Step steps[] = {
        {"btMusicOff", 1, 1, 1, 0.5f, 1.5f, "btMusicOn"},
        {"btMusicOn", 0, 1, 1, 0, 1.5f, "btMusicOff"},
        {"btSoundOn", 0, 0, 1, 0, 0, "btSoundOff"},
        {"btSoundOff", 0, 1, 1, 0, 1.5f, "btSoundOn"},
        {"btHintOn", 0, 1, 0, 0, 1.5f, "btHintOff"},
        {"btHintOff", 0, 1, 1, 0, 1.5f, "btHintOn"},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(dialog->root->getChildByName(s.button)->isVisible()) << s.button;
        ASSERT_TRUE(tap(dialog->root, s.button));
        // An unwritten key reads as 1 here, so a row expecting 0 can pass only if the value was
        // really stored.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlirSound", 1), s.sound)
            << s.button;
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlirMusic", 1), s.music)
            << s.button;
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("QuenlarIdleHint", 1),
                  s.hint)
            << s.button;
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), s.musicVolume) << s.button;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), s.effectsVolume) << s.button;
        EXPECT_FALSE(dialog->root->getChildByName(s.button)->isVisible()) << s.button;
        EXPECT_TRUE(dialog->root->getChildByName(s.shown)->isVisible()) << s.button;
    }
    // Touches elsewhere stay with the dialog; resume closes it and play goes on.
    world.runner().tap({20, 20});
    EXPECT_EQ(dialogsOn<PauseLayer>(game).size(), 1u);
    ASSERT_TRUE(tap(dialog->root, "btResume"));
    EXPECT_TRUE(dialogsOn<PauseLayer>(game).empty());
    EXPECT_FALSE(GameScene::blPause);
}

TEST_F(PauseDialog, FullScreenAdEveryThirdPauseUpToLevelNineThenEverySecond) {
    // With the native ad available, the pauses between full-screen ads use the ad layout
    // (no switches) and the leave ad comes once the buttons have popped in.
    struct Case {
        int level;
        const char* ads;  // per pause: A full-screen ad, n native-ad layout
    };
    // Level 5 repeats its pattern every three pauses and level 12 every two, so six pauses show
    // two full rounds of the first and three of the second.
    for (const Case c : {Case{5, "nnAnnA"}, Case{12, "nAnAnA"}}) {
        RecordingAds* ads = installAds();
        // The recorder answers 0 to a query it has no entry for, so without this line the native
        // ad would count as unavailable.
        ads->answers["canShowNativeAd"] = 1;
        // Both levels count pauses in the same stored key. Without the reset the second level
        // would start partway through its cycle.
        StoredKeys::setPauseCount(0);
        GameScene* game = openLevel(c.level);
        ASSERT_NE(game, nullptr);
        for (const char* p = c.ads; *p; ++p) {
            // Calls are cleared before each pause, so the counts below belong to this pause alone.
            ads->calls.clear();
            PauseLayer* dialog = pause(game);
            ASSERT_NE(dialog, nullptr);
            const bool full = *p == 'A';
            EXPECT_EQ(ads->count("onShowGameAd0"), full ? 1 : 0) << c.level << " " << p - c.ads;
            EXPECT_EQ(dialog->blAdLayout, full ? 0 : 1);
            EXPECT_EQ(dialog->root->getChildByName("btMusicOn")->isVisible(), full);
            world.runner().advance(1.5);
            EXPECT_EQ(ads->count("onShowGameAd1"), full ? 1 : 0);
            ASSERT_TRUE(tap(dialog->root, "btResume"));
            // Unchanged after the tap: the leave ad was requested while the dialog stood, and
            // resuming must not request another.
            EXPECT_EQ(ads->count("onShowGameAd1"), full ? 1 : 0);
        }
    }
}

TEST_F(PauseDialog, AfterTheBackgroundTheEngineStandsUntilResume) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    GameScene::blPause = true;
    // A one-shot mark: opening the dialog stops the director and sets the mark back to 0, so a
    // later pause is an ordinary one.
    StoredKeys::setPauseYaZhan(1);
    game->openPauseDialog();
    auto found = dialogsOn<PauseLayer>(game);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(StoredKeys::getPauseYaZhan(), 0);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    // Shown at full size at once; nothing moves.
    world.runner().advance(1);
    // With the director paused no action advances, so a zoom that began small would leave the
    // dialog and its button stuck at that size.
    EXPECT_FLOAT_EQ(found[0]->getScale(), 1);
    EXPECT_FLOAT_EQ(found[0]->root->getChildByName("btResume")->getScale(), 1);
    ASSERT_TRUE(tap(found[0]->root, "btResume"));
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_FALSE(GameScene::blPause);
}

TEST_F(PauseDialog, RestartOpensTheSameLevelAfresh) {
    GameScene* game = openLevel(5);
    ASSERT_NE(game, nullptr);
    // Gives the old scene a recognisable count. A fresh level 5 must hold more than 3 moves, so
    // carrying this value over would fail below.
    game->moveCount = 3;
    PauseLayer* dialog = pause(game);
    ASSERT_NE(dialog, nullptr);
    world.runner().advance(1.5);
    ASSERT_TRUE(tap(dialog->root, "btRestart"));
    GameScene* fresh = waitForNewPlayScene(game);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->level, 5);
    EXPECT_GT(fresh->moveCount, 3);
    // One scene on the stack means the old level was replaced, not left beneath the new one.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

}  // namespace
