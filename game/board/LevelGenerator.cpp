// LevelGenerator: shape, fixed cells and portals, the obstacles of one theme drawn in a pattern,
// targets, lines; then the two strings and the map of the level.
#include "game/board/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/board/GeneratedLevels.h"
#include "game/board/LevelValues.h"

// Turns a level number and attempt into a playable board, its rule string and its map data.
// generateLevel seeds one GeneratorRandom and passes it with one Draft through the shape, the
// theme and the lines. Each step takes its draws from the same stream, so adding, dropping or
// reordering a draw changes what follows it. Obstacles claim cells by overwriting the plain piece
// value in the Draft, which is how later steps know to leave them alone. generatedMapText works
// apart from this, writing a finished map as TMX text.
std::uint64_t GeneratorRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

// The part of the grid the designed levels use: columns 0..7, rows 0..8.
constexpr int kCols = 8, kRows = 9;
// Marks a grid position with no cell at all, unlike kValueFixed, which is a cell that holds
// nothing. Being below kValuePiece, it also fails holdsRandomPiece.
constexpr int kNone = -1;
// Tile ids of the line tileset: one edge, strength 1 and 2.
constexpr int kHengTile[2] = {24, 28};
constexpr int kShuTile[2] = {26, 30};

enum class Theme { Land, Ice, Mud, Monster, Number, Colour, Drop };
// Out of 100 draws; land levels are the designed set's most common kind.
constexpr struct {
    Theme theme;
    // The weights add up to 100, the range drawTheme rolls in: 0..29 is land, 30..43 ice, 44..58
    // mud and so on. Keep the sum when changing one.
    int weight;
} kThemes[] = {{Theme::Land, 30},   {Theme::Ice, 14},    {Theme::Mud, 15}, {Theme::Monster, 9},
               {Theme::Number, 16}, {Theme::Colour, 10}, {Theme::Drop, 6}};

// How much of a full draw of obstacles and targets each attempt lays, in tenths: a draw too
// hard or too easy for its limits is redrawn with less or more, and a new shape.
constexpr int kAmountTenths[] = {10, 7, 13, 5, 15, 9, 12, 6, 14, 8, 11};
constexpr int kAmounts = int(sizeof kAmountTenths / sizeof kAmountTenths[0]);

// The patterns obstacles are laid in, on coordinates doubled about the board's centre.
enum class Pattern { Band, Diamond, Ring, Frame, Checker, Columns, Corners, Cross, Bottom, Count };

struct Draft {
    int v[kCols][kRows];
    int x0 = 0, x1 = 0, top = 0, low = 0;  // columns x0..x1, rows low..top at most
    // The lowest row of each column, 0..3 once drawBottoms has run.
    int bottom[kCols] = {};
    bool reserved[kCols][kRows] = {};  // portal ends: plain pieces only
    int colours = 5;
    std::string targets;
    GeneratedMap map;

    Draft() {
        for (auto& column : v)
            for (int& cell : column) cell = kNone;
    }
    bool has(int x, int y) const {
        return x >= 0 && x < kCols && y >= 0 && y < kRows && v[x][y] != kNone;
    }
    // True only for the untouched value 2, so a cell that already took land, ice or another
    // obstacle is refused.
    bool plain(int x, int y) const { return has(x, y) && v[x][y] == kValuePiece; }
    // A plain piece cell below the top row that an obstacle may take.
    bool free(int x, int y) const { return plain(x, y) && y < top && !reserved[x][y]; }
    // Counts values 2..16, so pieces under ice or on land still count, while fixed cells, mud,
    // monsters, number pieces and drop items do not. The result therefore falls as a theme is
    // laid.
    int pieces() const {
        int n = 0;
        for (int x = 0; x < kCols; ++x)
            for (int y = 0; y < kRows; ++y) n += holdsRandomPiece(v[x][y]);
        return n;
    }
    void addTarget(const std::string& item) {
        if (!targets.empty()) targets += ',';
        targets += item;
    }
};

