// SceneFlow: how the dialogs leave the play scene for a level or for the level map.
#pragma once

// Replace: the new scene takes the running one's place. Push: it goes on top, and the running
// scene stays beneath it in the stack (the win dialog's "next" does this).
enum class SceneChange { Replace, Push };

// Stores `level` as the current level and opens a loading scene that leads to its play scene.
void openLevelThroughLoading(int level, SceneChange change = SceneChange::Replace);

// The dialogs' home buttons: the level map replaces the running scene. Its images and the
// sheets stay cached from the loading scene that opened the level.
void openMenuThroughLoading();
