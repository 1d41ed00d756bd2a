// GalleryScene: rows of pieces, props, selected looks, obstacles, lines and gates on board tiles.
#include "tools/pieces-gallery/GalleryScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "game/board/ObstacleKinds.h"
#include "game/dialogs/TargeLayer.h"
#include "game/pieces/ChuanChongAction.h"
#include "game/pieces/DaoJu.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"

using namespace engine;

namespace {

// Lays out the game's board objects on a fixed grid of cells, so that their looks can be compared
// on one screen. init() creates the board node and loads the particle templates, then one add
// method after another fills its own rows, placing grid objects through cell(). These are children
// of the board node, stacked by z order: tiles at -10, pieces at 20 (15 when paired with an
// obstacle), lines at 25, preview markers at 26. The HUD targets and the optional dialog hang on
// the scene itself, above the board.
constexpr float kCell = 60.0f;
constexpr int kColumns = 8;
constexpr int kRows = 8;  // row 0 is the top row of the sheet

ParticleTemplate readParticle(const char* file) {
    return ParticleTemplate::fromFile(file);
}

}  // namespace

GalleryScene* GalleryScene::create(bool withDialog) {
    return createAndInit<GalleryScene>(withDialog);
}

// The order matters: the board node must exist before the add methods give it children, and the
// three templates must be loaded before addSelected() passes them to RunSelMode. If the base init
// fails, nothing is built.
bool GalleryScene::init(bool withDialog) {
    if (!Scene::init()) return false;
    auto* background = LayerColor::create({34, 40, 66, 255});
    addChild(background, -100);
    board = Node::create();
    addChild(board);
    glow = readParticle("play_particle_xuanze_star.plist");
    burst = readParticle("play_particle_xuanze_star02.plist");
    spark = readParticle("play_particle_xuanze_star03.plist");

    addTiles();
    addPieces();
    addProps();
    addSelected();
    addObstacles();
    addLinesAndGates();
    addHudTargets();
    if (withDialog) addDialog();
    return true;
}

void GalleryScene::onTargeLayerOver() {
    log("pieces-gallery: the target dialog is over");
}

// Returns the centre of a cell. Since row 0 is at the top, y falls as the row grows: cell(0, 0) is
// (30, 650) and cell(7, 7) is (450, 230).
Vec2 GalleryScene::cell(int x, int row) const {
    return {kCell / 2 + x * kCell, 650.0f - row * kCell};
}

void GalleryScene::addTiles() {
    for (int row = 0; row < kRows; ++row)
        for (int x = 0; x < kColumns; ++x) {
            // The parity of x + row alternates the two images like a chessboard: (0, 0) gets di1,
            // while (1, 0) and (0, 1) get di2.
            Sprite* tile = Sprite::createWithSpriteFrameName((x + row) % 2 ? "di2.png" : "di1.png");
            // A missing sprite frame leaves a gap in the tiles instead of ending the sheet.
            if (!tile) continue;
            tile->setPosition(cell(x, row));
            tile->setScale(0.47f);
            board->addChild(tile, -10);
        }
}

void GalleryScene::addPieces() {
    // Row 0: the ten colours' first eight; row 1: the rest of the kinds and number pieces.
    for (int k = 1; k <= 8; ++k) {
        FruitMode* p = FruitMode::create(FruitType(k));
        p->setPosition(cell(k - 1, 0));
        board->addChild(p, 20);
    }
    const FruitType kinds[] = {Fruit9, Fruit10, FromMode, FromToMode, DjMao};
    for (int i = 0; i < 5; ++i) {
        FruitMode* p = FruitMode::create(kinds[i]);
        p->setPosition(cell(i, 1));
        board->addChild(p, 20);
    }
    const int numbers[][2] = {{Fruit1, 3}, {Fruit4, 12}, {Fruit6, 7}};
    for (int i = 0; i < 3; ++i) {
        FruitMode* p = FruitMode::create(FruitType(numbers[i][0]));
        p->SetMaxCount(numbers[i][1]);
        // The five kinds above take columns 0 to 4, so the number pieces go in columns 5 to 7 and
        // fill the row.
        p->setPosition(cell(5 + i, 1));
        board->addChild(p, 20);
    }
}

void GalleryScene::addProps() {
    // Row 2: each prop on a piece as it looks once in place, then two preview markers.
    const struct {
        FruitDJ dj;
        FruitType kind;
    } props[] = {{Heng, Fruit2},   {Shu, Fruit3},         {ZhouWei, Fruit4},
                 {TongSe, Fruit1}, {ZhouWeiBian, Fruit5}, {LianJie, Fruit6}};
    for (int i = 0; i < 6; ++i) {
        FruitMode* p = FruitMode::create(props[i].kind);
        p->setPosition(cell(i, 2));
        board->addChild(p, 20);
        p->SetDaoJu(props[i].dj, true, nullptr);
    }
    const FruitDJ markers[] = {Heng, ZhouWei};
    for (int i = 0; i < 2; ++i) {
        FruitMode* under = FruitMode::create(Fruit2);
        under->setPosition(cell(6 + i, 2));
        board->addChild(under, 20);
        DaoJu* marker = DaoJu::create(markers[i], Fruit2);
        marker->setPosition(cell(6 + i, 2));
        // Shares its cell with the piece beneath; z 26 against 20 keeps the marker on top.
        board->addChild(marker, 26);
    }
}