void drawBottoms(Draft& d, GeneratorRandom& r) {
    const int width = d.x1 - d.x0 + 1;
    // Rolls 3 and 4 both land in the default case, so ragged comes up twice as often as each other
    // profile.
    const int profile = r.below(5);
    for (int i = 0; i < width; ++i) {
        const int fromSide = std::min(i, width - 1 - i);
        int b = 0;
        switch (profile) {
            case 0:  // a valley: the sides stand higher
                // With a width of 7 this gives 2, 1, 0, 0, 0, 1, 2.
                b = std::max(0, 2 - fromSide);
                break;
            case 1:  // a hill in the middle
                b = std::min(2, fromSide);
                break;
            case 2:  // stairs
                // With a width of 7 this gives 0, 0, 0, 1, 1, 2, 2.
                b = i * 3 / width;
                break;
            default:  // ragged
                b = r.below(4);
                break;
        }
        d.bottom[d.x0 + i] = b;
    }
    // A few columns stand a row higher, so no two profiles come out alike.
    for (int k = r.between(1, 3); k > 0; --k) {
        const int x = d.x0 + r.below(width);
        // The cap of 3, with a top row of at least 6, leaves four cells or more in each column.
        // The same column may be drawn twice.
        d.bottom[x] = std::min(3, d.bottom[x] + 1);
    }
    // Half the boards copy their left half onto the right. With an odd width the middle column
    // keeps its own height.
    if (r.percent(50))
        for (int i = 0; i < width / 2; ++i) d.bottom[d.x1 - i] = d.bottom[d.x0 + i];
}

void drawShape(Draft& d, GeneratorRandom& r) {
    const int width = r.between(6, 8);
    d.top = r.between(6, 8);
    d.x0 = r.below(kCols - width + 1);
    d.x1 = d.x0 + width - 1;
    drawBottoms(d, r);
    int cells = 0;
    for (int x = d.x0; x <= d.x1; ++x) cells += d.top - d.bottom[x] + 1;
    // Too small a board is flattened to a full rectangle, which has at least 6 x 7 = 42 cells. The
    // count is taken before caps and shelf, so they can still lower the number of pieces.
    if (cells < 30)
        for (int x = d.x0; x <= d.x1; ++x) d.bottom[x] = 0;
    d.low = kRows;
    for (int x = d.x0; x <= d.x1; ++x) {
        d.low = std::min(d.low, d.bottom[x]);
        for (int y = d.bottom[x]; y <= d.top; ++y) d.v[x][y] = kValuePiece;
    }
    // Capped top corners: the columns under a cap are fed by slides from their neighbours.
    if (r.percent(35)) {
        const int depth = r.between(1, 2);
        for (int k = 0; k < depth; ++k) {
            d.v[d.x0][d.top - k] = kValueFixed;
            d.v[d.x1][d.top - k] = kValueFixed;
        }
    }
    // A shelf of fixed cells in the middle, a portal through each of its cells.
    if (d.top >= 7 && r.percent(30)) {
        const int row = r.between(3, d.top - 3);
        const int length = r.between(1, 2);
        // Keeps the shelf off both outer columns: its last cell is at most x1 - 1.
        const int first = r.between(d.x0 + 1, d.x1 - length);
        for (int x = first; x < first + length; ++x) {
            // A shelf cell needs plain cells right above and below for the portal's ends. In a
            // column whose bottom is row 3, a shelf on row 3 has nothing under it and is skipped.
            if (!d.plain(x, row + 1) || !d.plain(x, row) || !d.plain(x, row - 1)) continue;
            d.v[x][row] = kValueFixed;
            d.map.portals.push_back({{x, row + 1}, {x, row - 1}});
            // free() refuses reserved cells, so no theme puts an obstacle on a portal's entry or
            // exit.
            d.reserved[x][row + 1] = d.reserved[x][row - 1] = true;
        }
    }
}

