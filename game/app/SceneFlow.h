// SceneFlow: how the dialogs leave the play scene for a level or for the menu.
#pragma once

// Replace: the new scene takes the running one's place. Push: it goes on top, and the running
// scene stays beneath it in the stack (the win dialog's "next" does this).
enum class SceneChange { Replace, Push };

// Stores `level` as the current level and opens its play scene the way the loading scene
// would: the scrambled play background is cached first.
void openLevelThroughLoading(int level, SceneChange change = SceneChange::Replace);

// Leaves play for the menu side. No menu screen is part of the game yet: it logs that and
// opens level 1's play scene instead.
void openMenuThroughLoading();
