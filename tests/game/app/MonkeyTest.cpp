// Monkey: random input from fixed seeds on several levels and on the whole app from launch: up
// to four fingers on and off the board, taps, back keys, trips to the background, during
// animations and dialogs. Every so often the hands come off and the board must come to rest.
// Over all the tests below: 7 x 15000 = 105000 events.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "AppScreens.h"
#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "game/app/AppDelegate.h"
#include "game/board/BoardGrid.h"
#include "game/board/RandomSource.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"

using namespace engine;

namespace {

constexpr int kEventsPerRun = 15000;
constexpr int kEventsBetweenRests = 400;
constexpr double kRestLimit = 40;  // seconds of play time a board may take to settle

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : random_(seed) {}
    // The runner to drive: a new one after the app was closed.
    void drive(HeadlessRunner& runner) { runner_ = &runner; }

    // One input event, then a frame or a longer wait now and then (to land inside animations and
    // after them).
    void act() {
        const int roll = pick(100);
        if (roll < 8) {
            drawChain();
        } else if (roll < 30) {
            begin();
        } else if (roll < 62) {
            move();
        } else if (roll < 80) {
            end(false);
        } else if (roll < 83) {
            end(true);
        } else if (roll < 98) {
            // With an id none of the held fingers has.
            runner_->tap(place().at, int(fingers_.size()));
            ++events_;
        } else if (roll < 99) {
            runner_->keyReleased(KeyCode::Back);
            ++events_;
        } else {
            tripToBackground();
        }
        const int wait = pick(20);
        runner_->advance(wait < 15 ? 1.0 / 60 : wait < 19 ? 0.25 : 1.5);
    }

    // Lifts every finger; the events count.
    void liftAll() {
        for (std::size_t id = 0; id < fingers_.size(); ++id)
            if (fingers_[id]) {
                runner_->touchEnded(fingers_[id]->at, int(id));
                fingers_[id].reset();
                ++events_;
            }
    }
    // The engine they touched is gone.
    void forgetFingers() {
        for (auto& finger : fingers_) finger.reset();
    }
    int events() const { return events_; }

private:
    int pick(int n) { return int(random_() % unsigned(n)); }

    struct Finger {
        Vec2 at;
        std::optional<BoardCell> cell;  // when it was put on a cell's centre
    };

    // Often a shown button (of a dialog, the menu or the map), often a piece or a cell of the
    // window in play, else anywhere (even off screen).
    Finger place() {
        const int roll = pick(10);
        if (roll < 3) {
            std::vector<Node*> buttons;
            if (Scene* scene = Director::getInstance()->getRunningScene())
                collectShownButtons(scene, buttons);
            if (!buttons.empty()) {
                Node* b = buttons[std::size_t(pick(int(buttons.size())))];
                return {b->convertToWorldSpace(
                            Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2)),
                        std::nullopt};
            }
        }
        GameScene* game = runningLayer<GameScene>();
        if (game && roll < 9) {
            BoardCell cell{pick(11) - 1,
                           game->boardModel.viewBottom - 1 +
                               pick(game->boardModel.viewTop - game->boardModel.viewBottom + 3)};
            // Three times in four on a piece, where a chain can start.
            for (int tries = 0; tries < 8 && roll < 8 && !isPiece(game, cell); ++tries)
                cell = {pick(9),
                        game->boardModel.viewBottom +
                            pick(game->boardModel.viewTop - game->boardModel.viewBottom + 1)};
            return {centre(game, cell), cell};
        }
        return {{float(pick(600) - 60), float(pick(1000) - 100)}, std::nullopt};
    }
    static void collectShownButtons(Node* node, std::vector<Node*>& out) {
        if (!node->isVisible()) return;
        if (dynamic_cast<Button*>(node)) out.push_back(node);
        for (Node* child : node->getChildren()) collectShownButtons(child, out);
    }
    static bool isPiece(GameScene* game, BoardCell c) {
        return BoardGrid<int>::contains(c.x, c.y) && game->boardModel.fruitMap[c.x][c.y] != nullptr;
    }
    static Vec2 centre(GameScene* game, BoardCell cell) {
        return game->boardModel.boardNode->convertToWorldSpace(
            game->boardModel.getPostionByVec2(cell.x, cell.y));
    }
    // A neighbour of the same kind, as a player drawing a chain would go next.
    std::optional<BoardCell> sameKindNeighbour(GameScene* game, BoardCell from) {
        if (!BoardGrid<int>::contains(from.x, from.y)) return std::nullopt;
        const int kind = game->boardModel.typeMap[from.x][from.y];
        std::vector<BoardCell> found;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const BoardCell n{from.x + dx, from.y + dy};
                if ((dx || dy) && BoardGrid<int>::contains(n.x, n.y) &&
                    game->boardModel.typeMap[n.x][n.y] == kind)
                    found.push_back(n);
            }
        if (found.empty()) return std::nullopt;
        return found[std::size_t(pick(int(found.size())))];
    }
    std::optional<int> freeFinger() {
        for (std::size_t id = 0; id < fingers_.size(); ++id)
            if (!fingers_[id]) return int(id);
        return std::nullopt;
    }
    std::optional<int> heldFinger() {
        const int start = pick(int(fingers_.size()));
        for (std::size_t i = 0; i < fingers_.size(); ++i) {
            const std::size_t id = (start + i) % fingers_.size();
            if (fingers_[id]) return int(id);
        }
        return std::nullopt;
    }
    void begin() {
        if (auto id = freeFinger()) {
            fingers_[*id] = place();
            runner_->touchBegan(fingers_[*id]->at, *id);
            ++events_;
        } else {
            move();
        }
    }
    void move() {
        auto id = heldFinger();
        if (!id) return begin();
        // Mostly along a chain of one kind, else a small slide or a jump.
        Finger& finger = *fingers_[*id];
        GameScene* game = runningLayer<GameScene>();
        std::optional<BoardCell> next;
        if (game && finger.cell && pick(4) != 0) next = sameKindNeighbour(game, *finger.cell);
        if (next)
            finger = {centre(game, *next), next};
        else if (pick(5) == 0)
            finger = place();
        else
            finger = {finger.at + Vec2(float(pick(81) - 40), float(pick(81) - 40)), std::nullopt};
        runner_->touchMoved(finger.at, *id);
        ++events_;
    }
    void end(bool cancel) {
        auto id = heldFinger();
        if (!id) return begin();
        if (cancel)
            runner_->touchCancelled(fingers_[*id]->at, *id);
        else
            runner_->touchEnded(fingers_[*id]->at, *id);
        fingers_[*id].reset();
        ++events_;
    }
    // A whole drag along pieces of one kind, as a player makes a turn, with a free finger.
    void drawChain() {
        GameScene* game = runningLayer<GameScene>();
        auto id = freeFinger();
        if (!game || !id) return begin();
        Finger finger = place();
        if (!finger.cell) return begin();
        runner_->touchBegan(finger.at, *id);
        ++events_;
        for (int step = 0, steps = 2 + pick(5); step < steps; ++step) {
            const std::optional<BoardCell> next = sameKindNeighbour(game, *finger.cell);
            if (!next) break;
            finger = {centre(game, *next), next};
            runner_->advance(1.0 / 60);
            runner_->touchMoved(finger.at, *id);
            ++events_;
            if (runningLayer<GameScene>() != game) return;  // the move ended the level
        }
        runner_->touchEnded(finger.at, *id);
        ++events_;
    }
    void tripToBackground() {
        runner_->enterBackground();
        runner_->advance(0.5);  // no frames while away
        runner_->enterForeground();
        events_ += 2;
    }

    HeadlessRunner* runner_ = nullptr;
    std::mt19937 random_;
    std::array<std::optional<Finger>, 4> fingers_;
    int events_ = 0;
};

