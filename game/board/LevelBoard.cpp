// Reads a level's texts and map into a LevelBoard, leaving out (and logging) what cannot be
// played.
#include "game/board/LevelBoard.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/TmxMap.h"
#include "game/board/GeneratedLevels.h"
#include "game/board/LevelCellOverrides.h"
#include "game/board/LevelTables.h"

using engine::Value;
using engine::valueAt;
using engine::ValueMap;

namespace {

// Tile ids of the line tileset: the first of each kind, then +4 per strength step.
constexpr int kHengOneEdge = 24, kHengBothEdges = 25, kShuOneEdge = 26, kShuBothEdges = 27;
constexpr int kStrengthStep = 4;

// With `first` 24, ids 24, 28 and 32 give 1, 2 and 99. Every other id gives 0, including the 0
// that readLines passes for an absent layer.
int strengthOf(unsigned id, int first) {
    if (id == unsigned(first)) return 1;
    if (id == unsigned(first + kStrengthStep)) return 2;
    if (id == unsigned(first + 2 * kStrengthStep)) return 99;
    return 0;
}

// The two id series of a layer never meet: for "heng" they are 24, 28, 32 and 25, 29, 33. The
// order of the two tests therefore does not matter, and an id of the other layer falls through to
// strength 0.
LineTile lineTile(unsigned id, int oneEdge, int bothEdges) {
    if (int s = strengthOf(id, oneEdge)) return {s, false};
    if (int s = strengthOf(id, bothEdges)) return {s, true};
    return {};
}

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// the arguments of each call against the format string.
void reject(LevelBoard& board, LevelRejection::Part part, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void reject(LevelBoard& board, LevelRejection::Part part, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // A message longer than 511 characters is cut and still terminated, so a long reason cannot
    // overrun `text`.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    engine::log("level %d: %s", board.level, text);
    board.rejections.push_back({part, text});
}

void readRules(LevelBoard& board, std::string_view rule) {
    std::string why;
    if (!parseLevelRules(rule, board.rules, &why)) {
        reject(board, LevelRejection::Rules, "rule string rejected: %s", why.c_str());
        return;
    }
    // The rule string names its own level, and that must equal the id asked for; for a generated
    // level this is the id such as 1121, not the map number 121.
    if (board.rules.level != board.level) {
        reject(board, LevelRejection::Rules, "rule string is written as level %d",
               board.rules.level);
        // The parse has already filled the rules by now, so they go back to defaults to keep the
        // promise that rulesRead false means default rules.
        board.rules = LevelRules{};
        return;
    }
    board.rulesRead = true;
}

void readCells(LevelBoard& board, std::string_view text) {
    std::string why;
    board.cells = parseLevelCells(text, &why);
    if (board.cells.empty())
        reject(board, LevelRejection::Cells, "cell string rejected (%s); the board is empty",
               why.c_str());
    // After a rejected cell string this loop has nothing to do, and each value stays at the
    // kNoCell set by the constructor.
    for (const LevelCell& c : board.cells) board.values[c.x][c.y] = c.v;
}

void readLines(LevelBoard& board, const engine::TmxMap& map) {
    const engine::TmxLayer* heng = map.getLayer("heng");
    const engine::TmxLayer* shu = map.getLayer("shu");
    for (int x = 0; x < kBoardCols; ++x)
        for (int t = 0; t < kBoardRows; ++t) {
            const int r = kBoardRows - 1 - t;  // map rows count from the top
            // A map may lack either layer; id 0 then stands for "no line" and the other layer is
            // still read.
            if (LineTile h = hengTile(heng ? heng->getTileGIDAt(x, t) : 0); h.strength) {
                board.heng[x][r] = h.strength;
                // This cell's bottom edge is stored as the top edge of the cell below; the bottom
                // row has none below, so that edge is dropped. Rows are visited downward, so a
                // line tile in the cell below overwrites this value: tile 25 in row 3 puts 1 in
                // row 2, then tile 28 in row 2 makes it 2.
                if (h.bothEdges && r >= 1) board.heng[x][r - 1] = h.strength;
            }
            if (LineTile s = shuTile(shu ? shu->getTileGIDAt(x, t) : 0); s.strength) {
                board.shu[x][r] = s.strength;
                // The right edge is stored as the left edge of the next column. That column is
                // visited later, so a "shu" tile of its own there replaces this strength.
                if (s.bothEdges && x + 1 < kBoardCols) board.shu[x + 1][r] = s.strength;
            }
        }
}

// The cells of one polyline object, rows from the bottom ("y" is already measured upward).
std::vector<BoardCell> cellsOf(const ValueMap& object) {
    std::vector<BoardCell> cells;
    const float ox = valueAt(object, "x").asFloat();
    const float oy = valueAt(object, "y").asFloat();
    engine::log("object x:%f y:%f name:%s", ox, oy, valueAt(object, "name").asString().c_str());
    // Polyline points in a TMX map are offsets from their object's position, which is why the
    // origin and the point both go into the conversion.
    for (const Value& p : valueAt(object, "polylinePoints").asValueVector()) {
        const ValueMap& point = p.asValueMap();
        const BoardCell cell =
            cellOfMapPoint(ox, oy, valueAt(point, "x").asFloat(), valueAt(point, "y").asFloat());
        engine::log("X1:%d  Y1:%d", cell.x, cell.y);
        cells.push_back(cell);
    }
    return cells;
}

enum class Steps { Any, Side, EightWay };

bool isStep(BoardCell a, BoardCell b, Steps steps) {
    // From (2, 3), the cell (3, 3) passes both kinds, (3, 4) passes only EightWay because dx + dy
    // is 2, and (2, 3) itself passes neither. Steps::Any is not handled here; checkedCells skips
    // the call for it.
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    if (steps == Steps::Side) return dx + dy == 1;
    return dx <= 1 && dy <= 1 && dx + dy > 0;
}

// The object's cells, or empty (with a rejection) when a point is off the grid or a step is
// not to a neighbour of the kind the group needs.
std::vector<BoardCell> checkedCells(LevelBoard& board, const char* group, int index,
                                    std::vector<BoardCell> cells, Steps steps) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const BoardCell c = cells[i];
        // The grid test comes before the step test, and a single bad point drops the whole object,
        // so the lists on the board hold only cells that can index a BoardGrid.
        if (!BoardGrid<int>::contains(c.x, c.y)) {
            reject(board, LevelRejection::Object,
                   "%s object %d: point (%d, %d) is off the %d x %d grid", group, index + 1, c.x,
                   c.y, kBoardCols, kBoardRows);
            return {};
        }
        // The first point has no predecessor; testing `i > 0` first keeps cells[i - 1] in range.
        if (i > 0 && steps != Steps::Any && !isStep(cells[i - 1], c, steps)) {
            reject(board, LevelRejection::Object, "%s object %d: (%d, %d) is not %s of (%d, %d)",
                   group, index + 1, c.x, c.y,
                   steps == Steps::Side ? "a side neighbour" : "a neighbour", cells[i - 1].x,
                   cells[i - 1].y);
            return {};
        }
    }
    return cells;
}

