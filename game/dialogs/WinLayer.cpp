// WinLayer: best score and the next level stored while it is built, the shared interstitial
// counter, the layout (plain or with a native-ad frame), the entrance, the stars and the exits.
#include "game/dialogs/WinLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/app/SceneFlow.h"
#include "game/dialogs/DialogButtons.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"

using namespace engine;

// Builds the win dialog and saves the level's result while doing so, so creating it already
// changes the stored progress. init runs addUI, which reads the score and star count, picks a
// layout and leaves stars and buttons at scale 0. onEnter then starts the star animation, directly
// in the ad layout or after a short zoom in the plain one. Both steps share root, the star nodes
// and the star count, so addUI has to come first.
WinLayer* WinLayer::create() {
    return createAndInit<WinLayer>();
}

bool WinLayer::init() {
    if (!initDialog()) return false;
    addUI();
    addTouch();
    return true;
}

void WinLayer::addUI() {
    const int level = StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog);
    const int score = StoredKeys::getScore(level);
    int best = StoredKeys::getBestScore(level);
    stars = StoredKeys::getXing(level, XingReader::StarDisplay);
    // With a score of 5000 over a best of 4200, 5000 is stored and both labels show it; an equal
    // score writes nothing.
    if (score > best) {
        StoredKeys::setBestScore(level, score);
        best = score;
    }
    // The next level on the map opens, without stars (past the last one, the key after it).
    const int opened = nextMapLevel(level) ? nextMapLevel(level) : level + 1;
    // Only a level still at -1 is opened, so stars already earned there are not reset to 0.
    if (StoredKeys::getXing(opened, XingReader::UnlockTest) == -1) StoredKeys::setXing(opened, 0);
    VornAdSDK::SetUmeng(level, 1);
    VornAdSDK::SetLevelValue(level);

    // Settled before loading: the result picks the layout file, decides on the native ad and later
    // tells onEnter whether to zoom.
    blAdLayout = dialogs::chooseAdLayout(blAdLayout);
    const Size visible = Director::getInstance()->getVisibleSize();
    root = NodeReader::createNode(blAdLayout ? "winNodeAd.csb" : "winNode.csb");
    // With an empty root the child lookups below find nothing, which is why their results are
    // tested before use.
    if (!root) root = Node::create();
    root->setContentSize(visible);
    root->setPosition(visible.width / 2, visible.height / 2);
    NodeReader::doLayout(root);
    addChild(root);

    // The banner comes first because the native ad's placement needs its height.
    const float bannerHeight = dialogs::addHiddenBanner(this);
    if (blAdLayout) dialogs::showNativeAdOverFrame(root, bannerHeight);
    if (Node* bk = root->getChildByName("bk")) MyClass::ScaleSpriteXY(bk);

    star1 = root->getChildByName("xing11");
    star2 = root->getChildByName("xing21");
    star3 = root->getChildByName("xing31");
    Node* all[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        if (!all[i]) continue;
        all[i]->setScale(0);
        // With 2 stars the first two are visible but still at scale 0 until RunXingAction grows
        // them; the third stays hidden.
        all[i]->setVisible(i < stars);
    }

    dialogs::setNumber(root, "lbScore", score);
    dialogs::setNumber(root, "lbHighScore", best);

    Button* btReplay = dialogs::wireButton(root, "btReplay", [this](Ref* s) { restart(s); });
    Button* btNext = dialogs::wireButton(root, "btNext", [this](Ref* s) { next(s); });
    // The close button stays where the layout puts it, on the panel's corner.
    dialogs::wireButton(root, "btClose", [this](Ref* s) { home(s); });
    if (btReplay) btReplay->setScale(0);
    if (btNext) {
        btNext->setScale(0);
        if (level == kLastLevelWithNext) btNext->setVisible(false);
        // Runs even when the button was just hidden, so buttonAnims rises and falls the same way
        // on that level.
        RunAction(btNext, 0.1f);
    }
    if (btReplay) RunAction(btReplay, 0.3f);
}

void WinLayer::addTouch() {
    addTouchBarrier("WinLayer::addTouch");
}

void WinLayer::onEnter() {
    LevelEndDialog::onEnter();
    if (blAdLayout) {
        RunXingAction();
        return;
    }
    // Starts at double size and nearly transparent, and settles in 0.15 s; the stars wait for that
    // to finish.
    setScale(2.0f);
    setOpacity(50);
    runAction(
        Sequence::create(Spawn::create(ScaleTo::create(0.15f, 1.0f), FadeTo::create(0.15f, 255)),
                         CallFunc::create([this] { RunXingAction(); })));
}

void WinLayer::RunXingAction() {
    Node* all[3] = {star1, star2, star3};
    for (int i = 0; i < stars && i < 3; ++i)
        if (all[i]) RunXingAction(all[i], i);
}

// Stars start 0.3 s apart and take 0.25 s each, so they land one after another, the third 0.85 s
// after the first began.
void WinLayer::RunXingAction(Node* star, int index) {
    // The middle star ends larger.
    const float size = index == 1 ? 1.0f : 0.9f;
    star->runAction(Sequence::create(
        DelayTime::create(index * 0.3f),
        Spawn::create(RotateBy::create(0.25f, 360), ScaleTo::create(0.25f, size)),
        CallFuncN::create([this](Node* s) {
            ParticleSystem* sparks = ParticleSystem::create("win_particle_xingxing.plist");
            if (!sparks) return;
            sparks->setPosition(s->getPosition() + Vec2(0, 20));
            // Added to root rather than to the star, so the star's spin and scale do not affect
            // the sparks.
            root->addChild(sparks, 10);
        })));
}

// Counts the animation before it starts; RunActionOver takes it off again, so buttonAnims is 0
// once both buttons have popped.
void WinLayer::RunAction(Node* node, float delay) {
    ++buttonAnims;
    node->runAction(dialogs::jellyPop(delay, 1.0f, [this, node] { RunActionOver(node, true); }));
}

void WinLayer::RunActionOver(Node* /*node*/, bool /*done*/) {
    --buttonAnims;
    if (buttonAnims <= 0) buttonAnims = 0;
}

// Reads the current level again at the press and passes nextMapLevel's result on as it is, without
// the level + 1 fallback of addUI.
void WinLayer::next(Ref* /*sender*/) {
    leave();
    // After the last level of the map this goes home to the map.
    openLevelThroughLoading(nextMapLevel(StoredKeys::getCurrentLevel(CurrentLevelReader::Dialog)));
}
