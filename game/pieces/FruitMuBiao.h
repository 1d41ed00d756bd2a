// FruitMuBiao: one target widget: the kind's icon, the count still to collect, a tick when met.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "game/board/FruitType.h"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

class FruitMuBiao : public engine::Node {
public:
    // style 0: the HUD look; 1: the larger look of the target dialog. place 1: the count sits on
    // the icon's centre (chain-count sub-targets). Null for FruitNone.
    static FruitMuBiao* create(FruitType type, int count, int style, int place);
    using engine::Node::init;
    bool init(FruitType type, int count, int style, int place);

    // The icon frame of a target kind; "" for a kind that is never a target.
    static std::string getIconName(FruitType type);

    FruitType getType() const { return type; }
    int GetCount() const { return startCount; }
    int GetLeftCount() const { return leftCount; }
    bool IsWin() const { return leftCount < 1; }
    bool IsScaling() const { return blScaling; }

    // One item collected: bump the icon, count down, tick when met.
    void SetAddFen();
    // One item more to collect (a monster spread); the tick and label keep their visibility.
    void AddFen();

    engine::Sprite* getIconSprite() const { return iconSprite; }
    engine::LabelAtlas* getLeftLabel() const { return leftLabel; }
    engine::Sprite* getGouSprite() const { return gouSprite; }

protected:
    FruitMuBiao() = default;
    ~FruitMuBiao() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    void showLeftCount();

    FruitType type = FruitNone;
    int leftCount = 0;
    int startCount = 0;
    bool blScaling = false;
    engine::Sprite* iconSprite = nullptr;
    engine::LabelAtlas* leftLabel = nullptr;
    engine::Sprite* gouSprite = nullptr;
};