// Calls take(object, cells) for each object of the group that has points and passes the checks.
template <class Take>
void readGroup(LevelBoard& board, const engine::TmxMap& map, const char* group, Steps steps,
               Take take) {
    const engine::TmxObjectGroup* objects = map.getObjectGroup(group);
    // A group that the map does not have is normal and adds no rejection.
    if (!objects) return;
    int index = 0;
    for (const Value& o : objects->getObjects()) {
        const ValueMap& object = o.asValueMap();
        // The index moves on for each object, also for those skipped or rejected, so the number in
        // a message is the object's place in its group, counted from 1.
        std::vector<BoardCell> cells = checkedCells(board, group, index++, cellsOf(object), steps);
        // An empty list means either an object without points, which is skipped silently, or one
        // that checkedCells has already reported.
        if (!cells.empty()) take(object, std::move(cells));
    }
}

void readObjects(LevelBoard& board, const engine::TmxMap& map) {
    readGroup(board, map, "obj", Steps::Side,
              [&](const ValueMap&, std::vector<BoardCell> cells) { board.paths.push_back(cells); });
    // A portal's exits may lie anywhere on the grid, so only the grid test applies to its points.
    readGroup(
        board, map, "objdown", Steps::Any,
        [&](const ValueMap&, std::vector<BoardCell> cells) { board.portals.push_back(cells); });
    readGroup(board, map, "objhide", Steps::Any,
              [&](const ValueMap& object, std::vector<BoardCell> cells) {
                  board.pictures.push_back({valueAt(object, "name").asString(), cells});
              });
    readGroup(board, map, "objhelp", Steps::EightWay,
              [&](const ValueMap& object, std::vector<BoardCell> cells) {
                  board.helpChains.push_back({valueAt(object, "HelpFileName").asString(), cells});
              });
}

}  // namespace

