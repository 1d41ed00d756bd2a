// LevelScene: the paged level map, 20 level buttons a page with their locks and stars.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Events.h"
#include "engine/nodes/Scene.h"

class LevelScene : public engine::Layer {
public:
    static constexpr int kLevelCount = 120;  // designed levels on the map
    // Buttons on the map: the designed levels, then the generated ones numbered on from 121.
    static constexpr int kMapLevelCount = 320;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kPerPage = kColumns * kRows;
    static constexpr int kPageTag = 10000;  // page k: 10000 + k
    static constexpr int kDotTag = -10000;  // grey dot of page k: -10000 - k
    static constexpr int kCurrentDotTag = 888;
    static constexpr float kPageMoveTime = 0.18f;
    // What the back button keeps from the screen's edges.
    static constexpr float kScreenMargin = 8;

    static engine::Scene* createScene();
    static LevelScene* create();
    bool init() override;

    bool onTouch(engine::Touch* touch, engine::Event* event);
    void onMove(engine::Touch* touch, engine::Event* event);
    void onEnd(engine::Touch* touch, engine::Event* event);
    // 0 next page, 1 previous page, 2 stay, 3 stay and place the pages at once.
    void UpdatePos(int mode);
    // Opens the open level under the world point, if any.
    void ClickSprite(float x, float y);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void menuCloseCallback(engine::Ref* sender);

    // The page a map opens on: that of the last open level.
    static int firstPage();
    // The stored stars of a level as the map reads them: -1 locked (level 1 is always open; the
    // first generated level also opens for a store whose level 120 was won before it existed).
    static int levelStars(int level);

    float w = 0, h = 0;
    float cellWidth = 100, cellHeight = 100;
    static float tallScreenRowStep(float height);
    int pageCount = 0;
    int curPage = 0;
    engine::Vec2 touchStart, touchLast;

protected:
    LevelScene() = default;
    ~LevelScene() override;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    void addBackground();
    void addDots();
    void addBackButton();
    void addPage(int k, int x0);
    void addNumber(engine::Node* button, int number, bool locked);
    void addListeners();
    engine::Node* page(int k) const { return getChildByTag(kPageTag + k); }

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
