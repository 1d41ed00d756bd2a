// LevelScene: building the pages from the stored stars, dragging and snapping them, opening a
// level.
#include "game/app/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "game/app/LoadScene.h"
#include "game/app/MenuScene.h"
#include "game/app/SceneFlow.h"
#include "game/board/GeneratedLevels.h"
#include "game/platform/MyClass.h"
#include "game/platform/SafeArea.h"
#include "game/platform/StoredKeys.h"

using namespace engine;

// Shows the level map as a row of screen-wide pages, built once in init from the stored stars.
// Each button keeps its level id as its tag and its open or locked state as its name, so a tap is
// answered from the nodes without asking the store again. The number drawn on a button is its map
// position, which levelAtMapPosition turns into the id used for storage. A short touch opens a
// level through the loading scene; a longer one drags the pages, and UpdatePos then settles them
// around curPage and moves the current dot.
Scene* LevelScene::createScene() {
    Scene* scene = Scene::create();
    if (LevelScene* layer = LevelScene::create()) scene->addChild(layer);
    return scene;
}

LevelScene* LevelScene::create() {
    return createAndInit<LevelScene>();
}

// The listeners' callbacks hold a bare this, so they must leave the dispatcher before the layer is
// gone.
LevelScene::~LevelScene() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(touchListener_.get());
    dispatcher->removeEventListener(keyListener_.get());
}

// A negative result means locked; 0 and up is an open level with that many stars. The buttons and
// firstPage() both ask here, so they agree on what is open.
int LevelScene::levelStars(int level) {
    const int stars =
        StoredKeys::getXing(level, level == 1 ? XingReader::StarDisplay : XingReader::UnlockTest);
    // A win of level 120 used to open the tables' level 121 only.
    if (stars < 0 && level == generatedLevelId(kFirstGeneratedNumber) &&
        StoredKeys::getXing(kLevelCount + 1, XingReader::UnlockTest) >= 0)
        return 0;
    return stars;
}

// Finds the page of the last open level before the first locked one. If a page held 20, a first
// lock at 21 gives 20 / 20 = 1, less 1 for the exact fit: page 0, where level 20 waits. A first
// lock at 22 gives page 1. With nothing locked it is the last page.
int LevelScene::firstPage() {
    for (int j = 2; j <= kMapLevelCount; ++j) {
        if (levelStars(levelAtMapPosition(j)) != -1) continue;
        int page = (j - 1) / kPerPage;
        if ((j - 1) % kPerPage == 0) page -= 1;
        return page;
    }
    return (kMapLevelCount - 1) / kPerPage;
}

// On a screen taller than the design the rows spread out so that the page dots keep their
// place near the bottom (130 of 800 points up) instead of leaving the lower third empty.
float LevelScene::tallScreenRowStep(float height) {
    // The 70 and the 6 must match the height formula in addDots(), which this solves for the step.
    // At 800 high the step is (670 - 70) / 6 = 100; at 960 it is about 122.3, and the dots land at
    // 156, again 16.25% of the height.
    constexpr float kDotsFromBottom = 130.0f / 800.0f, kDotsBelowTop = 70, kSteps = 6;
    return (height * (1 - kDotsFromBottom) - kDotsBelowTop) / kSteps;
}

bool LevelScene::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    w = visible.width;
    h = visible.height;
    cellWidth = MyClass::ConvertInt(100);
    cellHeight = std::max(MyClass::ConvertInt(100), tallScreenRowStep(h));
    // Rounds up: 45 levels at 20 a page would give 3 pages, while 40 would give 3 less 1.
    pageCount = kMapLevelCount / kPerPage + 1;
    if (kMapLevelCount % kPerPage == 0) pageCount -= 1;

    addBackground();
    if (Sprite* title = Sprite::create("leveltitle.png")) {
        title->setPosition(w / 2, h - title->getContentSize().height / 2 - 60);
        addChild(title);
    }
    addDots();
    addBackButton();

    curPage = std::min(firstPage(), pageCount - 1);
    // The centre of the first column when the columns are centred as a block: four columns of 100
    // on a width of 480 would start at 40 + 50 = 90.
    const int x0 = int((w - kColumns * cellWidth) / 2 + cellWidth / 2);
    for (int k = 0; k < pageCount; ++k) addPage(k, x0);

    addListeners();
    // Needs the pages and dots in place: they were laid out as if page 0 were current, and this
    // shifts them to curPage without animation.
    UpdatePos(3);
    AudioEngine::getInstance()->playBackgroundMusic("sound/menumusic.ogg", true);
    return true;
}

