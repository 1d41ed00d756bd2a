// Application: the game's entry points that a backend calls at launch and on focus changes.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object alive, or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The main loop has ended and the scenes still stand (a last look before the teardown).
    virtual void applicationWillTerminate() {}
};

}  // namespace engine
