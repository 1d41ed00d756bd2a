// ChainForecast: the bot's model of one release: cells taken, blocks and lines hit, targets.
#include "ChainForecast.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/ClearRules.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/play/ChainProp.h"
#include "game/play/GameScene.h"

namespace {

bool isLineOrArea(FruitDJ dj) {
    return dj == Heng || dj == Shu || dj == ZhouWei;
}

// A block that needs k more hits moves 1/k of an item nearer with one hit.
float hitShare(int hitsLeft) {
    return hitsLeft > 0 ? 1.0f / float(hitsLeft) : 0.0f;
}

}  // namespace

ChainForecast::ChainForecast(GameScene& game) : game_(game) {
    for (int x = game_.minCol; x <= game_.maxCol; ++x)
        for (int y = game_.viewBottom; y <= game_.viewTop; ++y) {
            const FruitMode* piece = game_.fruitMap[x][y];
            if (!piece || piece->GetType() != DjMao) continue;
            DropItem item;
            for (int r = 0; r < y; ++r)
                if (game_.fruitMap[x][r] || game_.blockMap[x][r]) item.below.push_back({x, r});
            dropItems_.push_back(std::move(item));
        }
}

bool ChainForecast::inWindow(int x, int y) const {
    return game_.inWindow(x, y) && BoardGrid<int>::contains(x, y);
}

Forecast ChainForecast::of(const std::vector<FruitMode*>& chain) {
    Forecast f;
    for (const BoardCell& c : order_) {
        taken_[c.x][c.y] = Take::None;
        blockHit_[c.x][c.y] = false;
        floorGone_[c.x][c.y] = false;
        for (const BoardCell n : sidesOf(c))
            if (BoardGrid<int>::contains(n.x, n.y)) blockHit_[n.x][n.y] = false;
    }
    order_.clear();
    markers_.clear();
    if (chain.empty()) return f;
    const int n = int(chain.size());

    // The first number piece in the chain wears down by the chain's length; a piece whose
    // number is left stays on the board.
    bool numberSeen = false;
    for (FruitMode* piece : chain) {
        const int count = piece->GetMaxCount();
        bool stays = count > 0;
        if (count > 0 && !numberSeen) {
            numberSeen = true;
            const int left = std::max(0, count - n);
            stays = left > 0;
            f.progress[ModeCount] += stays ? 0.5f * float(count - left) / float(count) : 0.0f;
        }
        if (stays || piece->GetType() == FromMode) continue;
        taken_[piece->GetX()][piece->GetY()] = Take::Chain;
        order_.push_back({piece->GetX(), piece->GetY()});
    }
    f.propMade = game_.blWin ? DjNone : propForChainLength(n);

    placeChainMarkers(chain);
    std::vector<PieceState> pieces;
    for (const FruitMode* piece : chain) pieces.push_back(GameScene::pieceState(piece));
    const FruitType colour = sameColourPropColour(pieces);
    for (std::size_t i = 0; i < markers_.size(); ++i) fire(markers_[i], colour);
    f.propsFired = int(markers_.size());

    clearCells(f);
    countPictures(f);
    countDropItems(f);
    countMover(chain, f);
    if (!game_.numberMuBiaoList.empty()) {
        const FruitMuBiao* last = game_.numberMuBiaoList.back();
        if (chain.front()->GetType() == last->getType() && n >= last->GetCount())
            f.progress[ClearMacNumber] += 1;
    }
    return f;
}

// While dragging, line props ride to the chain's end two to a cell, area props one to a cell,
// counted back from the head; a colour prop stays where it is.
void ChainForecast::placeChainMarkers(const std::vector<FruitMode*>& chain) {
    const int n = int(chain.size());
    int lines = 0, areas = 0;
    for (FruitMode* piece : chain) {
        const FruitDJ prop = piece->GetDJType();
        if (prop == Heng || prop == Shu) {
            const FruitMode* at = game_.blWin ? piece : chain[n - 1 - lines / 2];
            markers_.push_back(
                {crossingAtChainEnd(prop, at->GetX(), at->GetY()), at->GetX(), at->GetY()});
            ++lines;
        } else if (prop == ZhouWei) {
            const FruitMode* at = game_.blWin ? piece : chain[n - 1 - areas];
            markers_.push_back({ZhouWei, at->GetX(), at->GetY()});
            ++areas;
        } else if (prop == TongSe) {
            markers_.push_back({TongSe, piece->GetX(), piece->GetY()});
        }
    }
}

// Two line props of one kind gathered on one cell make a cross.
FruitDJ ChainForecast::crossingAtChainEnd(FruitDJ kind, int x, int y) const {
    if (game_.blWin) return kind;
    for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
        if (it->kind != Heng && it->kind != Shu) continue;
        if (it->kind == kind && it->x == x && it->y == y) return kind == Heng ? Shu : Heng;
        return kind;
    }
    return kind;
}

// A line prop on a line already being cleared clears the crossing line instead.
FruitDJ ChainForecast::crossingInBlast(FruitDJ kind, int x, int y) const {
    if (kind != Heng && kind != Shu) return kind;
    for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
        if (it->kind == Heng && kind == Heng && it->y == y) return Shu;
        if (it->kind == Shu && kind == Shu && it->x == x) return Heng;
    }
    return kind;
}

void ChainForecast::fire(Marker m, FruitType colour) {
    switch (m.kind) {
        case Heng:
            for (int x = game_.minCol; x <= game_.maxCol; ++x) take(x, m.y, Heng, colour);
            break;
        case Shu:
            for (int y = game_.viewBottom; y <= game_.viewTop; ++y) take(m.x, y, Shu, colour);
            break;
        case ZhouWei:
            for (const BoardCell n : neighboursOf({m.x, m.y})) take(n.x, n.y, ZhouWei, colour);
            break;
        case TongSe:
            for (int x = game_.minCol; x <= game_.maxCol; ++x)
                for (int y = game_.viewBottom; y <= game_.viewTop; ++y) take(x, y, TongSe, colour);
            break;
        default:
            break;
    }
}

