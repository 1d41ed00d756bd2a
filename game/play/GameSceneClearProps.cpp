// GameScene: props going off as the pieces under their markers clear, the same-colour run, the
// forecast prop rising from the chain's end, and props flying to pieces at the end of a turn.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/board/EndTurnRules.h"
#include "game/pieces/DaoJu.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/MyClass.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Plays out the props a clearing chain sets off. Each piece handed to ClearDJTempAndNewDaoJu fires
// the markers lying on its spot, then lets a forecast prop there rise. Blasts ask blastTakes for
// their cells and list the pieces in djClearFruits, which blastTakenCells reads back so that later
// blasts know them as taken. The colour run and the prop flights keep actionCount raised while
// they are under way, and TianKongHang starts the refill once it is back to zero. Risen props wait
// in boardModel.particles until the board has settled, and then fly to new pieces.
bool listHas(const std::vector<FruitMode*>& list, const FruitMode* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

// Null means the kind has no sound of its own, and the caller then plays nothing.
const char* propSound(FruitDJ dj) {
    switch (dj) {
        case Heng:
        case Shu:
            return "sound/music_heng.ogg";
        case ZhouWei:
            return "sound/bomb.ogg";
        case TongSe:
            return "sound/flylizi.ogg";
        default:
            return nullptr;
    }
}

void removeNode(Node* node) {
    node->removeFromParent();
}

}  // namespace

// Markers are matched to the piece by exact position, not by cell, so a marker must have been
// placed at the very coordinates the piece has now. Several markers on one spot all fire in the
// same call.
void GameScene::ClearDJTempAndNewDaoJu(FruitMode* piece) {
    if (!piece) return;
    // The drawn chain shortens by one segment for each piece that clears.
    if (!boardModel.linkSprites.empty()) {
        boardModel.linkSprites.front()->removeFromParent();
        boardModel.linkSprites.erase(boardModel.linkSprites.begin());
    }
    const Vec2 position = piece->getPosition();
    // The index moves on only past a marker that stays: after an erase the next marker has slid
    // into slot i and must be looked at too.
    for (std::size_t i = 0; i < boardModel.daoJuList.size();) {
        DaoJu* marker = boardModel.daoJuList[i];
        if (marker->getPosition() != position) {
            ++i;
            continue;
        }
        // Only a marker at the head of the list sounds. With two on this spot at slots 0 and 1,
        // the first is erased, the second slides to slot 0 and sounds as well; one found at slot 3
        // fires silently.
        if (i == 0) {
            if (const char* sound = propSound(marker->GetType()))
                AudioEngine::getInstance()->playEffect(sound);
        }
        // Fired while the marker is still in place, since fireDaoJu reads its type and cell.
        fireDaoJu(marker, piece);
        marker->removeFromParent();
        boardModel.daoJuList.erase(boardModel.daoJuList.begin() + long(i));
    }
    ProcessNewDaoJu(position.x, position.y);
}

// The effect is shown at the piece, but the blast is worked out from the marker's cell. Kinds
// other than the four named here do nothing.
void GameScene::fireDaoJu(DaoJu* marker, FruitMode* piece) {
    const FruitDJ blast = marker->GetType();
    const Vec2 at = piece->getPosition();
    const char* effect = blast == Heng      ? "effect_hengbaozha.csb"
                         : blast == Shu     ? "effect_shubaozha.csb"
                         : blast == ZhouWei ? "effect_fanweibaozha.csb"
                                            : nullptr;
    if (effect) {
        MyClass::RunCsbAction(boardModel.boardNode, effect, at, false, 0, 1, 30, 0, nullptr,
                              removeNode);
        BoardGrid<bool> taken = blastTakenCells();
        clearPropTargets(
            blastTakes(boardState(), blast, {marker->GetX(), marker->GetY()}, FruitNone, taken));
    } else if (blast == TongSe) {
        // Counted before the effect starts, so the turn waits for the run; runColorRun takes this
        // one off again whether it is called by the effect or directly.
        ++boardModel.actionCount;
        Node* burst = MyClass::RunCsbAction(boardModel.boardNode, "effect_wuxiao_baozha01.csb", at,
                                            false, 0, 1, 30, 0, nullptr,
                                            [this, at](Node* node) { runColorRun(node, at); });
        // Without its effect the run cannot wait for the effect's end.
        if (!burst) runColorRun(nullptr, at);
    }
}

