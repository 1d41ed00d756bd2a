// FruitBlock: a cell obstacle (land, hidden-picture cover, ice, link ice, mud, monster).
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "game/board/FruitType.h"

// Dispatched with the block as user data when a block's hits run out.
inline constexpr const char* kBlockClearEvent = "custom_event_blockclear";

class FruitBlock : public engine::Sprite {
public:
    // Null for FruitNone.
    static FruitBlock* create(FruitType type, int index);
    using engine::Sprite::init;
    bool init(FruitType type, int index);

    // The frame for the type at the block's current strength; "" for a type without one.
    std::string getImgName(FruitType type) const;
    // Takes one hit: a block with hits left shows its weaker image, one without announces it.
    void updateIndex();

    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetXY(int cellX, int cellY) {
        x = cellX;
        y = cellY;
    }
    int GetIndex() const { return index; }
    FruitType GetType() const { return type; }

protected:
    FruitBlock() = default;
    ~FruitBlock() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    FruitType type = FruitNone;
    int index = 0;
    int x = 0;
    int y = 0;
};
