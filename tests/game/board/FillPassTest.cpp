// FillPass: whole fill passes on small board pictures: the events in order with their times,
// and the board at rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/FallPicture.h"
#include "game/board/FillPass.h"

namespace {

std::string cell(BoardCell c) {
    return std::to_string(c.x) + "," + std::to_string(c.y);
}

// "at what from>to for": "0 move 1,2>1,1 100", "100 spawn 1,3 k4 100", "300 rest 1,0 bounce".
std::vector<std::string> lines(const std::vector<FillEvent>& events) {
    std::vector<std::string> out;
    for (const FillEvent& e : events) {
        std::string s = std::to_string(e.atMs) + " ";
        switch (e.type) {
            case FillEvent::Type::Move:
                s += (e.portal ? "portal " : "move ") + cell(e.from) + ">" + cell(e.to);
                break;
            case FillEvent::Type::Spawn:
                s += "spawn " + cell(e.to) + " k" + std::to_string(e.piece);
                break;
            case FillEvent::Type::Rest:
                s += "rest " + cell(e.to) + (e.bounce ? " bounce" : "");
                break;
        }
        if (e.forMs > 0) s += " " + std::to_string(e.forMs);
        out.push_back(s);
    }
    return out;
}

// New pieces of kinds 4, 5, 6, 7, ... in the order they are asked for.
NewPieceKind countingFrom4() {
    return [next = 4](BoardCell) mutable { return next++; };
}

TEST(FillPass, AColumnFallsAsATrainOneCellAStepAndRefillsFromTheTop) {
    const FillResult r = runFillPass(fallPicture({"12", "13", "1.", "1."}), countingFrom4());
    const std::vector<std::string> expected = {
        // the scan: 3 sets off, the cell it leaves pulls 2 behind it, the top cell a new piece
        "0 move 1,2>1,1 100",
        "0 move 1,3>1,2 100",
        "0 spawn 1,3 k4 100",
        // each lands and falls on, in the order they set off
        "100 move 1,1>1,0 100",
        "100 move 1,2>1,1 100",
        "100 move 1,3>1,2 100",
        "200 rest 1,0 bounce 240",
        "200 rest 1,1 bounce 240",
        // the top cell, left by the new piece, takes the next one
        "200 spawn 1,3 k5 100",
        "200 rest 1,2 bounce 240",
        "300 rest 1,3 bounce 240",
    };
    EXPECT_EQ(lines(r.events), expected);
    EXPECT_EQ(drawFall(r.board), (std::vector<std::string>{"15", "14", "12", "13"}));
}

TEST(FillPass, NoCellsAndCodeZeroCellsAreCrossedInOneStep) {
    const FillResult r = runFillPass(fallPicture({"12", "1_", "10", "1."}), countingFrom4());
    const std::vector<std::string> expected = {
        "0 move 1,3>1,0 100",
        "0 spawn 1,3 k4 100",
        "100 rest 1,0 bounce 240",
        "100 rest 1,3 bounce 240",
    };
    EXPECT_EQ(lines(r.events), expected);
    EXPECT_EQ(drawFall(r.board), (std::vector<std::string>{"14", "1_", "10", "12"}));
}

TEST(FillPass, APortalTakesTwoHalvesAndItsEntryRefillsFromAbove) {
    BoardState board = fallPicture({"2_", "1_", "_.", "3."});
    board.portals.push_back({{0, 2}, {1, 1}});
    const FillResult r = runFillPass(board, countingFrom4());
    const std::vector<std::string> expected = {
        // the exit pulls the portal's entry, whose cell pulls the piece above it
        "0 portal 0,2>1,1 80",
        "0 move 0,3>0,2 100",
        "80 move 1,1>1,0 100",
        // 2 lands in the entry: the top cell takes a new piece, and 2 goes through
        "100 spawn 0,3 k4 100",
        "100 portal 0,2>1,1 80",
        "180 rest 1,0 bounce 240",
        "180 rest 1,1 bounce 240",
        "200 move 0,3>0,2 100",
        // the exit full, the piece in the entry stays
        "300 spawn 0,3 k5 100",
        "300 rest 0,2 bounce 240",
        "400 rest 0,3 bounce 240",
    };
    EXPECT_EQ(lines(r.events), expected);
    EXPECT_EQ(drawFall(r.board), (std::vector<std::string>{"5_", "4_", "_2", "31"}));

    // A piece leaving a portal's entry goes the portal's way and time, even when its exit is
    // full and it falls straight.
    BoardState full = fallPicture({"1_", ".2"});
    full.portals.push_back({{0, 1}, {1, 0}});
    EXPECT_EQ(lines(runFillPass(full, countingFrom4()).events)[0], "0 portal 0,1>0,0 80");
}

TEST(FillPass, ALineStopsAFallAndTheCellUnderItFillsByASlide) {
    BoardState board = fallPicture({"...", "21.", "3.4"});
    lineUnder(board, 1, 1);
    const FillResult r = runFillPass(board, countingFrom4());
    const std::vector<std::string> expected = {
        "0 spawn 0,2 k4 100",
        // the cell under the line pulls from up left: 2 slides in (the line closes it above)
        "0 move 0,1>1,0 100",
        "0 spawn 1,2 k5 100",
        "0 spawn 2,2 k6 100",
        "100 move 0,2>0,1 100",
        "100 rest 1,0 bounce 240",
        "100 rest 1,2 bounce 240",  // on 1, which stays on its line
        "100 move 2,2>2,1 100",
        "200 spawn 0,2 k7 100",
        "200 rest 0,1 bounce 240",
        "200 spawn 2,2 k8 100",
        "200 rest 2,1 bounce 240",
        "300 rest 0,2 bounce 240",
        "300 rest 2,2 bounce 240",
    };
    EXPECT_EQ(lines(r.events), expected);
    EXPECT_EQ(drawFall(r.board), (std::vector<std::string>{"758", "416", "324"}));
}

TEST(FillPass, CellsUnderNoCellsTakeNewPiecesAsTheTopRowDoes) {
    const FillResult r = runFillPass(fallPicture({"__.", "...", "..."}), countingFrom4());
    const std::vector<std::string> expected = {
        // (0, 1) has no cells above it, (1, 1) has one up right: only the first is a spawn cell
        "0 spawn 0,1 k4 100",      "0 spawn 2,2 k5 100",      "100 move 0,1>0,0 100",
        "100 move 2,2>2,1 100",    "200 spawn 0,1 k6 100",    "200 rest 0,0 bounce 240",
        "200 spawn 2,2 k7 100",    "200 move 2,1>2,0 100",    "300 rest 0,1 bounce 240",
        "300 move 2,2>2,1 100",    "300 rest 2,0 bounce 240", "400 spawn 2,2 k8 100",
        "400 rest 2,1 bounce 240", "500 rest 2,2 bounce 240",
    };
    EXPECT_EQ(lines(r.events), expected);
    // The middle column is fed neither from above nor from the sides (no cell over it closes
    // it above): it stays empty, as the level checker's starved cells say.
    EXPECT_EQ(drawFall(r.board), (std::vector<std::string>{"__8", "6.7", "4.5"}));
    EXPECT_EQ(r.board.codes[1][1], kCellEmpty);
}

}  // namespace