// Marks the cells whose pieces are in the chain or already claimed by a prop this turn. Only the
// visible window is looked at, and the result is a snapshot: build a fresh one for each blast.
BoardGrid<bool> GameScene::blastTakenCells() const {
    BoardGrid<bool> taken;
    for (int x = boardModel.minCol; x <= boardModel.maxCol; ++x)
        for (int y = boardModel.viewBottom; y <= boardModel.viewTop; ++y) {
            // The window's rows are checked against the grid before the map is indexed.
            const FruitMode* piece =
                BoardGrid<int>::contains(x, y) ? boardModel.fruitMap[x][y] : nullptr;
            if (piece && (inChain(piece) || listHas(boardModel.djClearFruits, piece)))
                taken[x][y] = true;
        }
    return taken;
}

FruitMode* GameScene::blastTarget(BoardCell c) {
    FruitMode* piece = boardModel.fruitMap[c.x][c.y];
    return piece ? piece : addStandIn(c.x, c.y);
}

void GameScene::clearPropTargets(const std::vector<BlastCell>& cells) {
    for (const BlastCell& c : cells) {
        FruitMode* p = blastTarget(c.cell);
        if (!p) continue;
        // Listed before the clear starts, so any blast worked out from here on finds the piece
        // taken.
        boardModel.djClearFruits.push_back(p);
        RunClearFruitsAction(p, c.delaySteps);
    }
}

// Sends one particle to each piece of the chosen colour and clears the piece on arrival. The
// effect may be null when there was none to play.
void GameScene::runColorRun(Node* effect, Vec2 from) {
    log("Del Color");
    if (effect) effect->removeFromParent();
    --boardModel.actionCount;

    const FruitType colour = sameColourPropColour(chainPieces());

    Sprite* mark = Sprite::createWithSpriteFrameNameOrEmpty("color.png");
    mark->setName(kColourRunMarkName);
    mark->setPosition(from);
    boardModel.boardNode->addChild(mark, 30);
    mark->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.2f, 0.7f))));

    // Each run counts its own flights and takes its own marker away with its last arrival, so
    // runs that overlap in one turn never touch each other's count or marker.
    auto flying = std::make_shared<int>(0);
    // Flight time grows with n, so the pieces go one after another: the first flight takes no
    // time, the third takes 2 * colourFlight.
    int n = 0;
    BoardGrid<bool> taken = blastTakenCells();
    for (const BlastCell& c : blastTakes(boardState(), TongSe, {}, colour, taken)) {
        FruitMode* p = boardModel.fruitMap[c.cell.x][c.cell.y];
        log("Color");
        boardModel.djClearFruits.push_back(p);
        clearHold_.emplace_back(p);
        ParticleSystem* fly = ParticleSystem::create(particleColorFly);
        // Without a particle the piece clears at once, and neither counter is raised because no
        // arrival would lower it.
        if (!fly) {
            RunClearFruitsAction(p, 0);
            continue;
        }
        fly->setPosition(from);
        boardModel.boardNode->addChild(fly, 59);
        // Two counts for one flight: the run's own decides when its marker goes, the shared one
        // holds back the refill.
        ++*flying;
        ++boardModel.actionCount;
        const Vec2 target = p->getPosition();
        fly->runAction(Sequence::create(
            MoveTo::create(float(n) * kClearTimings.colourFlight, target),
            CallFunc::create([this, fly, mark, p, flying] {
                // Read on arrival, so the burst appears where the piece is now, not where it was
                // at launch.
                const Vec2 arrived = p->getPosition();
                fly->removeFromParent();
                --boardModel.actionCount;
                if (--*flying == 0) mark->removeFromParent();
                MyClass::RunCsbAction(this, "effect_wuxiao_baozha02.csb", boardToLayer(arrived),
                                      false, 0, 1.0f, 10, 0, nullptr, removeNode);
                RunClearFruitsAction(p, 0);
                AudioEngine::getInstance()->playEffect("sound/fruitclear.ogg");
            })));
        ++n;
    }
    // A run that found nothing to fly to has no arrival to take its marker.
    if (*flying == 0) mark->removeFromParent();
    // A run that found nothing must still let the turn go on.
    if (boardModel.actionCount < 1) TianKongHang();
}

