// EndTurnRules: the end of a turn, step by step, on plain state.
#include "game/board/EndTurnRules.h"

#include <algorithm>
#include <utility>

#include "game/board/ChainRules.h"
#include "game/board/MoverRules.h"
#include "game/board/ObstacleRules.h"

namespace {

// Bounds the search, so a window with no fitting piece ends in nullopt instead of looping on.
constexpr int kPropFlightDraws = 800;
constexpr int kFrenzyBatch = 5;
constexpr int kTimedFrenzyStep = 5;  // seconds a prop of a timed level's frenzy spends

// Code 0 passes although such a cell holds no piece, so callers must test the piece as well.
bool isPlainCode(int code) {
    return code >= 0 && code <= Fruit10;
}

TurnEvent levelEnds(TurnEnd end) {
    TurnEvent event{.kind = TurnEventKind::LevelEnds};
    event.end = end;
    return event;
}

void append(std::vector<TurnEvent>& to, std::vector<TurnEvent>&& events) {
    for (TurnEvent& e : events) to.push_back(std::move(e));
}

}  // namespace

TurnResult collectDropItems(BoardState board, TurnState turn) {
    TurnResult r{std::move(board), std::move(turn), {}};
    BoardState& b = r.board;
    // `collected` doubles as the row the next item must stand on. With items on rows 0, 1 and 3
    // and row 2 empty, rows 0 and 1 go; at row 3 `collected` is 2, so the column stops there. The
    // scan starts at row 0 of the board, not at viewBottom.
    for (int x = b.minCol; x <= b.maxCol; ++x) {
        int collected = 0;
        for (int y = 0; y <= b.viewTop; ++y) {
            const PieceState piece = b.pieces[x][y];
            if (piece.kind == FruitNone) continue;
            if (piece.kind != DjMao || y != collected) break;
            TurnEvent goes{.kind = TurnEventKind::DropItemGoes};
            goes.to = {x, y};
            goes.value = collected;
            goes.delay = float(collected) * turn_timing::kDropItemStagger;
            goes.duration = turn_timing::kDropItemFlightTime;
            r.events.push_back(std::move(goes));
            // Piece and code are cleared together, because later rules read either of them.
            b.pieces[x][y] = {};
            b.codes[x][y] = kCellEmpty;
            ++collected;
        }
    }
    return r;
}

std::optional<BoardCell> propFlightTarget(const BoardState& board, BoardRandom& random,
                                          const std::vector<BoardCell>& held) {
    // With an empty window ruled out, both ranges drawn below are at least 1.
    if (board.maxCol < board.minCol || board.viewTop < board.viewBottom) return std::nullopt;
    for (int draw = 0; draw < kPropFlightDraws; ++draw) {
        const int x = board.minCol + random.below(board.maxCol - board.minCol + 1);
        const int y = board.viewBottom + random.below(board.viewTop - board.viewBottom + 1);
        const PieceState& piece = board.pieces[x][y];
        if (!isPlainCode(board.codes[x][y]) || piece.kind == FruitNone) continue;
        if (piece.prop != DjNone || piece.count != 0) continue;
        if (std::find(held.begin(), held.end(), BoardCell{x, y}) != held.end()) continue;
        return BoardCell{x, y};
    }
    return std::nullopt;
}

std::vector<CellPair> reshufflePairs(const BoardState& board, BoardRandom& random) {
    std::vector<BoardCell> cells;
    for (int x = board.minCol; x <= board.maxCol; ++x)
        for (int y = board.viewBottom; y <= board.viewTop; ++y)
            if (isPlainCode(board.codes[x][y])) cells.push_back({x, y});
    const int size = int(cells.size());
    // An empty list skips the loop, so below is not called with 0.
    for (int i = 0; i < size; ++i) std::swap(cells[i], cells[random.below(size)]);
    std::vector<CellPair> pairs;
    // With an odd number of cells the last one stays unpaired: 7 cells give i = 1, 3 and 5, so at
    // most three pairs.
    for (int i = 1; i < size; i += 2) {
        const BoardCell a = cells[i - 1], b = cells[i];
        // A code-0 cell holds no piece to swap.
        if (board.pieceAt(a).kind == FruitNone || board.pieceAt(b).kind == FruitNone) continue;
        pairs.push_back({a, b});
    }
    return pairs;
}

