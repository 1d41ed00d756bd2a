// Record and replay: a play recorded while it runs replays to the same digest, whatever the heap
// looks like, and a replay that differs in one touch ends elsewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "PlayRun.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/replay/PlayDigest.h"
#include "game/replay/ReplayApps.h"
#include "game/replay/ReplaySession.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

GameScene* runningPlay() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return GameScene::playOf(scene);
}

struct Recorded {
    ReplayFile file;
    std::uint64_t digest = 0;
};

// Level 1 opened as the playtest opens it, or from launch through the loading scene; both help
// chains dragged, a tap on an empty spot, (from launch) a trip to the background and back with
// the pause dialog closed by the back key, then the board left to rest.
Recorded recordLevelOne(unsigned seed, ReplayFile::Start start) {
    GameWorld world;
    HeadlessRunner& runner = world.runner();
    ReplayRecorder recorder;
    AppDelegate app;
    prepareDeterministicPlay(seed);
    recorder.begin(start, 1, seed, {480, 800});
    if (start == ReplayFile::Start::Play) {
        openPlayDirectly(1, seed);
    } else {
        LaunchOptions options;
        options.seed = seed;
        options.extra = {"--level", "1"};
        setLaunchOptions(options);
        EXPECT_TRUE(runner.launch(app));
        for (int frame = 0; frame < 600 && !runningPlay(); ++frame) runner.step();
    }
    runner.advance(1.9);
    for (int help = 0; help < 2; ++help) {
        GameScene* g = runningPlay();
        const int step = g->moveStart - g->moveCount;
        const auto& path = g->boardModel.helpPaths.at(std::size_t(step));
        std::vector<Vec2> points;
        for (BoardCell c : path)
            points.push_back(g->boardModel.boardNode->convertToWorldSpace(
                g->boardModel.getPostionByVec2(c.x, c.y)));
        runner.touchBegan(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            runner.advance(0.05);
            runner.touchMoved(points[i]);
        }
        runner.touchEnded(points.back());
        runner.advance(3.0);
    }
    runner.tap({20, 20});
    if (start == ReplayFile::Start::Launch) {
        runner.enterBackground();
        runner.advance(0.5);
        runner.enterForeground();
        runner.advance(0.5);
        runner.keyReleased(KeyCode::Back);
    }
    runner.advance(1.0);
    recorder.finish();
    setLaunchOptions({});
    Recorded out{recorder.file(), playDigest(recorder.file().store)};
    GameScene::blPause = false;
    return out;
}

std::uint64_t replayed(const ReplayFile& file) {
    GameWorld world;
    ReplayOutcome outcome = replayHeadless(file);
    EXPECT_TRUE(outcome.ok) << outcome.error;
    GameScene::blPause = false;
    return outcome.digest;
}

// Allocates and frees nodes of a piece's size in a shuffled order, so the next play's pieces
// land at other addresses.
void churnTheHeap() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 4000; ++i) blocks.emplace_back(new char[sizeof(Sprite) + (i % 7) * 16]);
    for (std::size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();
}

}  // namespace

TEST(Replay, ARecordedPlayReplaysToItsDigest) {
    for (auto start : {ReplayFile::Start::Play, ReplayFile::Start::Launch}) {
        const Recorded play = recordLevelOne(7, start);
        EXPECT_GT(play.file.events.size(), 8u);
        EXPECT_GT(play.file.endStep, 400u);
        EXPECT_EQ(replayed(play.file), play.digest);
        churnTheHeap();
        EXPECT_EQ(replayed(play.file), play.digest);
    }
}

TEST(Replay, AnotherTouchOrSeedEndsElsewhere) {
    const Recorded play = recordLevelOne(7, ReplayFile::Start::Play);
    ReplayFile moved = play.file;
    // The first chain's release a cell away from where it ended.
    for (engine::InputEvent& e : moved.events)
        if (e.kind == engine::InputKind::Began) {
            e.point.x += 60;
            break;
        }
    EXPECT_NE(replayed(moved), play.digest);
    ReplayFile reseeded = play.file;
    reseeded.seed = 8;
    EXPECT_NE(replayed(reseeded), play.digest);
}

