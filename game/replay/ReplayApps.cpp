// ReplayApps: recording and replaying applications, and the replay's scratch data directory.
#include "game/replay/ReplayApps.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/View.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/replay/PlayDigest.h"

using namespace engine;

bool RecordingApp::applicationDidFinishLaunching() {
    prepareDeterministicPlay(seed_);
    const View* view = Director::getInstance()->getView();
    recorder_.begin(ReplayFile::Start::Launch, level_, seed_,
                    view ? view->getFrameSize() : Size{480, 800});
    return game_.applicationDidFinishLaunching();
}

void RecordingApp::applicationWillTerminate() {
    recorder_.finish();
    std::string error;
    if (!writeReplayFile(path_, recorder_.file(), error)) {
        std::fprintf(stderr, "quenlar: cannot write the replay %s\n", error.c_str());
        failed_ = true;
    } else {
        std::printf("replay written to %s (%zu events, %llu steps)\n", path_.c_str(),
                    recorder_.file().events.size(),
                    static_cast<unsigned long long>(recorder_.file().endStep));
    }
    std::printf("%s\n", digestLine(playDigest(recorder_.file().store)).c_str());
    std::fflush(stdout);
}

namespace {

// The recording's design size must be the one this window gives the game: with any other the
// board is laid out elsewhere and the recorded touches land on other pieces.
bool designAgrees(Size given, Size recorded) {
    if (given.width == recorded.width && given.height == recorded.height) return true;
    std::fprintf(stderr,
                 "quenlar: this window gives a design size of %gx%g, the recording had %gx%g\n",
                 given.width, given.height, recorded.width, recorded.height);
    return false;
}

}  // namespace

bool ReplayingApp::applicationDidFinishLaunching() {
    seedStore(replay_);
    storeAtStart_ = UserDefault::getInstance()->values();
    prepareDeterministicPlay(replay_.seed);
    View* view = Director::getInstance()->getView();
    if (replay_.start == ReplayFile::Start::Play) {
        // A play opened directly, as the playtest does: the default view and the play's images.
        if (!designAgrees(AppDelegate::designSizeForFrame(view->getFrameSize()), replay_.design))
            return false;
        view->setDesignResolutionSize(replay_.design.width, replay_.design.height,
                                      ResolutionPolicy::ShowAll);
        FileUtils::getInstance()->addSearchPath("res");
        if (!loadPlayImages()) {
            std::fprintf(stderr, "quenlar: the sprite sheets or the play background are missing\n");
            return false;
        }
        openPlayDirectly(replay_.level, replay_.seed);
        return true;
    }
    // From launch: the game's own start, with the recording's level and seed.
    LaunchOptions options = launchOptions();
    options.seed = replay_.seed;
    options.extra.clear();
    if (replay_.level >= 1) options.extra = {"--level", std::to_string(replay_.level)};
    setLaunchOptions(options);
    if (!game_.applicationDidFinishLaunching()) return false;
    return designAgrees(view->getDesignResolutionSize(), replay_.design);
}

void ReplayingApp::step() {
    if (!feeder_.deliverDue()) {
        failed_ = true;
        Director::getInstance()->end();
        return;
    }
    if (feeder_.atEnd()) Director::getInstance()->end();
}

std::uint64_t ReplayingApp::digest() const {
    return playDigest(storeAtStart_);
}

void ReplayingApp::applicationWillTerminate() {
    if (failed_ || !feeder_.atEnd()) std::printf("replay stopped early\n");
    std::printf("%s\n", digestLine(digest()).c_str());
    std::fflush(stdout);
}

namespace {

// What an interrupted replay must remove, kept as plain strings: a signal handler may only make
// async-signal-safe calls (unlink, rmdir, raise), so nothing is built or listed there.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
char gScratchFiles[2][4096];
char gScratchDir[4096];

void removeScratchOnSignal(int sig) {
    for (const char* file : gScratchFiles) ::unlink(file);
    ::rmdir(gScratchDir);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool copyPath(char (&to)[4096], const std::string& from) {
    if (from.size() >= sizeof to) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

}  // namespace

ScratchDataDir::ScratchDataDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quenlar-replay-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern;
    removeOnSignal();
    // The store follows the data directory; the environment names it for this process only.
    ::setenv("QUENLAR_DATA_DIR", path_.c_str(), 1);
    FileUtils::getInstance()->setWritablePath(path_);
    UserDefault::getInstance()->reload();
}

// Ctrl-C on a headless replay ends the process without unwinding; the folder goes all the same.
void ScratchDataDir::removeOnSignal() {
    const std::string store = path_ + "/" + UserDefault::kFileName;
    if (!copyPath(gScratchDir, path_) || !copyPath(gScratchFiles[0], store) ||
        !copyPath(gScratchFiles[1], store + ".tmp"))
        return;
    for (int sig : kCleanupSignals) {
        struct sigaction action {};
        action.sa_handler = removeScratchOnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, nullptr);
    }
    handlersSet_ = true;
}

ScratchDataDir::~ScratchDataDir() {
    if (path_.empty()) return;
    if (handlersSet_)
        for (int sig : kCleanupSignals) std::signal(sig, SIG_DFL);
    UserDefault::getInstance()->flush();
    if (DIR* dir = ::opendir(path_.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") ::unlink((path_ + "/" + name).c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(path_.c_str());
}
