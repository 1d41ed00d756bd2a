// ChainForecast: the bot's worth of one release, read off the clear rule's outcome on a copy of
// the board.
#include "ChainForecast.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/ChainClear.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/board/ChainProp.h"
#include "game/play/GameScene.h"

namespace {

// A block that needs k more hits moves 1/k of an item nearer with one hit.
float hitShare(int hitsLeft) {
    // Callers pass the hits left after the blow plus one, which is the count before it: a block
    // left with 1 gives 1/2, and the finishing hit gives 1.
    return hitsLeft > 0 ? 1.0f / float(hitsLeft) : 0.0f;
}

bool isBlockTarget(FruitType kind) {
    return kind == Ice || kind == LinkIce || kind == NiKuai || kind == GuaiWu;
}

}  // namespace

ChainForecast::ChainForecast(GameScene& game) : game_(game), board_(game.boardState()) {
    for (int x = board_.minCol; x <= board_.maxCol; ++x)
        for (int y = board_.viewBottom; y <= board_.viewTop; ++y) {
            if (board_.pieces[x][y].kind != DjMao) continue;
            DropItem item;
            // Starts at row 0 rather than viewBottom, so cells under the visible window count as
            // part of the way down too. Empty cells are left out.
            for (int r = 0; r < y; ++r)
                if (board_.pieces[x][r].kind != FruitNone || board_.blocks[x][r] != FruitNone)
                    item.below.push_back({x, r});
            dropItems_.push_back(std::move(item));
        }
}

Forecast ChainForecast::of(const std::vector<FruitMode*>& chain) {
    Forecast f;
    // The helpers below read chain.front() and chain.back(), so an empty chain must leave here
    // with an all-zero forecast.
    if (chain.empty()) return f;
    ChainCells cells;
    cells.reserve(chain.size());
    for (const FruitMode* piece : chain) cells.push_back({piece->GetX(), piece->GetY()});
    const ClearOutcome outcome = commitChain(board_, cells, game_.scoreState.blWin);

    BoardGrid<bool> cleared, floorGone;
    for (const ClearEvent& e : outcome.events) {
        const BoardCell c = e.cell;
        switch (e.kind) {
            case ClearEvent::Kind::NumberWorn: {
                // A number piece whose number is left counts the share it wore down.
                const int count = board_.pieces[c.x][c.y].count;
                // A 6 worn down to 4 adds 0.5 * 2 / 6, about 0.17. The half keeps a worn piece
                // well below a whole item; a value of 0 adds nothing here.
                if (e.value > 0)
                    f.progress[ModeCount] += 0.5f * float(count - e.value) / float(count);
                break;
            }
            case ClearEvent::Kind::PieceClears:
                cleared[c.x][c.y] = true;
                break;
            case ClearEvent::Kind::FloorHit:
                if (e.piece == Land) f.progress[Land] += hitShare(e.value + 1);
                // Recorded for every floor kind, not just Land, because countPictures needs to
                // know which covers went. With several hits on one cell, the last event decides.
                floorGone[c.x][c.y] = e.value <= 0;
                break;
            case ClearEvent::Kind::ObstacleHit:
                if (!isBlockTarget(e.piece)) break;
                f.progress[e.piece] += hitShare(e.value + 1);
                if (e.piece == GuaiWu && e.value <= 0) f.monsterDestroyed = true;
                break;
            case ClearEvent::Kind::LineHit:
                ++f.linesHit;
                break;
            default:
                break;
        }
    }
    // Whole cleared pieces are added on top of the partial shares gathered from the events.
    for (int kind = 0; kind < kTargetKinds; ++kind)
        f.progress[kind] += float(outcome.piecesCleared[kind]);
    f.points = outcome.points;
    f.propsFired = outcome.propsFired;
    // Once the level is won no prop is forecast; before that, the chain's length alone decides
    // which.
    f.propMade = game_.scoreState.blWin ? DjNone : propForChainLength(int(chain.size()));

    countPictures(floorGone, f);
    countDropItems(cleared, f);
    countMover(cells, f);
    // Only the last entry of the list is looked at. A chain starting with its type counts once if
    // it is at least as long as asked: for a count of 7, both 7 and 9 pieces add 1.
    if (!game_.boardModel.numberMuBiaoList.empty()) {
        const FruitMuBiao* last = game_.boardModel.numberMuBiaoList.back();
        if (chain.front()->GetType() == last->getType() && int(chain.size()) >= last->GetCount())
            f.progress[ClearMacNumber] += 1;
    }
    return f;
}

// A picture counts when its last cover goes; covers taken on the way count a share of it.
void ChainForecast::countPictures(const BoardGrid<bool>& floorGone, Forecast& f) const {
    for (const auto& cells : game_.boardModel.hideImgCells) {
        int covered = 0, gone = 0;
        for (const BoardCell& c : cells) {
            // A cell outside the grid or without a floor has no cover left to lose, so it stays
            // out of both counts.
            if (!BoardGrid<int>::contains(c.x, c.y) || board_.floors[c.x][c.y] == FruitNone)
                continue;
            ++covered;
            gone += floorGone[c.x][c.y];
        }
        if (covered == 0 || gone == 0) continue;
        // With 4 covers left, taking 1 adds 0.5 * 1 / 4 = 0.125 and taking all 4 adds 1. A part
        // never reaches 0.5, so finishing a picture is clearly worth more than starting one.
        f.progress[HideImg] += gone == covered ? 1.0f : 0.5f * float(gone) / float(covered);
    }
}

// A drop item falls by the cleared cells below it; it is collected once nothing is left below.
void ChainForecast::countDropItems(const BoardGrid<bool>& cleared, Forecast& f) const {
    for (const DropItem& item : dropItems_) {
        int gone = 0;
        // Only PieceClears events mark a cell as gone; a hit on a block in the column does not.
        for (const BoardCell& c : item.below) gone += cleared[c.x][c.y];
        const int below = int(item.below.size());
        if (below == 0 || gone == 0) continue;
        // With 5 cells below, clearing 2 adds 0.5 * 2 / 5 = 0.2.
        f.progress[DjMao] += gone == below ? 1.0f : 0.5f * float(gone) / float(below);
    }
}

// The path mover walks the chain; ending on its destination meets its target.
void ChainForecast::countMover(const ChainCells& chain, Forecast& f) const {
    const BoardCell mover = chain.front(), end = chain.back();
    // The mover has to be the chain's first piece; anywhere else it adds nothing.
    if (board_.pieceAt(mover).kind != FromMode) return;
    if (board_.pieceAt(end).kind == FromToMode) {
        f.progress[FromMode] += 1;
        return;
    }
    for (int x = board_.minCol; x <= board_.maxCol; ++x)
        for (int y = board_.viewBottom; y <= board_.viewTop; ++y) {
            if (board_.pieces[x][y].kind != FromToMode) continue;
            auto distance = [&](BoardCell p) {
                // The larger of the column and row gaps, so a diagonal step closes the distance by
                // one just as a straight one does.
                return std::max(std::abs(p.x - x), std::abs(p.y - y));
            };
            const int before = distance(mover), after = distance(end);
            // Getting nearer implies before is at least 1, so the division holds. From 6 away to 3
            // away adds 0.5 * 3 / 6 = 0.25; moving away costs nothing.
            if (after < before)
                f.progress[FromMode] += 0.5f * float(before - after) / float(before);
            // Measures against the first destination found in column order and ignores any others.
            return;
        }
}
