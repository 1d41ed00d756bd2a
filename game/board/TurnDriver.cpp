// TurnDriver: the clear, the fills and the end of turn chained as the play scene chains them.
#include "game/board/TurnDriver.h"

#include <algorithm>
#include <utility>

#include "game/board/BoardGeometry.h"
#include "game/board/ChainProp.h"
#include "game/board/EndTurnRules.h"
#include "game/board/ObstacleKinds.h"
#include "game/board/ObstacleRules.h"
#include "game/board/StarBar.h"

namespace {

// Scene steps where the scene goes on after an event's action: the chain's release with no
// finger in the frenzy, or the fill once a walk, a conveyor step or a flight is over.
enum class Then { Rest, Fill, Frenzy, Reshuffle, Ended };

// One item of `kind` collected: every target of that kind counts one, except on a score-target
// level, where no piece target changes.
void collect(TurnState& turn, int kind) {
    if (turn.targetScore >= 1) return;
    for (TargetProgress& target : turn.targets)
        if (target.kind == kind && target.left > 0) --target.left;
}

void collectBroken(TurnState& turn, int kind) {
    const ObstacleKind* obstacle = obstacleKind(FruitType(kind));
    if (obstacle && !obstacle->countsWhenBroken) return;
    collect(turn, kind);
}

// The clear's outcome taken into the turn: the score and stars, the targets its pieces, breaks
// and the path mover's arrival count for, a destroyed monster's missed spread.
void takeClear(PlayState& s, const PlayLevel& level, const ClearOutcome& clear) {
    s.turn.score += clear.points;
    s.stars = std::max(s.stars, StarsAtPercent(StarBarPercent(s.turn.score, level.starScore)));
    for (int kind = 0; kind < kTargetKinds; ++kind)
        for (int n = 0; n < clear.piecesCleared[kind]; ++n) collect(s.turn, kind);
    for (const ClearEvent& e : clear.events) {
        const bool broken = e.value == 0 && (e.kind == ClearEvent::Kind::ObstacleHit ||
                                             e.kind == ClearEvent::Kind::FloorHit);
        if (broken) {
            collectBroken(s.turn, e.piece);
            const ObstacleKind* obstacle = obstacleKind(e.piece);
            if (obstacle && obstacle->spreads) s.turn.monstersDone = true;
        }
        if (e.kind == ClearEvent::Kind::MoverArrives && e.first) {
            collect(s.turn, FromMode);
            s.turn.dropItemDue = true;
        }
    }
}

double lastClearTime(const ClearOutcome& clear) {
    double t = 0;
    for (const ClearEvent& e : clear.events) t = std::max(t, double(e.time));
    return t;
}

double fillTime(const FillResult& fill) {
    double ms = 0;
    for (const FillEvent& e : fill.events) ms = std::max(ms, double(e.atMs + e.forMs));
    return ms / 1000.0;
}

class Turn {
public:
    Turn(PlayState& state, const PlayLevel& level) : s_(state), level_(level) {}

    TurnRecord run(const ChainCells& chain) {
        commit(chain);
        settle();
        return std::move(record_);
    }

private:
    // The release: a move spent before the win, the drop items' count, the clear.
    void commit(const ChainCells& chain) {
        const bool won = s_.turn.won;
        s_.turn.monstersDone = false;
        if (!won && s_.turn.moveMode) --s_.turn.movesLeft;
        if (!won) ++s_.turn.dropItemTurns;
        // The prop a long chain leaves rises from its last piece and flies once the fill is done.
        risen_ = won ? DjNone : propForChainLength(int(chain.size()));
        ClearOutcome clear = commitChain(s_.board, chain, won);
        s_.board = clear.board;
        forgetClearedWalkers(clear);
        takeClear(s_, level_, clear);
        record_.seconds += lastClearTime(clear);
        record_.clears.push_back(std::move(clear));
    }

    // A walking number piece that clears leaves the walkers' list; one that falls is followed.
    void forgetClearedWalkers(const ClearOutcome& clear) {
        std::vector<BoardCell>& walkers = s_.turn.numberPieces;
        for (const ClearEvent& e : clear.events)
            if (e.kind == ClearEvent::Kind::PieceClears)
                walkers.erase(std::remove(walkers.begin(), walkers.end(), e.cell), walkers.end());
    }

    void followFallingWalkers(const FillResult& pass) {
        for (const FillEvent& e : pass.events) {
            if (e.type != FillEvent::Type::Move) continue;
            for (BoardCell& walker : s_.turn.numberPieces)
                if (walker == e.from) walker = e.to;
        }
    }

    // A picture no floor covers any more flies to its target before the fill (the fill starts
    // again once it arrives, and finds no other picture to wait for).
    void flyPictures() {
        auto& pictures = s_.pictures;
        bool flew = false;
        for (std::size_t i = 0; i < pictures.size();) {
            if (!pictureUncovered(s_.board, pictures[i])) {
                ++i;
                continue;
            }
            collect(s_.turn, pictureTargetKind());
            pictures.erase(pictures.begin() + long(i));
            flew = true;
        }
        if (flew) record_.seconds += kPictureFlightTime;
    }

    void fill() {
        flyPictures();
        FillResult pass =
            runFramedFillPass(s_.board, [this](BoardCell) { return drawNewPiece(s_, level_); });
        s_.board = pass.board;
        followFallingWalkers(pass);
        record_.seconds += fillTime(pass);
        record_.fills.push_back(std::move(pass));
    }

