// PlayRun: loads the play scene, drags the bot's chain each turn, and reads how the play ended.
#include "PlayRun.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CasualBot.h"
#include "ChainFinder.h"
#include "MemorySettings.h"
#include "TargetBot.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/RandomSource.h"
#include "game/board/TurnDriver.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/replay/PlayDigest.h"
#include "game/replay/ReplaySession.h"

using namespace engine;

namespace {

constexpr double kTargetDialog = 1.9;  // the target dialog closes after 1.82 s
constexpr double kWaitStep = 0.1;
constexpr double kReshuffleWait = 2.0;
constexpr double kExpertThink = 2.0;
// A finger's pace across a chain: three steps (50 ms) from piece to piece and before the lift,
// so a watched replay shows the drag instead of pieces vanishing at once.
constexpr double kDragStep = 3.0 / 60;

// A dialog of kind T over the play scene (the dialogs are the play layer's own children).
template <class T>
bool showing(const GameScene* game) {
    for (Node* child : game->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

const char* kindName(FruitType kind) {
    if (const ObstacleKind* obstacle = obstacleKind(kind)) return obstacle->tag;
    switch (kind) {
        case Fruit1:
            return "pink";
        case Fruit2:
            return "red";
        case Fruit3:
            return "green";
        case Fruit4:
            return "yellow";
        case Fruit5:
            return "blue";
        case Fruit6:
            return "purple";
        case FromMode:
            return "mover";
        case DjMao:
            return "drop";
        case ModeCount:
            return "number";
        case ClearMacNumber:
            return "chain-count";
        default:
            return "other";
    }
}

class Play {
public:
    Play(int level, std::uint32_t seed, BotKind bot, const PlayLimits& limits)
        : bot_(bot), casual_(level, seed), replayDir_(limits.replayDir), check_(limits.checkModel) {
        result_.level = level;
        result_.seed = seed;
        result_.bot = bot;
        // A fresh store in memory: no player's progress is read or changed, no file is left.
        UserDefault::getInstance()->setStorage(std::make_unique<MemorySettings>());
        storeAtStart_ = UserDefault::getInstance()->values();
        runner_.setDrawing(false);
        prepareDeterministicPlay(seed);
        if (!replayDir_.empty()) recorder_.begin(ReplayFile::Start::Play, level, seed, {480, 800});
        openPlayDirectly(level, seed);
        Scene* scene = Director::getInstance()->getRunningScene();
        game_ = GameScene::playOf(scene);
        runner_.advance(kTargetDialog);
        if (check_) result_.modelTurns = 0;
        if (game_) {
            result_.movesLevel = game_->blMoveMode;
            result_.limit = game_->moveStart;
            openMoves_ = game_->moveCount;
        }
    }

    PlayResult run(const PlayLimits& limits) {
        // Without a scene the result keeps its defaults, so the play counts as stalled with no
        // turns.
        if (!game_) return result_;
        result_.outcome = playTurns(limits);
        finish();
        result_.digest = playDigest(storeAtStart_);
        writeReplay();
        return result_;
    }

private:
    Outcome playTurns(const PlayLimits& limits) {
        for (int turn = 0; turn < limits.maxTurns; ++turn) {
            if (!waitForTurn(limits.maxWait)) return ended() ? ending() : Outcome::Stalled;
            // Once every target is met the frenzy plays on its own.
            if (game_->scoreState.blWin) return waitForEnding(limits.maxWait);
            std::vector<FruitMode*> chain = pick();
            if (chain.size() < 3) {
                // Waiting for a chain to show is no turn of its own.
                waitForChain();
                if (ended()) return ending();
                chain = pick();
                if (chain.size() < 3) return Outcome::Stalled;
            }
            const double think = thinkSeconds(limits);
            if (!game_->blMoveMode && think > 0) {
                for (double t = 0; t < think && !ended(); t += kWaitStep) advance();
                if (ended()) return ending();
            }
            drag(chain);
            ++result_.turns;
            if (limits.stopAtWin && game_->scoreState.blWin) return Outcome::Won;
        }
        return ended() ? ending() : Outcome::Stalled;
    }

    std::vector<FruitMode*> pick() {
        switch (bot_) {
            case BotKind::Target:
                return findTargetChain(*game_);
            case BotKind::Casual:
                return casual_.pick(*game_);
            default:
                return findLongestChain(*game_);
        }
    }

    // The look before a drag on a timed level (drawn on move levels too, so the casual bot's
    // draws do not depend on the level's kind of limit).
    double thinkSeconds(const PlayLimits& limits) {
        if (bot_ == BotKind::Casual) {
            const double own = casual_.thinkSeconds();
            return limits.thinkSeconds >= 0 ? limits.thinkSeconds : own;
        }
        return limits.thinkSeconds >= 0 ? limits.thinkSeconds : kExpertThink;
    }

    void note() {
        if (game_->scoreState.blWin) {
            if (result_.usedAtWin < 0) result_.usedAtWin = game_->moveStart - openMoves_;
        } else {
            openMoves_ = game_->moveCount;
        }
    }

    bool ended() const {
        return showing<WinLayer>(game_) || showing<GameOver>(game_) ||
               showing<PlayVideoLayer>(game_);
    }

    Outcome ending() {
        compareModel();
        if (showing<WinLayer>(game_)) return Outcome::Won;
        if (!showing<GameOver>(game_) && !showing<PlayVideoLayer>(game_)) return Outcome::Stalled;
        // The play scene records why it ended the level.
        switch (game_->levelEnd) {
            case GameScene::LevelEnd::DeadBoard:
                return Outcome::DeadBoard;
            case GameScene::LevelEnd::OutOfTime:
                return Outcome::OutOfTime;
            default:
                return Outcome::OutOfMoves;
        }
    }

    void advance() {
        runner_.advance(kWaitStep);
        note();
    }

    // Runs the clock until the board rests with play open; false once the level has ended or
    // the wait ran out.
    bool waitForTurn(double maxWait) {
        for (double waited = 0; waited < maxWait; waited += kWaitStep) {
            if (ended()) return false;
            const bool busy = !game_->boardModel.boardAtRest() || GameScene::blPause;
            if (!busy) {
                // A turn the driver ended the level in is judged at the level's end.
                if (predicted_ && !predicted_->ended) compareModel();
                return true;
            }
            advance();
        }
        return false;
    }

    // A help step that holds the board on a timed level counts seconds: once its chain is played,
    // its cells (refilled, most likely with other colours) stay the only ones open until the
    // clock's next second, as a person sees the mask lift. Anything else with nothing to link is
    // a dead board, which reshuffles on its own.
    void waitForChain() {
        if (!timedHelpHolds()) {
            runner_.advance(kReshuffleWait);
            return;
        }
        for (double waited = 0; waited < kReshuffleWait && timedHelpHolds() && !ended();
             waited += kWaitStep)
            advance();
    }

    bool timedHelpHolds() const {
        const int step = game_->moveStart - game_->moveCount;
        return !game_->blMoveMode && step >= 0 && step < int(game_->boardModel.helpPaths.size());
    }

    Outcome waitForEnding(double maxWait) {
        for (double waited = 0; waited < maxWait && !ended(); waited += kWaitStep) advance();
        return ended() ? ending() : Outcome::Stalled;
    }

    Vec2 worldOf(FruitMode* piece) const {
        return game_->boardModel.boardNode->convertToWorldSpace(piece->getPosition());
    }

    // The turn driver's play of this chain from the scene's state now, kept for compareModel.
    void predictModel(const std::vector<FruitMode*>& chain) {
        if (!check_) return;
        PlayState state{game_->boardState(),
                        game_->turnState(),
                        game_->catPlaced,
                        game_->boardModel.hideImgCells,
                        game_->scoreState.starCount,
                        std::nullopt};
        PlayLevel level{game_->boardModel.colours, game_->boardModel.colourCount,
                        std::max(0, game_->boardModel.targetCount[DjMao]),
                        game_->scoreState.starScore};
        ChainCells cells;
        for (const FruitMode* piece : chain) cells.push_back({piece->GetX(), piece->GetY()});
        playTurn(state, level, cells);
        predicted_ = std::move(state);
        ++result_.modelTurns;
    }

    // Whether the scene rests (or ended) where the driver said; the first miss of a play goes to
    // stderr with what differs and the first cells that do.
    void compareModel() {
        if (!predicted_) return;
        const PlayState p = std::move(*predicted_);
        predicted_.reset();
        const BoardState board = game_->boardState();
        const TurnState turn = game_->turnState();
        std::string why;
        auto differs = [&](bool same, const char* what) {
            if (!same) why += std::string(" ") + what;
        };
        differs(p.board.codes == board.codes && p.board.pieces == board.pieces, "pieces");
        differs(p.board.blocks == board.blocks && p.board.floors == board.floors &&
                    p.board.blockStrength == board.blockStrength &&
                    p.board.floorStrength == board.floorStrength,
                "obstacles");
        differs(p.board.heng == board.heng && p.board.shu == board.shu &&
                    p.board.hengHits == board.hengHits && p.board.shuHits == board.shuHits,
                "lines");
        differs(p.board.viewBottom == board.viewBottom && p.board.viewTop == board.viewTop,
                "window");
        differs(p.turn.targets == turn.targets, "targets");
        differs(p.turn.score == turn.score && p.stars == game_->scoreState.starCount, "score");
        differs(p.turn.movesLeft == turn.movesLeft, "moves");
        differs(p.turn.random == turn.random, "random");
        differs(p.turn.conveyors == turn.conveyors && p.turn.numberPieces == turn.numberPieces &&
                    p.turn.numberPiecesMayWalk == turn.numberPiecesMayWalk &&
                    p.turn.conveyorsMayMove == turn.conveyorsMayMove,
                "movers");
        differs(p.turn.monstersDone == turn.monstersDone, "monsters");
        differs(p.turn.dropItemTurns == turn.dropItemTurns &&
                    p.turn.dropItemDue == turn.dropItemDue && p.dropItemsPlaced == game_->catPlaced,
                "drop-items");
        differs(p.turn.deadBoards == turn.deadBoards, "dead-boards");
        differs(p.turn.won == turn.won, "won");
        differs(p.ended.has_value() == ended(), "end");
        if (why.empty()) {
            ++result_.modelExact;
            return;
        }
        if (missTold_) return;
        missTold_ = true;
        std::string cells;
        int shown = 0;
        for (int x = 0; x < kBoardCols && shown < 6; ++x)
            for (int y = 0; y < kBoardRows && shown < 6; ++y) {
                if (board.codes[x][y] == p.board.codes[x][y] &&
                    board.pieces[x][y] == p.board.pieces[x][y] &&
                    board.blocks[x][y] == p.board.blocks[x][y] &&
                    board.blockStrength[x][y] == p.board.blockStrength[x][y] &&
                    board.floors[x][y] == p.board.floors[x][y] &&
                    board.floorStrength[x][y] == p.board.floorStrength[x][y])
                    continue;
                // code / piece kind*100+prop / block kind*10+hits / floor kind*10+hits
                auto layers = [](const BoardState& s, int x, int y) {
                    const PieceState q = s.pieces[x][y];
                    return std::to_string(s.codes[x][y]) + "/" +
                           std::to_string(int(q.kind) * 100 + int(q.prop)) + "/" +
                           std::to_string(s.blocks[x][y] * 10 + s.blockStrength[x][y]) + "/" +
                           std::to_string(s.floors[x][y] * 10 + s.floorStrength[x][y]);
                };
                char cell[128];
                std::snprintf(cell, sizeof cell, " (%d,%d) scene %s model %s", x, y,
                              layers(board, x, y).c_str(), layers(p.board, x, y).c_str());
                cells += cell;
                ++shown;
            }
        std::fprintf(stderr, "model miss: level %d seed %u turn %d:%s;%s\n", result_.level,
                     result_.seed, result_.modelTurns, why.c_str(), cells.c_str());
    }

    void drag(const std::vector<FruitMode*>& chain) {
        predictModel(chain);
        // Where each piece is before the drag: nothing on the board moves until the lift.
        std::vector<Vec2> points;
        for (FruitMode* piece : chain) points.push_back(worldOf(piece));
        runner_.touchBegan(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            runner_.advance(kDragStep);
            runner_.touchMoved(points[i]);
        }
        runner_.advance(kDragStep);
        runner_.touchEnded(points.back());
        note();
        runner_.advance(0.2);
        note();
    }

    void finish() {
        result_.score = game_->scoreState.score;
        result_.stars = game_->scoreState.starCount;
        result_.seconds = runner_.now();
        if (result_.outcome == Outcome::Won) return;
        std::string open;
        auto add = [&](const char* what, int left) {
            if (left <= 0) return;
            if (!open.empty()) open += ", ";
            open += std::string(what) + " " + std::to_string(left);
            result_.targetsLeft += left;
        };
        for (const FruitMuBiao* widget : game_->boardModel.muBiaoList)
            add(kindName(widget->getType()), widget->GetLeftCount());
        if (game_->scoreState.targetScore > 0)
            add("points", game_->scoreState.targetScore - game_->scoreState.score);
        std::snprintf(result_.open, sizeof result_.open, "%s", open.c_str());
    }

    void writeReplay() {
        if (!recorder_.recording()) return;
        recorder_.finish();
        char name[64];
        std::snprintf(name, sizeof name, "/level%03d-seed%" PRIu32 ".replay", result_.level,
                      result_.seed);
        std::string error;
        if (!writeReplayFile(replayDir_ + name, recorder_.file(), error))
            std::fprintf(stderr, "quenlar-playtest: cannot write the replay %s\n", error.c_str());
    }

    BotKind bot_;
    CasualBot casual_;
    std::string replayDir_;
    ReplayRecorder recorder_;
    std::map<std::string, std::int32_t> storeAtStart_;
    PlayResult result_;
    HeadlessRunner runner_;
    bool check_ = false;
    std::optional<PlayState> predicted_;
    bool missTold_ = false;
    GameScene* game_ = nullptr;
    int openMoves_ = 0;  // moveCount the last time the level was not yet won
};

}  // namespace

bool loadPlaySheets(const char* program) {
    FileUtils::getInstance()->addSearchPath("res");
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
        if (!MyClass::of_add_cache(sheet)) {
            std::fprintf(stderr, "%s: cannot load the sheet %s (run it from the build directory)\n",
                         program, sheet);
            return false;
        }
    // The sheets' images and textures were handed over autoreleased; no frame has run yet.
    AutoreleasePool::instance().drain();
    return true;
}

PlayResult playLevel(int level, std::uint32_t seed, BotKind bot, const PlayLimits& limits) {
    Play play(level, seed, bot, limits);
    PlayResult result = play.run(limits);
    GameScene::blPause = false;
    return result;
}
