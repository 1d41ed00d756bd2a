// MenuLife: the drifting pieces and the play button's sparkle, all from fixed numbers (the menu
// never draws on the game's random source, so a seed decides the same boards either way).
#include "game/app/MenuLife.h"

#include <cmath>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

void addDriftingPieces(Node* root, Node* background, Size visible) {
    if (!root) return;
    if (background) background->setLocalZOrder(-2);
    Node* layer = Node::create();
    layer->setName("drift");
    root->addChild(layer, -1);
    const float margin = 40;
    for (int i = 0; i < kDriftingPieces; ++i) {
        Sprite* piece =
            Sprite::createWithSpriteFrameNameOrEmpty("fruit" + std::to_string(i % 6 + 1) + ".png");
        // Columns spread over the width, speeds and sizes by a fixed pattern so they never march.
        const float x = visible.width * (0.06f + 0.88f * std::fmod(i * 0.618f, 1.0f));
        const float speed = 18 + 7 * float((i * 5) % 4);
        const float scale = 0.45f + 0.1f * float((i * 3) % 4);
        const float travel = visible.height + 2 * margin;
        const float startY = -margin + travel * std::fmod(i * 0.37f, 1.0f);
        // The holder rises; the piece sways and turns inside it.
        Node* holder = Node::create();
        holder->setPosition(x, startY);
        layer->addChild(holder);
        piece->setScale(scale);
        piece->setOpacity(110);
        piece->setRotation(float(i * 37 % 360));
        holder->addChild(piece);
        // First up from where it starts, then from below the screen, for ever.
        const float firstLeg = (visible.height + margin - startY) / speed;
        const Vec2 bottom{x, -margin}, top{x, -margin + travel};
        holder->runAction(Sequence::create(
            MoveTo::create(firstLeg, top), CallFunc::create([holder, bottom, top, travel, speed] {
                holder->setPosition(bottom);
                holder->runAction(RepeatForever::create(
                    Sequence::create(MoveTo::create(travel / speed, top), Place::create(bottom))));
            })));
        const float sway = (i % 2 ? 1.0f : -1.0f) * 14;
        piece->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(2.5f, {sway, 0}), MoveBy::create(2.5f, {-sway, 0}))));
        piece->runAction(RepeatForever::create(RotateBy::create(9, i % 2 ? 60.0f : -60.0f)));
    }
}

void addGlint(Node* button) {
    if (!button) return;
    const Size size = button->getContentSize();
    Sprite* glint = Sprite::createWithSpriteFrameNameOrEmpty("fx_star4.png");
    glint->setName("glint");
    glint->setBlendMode(BlendMode::Additive);
    glint->setOpacity(0);
    const Vec2 from{size.width * 0.12f, size.height * 0.72f},
        to{size.width * 0.88f, size.height * 0.6f};
    glint->setPosition(from);
    button->addChild(glint, 5);
    const float sweep = 0.7f;
    glint->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(kGlintPeriod - sweep), Place::create(from),
        Spawn::create(
            MoveTo::create(sweep, to), RotateBy::create(sweep, 90),
            Sequence::create(FadeTo::create(sweep * 0.3f, 255), DelayTime::create(sweep * 0.4f),
                             FadeTo::create(sweep * 0.3f, 0))))));
}
