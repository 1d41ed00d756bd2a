// PageState: the running scene found by its layer's type, the answers written as JSON by hand.
#include "game/app/web/PageState.h"

#include <cstdio>
#include <vector>

#include "ChainFinder.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/MenuScene.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PauseLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/TargeLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitMode.h"
#include "game/platform/ArtSets.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

// Searches depth first, the node itself before its children, and returns the first match;
// dynamic_cast also accepts types derived from T. A null node gives null, so callers may pass the
// running scene without checking it.
template <class T>
T* findIn(Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (Node* child : node->getChildren())
        if (T* found = findIn<T>(child)) return found;
    return nullptr;
}

Node* runningScene() {
    return Director::getInstance()->getRunningScene();
}

// Coordinates are rounded to one decimal: (30, 45.26) becomes {"x":30.0,"y":45.3}.
std::string point(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", double(p.x), double(p.y));
    return text;
}

std::string namedPoint(const std::string& name, Vec2 p) {
    // substr(1) drops the opening brace of the point's text, so x and y continue the object begun
    // with the name.
    return "{\"name\":\"" + name + "\"," + point(p).substr(1);
}

// Every visible button of the tree, by its name (or "button"), at its centre.
void collectButtons(Node* node, std::vector<std::string>& out) {
    // A hidden node hides its whole subtree, so the walk stops here even when a child's own flag
    // is visible.
    if (!node->isVisible()) return;
    if (dynamic_cast<Button*>(node)) {
        // The centre is taken in the button's own space and then converted, so the position and
        // scale of its parents are counted in.
        const Size size = node->getContentSize();
        const std::string& name = node->getName();
        out.push_back(namedPoint(name.empty() ? "button" : name,
                                 node->convertToWorldSpace({size.width / 2, size.height / 2})));
    }
    for (Node* child : node->getChildren()) collectButtons(child, out);
}

// The map's open levels on the page shown: sprites named "KAI" tagged with their level.
void collectLevels(LevelScene& map, std::vector<std::string>& out) {
    Node* page = map.getChildByTag(LevelScene::kPageTag + map.curPage);
    if (!page) return;
    // A child's position is in its parent's space, so the page does the converting; a sprite
    // tagged 7 is listed as level7.
    for (Node* child : page->getChildren())
        if (child->getName() == "KAI")
            out.push_back(namedPoint("level" + std::to_string(child->getTag()),
                                     page->convertToWorldSpace(child->getPosition())));
}

std::string join(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

std::string chainJson(GameScene& game, const std::vector<FruitMode*>& chain) {
    std::vector<std::string> points;
    for (FruitMode* piece : chain)
        points.push_back(
            point(game.boardModel.boardNode->convertToWorldSpace(piece->getPosition())));
    return join(points);
}

const char* dialogName(Node* scene) {
    // The order decides when two dialogs are up: pause is named before win. The answer is empty
    // rather than null, so callers may test its first character.
    if (findIn<PauseLayer>(scene)) return "pause";
    if (findIn<WinLayer>(scene)) return "win";
    if (findIn<GameOver>(scene)) return "lose";
    if (findIn<PlayVideoLayer>(scene)) return "video";
    if (findIn<TargeLayer>(scene)) return "target";
    return "";
}

std::string playJson(GameScene& game, Node* scene) {
    const char* dialog = dialogName(scene);
    const bool busy = !game.boardModel.boardAtRest() || GameScene::blPause || *dialog ||
                      !game.boardModel.selFruits.empty();
    // Four ints of up to 11 characters, "false" and a six-letter dialog name come to about 110
    // characters, so the buffer holds the longest text.
    char text[192];
    std::snprintf(text, sizeof text,
                  ",\"level\":%d,\"score\":%d,\"moves\":%d,\"held\":%d,\"busy\":%s,"
                  "\"dialog\":\"%s\"",
                  game.level, game.scoreState.score, game.moveCount,
                  int(game.boardModel.selFruits.size()), busy ? "true" : "false", dialog);
    std::string out = text;
    // While busy, both chain lists are written empty and no search runs, since pieces could still
    // move away from the points given.
    if (busy) return out + ",\"chain3\":[],\"chain\":[]";
    out += ",\"chain3\":" + chainJson(game, findLongestChain(game, ChainSearch{3}));
    out += ",\"chain\":" + chainJson(game, findLongestChain(game));
    return out;
}

}  // namespace

std::string runningSceneName() {
    Node* scene = runningScene();
    if (findIn<GameScene>(scene)) return "play";
    if (findIn<LevelScene>(scene)) return "map";
    if (findIn<MenuScene>(scene)) return "menu";
    if (findIn<LoadScene>(scene)) return "load";
    return "";
}

bool screenKeptAwake() {
    Node* scene = runningScene();
    // blPause belongs to the class, not to one scene, so its value alone does not tell that a
    // level is being played; the play scene must be found as well.
    return findIn<GameScene>(scene) && !GameScene::blPause && !*dialogName(scene);
}

std::string pageStateJson() {
    Node* scene = runningScene();
    std::string out = "{\"scene\":\"" + runningSceneName() + "\"";
    // The art set drawn: the pixels per point of the folder the sprite sheet came from.
    FileUtils* files = FileUtils::getInstance();
    out += ",\"artScale\":" +
           std::to_string(int(files->contentScaleOfPath(files->fullPathForFilename("Sprite.png"))));
    // The set the game's rule picks for the screen as it is now (the page's choice must agree).
    const View* view = Director::getInstance()->getView();
    if (view)
        out +=
            ",\"screenArtScale\":" + std::to_string(artScaleFor(view->getPixelsPerDesignPoint()));
    std::vector<std::string> buttons;
    // collectButtons reads its node unchecked, so a missing scene must be caught here; findIn
    // below copes with null by itself.
    if (scene) collectButtons(scene, buttons);
    if (auto* map = findIn<LevelScene>(scene)) collectLevels(*map, buttons);
    out += ",\"buttons\":" + join(buttons);
    char stars[96];
    std::snprintf(stars, sizeof stars, ",\"levelStars\":[%d,%d,%d]", LevelScene::levelStars(1),
                  LevelScene::levelStars(2), LevelScene::levelStars(3));
    out += stars;
    // playJson starts with a comma and leaves the object open, so it must come after at least one
    // key and before the closing brace.
    if (auto* game = findIn<GameScene>(scene)) out += playJson(*game, scene);
    return out + "}";
}
