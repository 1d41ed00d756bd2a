// ChainFinder: a depth-first search over the pieces in the window, using the board's chain rules.
#include "ChainFinder.h"

#include <algorithm>
#include <bitset>
#include <unordered_set>

#include "game/board/ChainRules.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

namespace {

// The window is at most 9 x 9 cells; the pieces of a path are a bit set of it, with the head.
constexpr int kWindowSide = 9;
using CellSet = std::bitset<kWindowSide * kWindowSide + 7>;

// Walks every start cell depth first, growing one path and undoing each step on the way back.
// pieces_, chain_ and cells_ describe the same path and must change together. seen_ and steps_
// last for the whole search, so the step budget and the explored paths are shared by all starts.
class Search {
public:
    // limits and visit are kept as references and must outlive the search; the board state is
    // taken once, so the board must not change while chains are being visited.
    Search(GameScene& game, const ChainSearch& limits,
           const std::function<void(const std::vector<FruitMode*>&)>& visit)
        : game_(game), board_(game.boardState()), limits_(limits), visit_(visit) {}

    void run() {
        for (int x = game_.boardModel.minCol; x <= game_.boardModel.maxCol; ++x)
            for (int y = game_.boardModel.viewBottom; y <= game_.boardModel.viewTop; ++y) {
                FruitMode* start = game_.boardModel.fruitMap[x][y];
                if (!start || !mayStartChain(board_, {x, y}) || !game_.TestIsHelpVec(start))
                    continue;
                pieces_ = {start};
                chain_ = {{x, y}};
                cells_.reset();
                cells_.set(bit(start));
                extend();
            }
    }

private:
    // Numbers the window's cells column by column: two columns and three rows from the corner is 2
    // * 9 + 3 = 21. The highest is 80, which fits in seven bits.
    int bit(const FruitMode* piece) const {
        return (piece->GetX() - game_.boardModel.minCol) * kWindowSide +
               (piece->GetY() - game_.boardModel.viewBottom);
    }
    bool seenBefore() {
        // The path's cells move up seven places and the head's number fills the gap, so the key
        // tells apart equal sets of pieces with different heads. That is why CellSet has seven
        // bits more than the window.
        CellSet key = cells_;
        key <<= 7;
        key |= CellSet(std::size_t(bit(pieces_.back())));
        return !seen_.insert(key).second;
    }

    // chain_ is the path so far, so the step and join rules judge it as a drag would.
    void extend() {
        if (seenBefore()) return;
        // Visited before the length test, so a chain of exactly maxLength is still handed over,
        // and shorter chains come before their extensions.
        if (pieces_.size() >= 3) visit_(pieces_);
        if (int(pieces_.size()) >= limits_.maxLength) return;
        const BoardCell head = chain_.back();
        for (const BoardCell n : neighboursOf(head)) {
            // Only the loop ends here; the callers still undo their own steps as the recursion
            // unwinds.
            if (steps_ >= limits_.maxSteps) return;
            const int x = n.x, y = n.y;
            // Both bounds are tested before fruitMap is indexed and before bit() is used on the
            // neighbour.
            if (!game_.boardModel.inWindow(x, y) || !BoardGrid<int>::contains(x, y)) continue;
            FruitMode* next = game_.boardModel.fruitMap[x][y];
            if (!next || cells_.test(bit(next))) continue;
            if (!mayStepTo(board_, head, n) || !mayTakePiece(board_, chain_, n) ||
                !game_.TestIsHelpVec(next))
                continue;
            ++steps_;
            pieces_.push_back(next);
            chain_.push_back(n);
            cells_.set(bit(next));
            extend();
            cells_.reset(bit(next));
            chain_.pop_back();
            pieces_.pop_back();
        }
    }

    struct Hash {
        std::size_t operator()(const CellSet& s) const { return std::hash<CellSet>()(s); }
    };

    GameScene& game_;
    const BoardState board_;
    const ChainSearch& limits_;
    const std::function<void(const std::vector<FruitMode*>&)>& visit_;
    std::vector<FruitMode*> pieces_;  // the path so far, and its cells
    ChainCells chain_;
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
        // A chain must be strictly longer to replace the best, so the first of equal length stays.
        // When maxSteps runs out, this is the longest among the chains explored.
        if (chain.size() > best.size()) best = chain;
    });
    return best;
}
