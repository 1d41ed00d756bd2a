// FruitMuBiao: one target widget: the kind's icon, the count still to collect, a tick when met.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "game/board/FruitType.h"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

// The HUD look: an icon of 64 x kHudIconScale points left of the centre, the count right of it.
inline constexpr float kHudIconScale = 0.5f, kHudIconHalf = 17, kHudCountGap = 2;
inline constexpr float kHudCountScale = 0.45f;
// A target with room of its own (alone in the HUD, in the loss dialog's row) is drawn this large.
inline constexpr float kHudOneTargetScale = 1.4f;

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

    // Shows this frame (a level's hidden picture) as the icon, fitted into the icon's box.
    void showPicture(const std::string& frameName);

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