void LevelScene::addBackground() {
    // Stored scrambled: the loading scene left it unscrambled in the texture cache.
    const std::string full = FileUtils::getInstance()->fullPathForFilename("menuBk.jpg");
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(full);
    // The map can be the first scene (--map), and then no loading scene has filled the cache.
    if (!texture) texture = MyClass::of_get_texture_decode("menuBk.jpg");
    Sprite* background = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!background) return;
    background->setPosition(w / 2, h / 2);
    addChild(background);
    MyClass::ScaleSpriteXY(background);
}

void LevelScene::addDots() {
    // Only measured, to space the row; it is never added to the layer.
    Sprite* probe = Sprite::create("dothui.png");
    const float dotWidth = probe ? probe->getContentSize().width : 0;
    const float step = dotWidth + 5;
    const float firstX = (w - pageCount * step) / 2 + 5;
    const float y = h - 6 * cellHeight - 70;
    for (int k = 0; k < pageCount; ++k) {
        Sprite* dot = Sprite::create("dothui.png");
        if (!dot) break;
        dot->setPosition(k * step + firstX + (dotWidth / 2) * 0.8f, y);
        // Tags count down from kDotTag, and UpdatePos() finds a page's dot by the same
        // subtraction.
        addChild(dot, 0, kDotTag - k);
    }
    if (Sprite* current = Sprite::create("dotcai.png")) {
        current->setPosition(firstX, y);
        addChild(current, 0, kCurrentDotTag);
    }
}

// Top left, back to the main menu as the back key goes.
void LevelScene::addBackButton() {
    MenuItemSprite* back = MyClass::CreateMenuItemImage_Scale(
        "back.png", "back.png", [this](Ref* sender) { menuCloseCallback(sender); }, 0);
    if (!back) return;
    const Size size = back->getContentSize();
    const SafeInsets safe = safeInsets();
    back->setPosition(size.width / 2 + kScreenMargin + safe.left,
                      h - size.height / 2 - kScreenMargin - safe.top);
    back->setName("btBack");
    Menu* menu = Menu::create(back);
    menu->setName("backMenu");
    menu->setPosition(0, 0);
    addChild(menu, 1);
}

void LevelScene::addPage(int k, int x0) {
    Node* pageNode = Node::create();
    pageNode->setContentSize({w, h});
    // Hung by its top centre from the top of the screen, a page of screen size has the same
    // coordinates as the layer when it is current, so the buttons can be placed from h downwards.
    pageNode->setAnchorPoint({0.5f, 1});
    pageNode->setPosition(k * w + w / 2, h);
    pageNode->setTag(kPageTag + k);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Positions count from 1, row by row: with four columns, the third cell of the second
            // row on page 0 is 4 + 2 + 1 = 7.
            const int position = kPerPage * k + kColumns * r + c + 1;
            const int level = levelAtMapPosition(position);
            engine::log("Level:%d  X:%d   Y:%d", position, c, r);
            // The loops cover a full page even where the levels run out, so a cell without a level
            // stays empty.
            if (level == 0) continue;
            const int stars = levelStars(level);
            char image[16];
            if (stars < 0)
                std::snprintf(image, sizeof image, "suo.png");
            else
                std::snprintf(image, sizeof image, "xing%d.png", std::min(stars, 3));
            Sprite* button = Sprite::create(image);
            if (!button) continue;
            button->setPosition(x0 + c * cellWidth, h - r * cellHeight - cellHeight - 90);
            // ClickSprite() relies on this tag and on the name set below: it opens the tag's
            // level, and only for "KAI".
            pageNode->addChild(button, 10, level);
            button->setName(stars < 0 ? "GUAN" : "KAI");
            addNumber(button, position, stars < 0);
        }
    addChild(pageNode);
}

// Open levels carry their map number above the stars, locked ones a small one under the lock.
// Three digits take the narrow digits, so they stay as close as two.
void LevelScene::addNumber(Node* button, int number, bool locked) {
    const bool narrow = number > 99;
    LabelAtlas* label = LabelAtlas::create(std::to_string(number),
                                           narrow ? "levelnumber_narrow.png" : "levelnumber.png",
                                           narrow ? 21 : 29, 31, '0');
    if (!label) return;
    const Size size = button->getContentSize();
    // Centred, so the number stays in the middle however many digits it has.
    label->setAnchorPoint({0.5f, 0.5f});
    if (locked) {
        label->setPosition(size.width / 2, 19);
        label->setScale(0.6f);
        label->setOpacity(200);
    } else {
        label->setPosition(size.width / 2, size.height / 2 + 10);
        if (narrow) label->setScale(0.9f);
    }
    button->addChild(label, 1);
}