// Whether (x, y) lies in the pattern; `size` 1..10 scales it.
bool inPattern(const Draft& d, Pattern p, int x, int y, int size, int phase) {
    // Doubling avoids half cells: on columns 0..7 the centre is 3.5, and columns 3 and 4 both get
    // dx 1. One cell is two units.
    const int dx = std::abs(2 * x - (d.x0 + d.x1));
    const int dy = std::abs(2 * y - (d.low + d.top));
    const int reach = 2 + size;  // doubled units
    switch (p) {
        case Pattern::Band:
            // May match no row: with rows 0..7 the smallest dy is 1, so size 2 gives nothing and
            // size 3 gives rows 3 and 4.
            return dy <= size / 3;
        case Pattern::Diamond:
            return dx + dy <= reach + 1;
        case Pattern::Ring:
            return dx + dy >= reach - 1 && dx + dy <= reach + 2;
        case Pattern::Frame:
            // The first test takes the two outermost columns and rows on each side, as one step
            // inward is two units. The second cuts the corners away when size is small.
            return (dx >= d.x1 - d.x0 - 2 || dy >= d.top - d.low - 2) &&
                   dx + dy <= 2 * (d.x1 - d.x0) - 10 + 2 * size;
        case Pattern::Checker:
            return (x + y + phase) % 2 == 0 && dy <= 2 + size / 2;
        case Pattern::Columns:
            // Phase 0 picks columns 0, 3 and 6, phase 1 picks 2 and 5.
            return (x + phase) % 3 == 0 && y <= d.low + 1 + size / 2;
        case Pattern::Corners:
            return dx + dy >= 2 * (d.x1 - d.x0) - size;
        case Pattern::Cross:
            return (dx <= 1 || dy <= 1) && dx + dy <= reach + 4;
        case Pattern::Bottom:
            // Phase 0 leaves out the two outer columns, phase 1 takes the full width.
            return y <= d.low + size / 4 && dx <= d.x1 - d.x0 - 1 + phase;
        case Pattern::Count:
            break;
    }
    return false;
}

// The free cells of a pattern, at most `most` of them (the pattern trimmed at random).
std::vector<BoardCell> patternCells(const Draft& d, GeneratorRandom& r, int size, int most,
                                    bool allowTopRow) {
    const Pattern p = Pattern(r.below(int(Pattern::Count)));
    const int phase = r.below(2);
    std::vector<BoardCell> cells;
    // free() rules out the top row, so allowTopRow adds it back for plain cells only. Capped
    // corners stay out either way.
    for (int x = d.x0; x <= d.x1; ++x)
        for (int y = d.low; y <= d.top; ++y)
            if ((d.free(x, y) || (allowTopRow && y == d.top && d.plain(x, y))) &&
                inPattern(d, p, x, y, size, phase))
                cells.push_back({x, y});
    while (int(cells.size()) > most) cells.erase(cells.begin() + r.below(int(cells.size())));
    // The list may be shorter than `most`, or empty, when the pattern meets few free cells.
    return cells;
}

// `count` free cells drawn anywhere below the top row, at most one a column pair apart.
std::vector<BoardCell> scatteredCells(const Draft& d, GeneratorRandom& r, int count) {
    std::vector<BoardCell> free;
    for (int x = d.x0; x <= d.x1; ++x)
        for (int y = d.low + 1; y < d.top; ++y)
            if (d.free(x, y)) free.push_back({x, y});
    std::vector<BoardCell> picked;
    // Each pass removes its candidate whether or not it is kept, so the loop ends even when the
    // spacing rule leaves fewer than `count` cells.
    while (int(picked.size()) < count && !free.empty()) {
        const int i = r.below(int(free.size()));
        const BoardCell c = free[i];
        free.erase(free.begin() + i);
        // Diagonal neighbours count as near: after (3,4), the cell (4,5) is refused and (5,4) is
        // allowed.
        bool near = false;
        for (const BoardCell& p : picked)
            near |= std::abs(p.x - c.x) <= 1 && std::abs(p.y - c.y) <= 1;
        if (!near) picked.push_back(c);
    }
    return picked;
}

