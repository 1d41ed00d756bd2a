// Entry points of the painters, one per family of assets, and the drawings they share.
#pragma once

#include <string>

#include "assetgen/AssetSet.h"
#include "assetgen/Draw.h"

namespace assetgen {

// Sheet names as the loading scene requests them.
inline const std::string kSheetMenu = "menu";
inline const std::string kSheetSprite = "Sprite";
inline const std::string kSheetEffect = "effect";
inline const std::string kSheetDlg = "dlg";
inline const std::string kSheetCsbEffect = "csb_Quenlar_effect";

void paintPieces(AssetSet& set);     // pieces, props, prop icons, markers
void paintBoard(AssetSet& set);      // tiles, frame, roads, gates, lines, obstacles, breaks
void paintTargets(AssetSet& set);    // target icons and the tick
void paintCharMaps(AssetSet& set);   // fixed-size digit images
void paintScreens(AssetSet& set);    // loading, menu, level map, HUD and dialog art + layouts
void paintEffects(AssetSet& set);    // effect art and the effect node files
void paintParticles(AssetSet& set);  // particle textures and descriptions
void paintLevelArt(AssetSet& set);   // hidden pictures and help hints named by the level maps

// A glossy piece of kind 1..10 filling a square of `size` centred on (cx, cy).
void drawPiece(cairo_t* cr, int kind, double cx, double cy, double size);
// The same-colour prop ball and the link prop ball.
void drawRainbowBall(cairo_t* cr, double cx, double cy, double size);
void drawLinkBall(cairo_t* cr, double cx, double cy, double size);
// A drop-item cat face, a monster, the mover cart.
void drawCat(cairo_t* cr, double cx, double cy, double size);
void drawMonster(cairo_t* cr, double cx, double cy, double size);
void drawCart(cairo_t* cr, double cx, double cy, double size);
// A double-headed arrow along x through (cx, cy).
void drawDoubleArrow(cairo_t* cr, double cx, double cy, double length, double thickness, Rgb fill);
// A white clock face of radius r with its hands.
void drawClock(cairo_t* cr, double cx, double cy, double r);
// A glossy five-point star.
void drawStar(cairo_t* cr, double cx, double cy, double radius, Rgb colour);

}  // namespace assetgen
