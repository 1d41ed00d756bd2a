// ReplaySession: the recorder, the feeder, and the headless replay loop.
#include "game/replay/ReplaySession.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/InputLog.h"
#include "engine/core/View.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "game/board/RandomSource.h"
#include "game/platform/ArtSets.h"
#include "game/platform/MyClass.h"
#include "game/platform/SoundSwitches.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/replay/GameVersion.h"
#include "game/replay/PlayDigest.h"
#include "game/replay/ReplayApps.h"

using namespace engine;

// Records a play's input and feeds it back, using the Director's total frame count as the common
// clock. ReplayRecorder hooks the engine's input and gathers events in a ReplayFile; ReplayFeeder
// hands them back once the count reaches their step. replayHeadless drives this without a window,
// alternating the app's step with the runner's until the Director ends. The seed, the current
// level and the play flags are global, so they must be set before the scene is created.
void prepareDeterministicPlay(unsigned seed) {
    GameScene::blPause = false;
    GameScene::blVideo = false;
    setSeedOverride(int(seed));
    TextureCache::getInstance()->setWaitForAsyncLoads(true);
}

bool loadPlayImages() {
    for (const char* sheet : kArtSheets) {
        // Sheets already in the cache are skipped, so opening many plays in one process loads them
        // once.
        if (SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(std::string(sheet) +
                                                                          ".plist"))
            continue;
        if (!MyClass::of_add_cache(sheet)) return false;
    }
    // Stored scrambled: the loading scene decodes it into the cache, and there is none here.
    return addImageJiaMi("gamebk.jpg") != nullptr;
}

void openPlayDirectly(int level, unsigned seed) {
    // The menu sets the volumes before any play; a play opened here has no menu before it.
    applyStoredSoundSwitches();
    // createScene() takes no arguments: the level and the seed reach it through these two
    // settings, so both come first.
    StoredKeys::setCurrentLevel(level);
    setSeedOverride(int(seed));
    Director::getInstance()->runWithScene(GameScene::createScene());
}

// The hook captures `this` and would write into a destroyed recorder. The test keeps an idle
// recorder from removing a hook that isn't its own.
ReplayRecorder::~ReplayRecorder() {
    if (recording_) setInputRecorder(nullptr);
}

void ReplayRecorder::begin(ReplayFile::Start start, int level, unsigned seed, Size window) {
    file_ = ReplayFile{};
    file_.gameVersion = kGameVersion;
    file_.start = start;
    file_.level = level;
    file_.seed = seed;
    file_.window = window;
    // Taken now, before the play changes the store, because a replay must start from these values.
    file_.store = UserDefault::getInstance()->values();
    recording_ = true;
    setInputRecorder([this](const InputEvent& e) { file_.events.push_back(e); });
}

// A second call returns at once and keeps the first endStep. Without a view, the design size stays
// at its default.
void ReplayRecorder::finish() {
    if (!recording_) return;
    setInputRecorder(nullptr);
    recording_ = false;
    file_.endStep = Director::getInstance()->getTotalFrames();
    if (View* view = Director::getInstance()->getView())
        file_.design = view->getDesignResolutionSize();
}

bool ReplayFeeder::deliverDue() {
    const std::uint64_t step = Director::getInstance()->getTotalFrames();
    // With events at steps 3, 3 and 5 and the count at 3, the first two are delivered and next_
    // stops at the third.
    while (next_ < replay_.events.size() && replay_.events[next_].step <= step) {
        const InputEvent& e = replay_.events[next_++];
        if (isTouch(e.kind)) {
            last_ = e.point;
            everTouched_ = true;
            down_ = e.kind == InputKind::Began || e.kind == InputKind::Moved;
            if (!down_) liftedAt_ = step;
        }
        deliverInput(e, app_);
    }
    return Director::getInstance()->isAnimating() || atEnd();
}

std::optional<Vec2> ReplayFeeder::finger() const {
    constexpr std::uint64_t kShownAfterLift = 20;
    if (!everTouched_) return std::nullopt;
    // A finger lifted at step 100 is shown through step 120 and gone at 121.
    if (down_ || Director::getInstance()->getTotalFrames() <= liftedAt_ + kShownAfterLift)
        return last_;
    return std::nullopt;
}

// Both conditions are needed: a recording can run on long after its last input.
bool ReplayFeeder::atEnd() const {
    return next_ >= replay_.events.size() &&
           Director::getInstance()->getTotalFrames() >= replay_.endStep;
}

void seedStore(const ReplayFile& replay) {
    UserDefault* store = UserDefault::getInstance();
    store->reload();
    // Adds and overwrites but removes nothing, which is why the store has to start out empty.
    for (const auto& [key, value] : replay.store) store->setIntegerForKey(key.c_str(), value);
}

ReplayOutcome replayHeadless(const ReplayFile& replay) {
    ReplayOutcome outcome;
    HeadlessRunner runner(replay.window);
    ReplayingApp app(replay);
    if (!runner.launch(app)) {
        outcome.error = "the game did not start as the recording did";
        return outcome;
    }
    Director* director = Director::getInstance();
    while (!director->isEnding()) {
        // Input goes first, so that the step about to run sees its events, as it did when
        // recorded.
        app.step();
        runner.step();
    }
    if (app.failed()) {
        outcome.error = "the play stops in the background before the recording's end";
        return outcome;
    }
    outcome.digest = app.digest();
    outcome.ok = true;
    return outcome;
}