// amount: tenths of a full draw. Land stays under at most 60 % of the pieces.
void layLand(Draft& d, GeneratorRandom& r, int amount) {
    // With 50 pieces, a draw of 40 and amount 13 this allows 50 * 40 * 13 / 1000 = 26 cells. A
    // draw of 55 at amount 15 would give 41 and is held to 30.
    const int most = std::min(d.pieces() * 6 / 10, d.pieces() * r.between(30, 55) * amount / 1000);
    const std::vector<BoardCell> cells = patternCells(d, r, r.between(3, 8), most, true);
    const int strong = r.between(0, 70), underIce = r.percent(40) ? r.between(10, 25) : 0;
    for (const BoardCell& c : cells) {
        // Picks the land strength first, then the value that carries it: 3 or 4 bare, 7 or 9 for
        // strength 1 under ice, 8 or 10 for strength 2 under ice. Top row cells get no ice.
        const bool two = r.percent(strong);
        if (c.y < d.top && r.percent(underIce))
            d.v[c.x][c.y] = two ? (r.percent(50) ? 8 : 10) : (r.percent(50) ? 7 : 9);
        else
            d.v[c.x][c.y] = two ? 4 : 3;
    }
    d.addTarget("17:0");
}

void layIce(Draft& d, GeneratorRandom& r, int amount) {
    // The divisions round down in turn: 50 pieces at 20 % give 10, and amount 7 makes that 7. The
    // result is an upper bound, as the pattern may hold fewer cells.
    const int most = std::max(5, d.pieces() * r.between(15, 30) / 100 * amount / 10);
    for (const BoardCell& c : patternCells(d, r, r.between(2, 6), most, false)) d.v[c.x][c.y] = 6;
    d.addTarget("14:0");
}

void layMud(Draft& d, GeneratorRandom& r, int amount) {
    const int most = std::max(4, r.between(6, 14) * amount / 10);
    std::vector<BoardCell> cells = patternCells(d, r, r.between(2, 6), most, false);
    // Mud low on the board: what lies under it waits for it to break.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [&](const BoardCell& c) { return c.y > d.low + 3; }),
                cells.end());
    // When the pattern leaves fewer than three low cells, they are dropped for up to four
    // scattered ones, which may lie higher than low + 3.
    if (cells.size() < 3) cells = scatteredCells(d, r, 4);
    const int strong = r.between(30, 90);
    for (const BoardCell& c : cells) d.v[c.x][c.y] = r.percent(strong) ? 18 : 17;
    d.addTarget("18:0");
}

void layMonsters(Draft& d, GeneratorRandom& r, int amount) {
    // A draw of 3 at amount 15 gives 4 monsters, and a draw of 2 at amount 5 gives 1, raised to 2.
    for (const BoardCell& c : scatteredCells(d, r, std::max(2, r.between(2, 4) * amount / 10)))
        d.v[c.x][c.y] = kValueMonster;
    d.addTarget("19:0");
}

void layNumbers(Draft& d, GeneratorRandom& r, int amount) {
    const int count = r.between(1, std::min(3, d.colours));
    const int most = (r.between(9, 16) * 2) * amount / 10;
    for (const BoardCell& c : scatteredCells(d, r, count)) {
        d.v[c.x][c.y] = kValueNumber;
        // One item is added per piece laid, all with the same maximum. The rule parser keeps the
        // last item of a repeated code, so they must agree.
        d.addTarget("23:0:" + std::to_string(std::max(12, most)) + ":1");
    }
}

// `kinds` must not exceed the level's colours, since parseLevelRules rejects a colour target
// beyond the colour count.
void layColourTargets(Draft& d, GeneratorRandom& r, int amount, int kinds) {
    for (int colour = 1; colour <= kinds; ++colour)
        d.addTarget(std::to_string(colour) + ":" +
                    std::to_string(std::max(10, r.between(16, 32) * amount / 10)));
}