// The bot's replays: what the playtest wrote for a play replays to the digest it printed, and
// its finger crosses each chain as a person's would, 50 ms (three steps) from piece to piece and
// to the lift, so a watched replay shows the drag.
TEST(Replay, ThePlaytestsReplaysReplayToItsDigests) {
    const std::string dir = std::string(QUENLAR_BINARY_DIR) + "/test-data/playtest-replays";
    std::filesystem::create_directories(dir);
    PlayLimits limits;
    limits.replayDir = dir;
    for (int level : {3, 39}) {
        std::uint64_t played = 0;
        {
            GameWorld world;
            played = playLevel(level, 5, BotKind::Target, limits).digest;
        }
        ReplayFile file;
        std::string error;
        char name[64];
        std::snprintf(name, sizeof name, "/level%03d-seed5.replay", level);
        ASSERT_TRUE(readReplayFile(dir + name, file, error)) << error;
        EXPECT_EQ(file.start, ReplayFile::Start::Play);
        EXPECT_EQ(replayed(file), played) << "level " << level;
        int drags = 0, offPace = 0;
        for (std::size_t i = 0; i < file.events.size(); ++i) {
            const InputEvent& e = file.events[i];
            drags += e.kind == InputKind::Began;
            if (e.kind == InputKind::Moved || e.kind == InputKind::Ended)
                offPace += e.step - file.events[i - 1].step != 3;
        }
        EXPECT_EQ(offPace, 0) << "level " << level;
        EXPECT_GT(drags, 3) << "level " << level;
    }
}

// A play opened directly has no menu before it to set the volumes: it sets them itself from the
// stored switches, so a watched replay sounds as the play did.
TEST(Replay, APlayOpenedDirectlySoundsAtTheStoredSwitchesVolumes) {
    struct Case {
        int musicSwitch, effectsSwitch;
        float music, effects;
    };
    const Case cases[] = {{1, 1, 0.5f, 1.5f}, {0, 1, 0, 1.5f}, {1, 0, 0.5f, 0}};
    for (const Case& c : cases) {
        GameWorld world;
        StoredKeys::setSoundSwitch(c.musicSwitch);
        StoredKeys::setMusicSwitch(c.effectsSwitch);
        AudioEngine* audio = AudioEngine::getInstance();
        audio->setBackgroundMusicVolume(1);  // as at launch
        audio->setEffectsVolume(1);
        openPlayDirectly(1, 7);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.music) << c.musicSwitch;
        EXPECT_EQ(audio->getEffectsVolume(), c.effects) << c.effectsSwitch;
    }
}

// A replay that starts in play has no loading scene before it to decode the play's background,
// which is stored scrambled and does not load as a plain image: it is decoded all the same.
TEST(Replay, APlayStartReplayDrawsThePlaysBackground) {
    GameWorld world;
    // Another test's loading scene may have left it in the cache.
    TextureCache* cache = TextureCache::getInstance();
    const std::string background = FileUtils::getInstance()->fullPathForFilename("gamebk.jpg");
    if (Texture2D* cached = cache->getTextureForKey(background)) cache->removeTexture(cached);
    ReplayFile file;
    file.start = ReplayFile::Start::Play;
    file.level = 1;
    file.seed = 7;
    file.window = file.design = {480, 800};
    file.endStep = 2;
    HeadlessRunner runner(file.window);
    ReplayingApp app(file);
    ASSERT_TRUE(runner.launch(app));
    runner.step();
    GameScene* play = runningPlay();
    ASSERT_NE(play, nullptr);
    int drawn = 0;
    for (Node* child : play->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child))
            drawn += sprite->getTexture() && sprite->getTexture()->getPath() == background;
    EXPECT_EQ(drawn, 1);
    Director::getInstance()->end();
    runner.step();
    GameScene::blPause = false;
}
