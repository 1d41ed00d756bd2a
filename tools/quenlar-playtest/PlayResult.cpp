// PlayResult: outcome names and the two ways a play is written out.
#include "PlayResult.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/board/GeneratedLevels.h"

// Turns a PlayResult into a padded text line for people and a CSV row for reports, and reads the
// leading fields of such a row back. The name functions serve both directions: the writers print
// their strings and the reader compares fields against the same strings, so renaming an outcome or
// bot makes rows already written unreadable.
const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::OutOfMoves:
            return "out-of-moves";
        case Outcome::OutOfTime:
            return "out-of-time";
        case Outcome::DeadBoard:
            return "dead-board";
        case Outcome::Stalled:
            return "stalled";
    }
    return "?";
}

const char* botName(BotKind bot) {
    switch (bot) {
        case BotKind::Target:
            return "target";
        case BotKind::Longest:
            return "longest";
        case BotKind::Casual:
            return "casual";
    }
    return "?";
}

std::string textLine(const PlayResult& r) {
    char head[96], tail[192];
    std::snprintf(head, sizeof head, "level %3d  %-12s  seed %" PRIu32 "  bot %s  turns %3d  ",
                  mapNumberOf(r.level), outcomeName(r.outcome), r.seed, botName(r.bot), r.turns);
    const char* unit = r.movesLevel ? "moves" : "seconds";
    // Only a win shows what was used against the limit; other outcomes show what is still open.
    if (r.outcome == Outcome::Won)
        std::snprintf(tail, sizeof tail, "%s at win %3d of %3d", unit, r.usedAtWin, r.limit);
    else
        std::snprintf(tail, sizeof tail, "targets left %3d (%s)", r.targetsLeft, r.open);
    char rest[128];
    std::snprintf(rest, sizeof rest, "  score %6d  stars %d  time %.1f s  digest %016" PRIx64,
                  r.score, r.stars, r.seconds, r.digest);
    return std::string(head) + tail + rest;
}

const char* csvHeader() {
    return "level,seed,bot,outcome,moves_at_win,limit,targets_left,score,stars,turns,"
           "virtual_seconds,open,digest";
}

bool readCsvRow(const std::string& row, PlayResult& r) {
    std::vector<std::string> f;
    std::string field;
    for (char c : row) {
        // Splitting stops after six commas, so the commas inside the quoted open list, as in "red
        // 3, ice 2", never matter; the remainder gathers in field and is dropped.
        if (c == ',' && f.size() < 6) {
            f.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (f.size() < 6) return false;
    // From here r is overwritten even if the row is then refused; a row with too few commas leaves
    // it untouched.
    r = PlayResult{};
    r.level = std::atoi(f[0].c_str());
    r.seed = std::uint32_t(std::strtoul(f[1].c_str(), nullptr, 10));
    bool botKnown = false;
    for (BotKind b : {BotKind::Target, BotKind::Longest, BotKind::Casual})
        if (f[2] == botName(b)) r.bot = b, botKnown = true;
    bool outcomeKnown = false;
    for (Outcome o : {Outcome::Won, Outcome::OutOfMoves, Outcome::OutOfTime, Outcome::DeadBoard,
                      Outcome::Stalled})
        if (f[3] == outcomeName(o)) r.outcome = o, outcomeKnown = true;
    // An empty field stands for no win and becomes -1, mirroring csvRow.
    r.usedAtWin = f[4].empty() ? -1 : std::atoi(f[4].c_str());
    r.limit = std::atoi(f[5].c_str());
    // The row does not store the limit's unit, so its size decides: 25 reads as moves, 60 as
    // seconds.
    r.movesLevel = r.limit < 60;
    // The header fails here, since atoi gives 0 for "level".
    return r.level > 0 && botKnown && outcomeKnown;
}

std::string csvRow(const PlayResult& r) {
    char row[288];
    // The to_string temporary lives until this whole call ends, so its c_str stays valid while
    // snprintf reads it.
    std::snprintf(row, sizeof row, "%d,%" PRIu32 ",%s,%s,%s,%d,%d,%d,%d,%d,%.2f,\"%s\",%016" PRIx64,
                  mapNumberOf(r.level), r.seed, botName(r.bot), outcomeName(r.outcome),
                  r.usedAtWin >= 0 ? std::to_string(r.usedAtWin).c_str() : "", r.limit,
                  r.targetsLeft, r.score, r.stars, r.turns, r.seconds, r.open, r.digest);
    return row;
}