void layDropItems(Draft& d, GeneratorRandom& r) {
    std::vector<int> columns;
    for (int x = d.x0; x <= d.x1; ++x) {
        // A column qualifies only if it reaches row 0 and has no gap or fixed cell below the top
        // row, so a shelf rules it out.
        bool clear = d.has(x, 0);
        for (int y = 0; y < d.top; ++y) clear &= d.has(x, y) && d.v[x][y] != kValueFixed;
        if (clear && d.plain(x, d.top - 1) && !d.reserved[x][d.top - 1]) columns.push_back(x);
    }
    int placed = 0;
    for (int k = r.between(1, 2); k > 0 && !columns.empty(); --k) {
        const int i = r.below(int(columns.size()));
        d.v[columns[i]][d.top - 1] = kValueDropItem;
        columns.erase(columns.begin() + i);
        ++placed;
    }
    // The count is one or two above the items placed: two placed give 21:3 or 21:4.
    d.addTarget("21:" + std::to_string(placed + r.between(1, 2)));
}

// Breakable lines on a few inner edges, each between two cells that hold pieces.
void layLines(Draft& d, GeneratorRandom& r) {
    for (int k = r.between(2, 6); k > 0; --k) {
        // y stops at top - 1 so that the cell above is still on the board. A try whose edge does
        // not suit is simply lost, so fewer lines than tries may appear.
        const int x = r.between(d.x0, d.x1), y = r.between(d.low, d.top - 1);
        const int strength = r.below(2);
        if (r.percent(50)) {
            if (holdsRandomPiece(d.v[x][y]) && d.has(x, y + 1) && holdsRandomPiece(d.v[x][y + 1]))
                d.map.hengTiles[x][y] = kHengTile[strength];
        } else if (x > d.x0 && holdsRandomPiece(d.v[x][y]) && holdsRandomPiece(d.v[x - 1][y])) {
            // A shu tile at (x, y) is the edge between columns x - 1 and x, while a heng tile is
            // the edge between rows y and y + 1.
            d.map.shuTiles[x][y] = kShuTile[strength];
        }
    }
}

Theme drawTheme(GeneratorRandom& r) {
    int roll = r.below(100);
    for (const auto& t : kThemes) {
        // A roll of 50 passes land (20 left) and ice (6 left), then falls under mud's 15.
        if (roll < t.weight) return t.theme;
        roll -= t.weight;
    }
    return Theme::Land;
}

void layTheme(Draft& d, GeneratorRandom& r, int amount) {
    const Theme theme = drawTheme(r);
    switch (theme) {
        case Theme::Land:
            layLand(d, r, amount);
            break;
        case Theme::Ice:
            layIce(d, r, amount);
            break;
        case Theme::Mud:
            layMud(d, r, amount);
            break;
        case Theme::Monster:
            layMonsters(d, r, amount);
            break;
        case Theme::Number:
            layNumbers(d, r, amount);
            break;
        case Theme::Colour:
            // Returns at once, because the extra colour target below would list colour 1 a second
            // time.
            layColourTargets(d, r, amount, r.between(2, std::min(4, d.colours)));
            return;
        case Theme::Drop:
            layDropItems(d, r);
            break;
    }
    if (theme != Theme::Drop && r.percent(25)) layColourTargets(d, r, amount, 1);
}

std::string cellString(const Draft& d) {
    std::string text;
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) {
            if (d.v[x][y] == kNone) continue;
            if (!text.empty()) text += '^';
            text += std::to_string(x) + '|' + std::to_string(y) + '|' + std::to_string(d.v[x][y]);
        }
    return text;
}

}  // namespace