DeadBoardResult testDeadBoard(BoardState board, TurnState turn) {
    DeadBoardResult out{{std::move(board), std::move(turn), {}}, false};
    TurnResult& r = out.result;
    // Taken before any reshuffle and not tested again here. After a reshuffle hasChain is still
    // false, and the new layout is judged by the next call.
    out.hasChain = findChainOfThree(r.board).has_value();
    TurnEvent tested{.kind = TurnEventKind::BoardTested};
    tested.value = out.hasChain;
    r.events.push_back(std::move(tested));
    if (out.hasChain) {
        r.turn.deadBoards = 0;
        return out;
    }
    ++r.turn.deadBoards;
    // Dead boards 1, 2 and 3 in a row reshuffle and the 4th ends the level. The later test is for
    // equality, so a 5th would do neither.
    if (r.turn.deadBoards <= kMaxReshuffles) {
        TurnEvent reshuffle{.kind = TurnEventKind::Reshuffles};
        reshuffle.pairs = reshufflePairs(r.board, r.turn.random);
        reshuffle.duration = turn_timing::kReshuffleSwapTime;
        // Each cell is in at most one pair, so the swaps don't disturb one another and their order
        // doesn't matter.
        for (const CellPair& p : reshuffle.pairs) {
            // numberPieces holds cells, not pieces, so each entry has to follow its piece to the
            // other cell. The single chained choice keeps a walker moved from a to b from being
            // sent straight back.
            for (BoardCell& walker : r.turn.numberPieces)
                walker = walker == p.a ? p.b : walker == p.b ? p.a : walker;
            std::swap(r.board.pieces[p.a.x][p.a.y], r.board.pieces[p.b.x][p.b.y]);
            // Codes are rebuilt from the kinds after the swap, so they agree with the pieces
            // again.
            r.board.codes[p.a.x][p.a.y] = r.board.pieces[p.a.x][p.a.y].kind;
            r.board.codes[p.b.x][p.b.y] = r.board.pieces[p.b.x][p.b.y].kind;
        }
        r.events.push_back(std::move(reshuffle));
    }
    if (r.turn.deadBoards == kMaxReshuffles + 1) r.events.push_back(levelEnds(TurnEnd::DeadBoard));
    return out;
}

std::vector<BoardCell> frenzyProps(const BoardState& board) {
    std::vector<BoardCell> cells;
    for (int x = board.minCol; x <= board.maxCol; ++x)
        for (int y = board.viewBottom; y <= board.viewTop; ++y) {
            const PieceState& piece = board.pieces[x][y];
            // The range test relies on the order of the FruitDJ values: a prop added between Heng
            // and TongSe would fire here too.
            if (piece.kind != FruitNone && piece.prop >= Heng && piece.prop <= TongSe)
                cells.push_back({x, y});
        }
    return cells;
}

