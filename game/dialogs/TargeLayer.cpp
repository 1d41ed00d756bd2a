// TargeLayer: the panel from "targeNode.csb", its show, the swallowing listener and the entries.
#include "game/dialogs/TargeLayer.h"

#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/TargeLayerHost.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/MyClass.h"

using namespace engine;

// Shows a level's targets on a panel that crosses the screen once, then removes itself. The
// factory runs init, which builds the panel with its timed sequence and then the touch listener,
// so dialogNode is set before a caller can add targets. The hidden-picture frame has to be set
// before its target is added, since it is read only at that moment. When the sequence ends, the
// parent is told and the layer detaches.
TargeLayer* TargeLayer::create() {
    return createAndInit<TargeLayer>();
}

bool TargeLayer::init() {
    // Fully transparent; a colour layer keeps its own look, so the panel shows as drawn.
    const Size size = Director::getInstance()->getWinSize();
    if (!LayerColor::initWithColor({0, 0, 0, 0}, size.width, size.height)) return false;
    addUI();
    addTouch();
    return true;
}

void TargeLayer::addUI() {
    const Size visible = Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;

    if (Sprite* background = Sprite::createWithSpriteFrameName("dlgbk.png")) {
        background->setPosition(w / 2, h / 2);
        addChild(background, 80);
        MyClass::ScaleSpriteXY(background);
    }

    dialogNode = NodeReader::createNode("targeNode.csb");
    if (!dialogNode) {
        // An empty node stands in, so the slide and the closing callback still run and AddMuBiao
        // still has a parent for its widgets.
        engine::log("TargeLayer: no dialog node \"targeNode.csb\"");
        dialogNode = Node::create();
    }
    // Starts one full width right of its resting place. The wobbles add up to zero, so it leaves
    // from the exact centre; the durations must add up to kShowSeconds (1.82).
    dialogNode->setPosition(w + w / 2, h / 2);
    dialogNode->setContentSize({w, h});
    NodeReader::doLayout(dialogNode);
    addChild(dialogNode, 100);

    // Runs once the layer is in the running scene.
    dialogNode->runAction(Sequence::create(
        MoveTo::create(0.2f, {w / 2, h / 2}), MoveBy::create(0.1f, {5, 0}),
        MoveBy::create(0.1f, {-5, 0}), MoveBy::create(0.1f, {5, 0}), MoveBy::create(0.1f, {-5, 0}),
        DelayTime::create(1.1f),
        CallFunc::create([] { AudioEngine::getInstance()->playEffect("sound/dialogout.ogg"); }),
        MoveTo::create(0.12f, {-w / 2, h / 2}), CallFunc::create([this] { onShowOver(); })));
    AudioEngine::getInstance()->playEffect("sound/dialogin.ogg");
}

// Claims every touch that reaches the layer, and swallowing keeps it from the nodes beneath while
// the panel is up.
void TargeLayer::addTouch() {
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void TargeLayer::AddMuBiao(int n, int i, int kind, int count) {
    if (!dialogNode) return;
    Node* anchor = dialogNode->getChildByName("targeNode");
    const Vec2 at = anchor ? anchor->getPosition() : Vec2();
    if (!anchor) engine::log("TargeLayer: the dialog node has no child \"targeNode\"");

    // The score target is drawn only when it stands alone. In a longer row FruitMuBiao::create
    // returns null for FruitNone, and that slot stays empty.
    if (n == 1 && i == 1 && kind == FruitNone) {
        addScoreTarget(at, count);
        return;
    }
    // 65 points apart, the row centred on the dialog.
    FruitMuBiao* widget = FruitMuBiao::create(static_cast<FruitType>(kind), count, 1, 0);
    if (!widget) return;
    if (kind == HideImg && !pictureFrame.empty()) widget->showPicture(pictureFrame);
    // Only the height comes from the anchor. With n = 3 the widgets land at x = -64.5, 0.5 and
    // 65.5.
    widget->setPosition(i * 65.0f - n * 65.0f / 2 - 32, at.y + 10);
    dialogNode->addChild(widget);
}

// "<star> 1000 POINTS" in one row centred on the anchor.
void TargeLayer::addScoreTarget(Vec2 at, int points) {
    LabelAtlas* label = LabelAtlas::create(std::to_string(points), "dingnumber.png", 27, 40, '0');
    if (!label) return;
    label->setName("scoreTarget");
    label->setAnchorPoint({0.5f, 0.5f});
    Sprite* star = Sprite::createWithSpriteFrameNameOrEmpty("ui_target_score.png");
    star->setName("scoreStar");
    star->setScale(1.1f);
    Sprite* caption = Sprite::createWithSpriteFrameNameOrEmpty("ui_label_points.png");
    caption->setName("scoreCaption");
    const float gap = 8;
    const float starW = star->getContentSize().width * star->getScale();
    const float labelW = label->getContentSize().width;
    const float captionW = caption->getContentSize().width;
    // x walks along the left edges of the parts, while each part is placed by its centre. With
    // widths 44, 108 and 90 the row is 258 wide: it starts 129 left of the anchor and the centres
    // fall at -107, -23 and +84.
    float x = at.x - (starW + labelW + captionW + 2 * gap) / 2;
    star->setPosition(x + starW / 2, at.y + 2);
    x += starW + gap;
    label->setPosition(x + labelW / 2, at.y);
    x += labelW + gap;
    caption->setPosition(x + captionW / 2, at.y);
    for (Node* part :
         {static_cast<Node*>(star), static_cast<Node*>(label), static_cast<Node*>(caption)})
        dialogNode->addChild(part, 100);
}

// The host is called while the layer is still attached, because getParent() finds nothing after
// removal. A parent that is no TargeLayerHost is passed over.
void TargeLayer::onShowOver() {
    if (auto* host = dynamic_cast<TargeLayerHost*>(getParent())) host->onTargeLayerOver();
    // Last: this may release the layer.
    removeFromParent();
}
