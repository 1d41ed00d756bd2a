// Rule-string and cell-string parsers over the two splitters.
#include "game/board/LevelRules.h"

#include <charconv>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "game/board/BoardGrid.h"
#include "game/board/LevelTables.h"

namespace {

// Whole text as a decimal int; false on anything else (empty, spaces, trailing text, overflow).
bool toInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads the 12 of "12x" without an error, so only the end pointer shows that text
    // was left over.
    return error == std::errc() && end == text.data() + text.size();
}

// Logs the reason and hands it to the caller's `reason` when there is one.
bool fail(std::string_view rule, std::string* reason, const char* why) {
    engine::log("level rules \"%.*s\": %s", int(rule.size()), rule.data(), why);
    if (reason) *reason = why;
    return false;
}

// One field between two separators, which must hold a single number.
bool singleNumber(std::string_view rule, char open, char close, int& value) {
    auto items = split(rule, open, close);
    // Adjacent separators still give one empty item, which toInt turns down; "20,5" gives two
    // items and fails on the count.
    return items.size() == 1 && toInt(items[0], value);
}

// Checks one item in full before applyTarget sees it. The range check on the code is what makes it
// a valid index into targetCount there.
bool parseTarget(std::string_view rule, std::string* reason, const std::string& item,
                 int colourCount, LevelTarget& target) {
    auto fields = split(item, ":");
    if (fields.size() < 2 || !toInt(fields[0], target.code) || !toInt(fields[1], target.count))
        return fail(rule, reason, "target item is not code:count");
    if (target.code < 0 || target.code >= kTargetKinds)
        return fail(rule, reason, "target code not 0..29");
    if (target.count < 0) return fail(rule, reason, "negative target count");
    bool fourFields = target.code == ModeCount || target.code == ClearMacNumber;
    // The field count is settled here, before fields[2] and fields[3] are read.
    if (fields.size() != (fourFields ? 4u : 2u))
        return fail(rule, reason, "wrong number of fields in a target item");
    if (fourFields && (!toInt(fields[2], target.extra1) || !toInt(fields[3], target.extra2)))
        return fail(rule, reason, "target extra field is not a number");
    // With 4 colours, code 4 passes and code 5 fails; codes from 10 up are not tied to the colour
    // count.
    if (target.code >= 1 && target.code <= 9 && target.code > colourCount)
        return fail(rule, reason, "colour target beyond the colour count");
    // The max is exclusive: min 5 with max 6 leaves just the number 5, and equal values would
    // leave none.
    if (target.code == ClearMacNumber && target.extra2 <= target.extra1)
        return fail(rule, reason, "code 24 max must be above its min");
    return true;
}

void applyTarget(const LevelTarget& target, LevelRules& out) {
    if (target.code == ModeCount) {
        out.numberMax = target.extra1;
        out.blNumberLink = target.extra2 != 0;
    } else if (target.code == ClearMacNumber) {
        out.numberMin24 = target.extra1;
        out.numberMax24 = target.extra2;
    }
    // A separate test, not a further else: "23:10:5:1" sets numberMax to 5 and blNumberLink to
    // true above, then still stores 10 in targetCount[23].
    if (target.code == FruitNone) {
        out.hasScoreTarget = true;
        out.targetScore = target.count;
    } else {
        out.targetCount[target.code] = target.count;
    }
}

void failCell(size_t index, const std::string& piece, std::string* reason, const char* why) {
    // The index counts from 0 and the message from 1, so the third piece is reported as cell 3.
    engine::log("level cells: cell %zu \"%s\": %s", index + 1, piece.c_str(), why);
    if (reason) *reason = "cell " + std::to_string(index + 1) + " \"" + piece + "\": " + why;
}

}  // namespace