TurnResult flyRemainingMoves(BoardState board, TurnState turn, const std::vector<BoardCell>& held) {
    TurnResult r{std::move(board), std::move(turn), {}};
    // movesLeft counts moves on a move level and seconds on a timed one, and a prop costs one step
    // of either.
    const int step = r.turn.moveMode ? 1 : kTimedFrenzyStep;
    int flying = 0;
    while (r.turn.movesLeft > 0 && flying == 0) {
        // With 7 moves left the limit is 2, so five props are drawn and 2 moves remain. With 12
        // seconds left the limit is 0 and m runs 12, 7, 2: three props, leaving 7, 2 and then 0
        // seconds.
        const int limit = std::max(0, r.turn.movesLeft - kFrenzyBatch * step);
        int order = 0;
        for (int m = r.turn.movesLeft; m > limit; m -= step) {
            // The kind is drawn and the step spent before a target is sought, so a prop that finds
            // none still uses both. That makes movesLeft fall in every batch, which ends the outer
            // loop.
            const int drawn = r.turn.random.below(3);
            r.turn.movesLeft = std::max(0, r.turn.movesLeft - step);
            const FruitDJ kind = drawn == 0 ? Heng : drawn == 1 ? Shu : ZhouWei;
            // `order` also counts props that find no target: if the second of three fails, the
            // third still leaves at twice the stagger.
            const float delay = float(order++) * turn_timing::kPropFlightStagger;
            const std::optional<BoardCell> target = propFlightTarget(r.board, r.turn.random, held);
            if (!target) continue;
            // Marked at once, so a later draw of the same batch passes it over.
            r.board.pieces[target->x][target->y].prop = kind;
            TurnEvent flight{.kind = TurnEventKind::PropFlies};
            flight.to = *target;
            flight.value = kind;
            flight.moves = r.turn.movesLeft;
            flight.delay = delay;
            flight.duration = turn_timing::kPropFlightTime;
            r.events.push_back(std::move(flight));
            ++flying;
        }
        // Each flight carries the count left after it, so a separate event is needed only when the
        // whole batch found no target.
        if (flying == 0) {
            TurnEvent shown{.kind = TurnEventKind::MovesShown};
            shown.moves = r.turn.movesLeft;
            r.events.push_back(std::move(shown));
        }
    }
    return r;
}

bool windowMayScroll(const BoardState& board, const TurnState& turn) {
    if (!windowBelow({board.viewBottom, board.viewTop})) return false;
    for (int x = board.minCol; x <= board.maxCol; ++x)
        for (int y = board.viewBottom; y <= board.viewTop; ++y)
            for (const TargetProgress& target : turn.targets) {
                // Only presence counts, not how far the target has progressed. The FruitNone tests
                // keep an empty layer from matching a target.
                const int floor = board.floors[x][y], block = board.blocks[x][y];
                if (floor != FruitNone && floor == target.kind) return false;
                if (block != FruitNone && block == target.kind) return false;
            }
    return true;
}

std::optional<TurnEvent> windowScroll(const BoardState& board, const TurnState& turn) {
    if (!windowMayScroll(board, turn)) return std::nullopt;
    TurnEvent scroll{.kind = TurnEventKind::WindowScrolls};
    // windowMayScroll has already found a window below, so the optional holds a value. The board
    // itself is left unchanged; the caller applies the new window.
    scroll.window = *windowBelow({board.viewBottom, board.viewTop});
    scroll.value = kWindowRows;
    scroll.duration = turn_timing::kWindowScrollTime;
    return scroll;
}

