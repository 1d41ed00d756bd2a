// FillPass: the fill after a clear, as a board state and the events it sends. A pass starts on
// the board as the clear left it; each landing of a piece and each new piece's arrival is told
// back to it, and it answers with what moves next. The play scene tells it back when its
// animations end; runFillPass plays a whole pass on its own clock.
#pragma once

#include <functional>
#include <vector>

#include "game/board/BoardState.h"
#include "game/board/FallRules.h"

struct FillEvent {
    enum class Type {
        Move,   // the piece in `from` sets off for `to` (through a portal: shrinks, jumps, grows)
        Spawn,  // a new piece of kind `piece` comes into `to` from half a cell above
        Rest,   // the piece in `to` stops; `bounce` when it moved or came in this pass
    };
    Type type = Type::Rest;
    BoardCell from;
    BoardCell to;
    int piece = FruitNone;  // Move: the code the piece carries; Spawn: the new piece's kind
    bool portal = false;
    bool bounce = false;
    int atMs = 0;  // when it starts, from the start of the pass (runFillPass; 0 otherwise)
    int forMs = 0;
    bool operator==(const FillEvent&) const = default;
};

// Draws the kind of the new piece for a cell (the level's colours, the drop item).
using NewPieceKind = std::function<int(BoardCell)>;

class FillPass {
public:
    // A new pass on `board` (every piece at rest, or still on its way from an earlier pass):
    // each column from its lowest empty cell up, the pieces above set falling and the cells
    // that need one given a new piece.
    std::vector<FillEvent> start(const BoardState& board, const NewPieceKind& newPiece);
    // The piece moving into `to` is there: the cell it left may get a new piece, and it falls on.
    std::vector<FillEvent> landed(BoardCell to, const NewPieceKind& newPiece);
    // The new piece of `c` is in place: it falls on.
    std::vector<FillEvent> arrived(BoardCell c, const NewPieceKind& newPiece);

    // The board as the pass has it: a moving piece stands in no cell and its target's code is
    // kCellIncoming until it lands.
    const BoardState& board() const { return board_; }
    // Pieces on their way (moves and new pieces).
    int inFlight() const { return int(flights_.size() + spawns_.size()); }

private:
    struct Flight {
        BoardCell from;
        BoardCell to;
        int code;
        PieceState piece;
        bool moving;  // set off this pass: it bounces when it stops
    };

    struct NewPiece {
        BoardCell cell;
        int kind;
    };

    void fall(BoardCell c);
    void move(BoardCell from, const FallMove& step);
    void pull(BoardCell c);
    void spawn(BoardCell c);
    void rest(BoardCell c);

    BoardState board_;
    BoardGrid<bool> moving_{};       // the piece in the cell set off or came in this pass
    std::vector<BoardCell> filled_;  // cells given a new piece this pass
    std::vector<Flight> flights_;
    std::vector<NewPiece> spawns_;
    std::vector<FillEvent>* out_ = nullptr;
    const NewPieceKind* newPiece_ = nullptr;
};

struct FillResult {
    BoardState board;
    std::vector<FillEvent> events;  // in the order they start
};
// A whole pass to rest from the board as the clear left it: each step lands when its time is up,
// steps due at the same time in the order they set off. The board at rest and every event.
FillResult runFillPass(const BoardState& board, const NewPieceKind& newPiece);
