// ChainClear: the markers, the blasts, the obstacles, floors and lines, and the release's
// timeline that puts them together.
#include "game/board/ChainClear.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/BoardGeometry.h"
#include "game/board/ObstacleKinds.h"

namespace {

// hitLines reports a hit on a line of this strength but never wears it down.
constexpr int kUnbreakableLine = 99;

bool isLine(FruitDJ prop) {
    return prop == Heng || prop == Shu;
}

bool isLineOrArea(FruitDJ prop) {
    return isLine(prop) || prop == ZhouWei;
}

// Meant for Heng and Shu only: any other prop would come back as Heng, so callers test isLine
// first.
FruitDJ crossing(FruitDJ line) {
    return line == Heng ? Shu : Heng;
}

bool onBoard(BoardCell c) {
    return BoardGrid<int>::contains(c.x, c.y);
}

// A line prop gathered at the chain's end crosses when the latest line marker stands on the same
// cell with the same kind.
FruitDJ lineAtChainEnd(const std::vector<PropMarker>& markers, FruitDJ kind, BoardCell at) {
    // Only the newest line marker counts. Two Heng props gathered on one cell become Heng and then
    // Shu, so the pair clears a row and a column instead of one row twice.
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        if (!isLine(it->blast)) continue;
        return it->blast == kind && it->cell == at ? crossing(kind) : kind;
    }
    return kind;
}

// A line prop on a row or column a marker already clears clears the crossing line instead.
FruitDJ lineInBlast(const std::vector<PropMarker>& markers, FruitDJ kind, BoardCell at) {
    if (!isLine(kind)) return kind;
    // Here any earlier marker counts, not just the newest: with a Heng marker on row 4, a Heng
    // prop at (2, 4) clears column 2 instead.
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        if (it->blast == Heng && kind == Heng && it->cell.y == at.y) return Shu;
        if (it->blast == Shu && kind == Shu && it->cell.x == at.x) return Heng;
    }
    return kind;
}

std::vector<PieceState> piecesOf(const BoardState& board, const ChainCells& chain) {
    std::vector<PieceState> pieces;
    pieces.reserve(chain.size());
    for (const BoardCell c : chain) pieces.push_back(board.pieceAt(c));
    return pieces;
}

// Reads the grids directly, so c must be on the board; blastCells hands out no other cells.
BlastReach reachAt(const BoardState& board, BoardCell c, FruitDJ blast, FruitType colour) {
    return blastReach(board.pieces[c.x][c.y], board.blocks[c.x][c.y] != FruitNone, blast, colour);
}

}  // namespace

// Markers come in chain order. During play, line props gather at the chain's end two to a cell and
// area props one to a cell; a TongSe marker stays where its piece is. After the win each marker
// stays on its own piece.
std::vector<PropMarker> chainMarkers(const BoardState& board, const ChainCells& chain,
                                     bool afterWin) {
    std::vector<PropMarker> markers;
    const int n = int(chain.size());
    int lines = 0, areas = 0;
    for (int i = 0; i < n; ++i) {
        const PieceState piece = board.pieceAt(chain[i]);
        if (isLine(piece.prop)) {
            // With a chain of 5 and three line props, the first two go to index 4 and the third to
            // index 3. The index cannot fall below 0, as there are never more props than chain
            // cells.
            const BoardCell at = afterWin ? chain[i] : chain[n - 1 - lines / 2];
            const FruitDJ blast = afterWin ? lineInBlast(markers, piece.prop, at)
                                           : lineAtChainEnd(markers, piece.prop, at);
            markers.push_back({blast, at, chain[i], piece.kind});
            ++lines;
        } else if (piece.prop == ZhouWei) {
            const BoardCell at = afterWin ? chain[i] : chain[n - 1 - areas];
            markers.push_back({ZhouWei, at, chain[i], piece.kind});
            ++areas;
        } else if (piece.prop == TongSe) {
            markers.push_back({TongSe, chain[i], chain[i], piece.kind});
        }
    }
    return markers;
}

