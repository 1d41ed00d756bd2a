// ChainFinder: a depth-first search over the pieces in the window, using the scene's rules.
#include "ChainFinder.h"

#include <algorithm>
#include <bitset>
#include <unordered_set>

#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

namespace {

// The window is at most 9 x 9 cells; the pieces of a path are a bit set of it, with the head.
constexpr int kWindowSide = 9;
using CellSet = std::bitset<kWindowSide * kWindowSide + 7>;

// Holds one search from start to finish. The path lives in game_.selFruits, where the scene's
// tests read it, and cells_ mirrors it as bits, so the two must change together. seen_ and steps_
// run on across all starting pieces.
class Search {
public:
    Search(GameScene& game, const ChainSearch& limits,
           const std::function<void(const std::vector<FruitMode*>&)>& visit)
        : game_(game), limits_(limits), visit_(visit) {}

    void run() {
        // The search overwrites the scene's own selection, so it is put back after the last start.
        const std::vector<FruitMode*> saved = game_.selFruits;
        for (int x = game_.minCol; x <= game_.maxCol; ++x)
            for (int y = game_.viewBottom; y <= game_.viewTop; ++y) {
                FruitMode* start = game_.fruitMap[x][y];
                if (!game_.canStartChain(start) || !game_.TestIsHelpVec(start)) continue;
                game_.selFruits = {start};
                cells_.reset();
                cells_.set(bit(start));
                extend();
            }
        game_.selFruits = saved;
    }

private:
    int bit(const FruitMode* piece) const {
        // Column times nine plus row: with minCol 2 and viewBottom 1, a piece at (4, 3) gets 2 * 9
        // + 2 = 20. Only pieces inside the window have a valid bit.
        return (piece->GetX() - game_.minCol) * kWindowSide + (piece->GetY() - game_.viewBottom);
    }
    bool seenBefore() {
        CellSet key = cells_;
        key <<= 7;
        // The head's bit number, at most 80, fits the seven low bits freed by the shift, and the
        // set's seven spare bits keep the top cells from falling off.
        key |= CellSet(std::size_t(bit(game_.selFruits.back())));
        return !seen_.insert(key).second;
    }

    // game_.selFruits is the path so far, so TestIsAdd and canStepOnto judge as a drag would.
    void extend() {
        if (seenBefore()) return;
        if (game_.selFruits.size() >= 3) visit_(game_.selFruits);
        if (int(game_.selFruits.size()) >= limits_.maxLength) return;
        const FruitMode* head = game_.selFruits.back();
        for (const BoardCell n : neighboursOf({head->GetX(), head->GetY()})) {
            // Leaving here still lets every caller undo its own step on the way back.
            if (steps_ >= limits_.maxSteps) return;
            const int x = n.x, y = n.y;
            if (!game_.inWindow(x, y) || !BoardGrid<int>::contains(x, y)) continue;
            FruitMode* next = game_.fruitMap[x][y];
            // The cell set also stops a path from crossing itself.
            if (!next || cells_.test(bit(next))) continue;
            if (!game_.canStepOnto(next) || !game_.TestIsAdd(next) || !game_.TestIsHelpVec(next))
                continue;
            ++steps_;
            game_.selFruits.push_back(next);
            cells_.set(bit(next));
            extend();
            // Undoes the step so that the next neighbour is tried from the same path.
            cells_.reset(bit(next));
            game_.selFruits.pop_back();
        }
    }

    struct Hash {
        std::size_t operator()(const CellSet& s) const { return std::hash<CellSet>()(s); }
    };

    GameScene& game_;
    const ChainSearch& limits_;
    const std::function<void(const std::vector<FruitMode*>&)>& visit_;
    CellSet cells_;
    std::unordered_set<CellSet, Hash> seen_;
    int steps_ = 0;
};

}  // namespace

void forEachChain(GameScene& game, const ChainSearch& limits,
                  const std::function<void(const std::vector<FruitMode*>&)>& visit) {
    Search(game, limits, visit).run();
}

std::vector<FruitMode*> findLongestChain(GameScene& game, const ChainSearch& limits) {
    std::vector<FruitMode*> best;
    forEachChain(game, limits, [&](const std::vector<FruitMode*>& chain) {
        // The strict comparison keeps the first of equally long chains; the copy is needed because
        // the search goes on changing the vector.
        if (chain.size() > best.size()) best = chain;
    });
    return best;
}
