// `show N`: a level's rules and its board as text, the way a designer reads a level.
#include <cstdio>

#include "game/board/ObstacleKinds.h"
#include "tools/quenlar-levels/BoardView.h"
#include "tools/quenlar-levels/Commands.h"

namespace {

// Prints one level to stdout as text. runShow checks the number, loads the BoardView, prints the
// rules and then the board from row 8 down to row 0, with a line of edge marks under each row.
// printObjects follows with the paths, portals, pictures and help chains as coordinate lists.
// targetName puts words to the target codes, asking the obstacle table before its own cases.
const char* targetName(int code) {
    if (const ObstacleKind* obstacle = obstacleKind(code)) return obstacle->name;
    switch (code) {
        case 0:
            return "score";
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

void printObject(const char* group, const std::string& label, const std::vector<BoardCell>& cells) {
    std::printf("%-8s %s", group, label.c_str());
    for (const BoardCell& c : cells) std::printf(" (%d,%d)", c.x, c.y);
    std::printf("\n");
}

// Paths and portals are listed without a label: the game reads none for them.
void printObjects(const LevelBoard& board) {
    for (const auto& path : board.paths) printObject("obj", "", path);
    for (const auto& portal : board.portals) printObject("objdown", "", portal);
    for (const LevelPicture& picture : board.pictures)
        printObject("objhide", picture.name, picture.cells);
    for (const LevelHelpChain& help : board.helpChains)
        printObject("objhelp", help.file, help.cells);
}

}  // namespace

int runShow(const LevelSet& set, int level) {
    // Must come before LevelData[level - 1] below, which would otherwise be indexed out of range.
    if (level < 1 || level > kLevelCount) {
        std::fprintf(stderr, "show: no level %d (1..%d)\n", level, kLevelCount);
        return 2;
    }
    BoardView b = BoardView::load(set, level);
    const LevelBoard& board = b.board;
    const LevelRules& rules = board.rules;
    std::printf("level    %d\n", level);
    std::printf("rule     %s\n", LevelData[level - 1]);
    // The raw rule text above is printed either way, so a level whose rules could not be read
    // still shows what was written, along with its board.
    if (board.rulesRead) {
        std::printf("limit    %d %s\n", rules.limit, rules.timeMode ? "seconds" : "moves");
        std::printf("colours  %d\n", rules.colourCount);
        for (const LevelTarget& t : rules.targets)
            std::printf("target   %d:%d (%s)\n", t.code, t.count, targetName(t.code));
        std::printf("star     %d\n", rules.starScore);
    }
    std::printf("cells    %zu\n", board.cells.size());
    std::printf(
        "board    rows from the top; # fixed, o piece, l/L land, i/I ice, a-d land+ice,\n"
        "         k/K link ice, x land+link ice, m/M mud, G monster, D drop item,\n"
        "         N number piece, F/T path mover and its end; - and | lines\n");
    for (int y = 8; y >= 0; --y) {
        // a row of cells, then the lines on the bottom edges of that row
        std::printf("  %d ", y);
        for (int x = 0; x < kBoardCols; ++x) {
            // Each column takes two characters, the left edge and then the glyph, which keeps the
            // column numbers at the foot aligned.
            std::printf("%c", board.shu[x][y] > 0 ? '|' : ' ');
            std::printf("%c", board.hasCell(x, y) ? cellGlyph(board.value(x, y)) : '.');
        }
        std::printf("\n    ");
        // heng stores top edges, so the bottom edge of row y is the top edge of row y - 1: the
        // marks under row 3 come from heng[x][2]. Row 0 has no row below it, and testing y > 0
        // first keeps the index from reaching -1.
        for (int x = 0; x < kBoardCols; ++x)
            std::printf(" %c", y > 0 && board.heng[x][y - 1] > 0 ? '-' : ' ');
        std::printf("\n");
    }
    std::printf("     0 1 2 3 4 5 6 7 8\n");
    printObjects(board);
    return 0;
}