void LevelScene::addListeners() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    touchListener_.reset(EventListenerTouchOneByOne::create());
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouch(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onMove(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onEnd(t, e); };
    // A cancelled touch takes the path of a lifted finger, so an interrupted drag of 10 points or
    // more still settles on a page.
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onEnd(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);

    keyListener_.reset(EventListenerKeyboard::create());
    keyListener_->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
}

bool LevelScene::onTouch(Touch* touch, Event* /*event*/) {
    touchStart = touch->getLocation();
    // touchLast follows the finger for the step-by-step drag; touchStart stays put, so that
    // onEnd() can measure the whole travel.
    touchLast = touchStart;
    return true;
}

void LevelScene::onMove(Touch* touch, Event* /*event*/) {
    const Vec2 at = touch->getLocation();
    const float d = touchLast.x - at.x;  // positive when the finger moves left
    bool allowed = true;
    // The first page never moves right of its rest place; the last may be pulled left until
    // its centre reaches the screen's left edge.
    if (curPage == 0 && d < 0) allowed = page(0) && page(0)->getPositionX() < 0;
    if (curPage == pageCount - 1 && d > 0) {
        Node* last = page(pageCount - 1);
        // curPage is the last page here, so the right side comes to 0.
        allowed = last && last->getPositionX() > (pageCount - 1 - curPage) * w;
    }
    if (allowed)
        for (int i = 0; i < pageCount; ++i)
            if (Node* p = page(i)) p->setPositionX(p->getPositionX() - d);
    // Updated even when the move was refused; otherwise the refused distance would be added to the
    // next allowed step and the pages would jump.
    touchLast = at;
}

// On a width of 480, travel under 10 is a tap, up to 120 slides the pages back, and beyond 120
// turns one page, with a leftward drag going to the next.
void LevelScene::onEnd(Touch* touch, Event* /*event*/) {
    const Vec2 end = touch->getLocation();
    const float travel = touchStart.x - end.x;
    if (std::fabs(travel) < 10)
        ClickSprite(end.x, end.y);
    else if (std::fabs(travel) > w / 4)
        UpdatePos(travel > 0 ? 0 : 1);
    else
        UpdatePos(2);
}

// Mode 0 goes to the next page, 1 to the previous, 2 returns to the current one and 3 places the
// pages at once. At either end curPage stays, so the pages just slide back.
void LevelScene::UpdatePos(int mode) {
    if (mode == 0 && curPage < pageCount - 1) ++curPage;
    if (mode == 1 && curPage > 0) --curPage;
    for (int i = 0; i < pageCount; ++i) {
        Node* p = page(i);
        if (!p) continue;
        // With w at 480 and curPage 1, pages 0, 1 and 2 go to -240, 240 and 720.
        const float x = (i - curPage) * w + w / 2;
        if (mode == 3)
            p->setPositionX(x);
        else
            p->runAction(MoveTo::create(kPageMoveTime, {x, h}));
    }
    Node* current = getChildByTag(kCurrentDotTag);
    Node* dot = getChildByTag(kDotTag - curPage);
    if (current && dot) current->setPositionX(dot->getPositionX());
}

void LevelScene::ClickSprite(float x, float y) {
    Node* pageNode = page(curPage);
    if (!pageNode) return;
    // Button positions are relative to their page, so the touch has to be brought into the page's
    // space before comparing.
    const Vec2 point = pageNode->convertToNodeSpace({x, y});
    int level = 0;
    for (Node* child : pageNode->getChildren()) {
        if (child->getName() != "KAI") continue;
        const Size size = child->getContentSize();
        const Vec2 at = child->getPosition();
        if (Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height)
                .containsPoint(point)) {
            level = child->getTag();
            break;
        }
    }
    if (level <= 0) return;
    // Stored before the scene changes, because the loading scene is told only to go on to play,
    // not which level.
    StoredKeys::setCurrentLevel(level);
    Director::getInstance()->replaceScene(LoadScene::createScene(1));
}

void LevelScene::onKeyReleased(KeyCode key, Event* /*event*/) {
    if (key == KeyCode::Back) menuCloseCallback(nullptr);
}

void LevelScene::menuCloseCallback(Ref* /*sender*/) {
    Director::getInstance()->replaceScene(MenuScene::createScene());
}