// The pass frame by frame, as the scene's actions run it at 60 a second: a fall ends in its 6th
// frame and a portal in its 5th (80 ms is 4.8 frames), so times are whole frames; a piece that
// lands moves on from the next frame; two steps ending in one frame end in the order their pieces
// first got an action (here the portal's piece before the one that followed it).
TEST(FillPass, TheFramedPassEndsEachStepInTheFrameItsTimeIsUp) {
    BoardState board = fallPicture({"2_", "1_", "_.", "3."});
    board.portals.push_back({{0, 2}, {1, 1}});
    const FillResult r = runFramedFillPass(board, countingFrom4());
    const std::vector<std::string> expected = {
        "0 portal 0,2>1,1 80",     "0 move 0,3>0,2 100",      "83 move 1,1>1,0 100",
        "100 spawn 0,3 k4 100",    "100 portal 0,2>1,1 80",   "183 rest 1,0 bounce 240",
        "183 rest 1,1 bounce 240", "200 move 0,3>0,2 100",    "300 spawn 0,3 k5 100",
        "300 rest 0,2 bounce 240", "400 rest 0,3 bounce 240",
    };
    EXPECT_EQ(lines(r.events), expected);
    EXPECT_EQ(drawFall(r.board), (std::vector<std::string>{"5_", "4_", "_2", "31"}));
}
