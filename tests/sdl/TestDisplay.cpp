// TestDisplay: starts Xvfb once per test process when no display is given, and stops it after.
#include "TestDisplay.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace sdltest {
namespace {

bool g_have = false;
std::string g_note;
pid_t g_xvfb = -1;

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Xvfb picks a free display itself and writes its number to the pipe when it is ready.
bool startXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    g_xvfb = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display = ":" + number;
    return true;
}

// SDL loads the X11 libraries at run time and unloads them when it quits; kept loaded, what they
// allocate for good is traced to them by name (and suppressed below) instead of to nowhere.
void pinSystemLibraries() {
    for (const char* lib :
         {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXfixes.so.3",
          "libXrandr.so.2", "libXss.so.1", "libxkbcommon.so.0", "libX11-xcb.so.1", "libGL.so.1",
          "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    // Mesa's software driver, which it loads and unloads with each GL context.
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                            "/usr/lib64/dri", "/usr/lib/dri"})
        for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"})
            dlopen((std::string(dir) + "/" + driver).c_str(), RTLD_NOW | RTLD_NODELETE);
}

class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        pinSystemLibraries();
        // Sound goes to SDL's dummy device: no hardware needed, and the mixer really runs.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) {
            g_have = true;
            return;
        }
        std::string display;
        if (startXvfb(display)) {
            setenv("DISPLAY", display.c_str(), 1);
            g_have = true;
            return;
        }
        g_note =
            "no display: $DISPLAY is unset and Xvfb could not be started (install xvfb, "
            "or run the tests under xvfb-run)";
    }
    void TearDown() override {
        if (g_xvfb <= 0) return;
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = -1;
    }
};

[[maybe_unused]] const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
    return true;
}();

}  // namespace

bool haveDisplay() {
    return g_have;
}
const std::string& skipNote() {
    return g_note;
}

}  // namespace sdltest

// Allocations the system libraries behind SDL keep for the life of the process (the D-Bus
// connection SDL opens, Mesa's driver state) are not our leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:swrast_dri.so\n";
}
