// SoakPlay: the play loop and the invariants checked whenever the board rests.
#include "game/support/SoakPlay.h"

#include <algorithm>
#include <random>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/board/FallRules.h"
#include "game/board/RandomSource.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"
#include "game/support/GameWorld.h"
#include "game/support/SoakBot.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.05;
// Long enough for any turn's animations (a frenzy with many props included).
constexpr double kMaxTurnSeconds = 120;
constexpr int kMaxIdleTries = 5;
constexpr int kPropsOnBoard = 6;

template <class T>
bool showing(Node* parent) {
    for (Node* child : parent->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

SoakResult::Ending endingOf(GameScene& g) {
    if (showing<WinLayer>(&g)) return SoakResult::Ending::Won;
    if (showing<GameOver>(&g) || showing<PlayVideoLayer>(&g)) return SoakResult::Ending::Lost;
    return SoakResult::Ending::None;
}

// Nothing runs, play is open and no chain is held (the after-win frenzy holds its props in the
// chain list while it waits to set them off).
bool atRest(const GameScene& g) {
    return g.boardModel.boardAtRest() && !GameScene::blPause && g.boardModel.selFruits.empty();
}

class Checker {
public:
    Checker(GameScene& g, const std::string& where, SoakResult& r) : g_(g), where_(where), r_(r) {}

    void expect(bool ok, const std::string& what, int x, int y) {
        ++r_.checks;
        if (!ok)
            r_.faults.push_back(where_ + ": " + what + " at " + std::to_string(x) + "," +
                                std::to_string(y));
    }

    void run() {
        std::vector<const FruitMode*> inGrid;
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y) cell(x, y, inGrid);
        drawnOnce(inGrid);
        if (!inWindow()) return;
        for (int x = g_.boardModel.minCol; x <= g_.boardModel.maxCol; ++x)
            for (int y = g_.boardModel.viewBottom; y <= g_.boardModel.viewTop; ++y) settled(x, y);
    }

private:
    bool inWindow() const {
        return g_.boardModel.minCol <= g_.boardModel.maxCol &&
               g_.boardModel.viewBottom <= g_.boardModel.viewTop;
    }
    bool windowCell(int x, int y) const {
        return x >= g_.boardModel.minCol && x <= g_.boardModel.maxCol &&
               y >= g_.boardModel.viewBottom && y <= g_.boardModel.viewTop;
    }
    int code(int x, int y) const {
        return BoardGrid<int>::contains(x, y) ? g_.boardModel.typeMap[x][y] : kCellNone;
    }
    bool open(int ax, int ay, int bx, int by) {
        return g_.boardModel.TestLineLink({ax, ay}, {bx, by});
    }
    static bool movable(int c) { return (c >= 0 && c <= 15) || c == DjMao; }

    void cell(int x, int y, std::vector<const FruitMode*>& inGrid) {
        const int c = g_.boardModel.typeMap[x][y];
        expect(c != kCellIncoming, "code 99 at rest", x, y);
        for (FruitBlock* block : {g_.boardModel.blockMap[x][y], g_.boardModel.floorMap[x][y]}) {
            if (!block) continue;
            expect(block->getParent() == g_.boardModel.boardNode && block->GetIndex() > 0,
                   "a spent block in a grid", x, y);
            expect(block->GetX() == x && block->GetY() == y, "a block in another cell's grid", x,
                   y);
        }
        FruitMode* p = g_.boardModel.fruitMap[x][y];
        if (c >= Fruit1 && c <= Fruit10) expect(p != nullptr, "a piece code with no piece", x, y);
        if (c == kCellEmpty) expect(p == nullptr, "a piece in an empty cell", x, y);
        if (!p) return;
        inGrid.push_back(p);
        expect(p->getParent() == g_.boardModel.boardNode, "a piece in the grid off the board", x,
               y);
        expect(p->GetX() == x && p->GetY() == y, "a piece that thinks it is elsewhere", x, y);
        expect(p->getPosition().equals(g_.boardModel.getPostionByVec2(x, y), 0.5f),
               "a piece drawn away from its cell", x, y);
        if (c >= Fruit1 && c <= Fruit10) expect(p->GetType() == c, "code and kind differ", x, y);
    }

    // Every piece on the board stands in exactly one cell.
    void drawnOnce(std::vector<const FruitMode*>& inGrid) {
        std::sort(inGrid.begin(), inGrid.end());
        for (std::size_t i = 1; i < inGrid.size(); ++i)
            expect(inGrid[i] != inGrid[i - 1], "a piece in two cells", inGrid[i]->GetX(),
                   inGrid[i]->GetY());
        for (Node* child : g_.boardModel.boardNode->getChildren()) {
            auto* p = dynamic_cast<FruitMode*>(child);
            if (!p) continue;
            expect(std::binary_search(inGrid.begin(), inGrid.end(), p),
                   "a piece on the board in no grid", p->GetX(), p->GetY());
        }
    }

    // Nothing the fall rules would still move, and no spawn cell left empty.
    void settled(int x, int y) {
        if (code(x, y) != kCellEmpty) return;
        const bool spawn = refillsWhenLeft(g_.boardState(), {x, y});
        expect(!spawn, "an empty spawn cell", x, y);
        // The first cell above, across a gap of no-cells (a straight fall crosses it).
        int above = y + 1;
        while (above < g_.boardModel.viewTop && code(x, above) <= 0 && code(x, above) != kCellEmpty)
            ++above;
        if (above <= g_.boardModel.viewTop && windowCell(x, above)) {
            const bool fallDue = movable(code(x, above)) && g_.boardModel.fruitMap[x][above] &&
                                 open(x, above, x, above - 1);
            expect(!fallDue, "a piece resting over an empty cell", x, y);
        }
    }

    GameScene& g_;
    const std::string& where_;
    SoakResult& r_;
};

// The play scene's final state as numbers.
std::vector<int> boardOf(const GameScene& g) {
    std::vector<int> out;
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            out.push_back(g.boardModel.typeMap[x][y]);
            const FruitMode* p = g.boardModel.fruitMap[x][y];
            out.push_back(p ? p->GetType() : -1);
            out.push_back(p ? p->GetDJType() : -1);
            out.push_back(p ? p->GetMaxCount() : -1);
            out.push_back(g.boardModel.blockMap[x][y] ? g.boardModel.blockMap[x][y]->GetIndex()
                                                      : -1);
            out.push_back(g.boardModel.floorMap[x][y] ? g.boardModel.floorMap[x][y]->GetIndex()
                                                      : -1);
        }
    return out;
}

