// SceneFlow: how the dialogs leave the play scene for a level or for the level map.
#pragma once

// Whether the level map has a button for `level` (a designed level 1..120 or a generated level's
// id); only such levels are ever opened for play.
bool isMapLevel(int level);
// The level of the map's button `position` (1 on): the designed levels, then the generated ids.
int levelAtMapPosition(int position);
// The level after `level` on the map (0 after the last): 120 leads to the first generated level.
int nextMapLevel(int level);

// Stores `level` as the current level and opens a loading scene that leads to its play scene,
// in the running scene's place. A level the map does not show opens the map instead, so the
// win dialog's "next" after the last level goes home.
void openLevelThroughLoading(int level);

// The dialogs' home buttons: the level map replaces the running scene. Its images and the
// sheets stay cached from the loading scene that opened the level.
void openMenuThroughLoading();