void GalleryScene::addSelected() {
    // Row 3: the six colours selected (effect node, sparkles, pulse), a mover and a number piece.
    for (int k = 1; k <= 6; ++k) {
        FruitMode* p = FruitMode::create(FruitType(k));
        p->setPosition(cell(k - 1, 3));
        board->addChild(p, 20);
        p->RunSelMode(glow, burst, spark);
    }
    FruitMode* mover = FruitMode::create(FromMode);
    mover->setPosition(cell(6, 3));
    board->addChild(mover, 20);
    mover->RunSelMode(glow, burst, spark);
    FruitMode* number = FruitMode::create(Fruit3);
    number->SetMaxCount(5);
    number->setPosition(cell(7, 3));
    board->addChild(number, 20);
    number->RunSelMode(glow, burst, spark);
}

void GalleryScene::addObstacles() {
    // Rows 4 and 5: every obstacle kind at each strength, over, under or instead of a piece.
    int slot = 0;
    for (const ObstacleKind& row : kObstacleKinds)
        for (int strength = 1; strength <= row.maxStrength; ++strength, ++slot) {
            // The slot number runs on across kinds. Slots 0 to 7 fill row 4 and slot 8 starts row
            // 5 at column 0. Lines begin at column 2 of that row, so the strengths of all kinds
            // together have room for ten slots.
            const Vec2 at = slot < 8 ? cell(slot, 4) : cell(slot - 8, 5);
            if (row.layer != ObstacleLayer::Instead) {
                FruitMode* p = FruitMode::create(FruitType(1 + slot % 6));
                p->setPosition(at);
                board->addChild(p, 15);
            }
            FruitBlock* b = FruitBlock::create(row.kind, strength);
            b->setPosition(at);
            // The kind's own z decides whether the obstacle covers the piece at 15 or lies under
            // it.
            board->addChild(b, row.z);
        }
}

void GalleryScene::addLinesAndGates() {
    // Row 5, columns 2..7: pieces with a top-edge line of 1, 2, 99, then left-edge lines.
    const int strengths[] = {1, 2, 99};
    for (int i = 0; i < 6; ++i) {
        const Vec2 c = cell(2 + i, 5);
        FruitMode* p = FruitMode::create(FruitType(1 + i));
        p->setPosition(c);
        board->addChild(p, 20);
        const bool vertical = i >= 3;
        // i % 3 runs through the strengths twice, first for top edges, then for left edges.
        FruitLine* line = FruitLine::create(strengths[i % 3], vertical ? 1 : 0);
        // A line sits half a cell from the centre. For i = 4 the cell is (6, 5), centred at (390,
        // 350), so its left-edge line of strength 2 goes to (360, 350).
        line->setPosition(vertical ? Vec2(c.x - kCell / 2, c.y) : Vec2(c.x, c.y + kCell / 2));
        board->addChild(line, 25);
    }
    // Rows 6 and 7: a portal's entry gate (below a cell) and exit gate (above the cell below).
    for (int x : {1, 2}) {
        FruitMode* p = FruitMode::create(FruitType(x + 2));
        p->setPosition(cell(x, 6));
        board->addChild(p, 20);
        RunChuanChongAction(board, cell(x, 6), 1);
    }
    for (int x : {5, 6}) {
        // x - 2 here and x + 2 above both give colours 3 and 4, so the exits repeat the entries'
        // pieces.
        FruitMode* p = FruitMode::create(FruitType(x - 2));
        p->setPosition(cell(x, 7));
        board->addChild(p, 20);
        RunChuanChongAction(board, cell(x, 7), 2);
    }
}

void GalleryScene::addHudTargets() {
    // The HUD look of a few targets, one already met.
    const struct {
        FruitType type;
        int count;
    } targets[] = {{Fruit2, 25}, {Ice, 8}, {DjMao, 2}, {HideImg, 3}, {GuaiWu, 1}};
    for (int i = 0; i < 5; ++i) {
        FruitMuBiao* w = FruitMuBiao::create(targets[i].type, targets[i].count, 0, 0);
        w->setPosition(60 + i * 80, 740);
        addChild(w, 50);
        if (targets[i].type == GuaiWu) w->SetAddFen();
    }
}

void GalleryScene::addDialog() {
    TargeLayer* dialog = TargeLayer::create();
    // Without a dialog the scene still shows the whole sheet.
    if (!dialog) return;
    dialog->AddMuBiao(3, 1, Fruit2, 20);
    dialog->AddMuBiao(3, 2, Ice, 12);
    dialog->AddMuBiao(3, 3, DjMao, 3);
    addChild(dialog, 100);
}
