// quenlar-playtest: plays levels on the headless engine, always dragging the longest chain it
// finds, and prints how each level ends. A designer's quick check that levels can be played
// through, and a soak of the whole turn pipeline.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChainFinder.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"
#include "game/board/RandomSource.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/MyClass.h"
#include "game/platform/StoredKeys.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

struct Options {
    int seed = 1;
    int maxTurns = 200;
    std::vector<int> levels;
};

enum class Ending { Won, Lost, Stuck, TurnLimit };

const char* endingName(Ending e) {
    switch (e) {
        case Ending::Won: return "won";
        case Ending::Lost: return "lost";
        case Ending::Stuck: return "stuck";
        case Ending::TurnLimit: return "turn-limit";
    }
    return "?";
}

// A dialog that ends the level, anywhere in the running scene.
template <class T>
bool showing(Node* node) {
    if (dynamic_cast<T*>(node)) return true;
    for (Node* child : node->getChildren())
        if (showing<T>(child)) return true;
    return false;
}

class LevelRun {
public:
    LevelRun(int level, int seed) : level_(level) {
        StoredKeys::setCurrentLevel(level);
        setSeedOverride(seed);
        Scene* scene = GameScene::createScene();
        Director::getInstance()->runWithScene(scene);
        for (Node* child : scene->getChildren())
            if (auto* g = dynamic_cast<GameScene*>(child)) game_ = g;
        runner_.advance(1.9);  // the target dialog
    }

    Ending play(int maxTurns) {
        if (!game_) return Ending::Stuck;
        for (int turn = 0; turn < maxTurns; ++turn) {
            if (!waitForTurn()) return ending();
            std::vector<FruitMode*> chain = findLongestChain(*game_);
            if (chain.size() < 3) {
                runner_.advance(2.0);  // a dead board reshuffles on its own
                if (findLongestChain(*game_).size() < 3 && !ended()) return Ending::Stuck;
                continue;
            }
            drag(chain);
            ++turns_;
        }
        return ended() ? ending() : Ending::TurnLimit;
    }

    void report(Ending e) const {
        const int moves = game_ ? game_->moveStart - game_->moveCount : 0;
        std::printf("level %3d  %-10s turns %3d  moves used %3d  score %6d  stars %d  time %.1f s\n",
                    level_, endingName(e), turns_, moves, game_ ? game_->score : 0,
                    game_ ? game_->starCount : 0, runner_.now());
    }

private:
    bool ended() const {
        Node* scene = Director::getInstance()->getRunningScene();
        return showing<WinLayer>(scene) || showing<GameOver>(scene) ||
               showing<PlayVideoLayer>(scene);
    }
    Ending ending() const {
        Node* scene = Director::getInstance()->getRunningScene();
        if (showing<WinLayer>(scene)) return Ending::Won;
        if (showing<GameOver>(scene) || showing<PlayVideoLayer>(scene)) return Ending::Lost;
        return Ending::Stuck;
    }
    // Runs the clock until the board rests with play open; false once the level has ended.
    bool waitForTurn() {
        for (int step = 0; step < 1200; ++step) {
            if (ended()) return false;
            const bool busy = game_->actionCount > 0 || game_->downCount > 0 || GameScene::blPause;
            if (!busy) return true;
            runner_.advance(0.1);
        }
        return !ended() && !GameScene::blPause;
    }
    Vec2 worldOf(FruitMode* piece) const {
        return game_->boardNode->convertToWorldSpace(piece->getPosition());
    }
    void drag(const std::vector<FruitMode*>& chain) {
        runner_.touchBegan(worldOf(chain.front()));
        for (std::size_t i = 1; i < chain.size(); ++i) runner_.touchMoved(worldOf(chain[i]));
        runner_.touchEnded(worldOf(chain.back()));
        runner_.advance(0.2);
    }

    int level_;
    int turns_ = 0;
    HeadlessRunner runner_;
    GameScene* game_ = nullptr;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) o.seed = std::atoi(argv[++i]);
        else if (a == "--turns" && i + 1 < argc) o.maxTurns = std::atoi(argv[++i]);
        else if (a == "all") for (int l = 1; l <= 120; ++l) o.levels.push_back(l);
        else if (std::atoi(a.c_str()) >= 1 && std::atoi(a.c_str()) <= 120) o.levels.push_back(std::atoi(a.c_str()));
        else return false;
    }
    return !o.levels.empty();
}

// A private settings store, so a run neither reads nor changes the player's progress.
void useScratchStore() {
    char dir[] = "/tmp/quenlar-playtest-XXXXXX";
    if (!::mkdtemp(dir)) return;
    ::setenv("QUENLAR_DATA_DIR", dir, 1);
    UserDefault::resetForTests();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: quenlar-playtest [--seed N] [--turns N] LEVEL... | all\n"
                     "plays each level headless with the longest chain every turn\n");
        return 2;
    }
    useScratchStore();
    FileUtils::getInstance()->addSearchPath("res");
    for (const char* sheet : {"menu", "Sprite", "effect", "dlg", "csb_Quenlar_effect"})
        if (!MyClass::of_add_cache(sheet)) {
            std::fprintf(stderr, "quenlar-playtest: cannot load the sheet %s (run it from the build directory)\n", sheet);
            return 1;
        }
    int won = 0;
    for (int level : options.levels) {
        LevelRun run(level, options.seed);
        Ending e = run.play(options.maxTurns);
        run.report(e);
        if (e == Ending::Won) ++won;
        GameScene::blPause = false;
    }
    std::printf("won %d of %zu\n", won, options.levels.size());
    return 0;
}