namespace {

// The won level's part: the board's props fire, else its remaining moves fly; nothing flying
// ends it. True when the turn ends here (no help step follows).
bool endWonTurn(TurnResult& r, bool paused, const std::vector<BoardCell>& held) {
    // Props on the board go before the remaining moves, and no move is spent in a call that fires
    // them. The event only lists the cells; the props stay on r.board.
    if (std::vector<BoardCell> props = frenzyProps(r.board); !props.empty()) {
        TurnEvent fire{.kind = TurnEventKind::FrenzyFires};
        fire.cells = std::move(props);
        fire.delay = turn_timing::kFrenzyDelay;
        r.events.push_back(std::move(fire));
        return true;
    }
    TurnResult flights = flyRemainingMoves(std::move(r.board), std::move(r.turn), held);
    r.board = std::move(flights.board);
    r.turn = std::move(flights.turn);
    // The event list may hold only MovesShown, so it is searched for a flight rather than tested
    // for being empty. This has to happen before append moves the events out.
    const bool flying =
        std::any_of(flights.events.begin(), flights.events.end(),
                    [](const auto& e) { return e.kind == TurnEventKind::PropFlies; });
    append(r.events, std::move(flights.events));
    if (flying) return false;
    // While paused nothing is reported, yet the turn still ends here.
    if (!paused) r.events.push_back(levelEnds(TurnEnd::Won));
    return true;
}

// Replaces r's state with `next`'s and appends its events; true when something happened.
bool take(TurnResult& r, TurnResult&& next) {
    r.board = std::move(next.board);
    r.turn = std::move(next.turn);
    // A rule that did nothing is recognised by its empty event list.
    const bool any = !next.events.empty();
    append(r.events, std::move(next.events));
    return any;
}

// The level goes on: the dead-board test, then the movers on their turns, then the scroll. True
// when a mover moved (the turn waits for it; no scroll or help step yet).
bool endPlayingTurn(TurnResult& r) {
    DeadBoardResult dead = testDeadBoard(std::move(r.board), std::move(r.turn));
    // Only the result is moved out, so hasChain can still be read below.
    take(r, std::move(dead.result));
    if (dead.hasChain) {
        if (r.turn.numberPiecesMayWalk && r.turn.numberPiecesLinked) {
            // Cleared before the walk is tried, so a walk without events also uses up its turn and
            // control falls through to the conveyors. When both movers are able to move, one end
            // of turn walks, the next steps the conveyors, and the one after reaches the reset of
            // both flags.
            r.turn.numberPiecesMayWalk = false;
            if (take(r, walkNumberPieces(std::move(r.board), std::move(r.turn)))) return true;
        }
        if (r.turn.conveyorsMayMove && !r.turn.conveyors.empty()) {
            r.turn.conveyorsMayMove = false;
            take(r, stepConveyors(std::move(r.board), std::move(r.turn)));
            // Unlike the walk, a conveyor step ends the turn here whether or not it reported
            // events.
            return true;
        }
        // Reached only when neither mover ended the turn. A dead board skips this, so the flags
        // keep their values across reshuffles.
        r.turn.numberPiecesMayWalk = true;
        r.turn.conveyorsMayMove = true;
    }
    if (std::optional<TurnEvent> scroll = windowScroll(r.board, r.turn)) {
        // The window is copied to the board before the event is moved away.
        r.board.viewBottom = scroll->window.bottom;
        r.board.viewTop = scroll->window.top;
        r.events.push_back(std::move(*scroll));
    }
    return false;
}

}  // namespace

TurnResult endOfTurn(BoardState board, TurnState turn, bool paused,
                     const std::vector<BoardCell>& held) {
    TurnResult r{std::move(board), std::move(turn), {}};
    // Once set, won stays set, even if a later check of the targets would fail.
    r.turn.won = r.turn.won || targetsMet(r.turn.targets, r.turn.score, r.turn.targetScore);
    if (r.turn.moveMode && r.turn.dropItemTurns > 9 && !r.turn.dropItemDue)
        r.turn.dropItemDue = true;
    if (!r.turn.monstersDone) {
        take(r, spreadObstacles(std::move(r.board), std::move(r.turn)));
        // Set after take, which replaces the whole of r.turn. The spread precedes the win and loss
        // branches, so it also runs on a turn that ends the level.
        r.turn.monstersDone = true;
    }
    if (r.turn.won) {
        if (endWonTurn(r, paused, held)) return r;
    } else {
        // While paused, a level with no moves left goes on to the dead-board test instead of
        // ending.
        if (r.turn.movesLeft <= 0 && !paused) {
            r.events.push_back(
                levelEnds(r.turn.moveMode ? TurnEnd::OutOfMoves : TurnEnd::OutOfTime));
            return r;
        }
        if (endPlayingTurn(r)) return r;
    }
    // The scripted help moves: once a move is spent, the next step's mask is shown.
    const int used = r.turn.moveStart - r.turn.movesLeft;
    // With moveStart 20 and helpSteps 3, 19 moves left shows step 0, 18 shows step 1, and 17 shows
    // none.
    if (used >= 1 && used < r.turn.helpSteps) {
        TurnEvent help{.kind = TurnEventKind::HelpStepShown};
        help.value = used - 1;
        r.events.push_back(std::move(help));
    }
    return r;
}