// Turns the forecast tips at this exact point into rising particles. The particles belong to the
// scene rather than the board node, hence the change of coordinates.
void GameScene::ProcessNewDaoJu(float x, float y) {
    for (std::size_t i = 0; i < boardModel.djTipSprites.size();) {
        Sprite* tip = boardModel.djTipSprites[i];
        if (tip->getPosition() != Vec2(x, y)) {
            ++i;
            continue;
        }
        if (ParticleSystem* rise = ParticleSystem::create(particlePropFly)) {
            rise->setPosition(boardToLayer(tip->getPosition()));
            rise->setScale(0.8f);
            // The tag carries the prop's kind: RunAllDownActionOver reads it back when it launches
            // the flight.
            rise->setTag(tip->getTag());
            addChild(rise, 18);
            boardModel.particles.push_back(rise);
            rise->runAction(MoveBy::create(2.0f, Vec2(0, 200)));
        }
        tip->removeFromParent();
        boardModel.djTipSprites.erase(boardModel.djTipSprites.begin() + long(i));
    }
}

// Null when the rules find no piece to take a prop.
FruitMode* GameScene::GetDaoJuVec() {
    const std::optional<BoardCell> c =
        propFlightTarget(boardState(), boardModel.boardRandom, heldCells());
    return c ? boardModel.fruitMap[c->x][c->y] : nullptr;
}

// Returns false, with nothing launched or counted, when no piece can take the prop. The order
// staggers a batch: order 0 leaves at once, order 2 after two staggers.
bool GameScene::RunFlyAddDaoJu(Vec2 start, int kind, int order, int moves) {
    FruitMode* target = GetDaoJuVec();
    if (!target) return false;
    TurnEvent flight{.kind = TurnEventKind::PropFlies};
    flight.value = kind;
    flight.moves = moves;
    flight.delay = float(order) * turn_timing::kPropFlightStagger;
    flight.duration = turn_timing::kPropFlightTime;
    flyPropTo(target, start, flight);
    return true;
}

// Shared by props risen from a chain and those sent by a turn event. The flight is counted from
// launch until SetDaoJu reports back, and the last one to finish starts the refill.
void GameScene::flyPropTo(FruitMode* target, Vec2 start, const TurnEvent& flight) {
    const int kind = flight.value, moves = flight.moves;
    // Marked at once so a later draw of the same batch passes it over.
    target->SetDaoJuDan(FruitDJ(kind));
    Node* fly = ParticleSystem::create(particlePropFly);
    // A plain node flies in the particle's place, so the sequence still delivers the prop and the
    // count still comes down.
    if (!fly) fly = Node::create();
    fly->setPosition(start);
    fly->setScale(0.8f);
    fly->setVisible(false);
    addChild(fly, 18);
    ++boardModel.actionCount;
    fly->runAction(
        Sequence::create(DelayTime::create(flight.delay), CallFunc::create([this, fly, moves] {
                             if (scoreState.blWin)
                                 AudioEngine::getInstance()->playEffect("sound/flylizi1.ogg");
                             // The label changes as this flight sets off, so with staggered
                             // flights the number moves in step with them.
                             setLabel(lbMove, moves);
                             fly->setVisible(true);
                         }),
                         MoveTo::create(flight.duration, boardToLayer(target->getPosition())),
                         CallFunc::create([this, fly, target, kind] {
                             // The count drops in the piece's callback, not on landing, so the
                             // refill cannot start before the piece is done taking the prop.
                             target->SetDaoJu(FruitDJ(kind), scoreState.blWin, [this] {
                                 --boardModel.actionCount;
                                 if (boardModel.actionCount == 0) TianKongHang();
                             });
                             fly->removeFromParent();
                         })));
}
