// pieces-gallery: shows the board objects in a window; --dialog adds the target dialog on top.
// Screenshot: pieces-gallery [--dialog] --screenshot out.png --frames 40
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/View.h"
#include "engine/resources/FileUtils.h"
#include "game/platform/MyClass.h"
#include "tools/pieces-gallery/GalleryScene.h"

namespace {

// Prepares the window and resources, then starts the gallery scene. main registers the help text
// and hands the app to runDesktop, and the launch callback does the setup in order: view, search
// path, sprite sheets, scene.
class GalleryApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::View* view = director->getView();
        if (!view) return false;
        view->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        // Must come before the sheets are loaded, so that their files can be found.
        engine::FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
        // The scene creates its tiles by frame name, so the sheets have to be cached before
        // GalleryScene::create runs.
        for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
            MyClass::of_add_cache(sheet);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(GalleryScene::create(engine::launchOptions().hasExtra("--dialog")));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

int main(int argc, char** argv) {
    // Registered before runDesktop receives the command line.
    engine::addLaunchOptionHelp("--dialog", "show the target dialog with three targets on top");
    GalleryApp app;
    return engine::runDesktop(argc, argv, app);
}
