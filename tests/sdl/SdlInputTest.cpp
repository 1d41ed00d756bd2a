// Input through the SDL backend: synthetic SDL events become the engine's touches, keys and
// background/foreground calls, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneApp.h"
#include "TestDisplay.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/View.h"

using namespace engine;

namespace {

// Opens a real window and sends it made-up SDL events. The scene's listeners write what arrives
// into log_ as text, so a test can compare both the content and the order of a whole sequence.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDLTEST_REQUIRE_DISPLAY();
        runner_ = std::make_unique<SdlRunner>(LaunchOptions{});
        std::string error;
        ASSERT_TRUE(runner_->open(error)) << error;
        app_ = std::make_unique<sdltest::SceneApp>([this](Scene* scene) { listen(scene); });
        ASSERT_TRUE(runner_->launch(*app_));
        runner_->step(1.0 / 60);
        // What the window system sends on its own at start (shown, exposed, focus) goes first.
        for (int i = 0; i < 5; ++i) {
            SDL_Delay(10);
            runner_->pollEvents();
        }
        log_.clear();
        app_->backgrounds = app_->foregrounds = 0;
    }
    void TearDown() override {
        app_.reset();
        runner_.reset();
    }

    // Records every touch phase with its position in design units, cut to whole numbers, and every
    // key with its numeric code.
    void listen(Scene* scene) {
        auto* touches = EventListenerTouchOneByOne::create();
        auto record = [this](const char* phase, Touch* t) {
            log_.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)) +
                           "," + std::to_string(int(t->getLocation().y)));
        };
        touches->onTouchBegan = [record](Touch* t, Event*) {
            record("began", t);
            // Returning true claims the touch, so that its later phases come to this listener as
            // well.
            return true;
        };
        touches->onTouchMoved = [record](Touch* t, Event*) { record("moved", t); };
        touches->onTouchEnded = [record](Touch* t, Event*) { record("ended", t); };
        touches->onTouchCancelled = [record](Touch* t, Event*) { record("cancelled", t); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) {
            log_.push_back("key down " + std::to_string(int(k)));
        };
        keys->onKeyReleased = [this](KeyCode k, Event*) {
            log_.push_back("key up " + std::to_string(int(k)));
        };
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithSceneGraphPriority(touches, scene);
        d->addEventListenerWithSceneGraphPriority(keys, scene);
    }

    // Events carry the real window's id, as those from the window system would.
    Uint32 windowId() const { return SDL_GetWindowID(runner_->window()); }

    // SDL copies the pushed event, so a local variable will do. Nothing reaches the scene until
    // pollEvents empties the queue, which lets a test queue a whole gesture first.
    void button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId();
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The event's button mask stays zero, so whether a finger is down can be known only from the
    // button events before it.
    void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // `repeat` marks the presses that the system generates while a key is held down.
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlRunner> runner_;
    std::unique_ptr<sdltest::SceneApp> app_;
    std::vector<std::string> log_;
};

// The window is 480 x 800 and the design too: pixel (x, y) is design point (x, 800 - y).
TEST_F(SdlInputTest, LeftButtonIsTheFingerAndLeavingCancels) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);  // not the finger
    motion(6, 6);                                         // hovering: nothing
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 700);
    motion(150, 650);
    motion(150, 650);  // no movement, no event
    motion(200, 600);
    // The release is at a new place with no motion before it. The touch ends there, at 210,210,
    // and no extra move is reported.
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 210, 590);
    // Second touch: dragged out of the window over its edge, then released outside.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 400);
    motion(400, 400);
    // Leaving cancels at the last known point, 400,400. The touch is over then, so the release
    // that follows adds nothing to the log.
    window(SDL_WINDOWEVENT_LEAVE);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 400);
    // Third: a motion outside the window (pointer captured by the system) cancels as well.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50);
    // x = -3 lies outside the window, so the cancel reports the last point inside: pixel 50,50,
    // which is design 50,750. The motion after it has no touch to move.
    motion(-3, 50);
    motion(40, 50);
    runner_->pollEvents();

    const std::vector<std::string> want = {
        "began 100,100", "moved 150,150",     "moved 200,200", "ended 210,210",    "began 300,400",
        "moved 400,400", "cancelled 400,400", "began 50,750",  "cancelled 50,750",
    };
    EXPECT_EQ(log_, want);
    // Both cancelled touches must also have cleared the pressed state, or a later hover would
    // count as a drag.
    EXPECT_FALSE(runner_->input().isPressed());
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    runner_->pollEvents();
    // Both keys arrive as code 6. The repeated Escape adds no second press, and the letter leaves
    // no trace because it is not passed on.
    const std::vector<std::string> want = {"key down 6", "key up 6", "key down 6", "key up 6"};
    EXPECT_EQ(log_, want);
}

