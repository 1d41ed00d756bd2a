// PlayResult: outcome names and the two ways a play is written out.
#include "PlayResult.h"

#include <cinttypes>
#include <cstdio>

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
    return bot == BotKind::Target ? "target" : "longest";
}

std::string textLine(const PlayResult& r) {
    char head[96], tail[192];
    std::snprintf(head, sizeof head, "level %3d  %-12s  seed %" PRIu32 "  turns %3d  ", r.level,
                  outcomeName(r.outcome), r.seed, r.turns);
    const char* unit = r.movesLevel ? "moves" : "seconds";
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

std::string csvRow(const PlayResult& r) {
    char row[288];
    std::snprintf(row, sizeof row, "%d,%" PRIu32 ",%s,%s,%s,%d,%d,%d,%d,%d,%.2f,\"%s\",%016" PRIx64,
                  r.level, r.seed, botName(r.bot), outcomeName(r.outcome),
                  r.usedAtWin >= 0 ? std::to_string(r.usedAtWin).c_str() : "", r.limit,
                  r.targetsLeft, r.score, r.stars, r.turns, r.seconds, r.open, r.digest);
    return row;
}
