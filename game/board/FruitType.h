// Piece and cell kinds (FruitType) and the props a long chain leaves on a piece (FruitDJ).
#pragma once

// Unscoped on purpose: the board code names the kinds directly (Ice, Land, DjMao, Heng ...).
// Target counts are indexed by FruitType, so the values are fixed.
enum FruitType : int {
    FruitNone = 0,  // no piece; as a target code, the score target
    Fruit1 = 1,     // Fruit1..Fruit6: pink, red, green, yellow, blue, purple
    Fruit2 = 2,
    Fruit3 = 3,
    Fruit4 = 4,
    Fruit5 = 5,
    Fruit6 = 6,
    Fruit7 = 7,
    Fruit8 = 8,
    Fruit9 = 9,
    Fruit10 = 10,
    FruitSpare11 = 11,
    FromMode = 12,    // the path mover piece
    FromToMode = 13,  // the mover's destination piece
    Ice = 14,         // ice over a piece, strength 1 or 2
    LinkIce = 15,     // link ice over a piece, strength 1 or 2
    FruitSpare16 = 16,
    Land = 17,    // land tile under a piece, strength 1 or 2
    NiKuai = 18,  // mud, strength 1 or 2, no piece
    GuaiWu = 19,  // monster, no piece
    FruitSpare20 = 20,
    DjMao = 21,           // drop item, collected at the bottom of its column
    FromModeHere = 22,    // cell code where the mover stands; also the hidden placeholder piece
    ModeCount = 23,       // target kind: number pieces
    ClearMacNumber = 24,  // target kind: chain-count sub-targets
    HideImg = 25,         // hidden-picture cover block and the hidden-picture target
};

enum FruitDJ : int {
    DjNone = 0,
    Heng = 1,         // clears its row
    Shu = 2,          // clears its column
    ZhouWei = 3,      // clears the area around it
    TongSe = 4,       // joins any chain and clears a whole colour
    ZhouWeiBian = 5,  // turns the eight surrounding pieces into its own colour
    LianJie = 6,      // joins pieces of any colour in a chain
};

// targetCount has one entry per kind up to 29.
constexpr int kTargetKinds = 30;

// Cell codes of typeMap besides the piece kinds 1..10, 21 and 22.
constexpr int kCellNone = -10;      // outside the board
constexpr int kCellEmpty = -1;      // waits for the fall and refill
constexpr int kCellIncoming = 99;   // a piece is moving into the cell
constexpr int kCellFixed = 101;     // exists, cannot be linked, content stays put
constexpr int kCellLoadBase = 100;  // loading only: 100 + the level's cell value
constexpr int kCellLoadEnd = 1001;  // loading only: load codes stay below this
