// PageState: what the web page's test hook reads of the running game: the scene's name, the
// places to tap, the play counters and the stored stars, as JSON.
#pragma once

#include <string>

// "load", "menu", "map", "play", or "" while no scene of the game runs.
std::string runningSceneName();

// A JSON object of the running scene: {"scene", "buttons": [{"name", "x", "y"}...] (design
// points of every visible button's centre; the map's open levels as "level<N>"),
// "levelStars": the stored stars of levels 1..3, and in play: "level", "score", "moves", "held"
// (pieces in the chain being dragged), "busy" (a chain held, pieces moving, a dialog or the pause
// up), "dialog" (the dialog showing: "target", "pause",
// "win", "lose", "video" or ""), "chain3" and "chain" (design points of a three-piece chain and
// of the longest chain the board allows, or empty)}.
std::string pageStateJson();

// True while a level is played: the play scene with no dialog up and not paused (the page then
// keeps the screen on).
bool screenKeptAwake();
