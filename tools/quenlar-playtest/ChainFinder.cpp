// ChainFinder: a depth-first search over the pieces, using the scene's rules for each step.
#include "ChainFinder.h"

#include <algorithm>

#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

namespace {

struct Search {
    GameScene& game;
    int maxLength;
    std::vector<FruitMode*> best;
    int visited = 0;

    bool inWindow(int x, int y) const {
        return x >= game.minCol && x <= game.maxCol && y >= game.viewBottom && y <= game.viewTop;
    }

    // game.selFruits is the path so far, so TestIsAdd judges the next step as a drag would.
    void extend() {
        if (game.selFruits.size() > best.size()) best = game.selFruits;
        if (int(game.selFruits.size()) >= maxLength || ++visited > 20000) return;
        FruitMode* head = game.selFruits.back();
        static const int kSteps[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1},
                                         {1, 0},  {1, -1}, {0, -1}, {-1, -1}};
        for (const auto& d : kSteps) {
            const int x = head->GetX() + d[0], y = head->GetY() + d[1];
            if (!BoardGrid<int>::contains(x, y) || !inWindow(x, y)) continue;
            FruitMode* next = game.fruitMap[x][y];
            if (!next) continue;
            if (std::find(game.selFruits.begin(), game.selFruits.end(), next) != game.selFruits.end())
                continue;
            if (game.getSelModeFromZhouWei(game.getPostionByVec2(x, y)) != next) continue;
            if (!game.TestIsAdd(next) || !game.TestIsHelpVec(next)) continue;
            game.selFruits.push_back(next);
            extend();
            game.selFruits.pop_back();
        }
    }
};

}  // namespace

std::vector<FruitMode*> findLongestChain(GameScene& game, int maxLength) {
    Search search{game, maxLength, {}};
    const std::vector<FruitMode*> saved = game.selFruits;
    for (int x = game.minCol; x <= game.maxCol; ++x)
        for (int y = game.viewBottom; y <= game.viewTop; ++y) {
            FruitMode* start = game.fruitMap[x][y];
            if (!start || game.getSelModeFromAll(game.getPostionByVec2(x, y)) != start) continue;
            if (!game.TestIsHelpVec(start)) continue;
            game.selFruits = {start};
            search.visited = 0;
            search.extend();
        }
    game.selFruits = saved;
    return search.best;
}
