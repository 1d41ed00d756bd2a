// ChainClear: what a committed chain does, as functions of a board state: where its props' markers
// ride, what their blasts take (and the props those set off), the obstacles, floors and lines each
// cleared cell hits, number pieces, the path mover and the score. The play scene's clear, its
// preview and the playtest bot's forecast all ask these.
#pragma once

#include <vector>

#include "game/board/BoardState.h"
#include "game/board/ChainRules.h"
#include "game/board/ClearRules.h"

// The clear's delays, in seconds unless said otherwise.
struct ClearTimings {
    float step = 0.09f;      // a clear's delay unit: chain pieces clear one step apart
    float lineSteps = 0.6f;  // a row or column blast reaches a cell further on per this many steps
    float colourFlight = 0.06f;  // each further flight of a same-colour run lasts this much longer
    float moverStep = 0.1f;      // the path mover walks from one piece of its chain to the next
    // The same-colour blast's burst, before the run flies to its pieces; the scene waits for the
    // burst's effect (40 frames at 60 a second).
    float colourBurst = 40.0f / 60.0f;
};
inline constexpr ClearTimings kClearTimings{};

// A prop's marker: the blast that goes off, where, once the piece there clears.
struct PropMarker {
    FruitDJ blast;
    BoardCell cell;  // where it goes off
    BoardCell from;  // the piece whose prop it is
    FruitType look;  // that piece's kind, which the marker is drawn for
    constexpr bool operator==(const PropMarker&) const = default;
};

// Where the chain's props' markers stand: line props ride to the chain's end two to a cell, area
// props one to a cell, counted back from the head (after the win each stays on its piece); two
// line props of one kind gathered on one cell make a cross. A same-colour prop stays on its piece.
std::vector<PropMarker> chainMarkers(const BoardState& board, const ChainCells& chain,
                                     bool afterWin);

// A cell a blast covers, in the order it goes over them, and its delay in clear steps (row and
// column blasts run outwards from the prop, nearer cells first). Cells off the window are left
// out. A same-colour blast covers the window, columns first; its run times each flight itself.
struct BlastCell {
    BoardCell cell;
    float delaySteps;
};
std::vector<BlastCell> blastCells(const BoardState& board, FruitDJ blast, BoardCell at,
                                  const ClearTimings& timings = kClearTimings);

// What the release will take, as the preview shows it: the chain's markers, then each marker's
// blast in turn, adding the markers of the props it reaches (a line prop on a line already going
// off clears the crossing line instead).
enum class TakeHow {
    Blast,        // a piece the blast takes
    NumberPiece,  // a live number piece: marked, left standing
    StandIn,      // mud or a monster in an empty cell, hit through a stand-in piece
};
struct PlannedTake {
    BoardCell cell;
    TakeHow how;
    int marker;  // the marker whose blast reaches it
};
struct ClearPlan {
    std::vector<PropMarker> markers;
    std::vector<PlannedTake> takes;
    FruitType colour = FruitNone;  // the colour same-colour blasts clear
};
ClearPlan planClear(const BoardState& board, const ChainCells& chain, bool afterWin);

// The number piece a release wears down: the chain's first live one, by the chain's length.
struct NumberWear {
    int index = -1;  // in the chain; -1 for none
    int left = 0;    // its count after the release
};
NumberWear numberWear(const BoardState& board, const ChainCells& chain);

// How each piece of a committed chain goes, on the board after numberWear: a number piece with a
// number left stays (the markers on it go off at once), the others clear one step apart in link
// order; the path mover walks the rest of its chain, and the list ends with it.
enum class ChainStep { Stays, Clears, Walks };
std::vector<ChainStep> chainSteps(const BoardState& board, const ChainCells& chain);

// The score a cleared piece adds: a chain piece (or one the mover walks over) 5 times the
// combo so far plus one, any other 10.
int clearPoints(bool chainPiece, int combo);

// The obstacles a clear in `cell` hits, in order, given the cells this turn already reached
// (`reached` gains the cells this clear reaches): the block in the cell itself, else the blocks
// beside it that may be hit from the side, not across a line; each at most once a turn (link ice,
// which only the piece under it reaches, at each clear of that piece). Broken blocks still on
// the board take no hit; a clear in an empty cell hits nothing beside it.
std::vector<BoardCell> obstacleHits(const BoardState& board, BoardCell cell,
                                    std::vector<BoardCell>& reached);
// The same with the cells reached marked on a grid.
std::vector<BoardCell> obstacleHits(const BoardState& board, BoardCell cell,
                                    BoardGrid<bool>& reached);

// What a blast going off at `at` takes on the board as it stands now, in order, with its delay:
// what blastReach allows, once a turn (`taken`: the chain's cells and those blasts already took;
// a taken piece is marked there), and an obstacle in an empty cell through a stand-in each time.
// A same-colour blast (of `colour`) takes its pieces with no delay; its run times the flights.
std::vector<BlastCell> blastTakes(const BoardState& board, FruitDJ blast, BoardCell at,
                                  FruitType colour, BoardGrid<bool>& taken,
                                  const ClearTimings& timings = kClearTimings);

// What clearing the piece (or stand-in) in `cell` does on the board as it stands now: the floor
// under an uncovered piece takes a hit, then the obstacles (obstacleHits); a piece under an
// obstacle stays, as does a stand-in's cell; an uncovered piece leaves and scores unless it is a
// drop item, the path mover or its destination.
struct CellClear {
    bool floorHit = false;
    std::vector<BoardCell> obstacles;
    bool covered = false;
    bool scores = false;
};
CellClear cellClear(const BoardState& board, BoardCell cell, std::vector<BoardCell>& reached);
CellClear cellClear(const BoardState& board, BoardCell cell, BoardGrid<bool>& reached);

// What happens, in order.
struct ClearEvent {
    enum class Kind {
        NumberWorn,    // cell: the number piece; value: its count left
        PropFires,     // cell: where; value: the marker's index; first: no marker left before it
        PieceClears,   // cell; piece: its kind; value: the points; first: a chain piece
        PieceStays,    // cell: a piece under an obstacle, or a stand-in, the clear passed over
        FloorHit,      // cell; piece: the floor's kind; value: its strength left
        ObstacleHit,   // cell; piece: the block's kind; value: its strength left
        LineHit,       // cell and first (true: its top edge, false: its left edge); value: left
        MoverArrives,  // cell: where the path mover stops; first: it left at its destination
        MoverReturns,  // cell: the mover's start, the chain's last piece stayed
    };
    Kind kind;
    float time;  // seconds after the release
    BoardCell cell;
    FruitType piece = FruitNone;
    int value = 0;
    bool first = false;
    constexpr bool operator==(const ClearEvent&) const = default;
};

struct ClearOutcome {
    BoardState board;  // after the clear, before the fall
    std::vector<ClearEvent> events;
    ClearPlan plan;
    int points = 0;
    int propsFired = 0;
    int piecesCleared[kTargetKinds] = {};  // by target kind: a colour, ModeCount
};

// A committed chain of three or more: its number piece worn, its pieces cleared one step apart
// (a path mover walks the rest of its chain), each marker going off as the piece under it clears
// and its blast taking what it reaches then, every cleared cell hitting its floor, the obstacles
// and the lines around it. Broken obstacles leave the board as the clear ends.
ClearOutcome commitChain(const BoardState& board, const ChainCells& chain, bool afterWin,
                         const ClearTimings& timings = kClearTimings);