std::vector<BlastCell> blastCells(const BoardState& board, FruitDJ blast, BoardCell at,
                                  const ClearTimings& timings) {
    std::vector<BlastCell> cells;
    auto add = [&](BoardCell c, float delaySteps) {
        // Both tests are needed: the window's bounds are plain numbers that could reach past the
        // grid, and callers index the grids with these cells unchecked.
        if (board.inWindow(c) && onBoard(c)) cells.push_back({c, delaySteps});
    };
    switch (blast) {
        case Heng:
            // The cells come from left to right, not by distance; the delay carries the distance.
            // From x = 4, the cell at x = 1 waits 3 * lineSteps.
            for (int x = board.minCol; x <= board.maxCol; ++x)
                add({x, at.y}, float(std::abs(at.x - x)) * timings.lineSteps);
            break;
        case Shu:
            for (int y = board.viewBottom; y <= board.viewTop; ++y)
                add({at.x, y}, float(std::abs(at.y - y)) * timings.lineSteps);
            break;
        case ZhouWei:
            // The centre is not among the neighbours, while a line blast does include its own
            // cell.
            for (const BoardCell c : neighboursOf(at)) add(c, 0);
            break;
        case TongSe:
            for (int x = board.minCol; x <= board.maxCol; ++x)
                for (int y = board.viewBottom; y <= board.viewTop; ++y) add({x, y}, 0);
            break;
        default:
            break;
    }
    return cells;
}

// Works out the whole chain reaction on the board as it stands, changing nothing. Props hit by a
// blast append their own markers to the list being walked, so the loop must read its size afresh
// each round. It ends because a cell adds markers only when it is first taken, and each cell is
// taken at most once.
ClearPlan planClear(const BoardState& board, const ChainCells& chain, bool afterWin) {
    ClearPlan plan;
    plan.markers = chainMarkers(board, chain, afterWin);
    plan.colour = sameColourPropColour(piecesOf(board, chain));
    BoardGrid<bool> taken;
    for (const BoardCell c : chain)
        if (onBoard(c)) taken[c.x][c.y] = true;
    for (std::size_t i = 0; i < plan.markers.size(); ++i) {
        // A copy, not a reference: the push_back calls below may move the vector's storage while
        // this marker is still in use.
        const PropMarker marker = plan.markers[i];
        for (const BlastCell& bc : blastCells(board, marker.blast, marker.cell)) {
            const BoardCell c = bc.cell;
            const BlastReach reach = reachAt(board, c, marker.blast, plan.colour);
            if (reach == BlastReach::StandIn) {
                plan.takes.push_back({c, TakeHow::StandIn, int(i)});
                continue;
            }
            if (reach == BlastReach::Nothing || taken[c.x][c.y]) continue;
            taken[c.x][c.y] = true;
            plan.takes.push_back(
                {c, reach == BlastReach::NumberPiece ? TakeHow::NumberPiece : TakeHow::Blast,
                 int(i)});
            const PieceState piece = board.pieces[c.x][c.y];
            // A TongSe piece taken by a TongSe blast starts no second one; lines and areas go off
            // whichever blast takes them.
            if (marker.blast != TongSe && piece.prop == TongSe)
                plan.markers.push_back({TongSe, c, c, piece.kind});
            if (isLineOrArea(piece.prop))
                plan.markers.push_back(
                    {lineInBlast(plan.markers, piece.prop, c), c, c, piece.kind});
        }
    }
    return plan;
}

// Only the first number piece of the chain wears, by the chain's whole length and not below 0: a
// count of 7 in a chain of 4 leaves 3, a count of 3 in a chain of 5 leaves 0.
NumberWear numberWear(const BoardState& board, const ChainCells& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const int count = board.pieceAt(chain[i]).count;
        if (count > 0) return {int(i), std::max(0, count - int(chain.size()))};
    }
    return {};
}

// The list can be shorter than the chain: it ends at the mover, and the cells after it are left to
// the mover's walk. A number piece stays while its count is not 0, so the caller must write the
// worn count to the board first.
std::vector<ChainStep> chainSteps(const BoardState& board, const ChainCells& chain) {
    std::vector<ChainStep> steps;
    for (const BoardCell c : chain) {
        const PieceState piece = board.pieceAt(c);
        if (piece.count != 0) {
            steps.push_back(ChainStep::Stays);
        } else if (piece.kind == FromMode) {
            steps.push_back(ChainStep::Walks);
            break;
        } else {
            steps.push_back(ChainStep::Clears);
        }
    }
    return steps;
}

int clearPoints(bool chainPiece, int combo) {
    // The first three chain pieces, with combo 0, 1 and 2, give 5, 10 and 15 points; a piece taken
    // by a blast gives a flat 10.
    return chainPiece ? 5 * (combo + 1) : 10;
}