bool parseLevelRules(std::string_view rule, LevelRules& out, std::string* reason) {
    // `out` goes back to defaults first and the work is done on `parsed`, so a string rejected
    // halfway never leaves half-filled rules with the caller.
    out = LevelRules{};
    LevelRules parsed;

    size_t caret = rule.find('^');
    if (caret == std::string_view::npos || !toInt(rule.substr(0, caret), parsed.level))
        return fail(rule, reason, "no level number before \"^\"");
    if (!singleNumber(rule, '^', '#', parsed.limit) || parsed.limit <= 0)
        return fail(rule, reason, "limit between \"^\" and \"#\" is not a positive number");
    parsed.timeMode = parsed.limit >= 60;
    if (!singleNumber(rule, '#', '|', parsed.colourCount))
        return fail(rule, reason, "colour count between \"#\" and \"|\" is not a number");
    if (parsed.colourCount < 3 || parsed.colourCount > 6)
        return fail(rule, reason, "colour count not 3..6");

    auto items = split(rule, '|', '@');
    // "|@" does not end up here: it gives one empty item, which parseTarget rejects. The list is
    // empty only when a separator is missing or "@" comes before "|".
    if (items.empty()) return fail(rule, reason, "no target list between \"|\" and \"@\"");
    for (const auto& item : items) {
        LevelTarget target;
        if (!parseTarget(rule, reason, item, parsed.colourCount, target)) return false;
        parsed.targets.push_back(target);
        // Items are applied in written order, which is what lets the last of two items with the
        // same code win.
        applyTarget(target, parsed);
    }

    auto halves = split(rule, "@");
    // Exactly two halves means exactly one "@"; a second one gives three pieces and the string is
    // rejected.
    if (halves.size() != 2 || !toInt(halves[1], parsed.starScore) || parsed.starScore < 0)
        return fail(rule, reason, "star score after \"@\" is not a number");
    out = std::move(parsed);
    return true;
}

std::vector<LevelCell> parseLevelCells(std::string_view cells, std::string* reason) {
    if (cells.empty()) {
        engine::log("level cells: empty cell string");
        if (reason) *reason = "empty cell string";
        return {};
    }
    std::vector<LevelCell> out;
    std::set<std::pair<int, int>> seen;
    // A trailing "^" gives an empty last piece, so "1|1|2^" is rejected as a whole.
    auto pieces = split(cells, "^");
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto fields = split(pieces[i], "|");
        LevelCell cell;
        if (fields.size() != 3 || !toInt(fields[0], cell.x) || !toInt(fields[1], cell.y) ||
            !toInt(fields[2], cell.v)) {
            failCell(i, pieces[i], reason, "not x|y|v");
            // One bad cell drops the cells already collected, so a caller gets the complete list
            // or nothing.
            return {};
        }
        if (!BoardGrid<int>::contains(cell.x, cell.y)) {
            failCell(i, pieces[i], reason, "off the 9 x 27 board");
            return {};
        }
        // 100 + v must stay a load code.
        if (cell.v < 0 || cell.v >= kCellLoadEnd - kCellLoadBase) {
            failCell(i, pieces[i], reason, "value not 0..900");
            return {};
        }
        // insert reports false when the position is already in the set, whatever value the two
        // entries carry.
        if (!seen.insert({cell.x, cell.y}).second) {
            failCell(i, pieces[i], reason, "cell listed twice");
            return {};
        }
        out.push_back(cell);
    }
    return out;
}

bool levelRulesFor(int level, LevelRules& out) {
    // Guards the level - 1 index into the table below.
    if (level < 1 || level > kLevelTableSize) {
        engine::log("level rules: no level %d", level);
        out = LevelRules{};
        return false;
    }
    if (!parseLevelRules(LevelData[level - 1], out)) return false;
    // Catches a table entry sitting in the wrong slot. `out` already holds the parsed rules here,
    // so callers must go by the return value.
    if (out.level != level) {
        engine::log("level rules: entry %d is written as level %d", level, out.level);
        return false;
    }
    return true;
}

std::vector<LevelCell> levelCellsFor(int level) {
    if (level < 1 || level > kLevelTableSize) {
        engine::log("level cells: no level %d", level);
        return {};
    }
    const char* cells = LevelTileData[level - 1];
    // Tested before parsing so that the log names the level, which parseLevelCells does not know.
    if (!cells || !*cells) {
        engine::log("level cells: level %d has no cell string", level);
        return {};
    }
    return parseLevelCells(cells);
}
