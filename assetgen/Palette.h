// The game's colours: the piece colours with their silhouettes, and the shared UI tones.
#pragma once

#include <string>

#include "assetgen/Draw.h"

namespace assetgen {

struct PieceLook {
    const char* name;  // colour word used in file names ("pink", ...)
    Rgb colour;
    Shape shape;
};

// Indexed by piece kind 1..10 (entry 0 unused). Kinds 1..6 are the colours in play.
const PieceLook& pieceLook(int kind);

namespace tone {
inline const Rgb cream = hex(0xFFF6E0);
inline const Rgb wood = hex(0x8A5530);
inline const Rgb woodDark = hex(0x5A3418);
inline const Rgb sky = hex(0x7FD3FF);
inline const Rgb navy = hex(0x24306E);
inline const Rgb gold = hex(0xFFC928);
inline const Rgb orange = hex(0xFF8A1F);
inline const Rgb green = hex(0x4CCB3A);
inline const Rgb red = hex(0xF0433A);
inline const Rgb white = hex(0xFFFFFF);
inline const Rgb ink = hex(0x3A2410);
inline const Rgb ice = hex(0xBFEFFF);
}  // namespace tone

}  // namespace assetgen