namespace {

// The cells reached this turn, kept as the scene keeps them (a list) or on a grid.
bool wasReached(const std::vector<BoardCell>& reached, BoardCell c) {
    return std::find(reached.begin(), reached.end(), c) != reached.end();
}
void markReached(std::vector<BoardCell>& reached, BoardCell c) {
    reached.push_back(c);
}
bool wasReached(const BoardGrid<bool>& reached, BoardCell c) {
    return reached[c.x][c.y];
}
void markReached(BoardGrid<bool>& reached, BoardCell c) {
    reached[c.x][c.y] = true;
}

// Looks at the cleared cell first and then at its left, up, right and down neighbours, and returns
// the obstacles this clear hits, in that order. A block with hits left on the cell itself ends the
// search, so a clear there never damages the neighbours. Cells looked at are added to reached,
// which must be carried from one clear of the turn to the next.
template <class Reached>
std::vector<BoardCell> hitsOfClear(const BoardState& board, BoardCell cell, Reached& reached) {
    std::vector<BoardCell> hits;
    const std::array<BoardCell, 4> sides = sidesOf(cell);
    const BoardCell cells[5] = {cell, sides[0], sides[1], sides[2], sides[3]};
    for (int i = 0; i < 5; ++i) {
        const BoardCell p = cells[i];
        const bool isSelf = i == 0;
        if (!board.inWindow(p)) continue;
        const bool fresh = !wasReached(reached, p);
        // The cell itself is looked at even when reached before. A neighbour behind a wall is
        // skipped without being marked, so a later clear from another side can still reach it.
        if (!isSelf && !(fresh && !linesSeparate(board.heng, board.shu, cell, p))) continue;
        markReached(reached, p);
        const int block = board.blocks[p.x][p.y];
        if (block != FruitNone && board.blockStrength[p.x][p.y] > 0) {
            // A block with the piece under it is hit only by a clear in its own cell. Freshness is
            // not asked there, since a clear next door may have marked the cell without hitting
            // it.
            if (obstacleKind(block)->hit == ObstacleHit::PieceUnder) {
                if (isSelf) {
                    hits.push_back(p);
                    return hits;
                }
            } else if (isSelf && !fresh) {
                // A neighbour's clear already dealt with this block in the same turn, so it is not
                // hit twice.
                return hits;
            } else {
                hits.push_back(p);
                if (isSelf) return hits;
            }
        }
        // A clear in an empty cell damages nothing around it.
        if (isSelf && board.codes[cell.x][cell.y] <= 0) return hits;
    }
    return hits;
}

template <class Reached>
CellClear clearOfCell(const BoardState& board, BoardCell cell, Reached& reached) {
    CellClear clear;
    const FruitType kind = board.pieces[cell.x][cell.y].kind;
    // Cover depends on the block's presence, not its strength: a block worn to 0 but still
    // standing keeps its piece from scoring and shields the floor.
    clear.covered = board.blocks[cell.x][cell.y] != FruitNone;
    clear.floorHit = !clear.covered && board.floors[cell.x][cell.y] != FruitNone;
    clear.obstacles = hitsOfClear(board, cell, reached);
    clear.scores = !clear.covered && kind != FruitNone && kind != DjMao && kind != FromMode &&
                   kind != FromToMode;
    return clear;
}

}  // namespace

// Both overloads follow the same rule and differ only in how reached is kept. Start it empty for a
// new turn and pass the same one to every clear of that turn.
std::vector<BoardCell> obstacleHits(const BoardState& board, BoardCell cell,
                                    std::vector<BoardCell>& reached) {
    return hitsOfClear(board, cell, reached);
}

std::vector<BoardCell> obstacleHits(const BoardState& board, BoardCell cell,
                                    BoardGrid<bool>& reached) {
    return hitsOfClear(board, cell, reached);
}

CellClear cellClear(const BoardState& board, BoardCell cell, std::vector<BoardCell>& reached) {
    return clearOfCell(board, cell, reached);
}

CellClear cellClear(const BoardState& board, BoardCell cell, BoardGrid<bool>& reached) {
    return clearOfCell(board, cell, reached);
}