    // Fill, then the end of the fall, again and again until the board rests or the level ends.
    void settle() {
        for (;;) {
            fill();
            if (riseAndFly()) continue;
            if (collectItems()) continue;
            switch (endTurn()) {
                case Then::Fill:
                    continue;
                case Then::Frenzy:
                    commit(frenzy_);
                    continue;
                case Then::Reshuffle:
                    reshuffle();
                    return;
                case Then::Rest:
                case Then::Ended:
                    return;
            }
        }
    }

    // The risen prop flies to a piece the generator picks; the fill runs again after it lands.
    bool riseAndFly() {
        if (risen_ == DjNone) return false;
        const FruitDJ prop = risen_;
        risen_ = DjNone;
        const std::optional<BoardCell> to = propFlightTarget(s_.board, s_.turn.random, {});
        if (!to) return false;
        s_.board.pieces[to->x][to->y].prop = prop;
        record_.seconds += turn_timing::kPropFlightTime;
        return true;
    }

    bool collectItems() {
        TurnResult items = collectDropItems(s_.board, s_.turn);
        if (items.events.empty()) return false;
        s_.board = std::move(items.board);
        s_.turn = std::move(items.turn);
        double last = 0;
        for (const TurnEvent& e : items.events) {
            collect(s_.turn, DjMao);
            last = std::max(last, double(e.delay + e.duration));
        }
        // The last item's arrival brings the next one with the next new piece.
        s_.turn.dropItemDue = true;
        s_.turn.dropItemTurns = kDropItemJustCollected;
        record_.seconds += last;
        append(std::move(items.events));
        return true;
    }

    Then endTurn() {
        TurnResult end = endOfTurn(s_.board, s_.turn, false, {});
        s_.board = std::move(end.board);
        s_.turn = std::move(end.turn);
        Then then = Then::Rest;
        double wait = 0;
        for (const TurnEvent& e : end.events) {
            wait = std::max(wait, double(e.delay + e.duration));
            switch (e.kind) {
                case TurnEventKind::LevelEnds:
                    s_.ended = e.end;
                    then = Then::Ended;
                    break;
                case TurnEventKind::FrenzyFires:
                    frenzy_ = e.cells;
                    then = Then::Frenzy;
                    break;
                case TurnEventKind::PropFlies:
                case TurnEventKind::NumberPieceWalks:
                case TurnEventKind::ConveyorsStep:
                    if (then == Then::Rest) then = Then::Fill;
                    break;
                case TurnEventKind::Reshuffles:
                    then = Then::Reshuffle;
                    break;
                default:
                    break;
            }
        }
        record_.seconds += wait;
        append(std::move(end.events));
        return then;
    }

    // Each reshuffle's swaps end in the dead-board test again, until a chain shows or the
    // fourth dead board ends the level.
    void reshuffle() {
        for (;;) {
            DeadBoardResult dead = testDeadBoard(s_.board, s_.turn);
            s_.board = std::move(dead.result.board);
            s_.turn = std::move(dead.result.turn);
            bool again = false;
            for (const TurnEvent& e : dead.result.events) {
                if (e.kind == TurnEventKind::LevelEnds) s_.ended = e.end;
                if (e.kind == TurnEventKind::Reshuffles) {
                    again = true;
                    record_.seconds += e.duration;
                }
            }
            append(std::move(dead.result.events));
            if (!again) return;
        }
    }

    void append(std::vector<TurnEvent>&& events) {
        for (TurnEvent& e : events) record_.events.push_back(std::move(e));
    }

    static constexpr double kPictureFlightTime = 0.55;  // a half turn, then the flight

    PlayState& s_;
    const PlayLevel& level_;
    TurnRecord record_;
    FruitDJ risen_ = DjNone;
    std::vector<BoardCell> frenzy_;
};

}  // namespace

int drawNewPiece(PlayState& state, const PlayLevel& level) {
    TurnState& turn = state.turn;
    if (takeDueDropItem(turn.dropItemDue, turn.dropItemTurns, state.dropItemsPlaced,
                        level.dropItems))
        return DjMao;
    if (level.colourCount <= 0 || level.colourCount > int(level.colours.size())) return FruitNone;
    return level.colours[std::size_t(turn.random.below(level.colourCount))];
}

ChainCells dragChain(BoardState& board, const ChainCells& touched) {
    BoardGrid<int> shownBefore;  // a recoloured piece's own kind, FruitNone for none
    shownBefore.reset(FruitNone);
    // A piece's colour changes, or turns back when it was changed; its code follows its look.
    auto recolour = [&](BoardCell n, FruitType kind) {
        PieceState& piece = board.pieces[n.x][n.y];
        if (piece.kind == DjMao) return;
        const FruitType before = piece.kind;
        int& own = shownBefore[n.x][n.y];
        if (own == FruitNone && kind != before) {
            own = before;
            piece.kind = kind;
        } else if (own != FruitNone) {
            piece.kind = FruitType(own);
            own = FruitNone;
        }
        if (board.codes[n.x][n.y] == before) board.codes[n.x][n.y] = piece.kind;
    };
    ChainCells chain;
    for (const BoardCell c : touched) {
        const bool joins = chain.empty()
                               ? mayStartChain(board, c)
                               : mayStepTo(board, chain.back(), c) && mayTakePiece(board, chain, c);
        if (!joins) continue;
        chain.push_back(c);
        const PieceState piece = board.pieces[c.x][c.y];
        if (piece.prop != ZhouWeiBian) continue;
        for (const BoardCell n : recolourReach(board, c)) recolour(n, piece.kind);
    }
    return chain;
}

TurnRecord playTurn(PlayState& state, const PlayLevel& level, const ChainCells& touched) {
    BoardState dragged = state.board;
    const ChainCells chain = dragChain(dragged, touched);
    if (chain.size() < 3 && !state.turn.won) return {};
    state.board = std::move(dragged);
    return Turn(state, level).run(chain);
}
