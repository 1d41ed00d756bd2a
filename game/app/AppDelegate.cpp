// AppDelegate: launch, background and foreground.
#include "game/app/AppDelegate.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "game/app/DialogPreview.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/SceneFlow.h"
#include "game/board/RandomSource.h"
#include "game/platform/ArtSets.h"
#include "game/platform/StoredKeys.h"
#include "game/platform/VornAdSDK.h"
#include "game/play/GameScene.h"

using namespace engine;

bool AppDelegate::applicationDidFinishLaunching() {
    VornAdSDK::onShowFullScreen();
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create("Quenlar", {480, 800}));
    View* view = director->getView();
    const Size design = designSizeForFrame(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // The images drawn for this screen's density come first; everything else is in res/. The
    // page downloads only the set it chose for its screen: where that is the 2x set alone (the
    // page turned or resized before the launch), it is drawn whatever the screen.
    FileUtils* files = FileUtils::getInstance();
    int art = artScaleFor(view->getPixelsPerDesignPoint());
    if (files->fullPathInFolder("res", "Sprite.plist").empty() &&
        !files->fullPathInFolder("res/" + artSetFolder(2), "Sprite.plist").empty())
        art = 2;
    if (art > 1) {
        const std::string folder = "res/" + artSetFolder(art);
        if (const std::string fault = artSetFault(folder); fault.empty())
            files->addSearchPath(folder, float(art));
        else
            std::fprintf(stderr, "quenlar: warning: %s; drawing the base art instead\n",
                         fault.c_str());
    }
    FileUtils::getInstance()->addSearchPath("res");
    // Without the game's files every picture and sound is missing: say so rather than run blind.
    if (!FileUtils::getInstance()->isFileExist("Sprite.plist")) {
        std::fprintf(stderr,
                     "quenlar: the game's files (res/) are neither beside the program nor "
                     "in the current folder\n");
        return false;
    }

    // The desktop's --level N stores the level and goes straight through loading to play.
    int toGame = 0;
    const LaunchOptions& options = launchOptions();
    if (options.seed) setSeedOverride(int(*options.seed));
    if (auto level = options.extraValue("--level")) {
        const int n = levelAtMapPosition(std::atoi(level->c_str()));
        if (!isMapLevel(n)) {
            log("--level %s: levels are 1 to %d", level->c_str(), LevelScene::kMapLevelCount);
            return false;
        }
        StoredKeys::setCurrentLevel(n);
        toGame = 1;
    }
    // The desktop's --dialog NAME opens that dialog as soon as the level's play starts.
    if (auto dialog = options.extraValue("--dialog"); dialog && !startDialogPreview(*dialog)) {
        log("--dialog %s: the dialogs are %s", dialog->c_str(), kDialogPreviewNames);
        return false;
    }
    // The desktop's --map opens the level map at once; it needs only plain images.
    if (options.hasExtra("--map")) {
        director->runWithScene(LevelScene::createScene());
        return true;
    }
    director->runWithScene(LoadScene::createScene(toGame));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director* director = Director::getInstance();
    director->startAnimation();
    Scene* running = director->getRunningScene();
    log("SceneName:%s", running ? running->getName().c_str() : "");
    if (!running || running->getName() != "GAMESCENE") {
        VornAdSDK::canIconTui();
        return;
    }
    log("Scene Action again");
    if (GameScene::blPause || GameScene::blVideo) return;
    // A button that leaves play was pressed in the frame the app went away: the level is on its
    // way out. A pause dialog here would freeze the engine and go with the level, leaving the
    // next scene frozen for good.
    if (director->isSceneChangePending()) return;
    GameScene::blPause = true;
    StoredKeys::setPauseYaZhan(1);
    if (GameScene* game = GameScene::playOf(running)) game->openPauseDialog();
}