// Losing focus and being minimised are two events but one departure, and restoring and regaining
// focus are one return. Counting each event would send the app to the background twice.
TEST_F(SdlInputTest, FocusAndMinimiseReachTheAppOnceEach) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    window(SDL_WINDOWEVENT_FOCUS_LOST);  // a held finger is cancelled
    window(SDL_WINDOWEVENT_MINIMIZED);
    runner_->pollEvents();
    EXPECT_EQ(app_->backgrounds, 1);
    EXPECT_EQ(app_->foregrounds, 0);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    runner_->pollEvents();
    EXPECT_EQ(app_->backgrounds, 1);
    EXPECT_EQ(app_->foregrounds, 1);
    // The held touch is cancelled once, where it was pressed: pixel y 100 is design y 800 - 100 =
    // 700. Coming back does not revive it.
    const std::vector<std::string> want = {"began 100,700", "cancelled 100,700"};
    EXPECT_EQ(log_, want);
}

// A window being mapped sends hidden then shown; that is not the app leaving.
TEST_F(SdlInputTest, MappingTheWindowIsNotABackgroundTrip) {
    // All four events are handled in one pollEvents call, so the hidden one is already followed by
    // a shown one when the poll ends.
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_EXPOSED);
    runner_->pollEvents();
    EXPECT_EQ(app_->backgrounds, 0);
    EXPECT_EQ(app_->foregrounds, 0);
}

// Closing only raises the quit request, which the caller can read after polling.
TEST_F(SdlInputTest, ClosingTheWindowQuits) {
    EXPECT_FALSE(runner_->isQuitRequested());
    window(SDL_WINDOWEVENT_CLOSE);
    runner_->pollEvents();
    EXPECT_TRUE(runner_->isQuitRequested());
}

// Resizing makes the window the view's frame again; the design area letterboxes inside it.
TEST_F(SdlInputTest, ResizeUpdatesTheFrameAndTouchMapping) {
    SDL_SetWindowSize(runner_->window(), 960, 800);
    // A window system may apply the new size later or not at all, so this waits up to 20 * 20 ms =
    // 400 ms and then skips the test.
    for (int i = 0; i < 20 && runner_->windowSize().width != 960; ++i) {
        SDL_Delay(20);
        runner_->pollEvents();
    }
    if (runner_->windowSize().width != 960) GTEST_SKIP() << "the display did not resize";
    // Another poll and a drawn frame let the view take up the new size before it is checked.
    runner_->pollEvents();
    runner_->render();
    View* view = Director::getInstance()->getView();
    EXPECT_EQ(view->getFrameSize(), Size(960, 800));
    // 480 x 800 shown whole in 960 x 800: 240-pixel bars, scale 1.
    EXPECT_FLOAT_EQ(view->getViewportInPixels().origin.x, 240);
    log_.clear();
    // Pixel 340 less the 240-pixel bar is design x 100, and 800 - 700 gives y 100. Without the bar
    // taken off, x would read 340.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 340, 700);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 340, 700);
    runner_->pollEvents();
    const std::vector<std::string> want = {"began 100,100", "ended 100,100"};
    EXPECT_EQ(log_, want);
}

}  // namespace
