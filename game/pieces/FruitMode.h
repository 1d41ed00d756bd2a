// FruitMode: one piece on the board: its cell, kind, prop, number and the looks that go with them.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/nodes/Sprite.h"
#include "game/board/FruitType.h"

namespace engine {
class LabelAtlas;
class ParticleSystem;
}  // namespace engine

class FruitMode : public engine::Sprite {
public:
    // The looping prop overlay of a row, column or area prop is the child with this tag.
    static constexpr int kOverlayTag = 1000;

    // Null for FruitNone.
    static FruitMode* create(FruitType type);
    using engine::Sprite::init;
    bool init(FruitType type);

    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetXY(int cellX, int cellY) {
        x = cellX;
        y = cellY;
    }
    FruitType GetType() const { return type; }
    FruitDJ GetDJType() const { return djType; }
    int GetMaxCount() const { return maxCount; }
    // A number piece (its label exists, even once the number is used up).
    bool IsModeCount() const { return countLabel != nullptr; }

    // The number of a number piece; the label appears on first use and hides at 0 or less.
    void SetMaxCount(int n);
    // Shows n on the label without changing maxCount (the drag's count preview).
    void SetMaxCountLabel(int n);

    // The selected look while the piece is in a chain; the descriptions are glow, burst, spark.
    void RunSelMode(const engine::ParticleTemplate& glow, const engine::ParticleTemplate& burst,
                    const engine::ParticleTemplate& spark);
    void RunNoSelMode();

    // Gives the piece a prop with its appearance; `done` runs once the prop is in place: at once
    // for a silent row, column or area prop, else at the creation effect's frame event.
    void SetDaoJu(FruitDJ dj, bool silent, std::function<void()> done);
    // Marks the prop a flying prop will bring, with no change of look.
    void SetDaoJuDan(FruitDJ dj) { djType = dj; }
    void SetDaoJuVisible(bool visible);

    // Recolours to `kind`, or undoes an earlier recolouring whatever `kind` is.
    void ChangType(FruitType kind);
    // false: keep the present kind for good (forget the one to return to). true: nothing.
    void ChangType(bool restore);
    FruitType GetOrigType() const { return origType; }

    // The image of a piece of `kind` carrying this piece's prop ("" for a kind without one).
    std::string getImgName(FruitType kind) const;

    engine::LabelAtlas* getCountLabel() const { return countLabel; }
    engine::Node* getSelectedLook() const { return selectedLook; }

protected:
    FruitMode() = default;
    ~FruitMode() override;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    engine::Vec2 centre() const;
    bool isLiveNumber() const { return countLabel && maxCount > 0; }
    void showKindImage();
    void addOverlay(FruitDJ dj);
    void playCreation(int frameEvent, std::function<void()> atEvent);

    int x = 0;
    int y = 0;
    int maxCount = 0;
    engine::LabelAtlas* countLabel = nullptr;
    FruitType type = FruitNone;
    FruitType origType = FruitNone;
    FruitDJ djType = DjNone;
    engine::Node* selectedLook = nullptr;
    engine::ParticleSystem* starGlow = nullptr;
    engine::ParticleSystem* starSpark = nullptr;
};
