// ChainProp: the prop a released chain leaves behind, by the chain's length.
#pragma once

#include "game/board/FruitType.h"

// DjNone below 7 pieces; 7 links, 8..13 cycle row, area and column, 14-15 recolour, 16+ colour.
FruitDJ propForChainLength(int n);
