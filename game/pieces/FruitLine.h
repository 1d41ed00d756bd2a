// FruitLine: a line on a cell edge that blocks links and falls; strength 99 never breaks.
#pragma once

#include "engine/nodes/Sprite.h"

class FruitLine : public engine::Sprite {
public:
    static constexpr int kUnbreakable = 99;

    // vertical 1: on the cell's left edge (shuLineMap); 0: on its top edge (hengLineMap).
    static FruitLine* create(int index, int vertical);
    using engine::Sprite::init;
    bool init(int index, int vertical);

    // Takes one hit; the piece clear removes the line once its strength reaches 0.
    void updateIndex();

    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetXY(int cellX, int cellY) {
        x = cellX;
        y = cellY;
    }
    int GetIndex() const { return index; }
    int IsVertical() const { return vertical; }

protected:
    FruitLine() = default;
    ~FruitLine() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    int index = 0;
    int vertical = 0;
    int x = 0;
    int y = 0;
};