std::vector<BlastCell> blastTakes(const BoardState& board, FruitDJ blast, BoardCell at,
                                  FruitType colour, BoardGrid<bool>& taken,
                                  const ClearTimings& timings) {
    std::vector<BlastCell> takes;
    for (const BlastCell& bc : blastCells(board, blast, at, timings)) {
        const BoardCell c = bc.cell;
        const BlastReach reach = reachAt(board, c, blast, colour);
        if (reach == BlastReach::StandIn) {
            takes.push_back(bc);
        } else if (reach == BlastReach::Piece && !taken[c.x][c.y]) {
            taken[c.x][c.y] = true;
            takes.push_back(bc);
        }
    }
    return takes;
}

namespace {

// The release's timeline: clears and same-colour runs wait in time order (ties in the order they
// were set), as the scene's actions run them.
class ClearRun {
public:
    ClearRun(const BoardState& board, const ChainCells& chain, bool afterWin,
             const ClearTimings& timings, ClearOutcome& out)
        : before_(board), chain_(chain), afterWin_(afterWin), timings_(timings), out_(out) {
        // out_.board is the working copy that the clears change; before_ stays as the release
        // found it. The plan is made from the untouched board, and fired_ then gets one flag per
        // planned marker.
        out_.board = board;
        out_.plan = planClear(board, chain, afterWin);
        for (const BoardCell c : chain)
            if (onBoard(c)) taken_[c.x][c.y] = true;
        fired_.assign(out_.plan.markers.size(), false);
        out_.events.reserve(4 * chain.size());
        pending_.reserve(2 * chain.size());
    }

    // Handles the earliest waiting entry until none is left, while each step may add new ones.
    // Broken blocks are removed only afterwards, so they cover their cells for the whole run.
    void run() {
        release();
        while (!pending_.empty()) {
            auto next = std::min_element(pending_.begin(), pending_.end(), [](auto& a, auto& b) {
                return a.time != b.time ? a.time < b.time : a.order < b.order;
            });
            // Copied before the erase, because the entry's place is lost and the handlers append
            // to pending_.
            const Pending p = *next;
            pending_.erase(next);
            if (p.colourRun)
                colourRun(p.time);
            else
                clear(p);
        }
        removeBroken();
    }

private:
    // For a colour run only the time is read; its targets are looked up when it starts.
    struct Pending {
        float time;
        int order;
        BoardCell cell;
        bool chainPiece;
        bool lastOfMover;
        bool colourRun;
    };

    BoardState& board() { return out_.board; }

    void emit(ClearEvent::Kind kind, float time, BoardCell cell, FruitType piece = FruitNone,
              int value = 0, bool first = false) {
        out_.events.push_back({kind, time, cell, piece, value, first});
    }

    void schedule(float time, BoardCell cell, bool chainPiece, bool lastOfMover = false,
                  bool colourRun = false) {
        pending_.push_back({time, order_++, cell, chainPiece, lastOfMover, colourRun});
    }

    void release() {
        // The wear must reach the board before chainSteps reads it: a count worn to 0 then gives
        // Clears and the number piece leaves, while any higher count gives Stays.
        const NumberWear wear = numberWear(board(), chain_);
        if (wear.index >= 0) {
            const BoardCell c = chain_[wear.index];
            board().pieces[c.x][c.y].count = wear.left;
            emit(ClearEvent::Kind::NumberWorn, 0, c, board().pieces[c.x][c.y].kind, wear.left);
        }
        const std::vector<ChainStep> steps = chainSteps(board(), chain_);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const BoardCell c = chain_[k];
            switch (steps[k]) {
                case ChainStep::Stays:
                    fireMarkersAt(c, 0);
                    break;
                case ChainStep::Walks:
                    walkMover(k);
                    break;
                case ChainStep::Clears:
                    // The piece at index 2 clears at 2 * step. After the win the pieces are not
                    // counted as chain pieces, so each gives 10 points and the combo does not
                    // grow.
                    schedule(float(k) * timings_.step, c, !afterWin_);
                    break;
            }
        }
    }

    // The mover walks the rest of its chain, each piece clearing as it gets there.
    void walkMover(std::size_t k) {
        moverStart_ = chain_[k];
        fireMarkersAt(moverStart_, 0);
        // The walk's clock starts at the release, whatever the mover's place in the chain. The
        // last piece is flagged so that its clear settles where the mover ends up; a mover with
        // nothing after it schedules no clear.
        float t = 0;
        for (std::size_t i = k + 1; i < chain_.size(); ++i) {
            t += timings_.moverStep;
            schedule(t, chain_[i], true, i + 1 == chain_.size());
        }
    }

