// The load values of a level's cell string ("x|y|v") and what each puts in its cell.
#pragma once

enum LevelValue : int {
    kValueFixed = 1,  // exists, holds nothing, blocks falls
    kValuePiece = 2,  // a random piece; 3..16 add land, ice or link ice under or over one
    kValueMud1 = 17,  // mud of strength 1, 18 of strength 2
    kValueMud2 = 18,
    kValueMonster = 19,
    kValueDropItem = 20,
    kValueMover = 21,     // the path mover
    kValueMoverEnd = 22,  // the mover's destination
    kValueNumber = 36,    // a number piece
};

// Values 2..16 hold a random piece.
constexpr bool holdsRandomPiece(int v) {
    return v >= kValuePiece && v <= 16;
}
// Land under the piece: 3/4 alone, 7..10 under ice, 13..16 under link ice (odd 1, even 2).
constexpr int landStrength(int v) {
    if (v == 3 || v == 4) return v - 2;
    if ((v >= 7 && v <= 10) || (v >= 13 && v <= 16)) return v % 2 == 1 ? 1 : 2;
    return 0;
}
// Ice over the piece: 5/6 alone, 7..10 over land (1, 1, 2, 2).
constexpr int iceStrength(int v) {
    if (v == 5 || v == 6) return v - 4;
    if (v >= 7 && v <= 10) return v <= 8 ? 1 : 2;
    return 0;
}
// Link ice over the piece: 11/12 alone, 13..16 over land (1, 1, 2, 2).
constexpr int linkIceStrength(int v) {
    if (v == 11 || v == 12) return v - 10;
    if (v >= 13 && v <= 16) return v <= 14 ? 1 : 2;
    return 0;
}
// Mud of strength 1 or 2, 0 for any other value.
constexpr int mudStrength(int v) {
    return v == kValueMud1 || v == kValueMud2 ? v - 16 : 0;
}
