// PlayResult: how one play of a level ended, and its text line and CSV row.
#pragma once

#include <cstdint>
#include <string>

enum class Outcome { Won, OutOfMoves, OutOfTime, DeadBoard, Stalled };

const char* outcomeName(Outcome outcome);

enum class BotKind { Target, Longest, Casual };

const char* botName(BotKind bot);

// Plain data, so a worker process can hand it to the parent through a pipe in one write.
struct PlayResult {
    int level = 0;
    std::uint32_t seed = 0;
    BotKind bot = BotKind::Target;
    Outcome outcome = Outcome::Stalled;
    bool movesLevel = true;  // the limit is moves; else seconds
    int usedAtWin = -1;      // moves (or seconds) used when the last target was met; -1: no win
    int limit = 0;           // the level's moves (or seconds)
    int targetsLeft = 0;     // target items still open (points on a score-target level)
    int score = 0;
    int stars = 0;
    int turns = 0;
    double seconds = 0;        // virtual time the play took
    char open[96] = {};        // what is still open, "red 3, ice 2"; empty for a win
    std::uint64_t digest = 0;  // where the play ended (the digest its replay replays to)
    // --engine check: the turns the board's turn driver was run beside the scene, and how many
    // it ended in the scene's state exactly (-1: not checked).
    int modelTurns = -1;
    int modelExact = 0;
};

// "level   7  won           seed 3  bot target  turns  12  moves at win 12 of 25  score ..."
// -- the outcome stays the second field, as scripts read it.
std::string textLine(const PlayResult& r);

const char* csvHeader();
std::string csvRow(const PlayResult& r);
// The fields of a CSV row a pass report needs (level, seed, bot, outcome, moves at the win,
// limit); false for the header or a row that is not a play.
bool readCsvRow(const std::string& row, PlayResult& r);
