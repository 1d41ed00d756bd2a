// `show N`: a level's rules and its board as text, the way a designer reads a level.
#include <cstdio>

#include "tools/quenlar-levels/BoardView.h"
#include "tools/quenlar-levels/Commands.h"

namespace {

const char* targetName(int code) {
    switch (code) {
        case 0:
            return "score";
        case Ice:
            return "ice";
        case LinkIce:
            return "link ice";
        case Land:
            return "land";
        case NiKuai:
            return "mud";
        case GuaiWu:
            return "monsters";
        case DjMao:
            return "drop items";
        case ModeCount:
            return "number pieces";
        case ClearMacNumber:
            return "chain counts";
        default:
            return code >= 1 && code <= 9 ? "colour" : "other";
    }
}

void printObjects(const BoardView& b) {
    for (const char* group : {"obj", "objdown", "objhide", "objhelp"}) {
        auto it = b.map.groups.find(group);
        if (it == b.map.groups.end()) continue;
        for (const MapObject& o : it->second) {
            std::string label = o.name;
            auto file = o.properties.find("HelpFileName");
            if (file != o.properties.end()) label = file->second;
            std::printf("%-8s %s", group, label.c_str());
            for (const MapCell& c : o.cells) std::printf(" (%d,%d)", c.x, c.y);
            std::printf("\n");
        }
    }
}

}  // namespace

int runShow(const LevelSet& set, int level) {
    if (level < 1 || level > kLevelCount) {
        std::fprintf(stderr, "show: no level %d (1..%d)\n", level, kLevelCount);
        return 2;
    }
    LevelRules rules;
    bool parsed = levelRulesFor(level, rules);
    std::printf("level    %d\n", level);
    std::printf("rule     %s\n", LevelData[level - 1]);
    if (parsed) {
        std::printf("limit    %d %s\n", rules.limit, rules.timeMode ? "seconds" : "moves");
        std::printf("colours  %d\n", rules.colourCount);
        for (const LevelTarget& t : rules.targets)
            std::printf("target   %d:%d (%s)\n", t.code, t.count, targetName(t.code));
        std::printf("star     %d\n", rules.starScore);
    }
    BoardView b = BoardView::load(set, level);
    std::printf("cells    %zu\n", b.cells.size());
    std::printf(
        "board    rows from the top; # fixed, o piece, l/L land, I ice, a-d land+ice,\n"
        "         m/M mud, G monster, D drop item, N number piece; - and | lines\n");
    for (int y = 8; y >= 0; --y) {
        // a row of cells, then the lines on the bottom edges of that row
        std::printf("  %d ", y);
        for (int x = 0; x < 9; ++x) {
            std::printf("%c", b.shu[x][y] > 0 ? '|' : ' ');
            std::printf("%c", b.value(x, y) ? cellGlyph(b.value(x, y)) : '.');
        }
        std::printf("\n    ");
        for (int x = 0; x < 9; ++x) std::printf(" %c", y > 0 && b.heng[x][y - 1] > 0 ? '-' : ' ');
        std::printf("\n");
    }
    std::printf("     0 1 2 3 4 5 6 7 8\n");
    printObjects(b);
    return 0;
}