    // Sets off every unfired marker on c, in plan order, each only once. first stays true until an
    // unfired marker on another cell is passed: with markers waiting on A and then B, those fired
    // at B are not first.
    void fireMarkersAt(BoardCell c, float time) {
        bool first = true;
        for (std::size_t i = 0; i < fired_.size(); ++i) {
            if (fired_[i]) continue;
            const PropMarker& marker = out_.plan.markers[i];
            if (marker.cell != c) {
                first = false;
                continue;
            }
            fired_[i] = true;
            ++out_.propsFired;
            // The scene drops each marker as it goes off: the next one here is first in turn.
            emit(ClearEvent::Kind::PropFires, time, c, marker.look, int(i), first);
            fire(marker, time);
        }
    }

    void fire(const PropMarker& marker, float time) {
        // A same-colour blast picks its pieces only after the burst, so pieces that other blasts
        // take meanwhile are no longer available to it. The blasts below take theirs at once, even
        // though the clears follow later.
        if (marker.blast == TongSe) {
            schedule(time + timings_.colourBurst, marker.cell, false, false, true);
            return;
        }
        for (const BlastCell& bc :
             blastTakes(board(), marker.blast, marker.cell, FruitNone, taken_, timings_))
            schedule(time + bc.delaySteps * timings_.step, bc.cell, false);
    }

    // n grows only for cells really taken, so the clears follow one another without gaps: the
    // third comes 2 * colourFlight after the run starts. The blast's cell is left empty because a
    // TongSe blast does not use it.
    void colourRun(float time) {
        int n = 0;
        for (const BlastCell& bc :
             blastTakes(board(), TongSe, {}, out_.plan.colour, taken_, timings_))
            schedule(time + float(n++) * timings_.colourFlight, bc.cell, false);
    }

    // Order matters here: markers go off first, cellClear then judges the cell before anything is
    // hit, and the floor, blocks, piece and lines change after that.
    void clear(const Pending& p) {
        const BoardCell c = p.cell;
        const float t = p.time;
        BoardState& b = board();
        fireMarkersAt(c, t);
        const PieceState piece = b.pieces[c.x][c.y];
        // step.covered is fixed before the hits, so when this clear breaks the ice over a piece,
        // the piece still stays; it takes another clear to remove it.
        const CellClear step = cellClear(b, c, reached_);
        if (step.floorHit) hitFloor(c, t);
        for (const BoardCell hit : step.obstacles) hitBlock(hit, t);

        if (step.covered) {
            emit(ClearEvent::Kind::PieceStays, t, c, piece.kind);
            if (p.lastOfMover) {
                emit(ClearEvent::Kind::MoverReturns, t, moverStart_);
                // The mover could not enter the covered last cell, so its starting cell gets back
                // the piece and code it had before the release.
                b.pieces[moverStart_.x][moverStart_.y] = before_.pieceAt(moverStart_);
                b.codes[moverStart_.x][moverStart_.y] = FromMode;
            }
            hitLines(c, t);
            return;
        }
        if (step.scores) {
            const int points = clearPoints(p.chainPiece, combo_);
            if (p.chainPiece) ++combo_;
            out_.points += points;
            // Asked of the board before the release, because a number piece that clears has
            // already worn to 0 on the working board. It is counted under ModeCount instead of its
            // own kind.
            const bool number = before_.pieces[c.x][c.y].count > 0;
            ++out_.piecesCleared[number ? ModeCount : piece.kind];
            b.pieces[c.x][c.y] = {};
            b.codes[c.x][c.y] = kCellEmpty;
            emit(ClearEvent::Kind::PieceClears, t, c, piece.kind, points, p.chainPiece);
        }
        // Must follow the scoring block, which empties the cell the mover is about to stand in;
        // piece still holds the kind found there.
        if (p.lastOfMover) moverArrives(c, piece.kind, t);
        hitLines(c, t);
    }

    void moverArrives(BoardCell c, FruitType arrivedOn, float t) {
        BoardState& b = board();
        const PieceState mover = before_.pieceAt(moverStart_);
        b.pieces[moverStart_.x][moverStart_.y] = {};
        b.codes[moverStart_.x][moverStart_.y] = kCellEmpty;
        // On a FromToMode cell the mover is home and leaves the board, with that cell unchanged.
        // Anywhere else it takes the cell, under the code FromModeHere.
        const bool home = arrivedOn == FromToMode;
        if (!home) {
            b.pieces[c.x][c.y] = mover;
            b.codes[c.x][c.y] = FromModeHere;
        }
        emit(ClearEvent::Kind::MoverArrives, t, c, FromMode, 0, home);
    }