class Play {
public:
    Play(GameWorld& world, int level, int seed)
        : world_(world), level_(level), seed_(seed), draws_(unsigned(level * 1000 + seed)) {}

    SoakResult run(const std::function<void(GameScene&)>& betweenTurns) {
        LogCapture log;
        if (!open()) {
            fault("no play scene");
            return result_;
        }
        for (int idle = 0; result_.faults.size() < 20;) {
            if (!waitForRest() || ended()) break;
            if (!withinLimit()) {
                fault("no dialog within the level's limit");
                break;
            }
            checkBoardAtRest(*g_, where(), result_);
            plantProps();
            if (betweenTurns) betweenTurns(*g_);
            std::vector<FruitMode*> chain = pickSoakChain(*g_);
            if (chain.empty() || !commit(chain)) {
                // The game reshuffles a dead board on its own; a board with only chains the
                // bot cannot see waits for the clock.
                if (++idle > kMaxIdleTries) {
                    fault("no chain to play and no dialog");
                    break;
                }
                world_.runner().advance(1.0);
                continue;
            }
            idle = 0;
            count(chain);
        }
        for (const std::string& line : log.lines())
            if (line.find("below 0") != std::string::npos) fault(line);
        result_.ending = endingOf(*g_);
        result_.score = g_->scoreState.score;
        result_.stars = g_->scoreState.starCount;
        result_.board = boardOf(*g_);
        if (result_.ending == SoakResult::Ending::None && result_.faults.empty())
            fault("the play ended in no dialog");
        return result_;
    }

private:
    bool open() {
        StoredKeys::setCurrentLevel(level_);
        setSeedOverride(seed_);
        Scene* scene = GameScene::createScene();
        clearSeedOverride();
        Director::getInstance()->runWithScene(scene);
        g_ = GameScene::playOf(scene);
        if (!g_) return false;
        world_.runner().advance(1.9);  // the target dialog closes
        // The bot thinks a while before each chain, so a timed level's clock runs out in
        // about thirty turns.
        think_ = g_->blMoveMode ? 0.3 : std::max(2.0, g_->moveStart / 30.0);
        return true;
    }
    bool ended() { return endingOf(*g_) != SoakResult::Ending::None; }
    // Runs the clock until the board rests with play open (and the landing bounce is over),
    // or a dialog ends the level; false when it never rests.
    bool waitForRest() {
        for (double t = 0; t < kMaxTurnSeconds; t += kFrame) {
            if (ended()) return true;
            if (atRest(*g_)) {
                world_.runner().advance(think_);
                if (ended() || atRest(*g_)) return true;
            }
            world_.runner().advance(kFrame);
        }
        fault("the board never came to rest (actionCount " +
              std::to_string(g_->boardModel.actionCount) + ", downCount " +
              std::to_string(g_->boardModel.downCount) + ")");
        return false;
    }
    // A move level ends after its moves; a timed level's clock stands while turns run, so it
    // ends after its seconds of thinking.
    bool withinLimit() const {
        if (g_->blMoveMode) return result_.turns <= g_->moveStart;
        return (result_.turns + 1) * think_ <= g_->moveStart + 5 * think_;
    }
    Vec2 worldOf(const FruitMode* p) const {
        return g_->boardModel.boardNode->convertToWorldSpace(p->getPosition());
    }
    // Drags the chain; true when the release handed it to the clear.
    bool commit(const std::vector<FruitMode*>& chain) {
        world_.runner().touchBegan(worldOf(chain.front()));
        for (std::size_t i = 1; i < chain.size(); ++i)
            world_.runner().touchMoved(worldOf(chain[i]));
        const std::size_t held = g_->boardModel.selFruits.size();
        world_.runner().touchEnded(worldOf(chain.back()));
        return held >= 3 && (!g_->boardModel.boardAtRest() || ended());
    }
    // Chains long enough to leave props are rare on real boards, so props are given to plain
    // pieces, as a prop flight would, until the board holds kPropsOnBoard of them. The draws
    // come from the soak's own generator, seeded by level and seed.
    void plantProps() {
        // A scripted help move takes only its own chain: leave its pieces as they are.
        const int helpStep = g_->moveStart - g_->moveCount;
        if (helpStep >= 0 && helpStep < int(g_->boardModel.helpPaths.size())) return;
        std::vector<FruitMode*> plain;
        int props = 0;
        for (int x = g_->boardModel.minCol; x <= g_->boardModel.maxCol; ++x)
            for (int y = g_->boardModel.viewBottom; y <= g_->boardModel.viewTop; ++y) {
                FruitMode* p = g_->boardModel.fruitMap[x][y];
                if (!p) continue;
                if (p->GetDJType() != DjNone) {
                    ++props;
                } else if (g_->boardModel.typeMap[x][y] >= Fruit1 &&
                           g_->boardModel.typeMap[x][y] <= Fruit10 && p->GetMaxCount() == 0 &&
                           !g_->boardModel.blockMap[x][y]) {
                    plain.push_back(p);
                }
            }
        for (; props < kPropsOnBoard && !plain.empty(); ++props) {
            const std::size_t i = draws_() % plain.size();
            plain[i]->SetDaoJu(FruitDJ(Heng + int(draws_() % 6)), true, nullptr);
            plain.erase(plain.begin() + long(i));
        }
    }
    void count(const std::vector<FruitMode*>& chain) {
        ++result_.turns;
        int props = 0, sameColour = 0;
        for (const FruitMode* p : chain) {
            props += p->GetDJType() != DjNone;
            sameColour += p->GetDJType() == TongSe;
        }
        result_.propChains += props >= 2;
        result_.sameColourChains += sameColour >= 2;
    }
    std::string where() const {
        return "level " + std::to_string(level_) + " seed " + std::to_string(seed_) + " turn " +
               std::to_string(result_.turns);
    }
    void fault(const std::string& what) { result_.faults.push_back(where() + ": " + what); }

    GameWorld& world_;
    int level_, seed_;
    double think_ = 0.3;
    std::mt19937 draws_;
    GameScene* g_ = nullptr;
    SoakResult result_;
};

}  // namespace

void checkBoardAtRest(GameScene& g, const std::string& where, SoakResult& result) {
    Checker(g, where, result).run();
}

SoakResult playSoak(GameWorld& world, int level, int seed,
                    const std::function<void(GameScene&)>& betweenTurns) {
    SoakResult result = Play(world, level, seed).run(betweenTurns);
    GameScene::blPause = false;
    return result;
}
