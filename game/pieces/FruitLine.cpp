// FruitLine: the line image by strength, turned for a top edge, and its hits.
#include "game/pieces/FruitLine.h"

#include "game/pieces/FrameNames.h"

FruitLine* FruitLine::create(int index, int vertical) {
    return engine::createAndInit<FruitLine>(index, vertical);
}

bool FruitLine::init(int lineIndex, int lineVertical) {
    if (!Sprite::init()) return false;
    index = lineIndex;
    vertical = lineVertical;
    ShowFrame(this, FrameName("lineshu%d.png", index));
    // One vertical image serves both edges.
    if (vertical == 0) setRotation(90);
    setScale(0.5f);
    return true;
}

void FruitLine::updateIndex() {
    if (index == kUnbreakable) return;
    --index;
    if (index > 0) ShowFrame(this, FrameName("lineshu%d.png", index));
}
