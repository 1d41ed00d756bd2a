// The level checker: format, bounds, values, targets, maps, line tiles, edges, objects, refill.
#include "tools/quenlar-levels/Check.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "tools/quenlar-levels/BoardView.h"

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

const std::set<int> kShippedValues = {1, 2, 3, 4, 6, 7, 8, 9, 10, 17, 18, 19, 20, 36};

void checkBounds(const BoardView& b, const Report& report) {
    std::set<std::pair<int, int>> seen;
    for (const LevelCell& c : b.cells) {
        if (c.x < 0 || c.x > 7) report(b.level, cellName(c.x, c.y) + ": column outside 0..7");
        if (c.y < 0 || c.y > 8) report(b.level, cellName(c.x, c.y) + ": row outside 0..8");
        if (!seen.insert({c.x, c.y}).second) report(b.level, cellName(c.x, c.y) + ": listed twice");
    }
    int n = int(b.cells.size());
    if (n < 25 || n > 72) report(b.level, std::to_string(n) + " cells, outside 25..72");
}

void checkValues(const BoardView& b, const Report& report) {
    for (const LevelCell& c : b.cells)
        if (!kShippedValues.count(c.v))
            report(b.level, cellName(c.x, c.y) + ": value " + std::to_string(c.v) +
                                " is not one the levels use");
}

// Drop items must be able to fall to row 0: a row-0 cell below and no fixed cell between.
bool columnFallsToFloor(const BoardView& b, int x, int fromRow) {
    if (b.value(x, 0) == 0) return false;
    for (int y = fromRow - 1; y >= 0; --y)
        if (b.value(x, y) == 1) return false;
    return true;
}

void checkTargets(const BoardView& b, const LevelRules& rules, const Report& report) {
    struct Need {
        int code;
        const char* what;
        std::set<int> values;
    };
    static const std::vector<Need> needs = {
        {Ice, "ice (values 5-10)", {5, 6, 7, 8, 9, 10}},
        {LinkIce, "link ice (values 11-16)", {11, 12, 13, 14, 15, 16}},
        {Land, "land (values 3, 4, 7-10, 13-16)", {3, 4, 7, 8, 9, 10, 13, 14, 15, 16}},
        {NiKuai, "mud (values 17, 18)", {17, 18}},
        {GuaiWu, "monsters (value 19)", {19}},
    };
    for (const Need& need : needs) {
        if (rules.targetCount[need.code] < 0) continue;
        if (b.countValues(need.values) == 0)
            report(b.level, "target " + std::to_string(need.code) + " asks for " + need.what +
                                " but the board has none");
    }
    int numbers = b.countValues({36});
    int numberItems = 0;
    for (const LevelTarget& t : rules.targets) numberItems += t.code == ModeCount;
    if (numberItems > 0 && numbers < numberItems)
        report(b.level, std::to_string(numberItems) + " number-piece items but " +
                            std::to_string(numbers) + " number pieces (value 36)");
    if (numberItems == 0 && numbers > 0)
        report(b.level, "number pieces (value 36) without a number-piece target");
    if (numbers > rules.colourCount) report(b.level, "more number pieces than colours");
    bool drops = rules.targetCount[DjMao] >= 0;
    for (const LevelCell& c : b.cells) {
        if (c.v != 20) continue;
        if (!drops)
            report(b.level, cellName(c.x, c.y) + ": drop item without a drop-item target");
        else if (!columnFallsToFloor(b, c.x, c.y))
            report(b.level, cellName(c.x, c.y) + ": the drop item cannot fall to row 0");
    }
    if (drops) {
        bool room = false;  // a refill column that runs from the top row down to row 0
        for (int x = 0; x <= 7; ++x)
            if (b.value(x, b.top) > 1 && columnFallsToFloor(b, x, b.top)) room = true;
        if (!room) report(b.level, "drop-item target, but no column from the top row to row 0");
    }
}

bool validHeng(unsigned id) {
    return id == 24 || id == 25 || id == 28 || id == 29 || id == 32 || id == 33;
}
bool validShu(unsigned id) {
    return id == 26 || id == 27 || id == 30 || id == 31 || id == 34 || id == 35;
}
bool bothEdges(unsigned id) {
    return id == 25 || id == 27 || id == 29 || id == 31 || id == 33 || id == 35;
}

