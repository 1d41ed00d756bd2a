// PlayDigest: FNV-1a over the board, the counters, the screen and the keys the play stored.
#include "game/replay/PlayDigest.h"

#include <cinttypes>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/UserDefault.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/MenuScene.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PauseLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/TargeLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitBlock.h"
#include "game/pieces/FruitLine.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Hashes the state of a play into one number by feeding its values to a running FNV-style hash.
// playDigest adds the screen first, then the board and dialog if a play scene is running, then the
// changed stored keys. Each value alters the state that the next one meets, so the order of the
// add calls is part of the result: moving, adding or dropping one changes the digest of the same
// play.
class Fnv {
public:
    void add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) byte(std::uint8_t(std::uint64_t(v) >> (8 * i)));
    }
    void add(const std::string& s) {
        add(std::int64_t(s.size()));
        for (char c : s) byte(std::uint8_t(c));
    }
    std::uint64_t value() const { return h_; }

private:
    void byte(std::uint8_t b) {
        h_ ^= b;
        h_ *= 1099511628211ull;
    }
    std::uint64_t h_ = 1469598103934665603ull;
};

// Children are listed in their order in the scene, so the same layers in another order give
// another text.
std::string screenShown(Scene* scene) {
    if (!scene) return "none";
    std::string shown = scene->getName() + ":";
    for (Node* child : scene->getChildren()) {
        if (dynamic_cast<LoadScene*>(child)) shown += "loading;";
        if (dynamic_cast<MenuScene*>(child)) shown += "menu;";
        if (dynamic_cast<LevelScene*>(child)) shown += "map;";
    }
    return shown;
}

std::string dialogShown(Node* layer) {
    std::string shown;
    for (Node* child : layer->getChildren()) {
        if (dynamic_cast<TargeLayer*>(child)) shown += "target;";
        if (dynamic_cast<PauseLayer*>(child)) shown += "pause;";
        if (dynamic_cast<PlayVideoLayer*>(child)) shown += "video;";
        if (dynamic_cast<GameOver*>(child)) shown += "lost;";
        if (dynamic_cast<WinLayer*>(child)) shown += "won;";
    }
    return shown;
}

// An empty place adds 0 instead of being skipped, so each cell feeds the same number of values and
// a piece that moves to another cell changes the hash.
void addBoard(Fnv& h, const GameScene& g) {
    h.add(g.level);
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            h.add(g.boardModel.typeMap[x][y]);
            h.add(g.boardModel.hengMap[x][y]);
            h.add(g.boardModel.shuMap[x][y]);
            const FruitMode* piece = g.boardModel.fruitMap[x][y];
            // The added 1 keeps a piece whose type and prop are both 0 apart from an empty cell.
            // Type 3 with prop 2 gives 1 + 300 + 2 = 303; props must stay below 100 to keep such
            // codes distinct.
            h.add(piece ? 1 + int(piece->GetType()) * 100 + int(piece->GetDJType()) : 0);
            h.add(piece ? piece->GetMaxCount() : 0);
            for (const FruitBlock* block :
                 {g.boardModel.floorMap[x][y], g.boardModel.blockMap[x][y]})
                h.add(block ? 1 + int(block->GetType()) * 100 + block->GetIndex() : 0);
            for (const FruitLine* line :
                 {g.boardModel.hengLineMap[x][y], g.boardModel.shuLineMap[x][y]})
                h.add(line ? 1 + line->GetIndex() : 0);
        }
    h.add(g.scoreState.score);
    h.add(g.scoreState.starCount);
    h.add(g.scoreState.blWin ? 1 : 0);
    h.add(g.moveCount);
    h.add(g.blMoveMode ? 1 : 0);
}

}  // namespace

std::uint64_t playDigest(const std::map<std::string, std::int32_t>& storeAtStart) {
    Fnv h;
    Scene* scene = Director::getInstance()->getRunningScene();
    h.add(screenShown(scene));
    if (GameScene* game = GameScene::playOf(scene)) {
        addBoard(h, *game);
        h.add(dialogShown(game));
    }
    // A key that was changed and then set back to its starting value is skipped, and so is one
    // that was removed during the play. A key that is new since the start is hashed whatever its
    // value.
    for (const auto& [key, value] : UserDefault::getInstance()->values()) {
        auto before = storeAtStart.find(key);
        if (before != storeAtStart.end() && before->second == value) continue;
        h.add(key);
        h.add(value);
    }
    return h.value();
}

// The zero padding keeps the line at 23 characters, which fits the buffer with its terminator.
std::string digestLine(std::uint64_t digest) {
    char text[32];
    std::snprintf(text, sizeof text, "digest %016" PRIx64, digest);
    return text;
}
