// DaoJu: a prop marker of the chain preview: which prop goes off on which cell.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "game/board/FruitType.h"

class DaoJu : public engine::Sprite {
public:
    // Null for DjNone. kind is the colour of the piece whose prop the marker stands for.
    static DaoJu* create(FruitDJ dj, FruitType kind);
    using engine::Sprite::init;
    bool init(FruitDJ dj, FruitType kind);

    // "daojubk.png" for row, column and area props, "color.png" for the same-colour prop.
    static std::string getImgName(FruitDJ dj);

    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetXY(int cellX, int cellY) {
        x = cellX;
        y = cellY;
    }
    FruitDJ GetType() const { return type; }
    FruitType GetFruitType() const { return fruitType; }

protected:
    DaoJu() = default;
    ~DaoJu() override = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    int x = 0;
    int y = 0;
    FruitDJ type = DjNone;
    FruitType fruitType = FruitNone;
};
