// FillPass: the fill's order (the column scan, the train of pulls behind each piece that sets
// off, new pieces as cells open) on a board state; runFillPass drives it on its own clock.
#include "game/board/FillPass.h"

#include <algorithm>
#include <queue>

std::vector<FillEvent> FillPass::start(const BoardState& board, const NewPieceKind& newPiece) {
    std::vector<FillEvent> events;
    out_ = &events;
    newPiece_ = &newPiece;
    board_ = board;
    // Pieces still on their way from an earlier pass land, but no longer bounce.
    moving_.reset(false);
    for (Flight& f : flights_) f.moving = false;
    filled_.clear();
    for (int x = board_.minCol; x <= board_.maxCol; ++x) {
        int y = -1;
        for (int r = board_.viewBottom; r <= board_.viewTop; ++r)
            if (board_.codes[x][r] == kCellEmpty) {
                y = r;
                break;
            }
        if (y < 0) continue;
        for (int k = y + 1; k <= board_.viewTop; ++k) {
            const BoardCell c{x, k};
            if (fallBarredBelow(board_, c)) {
                // A barrier: the cells under it can only be reached from the side.
                for (int r = k - 1; r >= board_.viewBottom && board_.codes[x][r] == kCellEmpty; --r)
                    pull({x, r});
                // An empty spawn cell standing on a line is filled all the same.
                if (needsNewPiece(board_, c)) spawn(c);
            } else if (pieceStandsAt(board_, c)) {
                if (!moving_[x][k]) fall(c);
            } else if (needsNewPiece(board_, c)) {
                spawn(c);
            } else if (board_.codes[x][k] == kCellNone) {
                pull({x, k - 1});
            }
        }
        if (needsNewPiece(board_, {x, y})) spawn({x, y});
    }
    out_ = nullptr;
    return events;
}

std::vector<FillEvent> FillPass::landed(BoardCell to, const NewPieceKind& newPiece) {
    std::vector<FillEvent> events;
    auto it = std::find_if(flights_.begin(), flights_.end(),
                           [to](const Flight& f) { return f.to == to; });
    if (it == flights_.end()) return events;
    const Flight flight = *it;
    flights_.erase(it);
    out_ = &events;
    newPiece_ = &newPiece;
    board_.codes[to.x][to.y] = flight.code;
    board_.pieces[to.x][to.y] = flight.piece;
    moving_[to.x][to.y] = flight.moving;
    if (refillsWhenLeft(board_, flight.from)) spawn(flight.from);
    fall(to);
    out_ = nullptr;
    return events;
}

std::vector<FillEvent> FillPass::arrived(BoardCell c, const NewPieceKind& newPiece) {
    std::vector<FillEvent> events;
    auto it = std::find_if(spawns_.begin(), spawns_.end(),
                           [c](const NewPiece& n) { return n.cell == c; });
    if (it == spawns_.end()) return events;
    board_.codes[c.x][c.y] = it->kind;
    spawns_.erase(it);
    out_ = &events;
    newPiece_ = &newPiece;
    fall(c);
    out_ = nullptr;
    return events;
}

void FillPass::fall(BoardCell c) {
    if (const std::optional<FallMove> step = fallMoveFrom(board_, c))
        move(c, *step);
    else
        rest(c);
}

void FillPass::move(BoardCell from, const FallMove& step) {
    const BoardCell to = step.to;
    // A piece leaving a portal's entry goes through the portal's look, whichever way it goes.
    const bool portal = isPortalEntry(board_, from);
    const int code = board_.codes[from.x][from.y];
    flights_.push_back({from, to, code, board_.pieces[from.x][from.y], true});
    moving_[from.x][from.y] = false;
    board_.codes[from.x][from.y] = kCellEmpty;
    board_.pieces[from.x][from.y] = {};
    board_.codes[to.x][to.y] = kCellIncoming;
    std::erase(filled_, from);
    FillEvent e;
    e.type = FillEvent::Type::Move;
    e.from = from;
    e.to = to;
    e.piece = code;
    e.portal = portal;
    e.forMs = portal ? 2 * kPortalHalfMs : kFallStepMs;
    out_->push_back(e);
    // The cell just left pulls at once, so a column falls as a train.
    pull(from);
}

void FillPass::pull(BoardCell c) {
    if (const std::optional<BoardCell> from = pieceToPull(board_, c)) fall(*from);
}

void FillPass::spawn(BoardCell c) {
    if (board_.codes[c.x][c.y] == kCellIncoming) return;
    if (std::find(filled_.begin(), filled_.end(), c) != filled_.end()) return;
    // A piece that reached the cell some other way keeps it.
    if (pieceStandsAt(board_, c)) return;
    filled_.push_back(c);
    const int kind = (*newPiece_)(c);
    board_.pieces[c.x][c.y] = {FruitType(kind), DjNone, 0};
    board_.codes[c.x][c.y] = kCellIncoming;
    moving_[c.x][c.y] = true;
    spawns_.push_back({c, kind});
    FillEvent e;
    e.type = FillEvent::Type::Spawn;
    e.to = c;
    e.piece = kind;
    e.forMs = kFallStepMs;
    out_->push_back(e);
}

void FillPass::rest(BoardCell c) {
    FillEvent e;
    e.type = FillEvent::Type::Rest;
    e.to = c;
    e.bounce = moving_[c.x][c.y];
    if (e.bounce) e.forMs = kBounceSteps * kBounceStepMs;
    moving_[c.x][c.y] = false;
    out_->push_back(e);
}

FillResult runFillPass(const BoardState& board, const NewPieceKind& newPiece) {
    struct Due {
        int atMs;
        long order;
        bool spawn;
        BoardCell cell;
        bool operator>(const Due& o) const {
            return atMs != o.atMs ? atMs > o.atMs : order > o.order;
        }
    };
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due;
    FillResult result;
    FillPass pass;
    long order = 0;
    auto take = [&](std::vector<FillEvent> events, int now) {
        for (FillEvent& e : events) {
            e.atMs = now;
            if (e.type != FillEvent::Type::Rest)
                due.push({now + e.forMs, order++, e.type == FillEvent::Type::Spawn, e.to});
            result.events.push_back(e);
        }
    };
    take(pass.start(board, newPiece), 0);
    while (!due.empty()) {
        const Due next = due.top();
        due.pop();
        take(next.spawn ? pass.arrived(next.cell, newPiece) : pass.landed(next.cell, newPiece),
             next.atMs);
    }
    result.board = pass.board();
    return result;
}
