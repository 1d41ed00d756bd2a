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

namespace {

// The engine's frame step and its tolerance on an action's end.
constexpr float kFrameSeconds = float(1.0 / 60);
constexpr double kActionEpsilon = 1e-6;

class FramedPass {
public:
    FramedPass(const BoardState& board, const NewPieceKind& newPiece) : newPiece_(newPiece) {
        node_.reset(kNoNode);
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                if (board.pieces[x][y].kind != FruitNone) node_[x][y] = nextNode_++;
        take(pass_.start(board, newPiece_));
    }

    FillResult run() {
        while (running()) frame();
        return {pass_.board(), std::move(events_)};
    }

private:
    static constexpr int kNoNode = -1;
    enum class Ends { Land, Arrive, Bounce };
    struct Step {
        double elapsed = 0;
        double duration = 0;
        Ends ends = Ends::Bounce;
        BoardCell cell;
        bool live = true;
    };
    struct Entry {
        int node;
        std::vector<Step> steps;
    };

    bool running() const {
        for (const Entry& e : entries_)
            for (const Step& s : e.steps)
                if (s.live && s.ends != Ends::Bounce) return true;
        return false;
    }

    int nowMs() const { return int(frames_ * 1000 / 60); }

    void add(int node, Step step) {
        for (Entry& e : entries_)
            if (e.node == node) {
                e.steps.push_back(step);
                return;
            }
        entries_.push_back({node, {step}});
    }

    void stopBounce(int node) {
        for (Entry& e : entries_)
            if (e.node == node)
                for (Step& s : e.steps)
                    if (s.ends == Ends::Bounce) s.live = false;
    }

    void take(std::vector<FillEvent> events) {
        for (FillEvent& e : events) {
            e.atMs = nowMs();
            switch (e.type) {
                case FillEvent::Type::Move: {
                    const int node = node_[e.from.x][e.from.y];
                    node_[e.from.x][e.from.y] = kNoNode;
                    stopBounce(node);
                    const double d = e.portal ? double(float(kPortalHalfMs) / 1000.0f) * 2
                                              : double(float(e.forMs) / 1000.0f);
                    add(node, {0, d, Ends::Land, e.to, true});
                    break;
                }
                case FillEvent::Type::Spawn: {
                    const int node = nextNode_++;
                    node_[e.to.x][e.to.y] = node;
                    add(node, {0, double(float(e.forMs) / 1000.0f), Ends::Arrive, e.to, true});
                    break;
                }
                case FillEvent::Type::Rest:
                    if (e.bounce && node_[e.to.x][e.to.y] != kNoNode)
                        add(node_[e.to.x][e.to.y],
                            {0, double(float(kBounceStepMs) / 1000.0f) * kBounceSteps, Ends::Bounce,
                             e.to, true});
                    break;
            }
            events_.push_back(e);
        }
    }

    void frame() {
        ++frames_;
        const std::size_t entries = entries_.size();
        for (std::size_t i = 0; i < entries; ++i) {
            const std::size_t steps = entries_[i].steps.size();
            for (std::size_t k = 0; k < steps; ++k) {
                Step& s = entries_[i].steps[k];
                if (!s.live) continue;
                s.elapsed += kFrameSeconds;
                if (s.elapsed + kActionEpsilon < s.duration) continue;
                s.live = false;
                end(entries_[i].node, entries_[i].steps[k]);
            }
        }
        for (Entry& e : entries_)
            e.steps.erase(std::remove_if(e.steps.begin(), e.steps.end(),
                                         [](const Step& s) { return !s.live; }),
                          e.steps.end());
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return e.steps.empty(); }),
                       entries_.end());
    }

    void end(int node, Step step) {
        if (step.ends == Ends::Land) {
            node_[step.cell.x][step.cell.y] = node;
            take(pass_.landed(step.cell, newPiece_));
        } else if (step.ends == Ends::Arrive) {
            take(pass_.arrived(step.cell, newPiece_));
        }
    }

    const NewPieceKind& newPiece_;
    FillPass pass_;
    BoardGrid<int> node_;
    int nextNode_ = 0;
    long frames_ = 0;
    std::vector<Entry> entries_;
    std::vector<FillEvent> events_;
};

}  // namespace

FillResult runFramedFillPass(const BoardState& board, const NewPieceKind& newPiece) {
    return FramedPass(board, newPiece).run();
}
