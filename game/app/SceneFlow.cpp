// SceneFlow: a level through a new loading scene, or home to the level map.
#include "game/app/SceneFlow.h"

#include "engine/core/Director.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/board/GeneratedLevels.h"
#include "game/platform/StoredKeys.h"

using namespace engine;

bool isMapLevel(int level) {
    return (level >= 1 && level <= LevelScene::kLevelCount) || isTabledLevel(level);
}

int levelAtMapPosition(int position) {
    if (position < 1 || position > LevelScene::kMapLevelCount) return 0;
    return position <= LevelScene::kLevelCount ? position : generatedLevelId(position);
}

int nextMapLevel(int level) {
    if (!isMapLevel(level)) return 0;
    return levelAtMapPosition(mapNumberOf(level) + 1);
}

void openLevelThroughLoading(int level) {
    if (!isMapLevel(level)) {
        openMenuThroughLoading();
        return;
    }
    StoredKeys::setCurrentLevel(level);
    // Replacing, never pushing: the play scene that leaves is freed with its listeners.
    Director::getInstance()->replaceScene(LoadScene::createScene(1));
}

void openMenuThroughLoading() {
    Director::getInstance()->replaceScene(LevelScene::createScene());
}
