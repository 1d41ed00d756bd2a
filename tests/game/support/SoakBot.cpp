// SoakBot: a bounded depth-first search over the board's chains.
#include "game/support/SoakBot.h"

#include <algorithm>

#include "game/board/ChainRules.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using engine::Vec2;

namespace {

// Picks the chain of pieces a bot should draw next. A scripted help chain for the current move
// wins if all its pieces are there; otherwise each piece in view that may start a chain is
// extended depth-first through its neighbours, and the best-ranked chain of three or more is kept.
// An empty result means neither way found one. Chains stop growing at this many pieces, which also
// bounds the recursion.
constexpr int kMaxLength = 14;
// Steps tried from one start piece; a large cluster of one colour has very many chains.
constexpr int kMaxExpansions = 2000;

bool isProp(const FruitMode* p) {
    return p->GetDJType() != DjNone;
}

// Serves one run: best_ is shared by all starts and not cleared, and board_ is set up once in the
// constructor, so a changed board needs a new Search.
class Search {
public:
    explicit Search(GameScene& g) : g_(g), board_(g.boardState()) {}

    std::vector<FruitMode*> run() {
        for (int x = g_.boardModel.minCol; x <= g_.boardModel.maxCol; ++x)
            for (int y = g_.boardModel.viewBottom; y <= g_.boardModel.viewTop; ++y) {
                FruitMode* p = at(x, y);
                if (!p || !canStart(p)) continue;
                chain_ = {p};
                // Each start gets its own budget, so a large cluster cannot use up the steps of
                // later starts.
                expansions_ = 0;
                extend();
            }
        return best_;
    }

private:
    FruitMode* at(int x, int y) const {
        // Must come first, as it guards the array indexing below.
        if (!BoardGrid<int>::contains(x, y)) return nullptr;
        if (x < g_.boardModel.minCol || x > g_.boardModel.maxCol || y < g_.boardModel.viewBottom ||
            y > g_.boardModel.viewTop)
            return nullptr;
        FruitMode* p = g_.boardModel.fruitMap[x][y];
        if (!p || p->getParent() != g_.boardModel.boardNode) return nullptr;
        if (g_.boardModel.blockMap[x][y] && g_.boardModel.blockMap[x][y]->GetType() == Ice)
            return nullptr;
        return p;
    }
    // The range test relies on the enum order Fruit1 to Fruit10. The three props refused here may
    // still join a chain later if the game's rule allows it.
    static bool canStart(const FruitMode* p) {
        const int kind = p->GetType();
        if (kind < Fruit1 || kind > Fruit10) return false;
        const FruitDJ dj = p->GetDJType();
        return dj != TongSe && dj != ZhouWeiBian && dj != LianJie;
    }
    // The game's own rule for the next piece, so the bot draws what a finger may draw.
    bool joins(FruitMode* p) {
        // Without this the search could step back and forth between the same pieces.
        if (std::find(chain_.begin(), chain_.end(), p) != chain_.end()) return false;
        ChainCells cells;
        for (const FruitMode* q : chain_) cells.push_back({q->GetX(), q->GetY()});
        return mayTakePiece(board_, cells, {p->GetX(), p->GetY()});
    }
    void extend() {
        // Once the budget is spent, every pending call returns here at once and the recursion
        // unwinds.
        if (++expansions_ > kMaxExpansions) return;
        // Scored before the length check, so a chain of full length still counts.
        consider();
        if (int(chain_.size()) >= kMaxLength) return;
        FruitMode* head = chain_.back();
        const int hx = head->GetX(), hy = head->GetY();
        for (const BoardCell n : neighboursOf({hx, hy})) {
            FruitMode* p = at(n.x, n.y);
            if (!p || !joins(p)) continue;
            if (!g_.boardModel.TestLineLink({hx, hy}, {p->GetX(), p->GetY()})) continue;
            chain_.push_back(p);
            extend();
            // Restores the chain so the next neighbour is tried from the same head.
            chain_.pop_back();
        }
    }
    // Two or more same-colour props first, then more props, then longer chains.
    static long rank(const std::vector<FruitMode*>& c) {
        int props = 0, sameColour = 0;
        for (const FruitMode* p : c) {
            props += isProp(p);
            sameColour += p->GetDJType() == TongSe;
        }
        // Three props in four pieces give 3004 and beat two props in fourteen, 2014. Props and
        // length together reach at most 14014, far below the bonus.
        return (sameColour >= 2 ? 1000000L : 0) + props * 1000L + long(c.size());
    }
    void consider() {
        if (chain_.size() < 3) return;
        // Ties keep the chain found first.
        if (best_.empty() || rank(chain_) > rank(best_)) best_ = chain_;
    }

    GameScene& g_;
    const BoardState board_;
    std::vector<FruitMode*> chain_;
    std::vector<FruitMode*> best_;
    int expansions_ = 0;
};

// The scripted help chain of the move being played, when one is running and stands whole.
std::vector<FruitMode*> helpChain(GameScene& g) {
    // With moveStart 20 and moveCount 18 this is 2, the third help path.
    const int step = g.moveStart - g.moveCount;
    if (step < 0 || step >= int(g.boardModel.helpPaths.size()) ||
        g.boardModel.helpPaths[step].empty())
        return {};
    std::vector<FruitMode*> chain;
    for (BoardCell c : g.boardModel.helpPaths[step]) {
        FruitMode* p =
            BoardGrid<int>::contains(c.x, c.y) ? g.boardModel.fruitMap[c.x][c.y] : nullptr;
        // One missing piece drops the whole help chain, and the search takes over.
        if (!p) return {};
        chain.push_back(p);
    }
    return chain;
}

}  // namespace

std::vector<FruitMode*> pickSoakChain(GameScene& game) {
    std::vector<FruitMode*> help = helpChain(game);
    if (!help.empty()) return help;
    return Search(game).run();
}