// A blast reaching (x, y), as the clear's cell query decides it.
void ChainForecast::take(int x, int y, FruitDJ prop, FruitType colour) {
    if (!inWindow(x, y) || taken_[x][y] != Take::None) return;
    FruitMode* piece = game_.fruitMap[x][y];
    const BlastReach reach =
        blastReach(GameScene::pieceState(piece), game_.blockMap[x][y], prop, colour);
    if (reach == BlastReach::StandIn) {
        taken_[x][y] = Take::StandIn;
        order_.push_back({x, y});
        return;
    }
    if (reach != BlastReach::Piece) return;  // a live number piece stays
    const FruitDJ dj = piece->GetDJType();
    taken_[x][y] = Take::Blast;
    order_.push_back({x, y});
    if (isLineOrArea(prop) && dj == TongSe) markers_.push_back({TongSe, x, y});
    if (isLineOrArea(dj)) markers_.push_back({crossingInBlast(dj, x, y), x, y});
}

void ChainForecast::clearCells(Forecast& f) {
    int combo = 0;
    for (const BoardCell& c : order_) {
        const int x = c.x, y = c.y;
        const Take how = taken_[x][y];
        if (game_.blockMap[x][y]) {
            // A covered piece (or a stand-in) stays; only its own cell's block is hit.
            hitBlock(x, y, f);
        } else {
            FruitMode* piece = game_.fruitMap[x][y];
            if (FruitBlock* floor = game_.floorMap[x][y]) {
                if (floor->GetType() == Land) f.progress[Land] += hitShare(floor->GetIndex());
                floorGone_[x][y] = floor->GetIndex() <= 1;
            }
            if (piece) f.progress[piece->IsModeCount() ? ModeCount : piece->GetType()] += 1;
            f.points += how == Take::Chain ? 5 * ++combo : 10;
            for (const BoardCell n : sidesOf({x, y})) {
                if (!inWindow(n.x, n.y) || !game_.blockMap[n.x][n.y]) continue;
                if (game_.blockMap[n.x][n.y]->GetType() == LinkIce) continue;
                if (game_.TestLineLink({x, y}, n)) hitBlock(n.x, n.y, f);
            }
        }
        hitLines(x, y, f);
    }
}

// One hit at most per block and turn, however many cleared cells reach it.
void ChainForecast::hitBlock(int x, int y, Forecast& f) {
    if (blockHit_[x][y]) return;
    blockHit_[x][y] = true;
    const FruitBlock* block = game_.blockMap[x][y];
    const FruitType kind = block->GetType();
    if (kind != Ice && kind != LinkIce && kind != NiKuai && kind != GuaiWu) return;
    f.progress[kind] += hitShare(block->GetIndex());
    if (kind == GuaiWu && block->GetIndex() <= 1) f.monsterDestroyed = true;
}

void ChainForecast::hitLines(int x, int y, Forecast& f) {
    for (const LineEdge e : lineEdgesAround({x, y}, game_.maxCol)) {
        const FruitLine* line =
            e.top ? game_.hengLineMap[e.cell.x][e.cell.y] : game_.shuLineMap[e.cell.x][e.cell.y];
        if (line) ++f.linesHit;
    }
}

// A picture counts when its last cover goes; covers taken on the way count a share of it.
void ChainForecast::countPictures(Forecast& f) const {
    for (const auto& cells : game_.hideImgCells) {
        int covered = 0, gone = 0;
        for (const BoardCell& c : cells) {
            if (!BoardGrid<int>::contains(c.x, c.y) || !game_.floorMap[c.x][c.y]) continue;
            ++covered;
            gone += floorGone_[c.x][c.y];
        }
        if (covered == 0 || gone == 0) continue;
        f.progress[HideImg] += gone == covered ? 1.0f : 0.5f * float(gone) / float(covered);
    }
}

// A drop item falls by the cleared cells below it; it is collected once nothing is left below.
void ChainForecast::countDropItems(Forecast& f) const {
    for (const DropItem& item : dropItems_) {
        int cleared = 0;
        for (const BoardCell& c : item.below)
            cleared += taken_[c.x][c.y] == Take::Chain || taken_[c.x][c.y] == Take::Blast;
        const int below = int(item.below.size());
        if (below == 0 || cleared == 0) continue;
        f.progress[DjMao] += cleared == below ? 1.0f : 0.5f * float(cleared) / float(below);
    }
}

// The path mover walks the chain; ending on its destination meets its target.
void ChainForecast::countMover(const std::vector<FruitMode*>& chain, Forecast& f) const {
    const FruitMode* mover = chain.front();
    if (mover->GetType() != FromMode) return;
    const FruitMode* end = chain.back();
    if (end->GetType() == FromToMode) {
        f.progress[FromMode] += 1;
        return;
    }
    for (int x = game_.minCol; x <= game_.maxCol; ++x)
        for (int y = game_.viewBottom; y <= game_.viewTop; ++y) {
            const FruitMode* goal = game_.fruitMap[x][y];
            if (!goal || goal->GetType() != FromToMode) continue;
            auto distance = [&](const FruitMode* p) {
                return std::max(std::abs(p->GetX() - x), std::abs(p->GetY() - y));
            };
            const int before = distance(mover), after = distance(end);
            if (after < before)
                f.progress[FromMode] += 0.5f * float(before - after) / float(before);
            return;
        }
}