// With no hand on it, a play scene's board settles: nothing falls, flies or stays selected.
void expectRestWithHandsOff(HeadlessRunner& runner, int events) {
    for (double t = 0; t < kRestLimit; t += 0.1) {
        GameScene* game = runningLayer<GameScene>();
        if (!game || (game->boardModel.boardAtRest() && game->boardModel.selFruits.empty())) return;
        runner.advance(0.1);
    }
    GameScene* game = runningLayer<GameScene>();
    FAIL() << "after " << events << " events the board did not come to rest in " << kRestLimit
           << " s: downCount " << int(game->boardModel.downCount) << ", actionCount "
           << int(game->boardModel.actionCount) << ", " << game->boardModel.selFruits.size()
           << " selected";
}

// Plays until the events are spent. `start` opens the first screen on a fresh engine; it runs
// again when the player closed the app (the back key on the menu), and, with `stayInPlay`, when
// the hands have kept away from play (another screen, a dialog) for a while.
void runMonkey(Monkey& monkey, const std::function<void(HeadlessRunner&)>& start, bool stayInPlay) {
    std::optional<HeadlessRunner> runner(std::in_place);
    monkey.drive(*runner);
    start(*runner);
    int awayFromPlay = 0;  // acts without a play scene running, or with it paused
    while (monkey.events() < kEventsPerRun) {
        for (int i = 0; i < kEventsBetweenRests && monkey.events() < kEventsPerRun; ++i) {
            monkey.act();
            const bool playing = runningLayer<GameScene>() && !GameScene::blPause;
            awayFromPlay = playing ? 0 : awayFromPlay + 1;
            if (Director::getInstance()->isEnding()) {
                monkey.forgetFingers();
                runner.reset();
                runner.emplace();
                monkey.drive(*runner);
                start(*runner);
            } else if (stayInPlay && awayFromPlay > 60) {
                monkey.liftAll();
                start(*runner);
                awayFromPlay = 0;
            }
        }
        monkey.liftAll();
        expectRestWithHandsOff(*runner, monkey.events());
        if (::testing::Test::HasFailure()) return;
        ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    }
}

class MonkeyOnLevel : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        GameScene::blPause = false;
        clearSeedOverride();
        drainAsyncLoads();
    }
};

// Plain, ice and holes, a fixed number piece, three parts with drop items, portals, a path.
INSTANTIATE_TEST_SUITE_P(Levels, MonkeyOnLevel, ::testing::Values(1, 3, 17, 39, 66, 110));

TEST_P(MonkeyOnLevel, RandomHandsNeverCrashOrStall) {
    const int level = GetParam();
    // The data directory and the sheets; the monkey brings its own runner.
    GameWorld world;
    cacheLoadingImages();  // a level after this one opens through loading at once
    setSeedOverride(level);
    Monkey monkey(1000u + unsigned(level));
    runMonkey(
        monkey,
        [level](HeadlessRunner&) {
            StoredKeys::setCurrentLevel(level);
            Director::getInstance()->runWithScene(GameScene::createScene());
        },
        true);
    EXPECT_GE(monkey.events(), kEventsPerRun);
}

TEST(MonkeyOnTheApp, RandomHandsFromLaunchNeverCrashOrStall) {
    GameWorld world;
    cacheLoadingImages();
    setSeedOverride(7);
    AppDelegate app;
    Monkey monkey(7);
    runMonkey(
        monkey, [&](HeadlessRunner& runner) { ASSERT_TRUE(runner.launch(app)); }, false);
    EXPECT_GE(monkey.events(), kEventsPerRun);
    GameScene::blPause = false;
    clearSeedOverride();
    drainAsyncLoads();
}

}  // namespace
