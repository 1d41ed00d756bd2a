// SceneFlow: how the dialogs leave the play scene for a level or for the level map.
#pragma once

// Whether the level map has a button for `level`; only such levels are ever opened for play.
bool isMapLevel(int level);

// Stores `level` as the current level and opens a loading scene that leads to its play scene,
// in the running scene's place. A level the map does not show opens the map instead, so the
// win dialog's "next" after the last level goes home.
void openLevelThroughLoading(int level);

// The dialogs' home buttons: the level map replaces the running scene. Its images and the
// sheets stay cached from the loading scene that opened the level.
void openMenuThroughLoading();