LineTile hengTile(unsigned id) {
    return lineTile(id, kHengOneEdge, kHengBothEdges);
}

LineTile shuTile(unsigned id) {
    return lineTile(id, kShuOneEdge, kShuBothEdges);
}

int LevelBoard::topRow() const {
    int top = 0;
    for (const LevelCell& c : cells) top = std::max(top, c.y);
    return top;
}

LevelBoard makeLevelBoard(int level, std::string_view rule, std::string_view cells,
                          const engine::TmxMap* map) {
    LevelBoard board;
    // Set before anything is read: readRules compares against it and reject puts it in each log
    // line.
    board.level = level;
    readRules(board, rule);
    readCells(board, cells);
    // Rules and cells are already in the board at this point, so a level without a map keeps both
    // and only lacks lines and objects.
    if (!map) {
        reject(board, LevelRejection::Map, "no map: no lines and no objects");
        return board;
    }
    board.mapRead = true;
    readLines(board, *map);
    readObjects(board, *map);
    return board;
}

namespace {

// The map text of a generated level, read as the designed maps are (its tileset beside them).
LevelBoard boardWithMapText(int level, std::string_view rule, std::string_view cells,
                            const std::string& mapText) {
    // The map lives only for this call; makeLevelBoard copies what it needs, and the board keeps
    // no pointer into it. A null map ends as a Map rejection there.
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::parse(mapText, "level");
    return makeLevelBoard(level, rule, cells, map.get());
}

// A move limit set for every move level replaces the rule string's.
LevelBoard withMoveLimit(LevelBoard board) {
    // Rejected rules stay at their defaults and timed levels keep their own limit. With an
    // override of 25, a move level with limit 18 plays with 25.
    if (moveLimitOverride() > 0 && board.rulesRead && !board.rules.timeMode)
        board.rules.limit = moveLimitOverride();
    return board;
}

LevelBoard loadTableLevel(int level) {
    if (isGeneratedLevel(level)) {
        // Only an override with a map text counts for a generated level; one holding just strings
        // is passed over. The temporary from value_or lives until the call returns, so the
        // string_view made from it stays valid.
        if (const LevelStrings* trial = levelStringsOverride(level); trial && trial->mapText)
            return boardWithMapText(level, trial->rule.value_or(""), trial->cells, *trial->mapText);
        // Ids 1321 to 1999 are generated levels without a table row; leaving here keeps
        // tabledGeneratedLevel from reading past its 200 rows.
        if (!isTabledLevel(level)) return makeLevelBoard(level, "", "", nullptr);
        const GeneratedLevel generated = tabledGeneratedLevel(level);
        return boardWithMapText(level, generated.rule, generated.cells,
                                generatedMapText(generated.map));
    }
    // Both tables are read at level - 1 below, so this test must come before them.
    if (level < 1 || level > kLevelTableSize) return makeLevelBoard(level, "", "", nullptr);
    char name[32];
    // Level 7 reads "level/Lev007.tmx".
    std::snprintf(name, sizeof name, "level/Lev%03d.tmx", level);
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::load(name);
    if (!map) engine::log("level %d: cannot read the map \"%s\"", level, name);
    // An override without a rule, as setLevelCellOverrides stores it, keeps the table's rule
    // string and changes only the cells.
    if (const LevelStrings* trial = levelStringsOverride(level))
        return makeLevelBoard(level, trial->rule ? *trial->rule : LevelData[level - 1],
                              trial->cells, map.get());
    return makeLevelBoard(level, LevelData[level - 1], LevelTileData[level - 1], map.get());
}

}  // namespace

LevelBoard loadLevelBoard(int level) {
    // Applied last, so the limit reaches designed, generated and overridden levels alike.
    return withMoveLimit(loadTableLevel(level));
}