    void hitFloor(BoardCell c, float t) {
        BoardState& b = board();
        // Read before the floor may be erased, since the event must still name what was hit.
        const FruitType kind = FruitType(b.floors[c.x][c.y]);
        const int left = --b.floorStrength[c.x][c.y];
        if (left <= 0) {
            b.floors[c.x][c.y] = FruitNone;
            b.floorStrength[c.x][c.y] = 0;
        }
        emit(ClearEvent::Kind::FloorHit, t, c, kind, left);
    }

    void hitBlock(BoardCell c, float t) {
        BoardState& b = board();
        const FruitType kind = FruitType(b.blocks[c.x][c.y]);
        const ObstacleKind& row = *obstacleKind(kind);
        // hitsOfClear returns only blocks with strength above 0, so left cannot go negative and
        // reaches 0 exactly once for each block.
        const int left = --b.blockStrength[c.x][c.y];
        // A block that vanishes leaves at once; the others as their break ends.
        if (left == 0 && row.breaks == ObstacleBreak::Vanish) {
            b.blocks[c.x][c.y] = FruitNone;
            b.codes[c.x][c.y] = kCellEmpty;
        } else if (left == 0) {
            // The block stays in place at strength 0: it still covers its cell but takes no more
            // hits, until removeBroken lifts it.
            broken_.push_back(c);
        }
        emit(ClearEvent::Kind::ObstacleHit, t, c, kind, left);
    }

    void hitLines(BoardCell c, float t) {
        BoardState& b = board();
        for (const LineEdge e : lineEdgesAround(c, b.maxCol)) {
            int& hits = e.top ? b.hengHits[e.cell.x][e.cell.y] : b.shuHits[e.cell.x][e.cell.y];
            if (hits <= 0) continue;
            if (hits != kUnbreakableLine) --hits;
            // The wall grid changes only when the last hit is gone, so a line worn from 2 to 1
            // still parts cells, while later clears of this run can pass a broken one.
            if (hits == 0) (e.top ? b.heng : b.shu)[e.cell.x][e.cell.y] = -1;
            emit(ClearEvent::Kind::LineHit, t, e.cell, FruitNone, hits, e.top);
        }
    }

    // Broken blocks leave as the clear ends: a cell a block filled is empty, a piece under one
    // is free.
    void removeBroken() {
        BoardState& b = board();
        for (const BoardCell c : broken_) {
            // Read before the block is erased on the next line. A piece under a lifted block gets
            // its own kind back as the cell's code; otherwise the cell becomes empty.
            const bool over = obstacleKind(b.blocks[c.x][c.y])->layer == ObstacleLayer::Over;
            b.blocks[c.x][c.y] = FruitNone;
            const PieceState piece = b.pieces[c.x][c.y];
            b.codes[c.x][c.y] = over && piece.kind != FruitNone ? int(piece.kind) : kCellEmpty;
        }
    }

    const BoardState& before_;
    const ChainCells& chain_;
    const bool afterWin_;
    const ClearTimings& timings_;
    ClearOutcome& out_;
    BoardGrid<bool> taken_;  // the chain's cells and the pieces blasts took
    // Runs parallel to out_.plan.markers: the same index means the same marker.
    std::vector<bool> fired_;
    BoardGrid<bool> reached_;  // cells this turn's clears reached: obstacles are hit once a turn
    std::vector<BoardCell> broken_;  // blocks broken this clear, still on the board
    std::vector<Pending> pending_;
    // Numbers the entries as they are scheduled, so entries due at the same time keep that order.
    int order_ = 0;
    // Chain pieces scored so far; blast pieces neither use it nor raise it.
    int combo_ = 0;
    // Set by walkMover and read only in clears flagged lastOfMover, which walkMover alone
    // schedules.
    BoardCell moverStart_;
};

}  // namespace

// The caller's board is left unchanged; the outcome holds the resulting one. ClearRun keeps
// references to these arguments and to out, which is fine because it ends within this statement.
ClearOutcome commitChain(const BoardState& board, const ChainCells& chain, bool afterWin,
                         const ClearTimings& timings) {
    ClearOutcome out;
    ClearRun(board, chain, afterWin, timings, out).run();
    return out;
}