GeneratedLevel generateLevel(int number, int difficulty, int attempt, int limit) {
    // Only the number and the attempt enter the seed. Adding 1 keeps the attempt's term from being
    // zero on the first draw.
    GeneratorRandom r(std::uint64_t(number) * 0x2545F4914F6CDD1Dull ^
                      std::uint64_t(attempt + 1) * 0x9E3779B97F4A7C15ull);
    Draft d;
    const int colourRoll = r.below(100);
    d.colours = colourRoll < 35 ? 4 : colourRoll < 95 ? 5 : 6;
    // The colours must be set before the theme, which reads them, and the shape before both theme
    // and lines, which look for its cells.
    drawShape(d, r);
    // `attempt` must not be negative, or the remainder would index before the table. Attempt 11
    // uses the first amount again, but with another seed.
    const int amount = kAmountTenths[attempt % kAmounts];
    layTheme(d, r, amount);
    if (r.percent(30)) layLines(d, r);

    GeneratedLevel level;
    level.number = number;
    level.id = generatedLevelId(number);
    level.difficulty = difficulty;
    level.attempt = attempt;
    level.limit = limit;
    // Uses the pieces left after the obstacles are laid: 45 pieces and 20 moves give 1350 + 800 =
    // 2150.
    const int star = (d.pieces() * 30 + limit * 40) / 10 * 10;
    level.rule = std::to_string(level.id) + '^' + std::to_string(limit) + '#' +
                 std::to_string(d.colours) + '|' + d.targets + '@' + std::to_string(star);
    level.cells = cellString(d);
    level.map = d.map;
    return level;
}

namespace {

void appendLayer(std::string& out, int id, const char* name, const BoardGrid<int>& tiles) {
    out += "  <layer id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\" width=\"9\" height=\"27\">\n   <data encoding=\"csv\">\n";
    for (int t = 0; t < kBoardRows; ++t) {
        const int row = kBoardRows - 1 - t;  // map rows count from the top
        for (int x = 0; x < kBoardCols; ++x) {
            out += std::to_string(tiles[x][row]);
            // Every value but the very last is followed by a comma, also at line ends.
            if (x + 1 < kBoardCols || t + 1 < kBoardRows) out += ',';
        }
        out += '\n';
    }
    out += "</data>\n  </layer>\n";
}

}  // namespace

std::string generatedMapText(const GeneratedMap& map) {
    const int objects = int(map.portals.size());
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"9\" height=\"27\" tilewidth=\"32\" "
        "tileheight=\"32\" infinite=\"0\" nextlayerid=\"7\" nextobjectid=\"" +
        std::to_string(objects + 1) +
        "\">\n"
        " <tileset firstgid=\"24\" name=\"lines\" tilewidth=\"32\" tileheight=\"32\" "
        "tilecount=\"12\" columns=\"4\">\n"
        "  <image source=\"lines.png\" width=\"128\" height=\"96\"/>\n"
        " </tileset>\n";
    appendLayer(out, 1, "heng", map.hengTiles);
    appendLayer(out, 2, "shu", map.shuTiles);
    out += "  <objectgroup id=\"3\" name=\"obj\">\n  </objectgroup>\n";
    out += "  <objectgroup id=\"4\" name=\"objdown\">\n";
    int id = 1;
    for (const auto& [entry, exit] : map.portals) {
        // Pixel centre of the entry cell, with y counted from the top: entry (3,5) is at 112, 688.
        // An exit two rows lower then gives the polyline point 0,64.
        const int px = 32 * entry.x + 16, py = 32 * (kBoardRows - 1 - entry.y) + 16;
        out += "   <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(px) +
               "\" y=\"" + std::to_string(py) + "\">\n    <polyline points=\"0,0 " +
               std::to_string(32 * (exit.x - entry.x)) + ',' +
               std::to_string(32 * (entry.y - exit.y)) + "\"/>\n   </object>\n";
    }
    out += "  </objectgroup>\n";
    out += "  <objectgroup id=\"5\" name=\"objhide\">\n  </objectgroup>\n";
    out += "  <objectgroup id=\"6\" name=\"objhelp\">\n  </objectgroup>\n";
    out += "</map>\n";
    return out;
}
