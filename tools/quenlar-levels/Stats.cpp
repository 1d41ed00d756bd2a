// `stats`: the cell totals of the built-in table, in a stable format.
#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/quenlar-levels/BoardView.h"
#include "tools/quenlar-levels/Commands.h"

// Adds up the cells of every level and prints the total, the smallest and largest count in a
// single level, and then one "value count" line for each cell value that occurs. The std::map
// keeps those lines in ascending order of value.
int runStats(const LevelSet& set) {
    std::map<int, int> counts;
    int total = 0, least = 1 << 30, most = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const BoardView view = BoardView::load(set, level);
        const std::vector<LevelCell>& cells = view.board.cells;
        int n = int(cells.size());
        total += n;
        least = std::min(least, n);
        most = std::max(most, n);
        for (const LevelCell& c : cells) ++counts[c.v];
    }
    std::printf("cells %d\n", total);
    std::printf("min %d\n", least);
    std::printf("max %d\n", most);
    for (auto [value, count] : counts) std::printf("%d %d\n", value, count);
    return 0;
}
