// The level checker: format, bounds, values, targets, maps, line tiles, edges, objects, refill.
#include "tools/quenlar-levels/Check.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "game/board/BoardGeometry.h"
#include "game/board/LevelTables.h"
#include "game/board/LevelValues.h"
#include "game/board/ObstacleKinds.h"
#include "tools/quenlar-levels/BoardView.h"
#include "tools/quenlar-levels/Design.h"

namespace {

std::string cellName(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, "cell (%d, %d)", x, y);
    return text;
}

bool isNumber(std::string_view s) {
    if (s.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

using Report = std::function<void(int level, const std::string& message)>;

// Cut a cell string ourselves, so a fault can name the item it is in.
void checkFormat(int level, const char* text, const Report& report) {
    std::string_view cells = text ? text : "";
    if (cells.empty()) return report(level, "no cell string");
    int index = 0;
    for (const std::string& item : split(cells, "^")) {
        ++index;
        std::vector<std::string> fields = split(item, "|");
        bool ok =
            fields.size() == 3 && isNumber(fields[0]) && isNumber(fields[1]) && isNumber(fields[2]);
        if (!ok)
            report(level, "cell " + std::to_string(index) + " \"" + item + "\" is not x|y|value");
    }
}

// Cells whose value holds a kind, by the kind's strength function.
int countCells(const BoardView& b, int (*strength)(int)) {
    int n = 0;
    for (const LevelCell& c : b.board.cells) n += strength(c.v) > 0;
    return n;
}

const std::set<int> kShippedValues = {1, 2, 3, 4, 6, 7, 8, 9, 10, 17, 18, 19, 20, 36};

// What the loader left out of the level, for one part.
void reportRejections(const BoardView& b, LevelRejection::Part part, const Report& report) {
    for (const LevelRejection& r : b.board.rejections)
        if (r.part == part) report(b.board.level, r.why);
}

// The loader takes cells on the 9 x 27 grid, each once; the shipped levels use 8 x 9 of it.
void checkBounds(const BoardView& b, const Report& report) {
    reportRejections(b, LevelRejection::Cells, report);
    const int level = b.board.level;
    for (const LevelCell& c : b.board.cells) {
        if (c.x < 0 || c.x > 7) report(level, cellName(c.x, c.y) + ": column outside 0..7");
        if (c.y < 0 || c.y > 8) report(level, cellName(c.x, c.y) + ": row outside 0..8");
    }
    int n = int(b.board.cells.size());
    if (n < 25 || n > 72) report(level, std::to_string(n) + " cells, outside 25..72");
}

void checkValues(const BoardView& b, const Report& report) {
    for (const LevelCell& c : b.board.cells)
        if (!kShippedValues.count(c.v))
            report(b.board.level, cellName(c.x, c.y) + ": value " + std::to_string(c.v) +
                                      " is not one the levels use");
}

// Drop items must be able to fall to row 0: a row-0 cell below and no fixed cell between.
bool columnFallsToFloor(const BoardView& b, int x, int fromRow) {
    if (!b.board.hasCell(x, 0)) return false;
    for (int y = fromRow - 1; y >= 0; --y)
        if (b.board.value(x, y) == kValueFixed) return false;
    return true;
}

void checkTargets(const BoardView& b, const Report& report) {
    const int level = b.board.level;
    if (!b.board.rulesRead) {
        reportRejections(b, LevelRejection::Rules, report);
        return;
    }
    const LevelRules& rules = b.board.rules;
    for (const ObstacleKind& need : kObstacleKinds) {
        if (!need.strength || rules.targetCount[need.kind] < 0) continue;
        if (countCells(b, need.strength) == 0)
            report(level, "target " + std::to_string(need.kind) + " asks for " + need.name + " (" +
                              need.levelValues + ") but the board has none");
    }
    int numbers = b.countValues({kValueNumber});
    int numberItems = 0;
    for (const LevelTarget& t : rules.targets) numberItems += t.code == ModeCount;
    if (numberItems > 0 && numbers < numberItems)
        report(level, std::to_string(numberItems) + " number-piece items but " +
                          std::to_string(numbers) + " number pieces (value 36)");
    if (numberItems == 0 && numbers > 0)
        report(level, "number pieces (value 36) without a number-piece target");
    if (numbers > rules.colourCount) report(level, "more number pieces than colours");
    bool drops = rules.targetCount[DjMao] >= 0;
    for (const LevelCell& c : b.board.cells) {
        if (c.v != kValueDropItem) continue;
        if (!drops)
            report(level, cellName(c.x, c.y) + ": drop item without a drop-item target");
        else if (!columnFallsToFloor(b, c.x, c.y))
            report(level, cellName(c.x, c.y) + ": the drop item cannot fall to row 0");
    }
    if (drops) {
        bool room = false;  // a refill column that runs from the top row down to row 0
        const int top = b.board.topRow();
        for (int x = 0; x <= 7; ++x)
            if (b.board.value(x, top) > kValueFixed && columnFallsToFloor(b, x, top)) room = true;
        if (!room) report(level, "drop-item target, but no column from the top row to row 0");
    }
}

void checkMap(const BoardView& b, const Report& report) {
    const MapFile& m = b.map;
    const int level = b.board.level;
    if (!m.error.empty()) return report(level, b.mapPath + ": " + m.error);
    if (m.orientation != "orthogonal") report(level, b.mapPath + ": orientation is not orthogonal");
    if (m.width != kBoardCols || m.height != kBoardRows)
        report(level, b.mapPath + ": not 9 x 27 tiles");
    if (m.tileWidth != 32 || m.tileHeight != 32) report(level, b.mapPath + ": tiles are not 32 px");
    if (!m.hasHeng) report(level, b.mapPath + ": no tile layer \"heng\"");
    if (!m.hasShu) report(level, b.mapPath + ": no tile layer \"shu\"");
}

// Map rows count from the top: board row r is map row kBoardRows - 1 - r.
constexpr int mapRow(int boardRow) {
    return kBoardRows - 1 - boardRow;
}

void checkEdges(const BoardView& b, const Report& report) {
    const int level = b.board.level;
    for (int x = 0; x < kBoardCols; ++x) {
        unsigned id = b.map.heng[mapRow(0)][x];
        if (hengTile(id).bothEdges)
            report(level, cellName(x, 0) + ": heng tile " + std::to_string(id) +
                              " sets a line below row 0");
    }
    for (int r = 0; r < kBoardRows; ++r) {
        unsigned id = b.map.shu[mapRow(r)][kBoardCols - 1];
        if (shuTile(id).bothEdges)
            report(level, cellName(kBoardCols - 1, r) + ": shu tile " + std::to_string(id) +
                              " sets a line right of column 8");
    }
}

void checkTiles(const BoardView& b, const Report& report) {
    const LevelBoard& board = b.board;
    auto offBoard = [&](int x, int r) {
        report(board.level, cellName(x, r) + ": a line on a cell that is not on the board");
    };
    for (int r = 0; r < kBoardRows; ++r) {
        for (int x = 0; x < kBoardCols; ++x) {
            unsigned h = b.map.heng[mapRow(r)][x], s = b.map.shu[mapRow(r)][x];
            const LineTile heng = hengTile(h), shu = shuTile(s);
            if (h && !heng.strength)
                report(board.level,
                       cellName(x, r) + ": heng layer holds tile " + std::to_string(h));
            if (s && !shu.strength)
                report(board.level, cellName(x, r) + ": shu layer holds tile " + std::to_string(s));
            if ((heng.strength || shu.strength) && !board.hasCell(x, r)) offBoard(x, r);
            if (heng.bothEdges && r > 0 && !board.hasCell(x, r - 1)) offBoard(x, r - 1);
            if (shu.bothEdges && x + 1 < kBoardCols && !board.hasCell(x + 1, r)) offBoard(x + 1, r);
        }
    }
}

// A help card shows something of its own board: the hint it names needs this on the board.
bool boardHasWhatTheCardShows(const BoardView& b, const std::string& file) {
    const LevelBoard& board = b.board;
    auto any = [&](int (*strength)(int)) { return countCells(b, strength) > 0; };
    auto lines = [&] {
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                if (board.heng[x][y] > 0 || board.shu[x][y] > 0) return true;
        return false;
    };
    auto landUnderIce = [](int v) { return landStrength(v) && iceStrength(v) ? 1 : 0; };
    if (file == "help_ice.png") return any(iceStrength);
    if (file == "help_land.png") return any(landStrength);
    if (file == "help_landice.png") return any(landUnderIce);
    if (file == "help_mud.png") return any(mudStrength);
    if (file == "help_line.png") return lines();
    if (file == "help_number.png" || file == "help_number_link.png")
        return b.countValues({kValueNumber}) > 0;
    if (file == "help_monster.png") return b.countValues({kValueMonster}) > 0;
    if (file == "help_drop.png") return b.countValues({kValueDropItem}) > 0;
    if (file == "help_portal.png") return !board.portals.empty();
    if (file == "help_path.png") return !board.paths.empty();
    if (file == "help_hide.png") return !board.pictures.empty();
    if (file == "help_time.png") return board.rules.timeMode;
    return true;  // linking, diagonals, props and colours: every board has them
}

void checkObjects(const BoardView& b, const Report& report) {
    const LevelBoard& board = b.board;
    const int level = board.level;
    reportRejections(b, LevelRejection::Object, report);
    auto onBoard = [&](const char* group, const BoardCell& c) {
        int v = board.value(c.x, c.y);
        if (v == LevelBoard::kNoCell || v == kValueFixed) {
            report(level,
                   std::string(group) + " " + cellName(c.x, c.y) +
                       (v == LevelBoard::kNoCell ? ": not on the board" : ": a fixed empty cell"));
            return false;
        }
        return true;
    };
    for (const std::vector<BoardCell>& portal : board.portals) {
        if (portal.size() != 2) {
            report(level,
                   "objdown portal with " + std::to_string(portal.size()) + " points, not 2");
            continue;
        }
        // Both ends are checked (and reported) even when the first is off the board.
        const bool entryOn = onBoard("objdown", portal[0]);
        const bool exitOn = onBoard("objdown", portal[1]);
        if (entryOn && exitOn && portal[0].y <= portal[1].y)
            report(level, "objdown " + cellName(portal[0].x, portal[0].y) +
                              ": the portal entry is not above its exit");
    }
    for (const std::vector<BoardCell>& path : board.paths)
        for (const BoardCell& c : path) onBoard("obj", c);
    bool land = countCells(b, landStrength) > 0;
    for (const LevelPicture& picture : board.pictures) {
        if (picture.name.empty()) report(level, "objhide picture without a name");
        if (land) report(level, "objhide picture on a level with land (both use the floor layer)");
        for (const BoardCell& c : picture.cells) {
            int v = board.value(c.x, c.y);
            if (onBoard("objhide", c) && v != kValuePiece && !mudStrength(v))
                report(level, "objhide " + cellName(c.x, c.y) + ": value " + std::to_string(v) +
                                  " gets no cover");
        }
    }
    // A help cell holds a piece the chain can take: a plain one, one on land, a number piece.
    // Ice over the piece would stop the chain, mud and monsters hold no piece.
    auto linkableHelpCell = [](int v) {
        return v == kValuePiece || v == kValueNumber ||
               (landStrength(v) && !iceStrength(v) && !linkIceStrength(v));
    };
    const auto& helps = board.helpChains;
    if (!helps.empty() && int(helps.size()) >= board.rules.colourCount)
        report(level, "more help chains than colours less one");
    for (const LevelHelpChain& help : helps) {
        if (help.file.empty()) report(level, "objhelp chain without a HelpFileName");
        if (!help.file.empty() && !boardHasWhatTheCardShows(b, help.file))
            report(level, "objhelp card " + help.file + " shows what the board does not have");
        if (help.cells.size() < 3) report(level, "objhelp chain shorter than 3");
        for (std::size_t i = 0; i < help.cells.size(); ++i) {
            const BoardCell& c = help.cells[i];
            if (!linkableHelpCell(board.value(c.x, c.y)))
                report(level, "objhelp " + cellName(c.x, c.y) +
                                  ": not a linkable piece cell (value 2, land 3/4 or number 36)");
            else if (i > 0 && linesSeparate(board.heng, board.shu, help.cells[i - 1], c))
                report(level,
                       "objhelp " + cellName(c.x, c.y) + ": not linkable from the previous cell");
        }
    }
}

// More than this share of the piece cells starved at the start: the board is sealed from the
// refill, drains in its first moves and goes dead.
constexpr double kMaxStarvedAtStart = 0.5;

// Cells the refill cannot reach until the level's obstacles and lines break: a few are the
// point of an obstacle, most of the board is a level sealed at its start.
void checkRefillAtStart(const BoardView& b, const Report& report) {
    const std::vector<BoardCell> starved = b.starvedCells(BoardView::Walls::AtStart);
    const int cells = b.pieceCells(BoardView::Walls::AtStart);
    if (cells == 0 || double(starved.size()) <= kMaxStarvedAtStart * cells) return;
    std::string list;
    for (const BoardCell& c : starved) {
        if (!list.empty()) list += ' ';
        list += '(';
        list += std::to_string(c.x);
        list += ", ";
        list += std::to_string(c.y);
        list += ')';
    }
    report(b.board.level, std::to_string(starved.size()) + " of " + std::to_string(cells) +
                              " piece cells cannot be refilled while the starting obstacles and "
                              "lines stand: " +
                              list);
}

void checkRefill(const BoardView& b, const Report& report) {
    // New pieces enter through the top row; a row mostly closed by fixed cells or obstacles
    // starves the board until they break.
    const int level = b.board.level, top = b.board.topRow();
    int topCells = 0, blocked = 0;
    for (const LevelCell& c : b.board.cells) {
        if (c.y != top) continue;
        ++topCells;
        blocked += c.v == kValueFixed || (c.v >= 5 && c.v <= kValueMonster);
    }
    if (blocked * 2 > topCells)
        report(level, "row " + std::to_string(top) + ": " + std::to_string(blocked) + " of " +
                          std::to_string(topCells) + " top-row cells are closed to the refill");
    for (const BoardCell& c : b.starvedCells())
        report(level, cellName(c.x, c.y) + ": no fall, slide or portal can ever refill it");
}

// Chains come from the pieces a chain can take and the refill keeps supplied. A region of them
// with fewer than this many cells per colour often holds no chain of three: the board goes
// dead, is shuffled and is lost (the playtest's soak found the levels under it, pockets of one
// or two cells between mud or ice, dead hundreds of times more often than those over it).
constexpr int kChainCellsPerColour = 4;

void checkChainRoom(const BoardView& b, const Report& report) {
    if (!b.board.rulesRead) return;
    const std::vector<std::vector<BoardCell>> regions = b.chainRegions();
    std::size_t largest = 0;
    for (const std::vector<BoardCell>& r : regions) largest = std::max(largest, r.size());
    const int colours = b.board.rules.colourCount;
    if (int(largest) >= kChainCellsPerColour * colours) return;
    report(b.board.level,
           "the largest region of pieces a chain can take and the refill keeps "
           "supplied has " +
               std::to_string(largest) + " cells; " + std::to_string(colours) + " colours need " +
               std::to_string(kChainCellsPerColour * colours));
}

// Every cell of an obstacle target must be within the reach of chains: land and link ice need a
// chain over the cell, ice and mud a chain on or beside it. Props are left out: a target only a
// lucky blast can reach is no target.
void checkTargetReach(const BoardView& b, const Report& report) {
    if (!b.board.rulesRead) return;
    const BoardView::ChainReach reach = b.chainReach();
    for (const ObstacleKind& kind : kObstacleKinds) {
        if (!kind.strength || b.board.rules.targetCount[kind.kind] < 0) continue;
        if (kind.kind != Land && kind.kind != LinkIce && kind.kind != Ice && kind.kind != NiKuai)
            continue;
        const bool under = kind.hit == ObstacleHit::PieceUnder;
        for (const LevelCell& c : b.board.cells) {
            if (kind.strength(c.v) == 0) continue;
            if (under ? reach.chained[c.x][c.y] : reach.hit[c.x][c.y]) continue;
            report(b.board.level,
                   cellName(c.x, c.y) + ": its " + kind.name + " is a target no chain can reach");
        }
    }
}

// A hidden picture is always a target, but on a score-target level no target counts down.
void checkPictureTarget(const BoardView& b, const Report& report) {
    if (!b.board.rulesRead || b.board.rules.targetScore < 1) return;
    for (const LevelPicture& picture : b.board.pictures)
        report(b.board.level, "objhide picture \"" + picture.name +
                                  "\" on a score-target level: its counter can never count down");
}

// Rules a level can pass and still not be playable as meant.
void checkPlayable(const BoardView& b, const Report& report) {
    checkRefillAtStart(b, report);
    checkChainRoom(b, report);
    checkTargetReach(b, report);
    checkPictureTarget(b, report);
}

// Shipped levels that break a playable rule and wait for their redesign. Their faults are
// printed as warnings; a listed level that passes is a fault, so the list only shrinks.
// None waits today; `--awaiting N` lists a level for a check run (the checker's tests use it).
const std::set<int> kAwaitingRedesign = {};

}  // namespace

const std::vector<std::string>& checkKinds() {
    static const std::vector<std::string> kinds = {"format", "bounds",   "values", "targets",
                                                   "map",    "edges",    "tiles",  "objects",
                                                   "refill", "playable", "design"};
    return kinds;
}

CheckResult checkLevels(const LevelSet& set, const std::vector<int>& levels) {
    CheckResult result;
    std::map<int, BoardView> boards;
    for (const std::string& kind : checkKinds()) {
        Report report = [&](int level, const std::string& message) {
            result.faults.push_back({level, message});
        };
        if (kind == "design") {
            for (int level = 1; level <= kLevelCount; ++level)
                if (!boards.count(level)) boards.emplace(level, BoardView::load(set, level));
            for (const auto& [id, g] : set.generated)
                if (!boards.count(id)) boards.emplace(id, BoardView::load(set, id));
            checkDesigns(boards, levels, report);
        }
        for (int level : levels) {
            if (kind == "design") break;
            if (kind == "format") {
                auto generated = set.generated.find(level);
                checkFormat(level,
                            generated != set.generated.end() ? generated->second.cells.c_str()
                                                             : set.cellText(level),
                            report);
                continue;
            }
            if (!boards.count(level)) boards.emplace(level, BoardView::load(set, level));
            const BoardView& b = boards.at(level);
            if (kind == "bounds") checkBounds(b, report);
            if (kind == "values") checkValues(b, report);
            if (kind == "targets") checkTargets(b, report);
            if (kind == "map") checkMap(b, report);
            if (kind == "edges") checkEdges(b, report);
            if (kind == "tiles") checkTiles(b, report);
            if (kind == "objects") checkObjects(b, report);
            if (kind == "refill") checkRefill(b, report);
            if (kind == "playable") {
                const std::size_t before = result.faults.size();
                checkPlayable(b, report);
                if (!kAwaitingRedesign.count(level) && !set.awaiting.count(level)) continue;
                if (result.faults.size() == before) {
                    report(level,
                           "listed as awaiting redesign but passes every playable rule: "
                           "take it off the list");
                } else {
                    result.awaiting.insert(result.awaiting.end(),
                                           result.faults.begin() + long(before),
                                           result.faults.end());
                    result.faults.resize(before);
                }
            }
        }
        if (!result.faults.empty()) {
            result.kind = kind;
            return result;
        }
    }
    return result;
}