void checkMap(const BoardView& b, const Report& report) {
    const MapFile& m = b.map;
    if (!m.error.empty()) return report(b.level, b.mapPath + ": " + m.error);
    if (m.orientation != "orthogonal")
        report(b.level, b.mapPath + ": orientation is not orthogonal");
    if (m.width != 9 || m.height != 27) report(b.level, b.mapPath + ": not 9 x 27 tiles");
    if (m.tileWidth != 32 || m.tileHeight != 32)
        report(b.level, b.mapPath + ": tiles are not 32 px");
    if (!m.hasHeng) report(b.level, b.mapPath + ": no tile layer \"heng\"");
    if (!m.hasShu) report(b.level, b.mapPath + ": no tile layer \"shu\"");
}

void checkEdges(const BoardView& b, const Report& report) {
    for (int x = 0; x < 9; ++x) {
        unsigned id = b.map.heng[26][x];
        if (bothEdges(id) && validHeng(id))
            report(b.level, cellName(x, 0) + ": heng tile " + std::to_string(id) +
                                " sets a line below row 0");
    }
    for (int t = 0; t < 27; ++t) {
        unsigned id = b.map.shu[t][8];
        if (bothEdges(id) && validShu(id))
            report(b.level, cellName(8, 26 - t) + ": shu tile " + std::to_string(id) +
                                " sets a line right of column 8");
    }
}

void checkTiles(const BoardView& b, const Report& report) {
    for (int t = 0; t < 27; ++t) {
        for (int x = 0; x < 9; ++x) {
            int r = 26 - t;
            unsigned h = b.map.heng[t][x], s = b.map.shu[t][x];
            if (h && !validHeng(h))
                report(b.level, cellName(x, r) + ": heng layer holds tile " + std::to_string(h));
            if (s && !validShu(s))
                report(b.level, cellName(x, r) + ": shu layer holds tile " + std::to_string(s));
            if ((validHeng(h) || validShu(s)) && b.value(x, r) == 0)
                report(b.level, cellName(x, r) + ": a line on a cell that is not on the board");
            if (validHeng(h) && bothEdges(h) && r > 0 && b.value(x, r - 1) == 0)
                report(b.level, cellName(x, r - 1) + ": a line on a cell that is not on the board");
            if (validShu(s) && bothEdges(s) && x < 8 && b.value(x + 1, r) == 0)
                report(b.level, cellName(x + 1, r) + ": a line on a cell that is not on the board");
        }
    }
}

bool neighbours(const MapCell& a, const MapCell& c, bool diagonal) {
    int dx = std::abs(a.x - c.x), dy = std::abs(a.y - c.y);
    if (diagonal) return std::max(dx, dy) == 1;
    return dx + dy == 1;
}

void checkObjects(const BoardView& b, const LevelRules& rules, const Report& report) {
    auto onBoard = [&](const char* group, const MapCell& c) {
        int v = b.value(c.x, c.y);
        if (v == 0 || v == 1) {
            report(b.level, std::string(group) + " " + cellName(c.x, c.y) +
                                (v == 0 ? ": not on the board" : ": a fixed empty cell"));
            return false;
        }
        return true;
    };
    auto groups = b.map.groups;
    for (const MapObject& o : groups["objdown"]) {
        if (o.cells.size() != 2) {
            report(b.level,
                   "objdown portal with " + std::to_string(o.cells.size()) + " points, not 2");
            continue;
        }
        bool ok = onBoard("objdown", o.cells[0]) & onBoard("objdown", o.cells[1]);
        if (ok && o.cells[0].y <= o.cells[1].y)
            report(b.level, "objdown " + cellName(o.cells[0].x, o.cells[0].y) +
                                ": the portal entry is not above its exit");
    }
    for (const MapObject& o : groups["obj"]) {
        for (std::size_t i = 0; i < o.cells.size(); ++i) {
            if (!onBoard("obj", o.cells[i])) continue;
            if (i > 0 && !neighbours(o.cells[i - 1], o.cells[i], false))
                report(b.level, "obj " + cellName(o.cells[i].x, o.cells[i].y) +
                                    ": a path step that is not to a side neighbour");
        }
    }
    bool land = b.countValues({3, 4, 7, 8, 9, 10, 13, 14, 15, 16}) > 0;
    for (const MapObject& o : groups["objhide"]) {
        if (o.name.empty()) report(b.level, "objhide picture without a name");
        if (land)
            report(b.level, "objhide picture on a level with land (both use the floor layer)");
        for (const MapCell& c : o.cells) {
            int v = b.value(c.x, c.y);
            if (onBoard("objhide", c) && v != 2 && v != 17 && v != 18)
                report(b.level, "objhide " + cellName(c.x, c.y) + ": value " + std::to_string(v) +
                                    " gets no cover");
        }
    }
    const auto& helps = groups["objhelp"];
    if (!helps.empty() && int(helps.size()) >= rules.colourCount)
        report(b.level, "more help chains than colours less one");
    for (const MapObject& o : helps) {
        if (o.properties.count("HelpFileName") == 0 || o.properties.at("HelpFileName").empty())
            report(b.level, "objhelp chain without a HelpFileName");
        if (o.cells.size() < 3) report(b.level, "objhelp chain shorter than 3");
        for (std::size_t i = 0; i < o.cells.size(); ++i) {
            const MapCell& c = o.cells[i];
            if (b.value(c.x, c.y) != 2)
                report(b.level,
                       "objhelp " + cellName(c.x, c.y) + ": not a random-piece cell (value 2)");
            else if (i > 0 &&
                     (!neighbours(o.cells[i - 1], c, true) || !b.lineLink(o.cells[i - 1], c)))
                report(b.level,
                       "objhelp " + cellName(c.x, c.y) + ": not linkable from the previous cell");
        }
    }
}

void checkRefill(const BoardView& b, const Report& report) {
    // New pieces enter through the top row; a row mostly closed by fixed cells or obstacles
    // starves the board until they break.
    int topCells = 0, blocked = 0;
    for (const LevelCell& c : b.cells) {
        if (c.y != b.top) continue;
        ++topCells;
        blocked += c.v == 1 || (c.v >= 5 && c.v <= 19);
    }
    if (blocked * 2 > topCells)
        report(b.level, "row " + std::to_string(b.top) + ": " + std::to_string(blocked) + " of " +
                            std::to_string(topCells) + " top-row cells are closed to the refill");
    for (const MapCell& c : b.starvedCells())
        report(b.level, cellName(c.x, c.y) + ": no fall, slide or portal can ever refill it");
}

}  // namespace

const std::vector<std::string>& checkKinds() {
    static const std::vector<std::string> kinds = {"format", "bounds", "values",  "targets", "map",
                                                   "edges",  "tiles",  "objects", "refill"};
    return kinds;
}

CheckResult checkLevels(const LevelSet& set, const std::vector<int>& levels) {
    CheckResult result;
    std::map<int, BoardView> boards;
    std::map<int, LevelRules> rules;
    for (const std::string& kind : checkKinds()) {
        Report report = [&](int level, const std::string& message) {
            result.faults.push_back({level, message});
        };
        for (int level : levels) {
            if (kind == "format") {
                checkFormat(level, set.cellText(level), report);
                continue;
            }
            if (!boards.count(level)) boards.emplace(level, BoardView::load(set, level));
            const BoardView& b = boards.at(level);
            if (kind == "bounds") checkBounds(b, report);
            if (kind == "values") checkValues(b, report);
            if (kind == "targets") {
                if (!levelRulesFor(level, rules[level]))
                    report(level, "rule string does not parse");
                else
                    checkTargets(b, rules[level], report);
            }
            if (kind == "map") checkMap(b, report);
            if (kind == "edges") checkEdges(b, report);
            if (kind == "tiles") checkTiles(b, report);
            if (kind == "objects") checkObjects(b, rules[level], report);
            if (kind == "refill") checkRefill(b, report);
        }
        if (!result.faults.empty()) {
            result.kind = kind;
            return result;
        }
    }
    return result;
}
