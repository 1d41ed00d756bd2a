// GameProbe: what the driver test reads of the running game (screens, buttons, the board) and
// the one change it makes (moves left), as the natives of com.zelvora.brimlode.GameProbe.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"
#include "game/app/LevelScene.h"
#include "game/app/LoadScene.h"
#include "game/app/MenuScene.h"
#include "game/dialogs/GameOverLayer.h"
#include "game/dialogs/PauseLayer.h"
#include "game/dialogs/PlayVideoLayer.h"
#include "game/dialogs/TargeLayer.h"
#include "game/dialogs/WinLayer.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;

namespace {

template <class T>
T* findLayer(Node* node, int depth = 3) {
    if (!node || depth < 0) return nullptr;
    if (auto* hit = dynamic_cast<T*>(node)) return hit;
    for (Node* child : node->getChildren())
        if (T* hit = findLayer<T>(child, depth - 1)) return hit;
    return nullptr;
}

Scene* running() {
    return Director::getInstance()->getRunningScene();
}

GameScene* game() {
    return findLayer<GameScene>(running(), 1);
}

Node* findNamed(Node* node, const std::string& name) {
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* hit = findNamed(child, name)) return hit;
    return nullptr;
}

Vec2 framePixel(Vec2 world) {
    return Director::getInstance()->getView()->designPointToFrame(world);
}

Vec2 centreOf(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

jfloatArray toArray(JNIEnv* env, const std::vector<Vec2>& points) {
    if (points.empty()) return nullptr;
    std::vector<jfloat> flat;
    for (Vec2 p : points) {
        const Vec2 pixel = framePixel(p);
        flat.push_back(pixel.x);
        flat.push_back(pixel.y);
    }
    jfloatArray result = env->NewFloatArray(jsize(flat.size()));
    env->SetFloatArrayRegion(result, 0, jsize(flat.size()), flat.data());
    return result;
}

}  // namespace

#define PROBE(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_zelvora_brimlode_GameProbe_##name

// The running screen and the dialog open over it, e.g. "menu", "map", "play+pause".
PROBE(jstring, screen)(JNIEnv* env, jclass) {
    Scene* scene = running();
    std::string name = "none";
    if (findLayer<LoadScene>(scene, 1)) name = "loading";
    if (findLayer<MenuScene>(scene, 1)) name = "menu";
    if (findLayer<LevelScene>(scene, 1)) name = "map";
    if (GameScene* g = game()) {
        name = "play";
        if (findLayer<TargeLayer>(g, 1)) name += "+target";
        if (findLayer<PauseLayer>(g, 1)) name += "+pause";
        if (findLayer<PlayVideoLayer>(g, 1)) name += "+video";
        if (findLayer<GameOver>(g, 1)) name += "+lost";
        if (findLayer<WinLayer>(g, 1)) name += "+won";
    }
    return env->NewStringUTF(name.c_str());
}

// The pixel centre of the first visible node with this name (a button), or null.
PROBE(jfloatArray, nodePixels)(JNIEnv* env, jclass, jstring name) {
    const char* chars = env->GetStringUTFChars(name, nullptr);
    Node* node = findNamed(running(), chars);
    env->ReleaseStringUTFChars(name, chars);
    return node ? toArray(env, {centreOf(node)}) : nullptr;
}

// The level map's button of `level` (on its first page), or null.
PROBE(jfloatArray, levelButtonPixels)(JNIEnv* env, jclass, jint level) {
    LevelScene* map = findLayer<LevelScene>(running(), 1);
    Node* page = map ? map->getChildByTag(LevelScene::kPageTag + (level - 1) / 20) : nullptr;
    Node* button = page ? page->getChildByTag(level) : nullptr;
    if (!button) return nullptr;
    return toArray(env, {button->getParent()->convertToWorldSpace(button->getPosition())});
}

// The pixel points of the help chain the hand shows now, or null when no help move runs.
PROBE(jfloatArray, helpChainPixels)(JNIEnv* env, jclass) {
    GameScene* g = game();
    if (!g) return nullptr;
    const int step = g->moveStart - g->moveCount;
    if (step < 0 || step >= int(g->boardModel.helpPaths.size())) return nullptr;
    std::vector<Vec2> points;
    for (BoardCell cell : g->boardModel.helpPaths[std::size_t(step)])
        points.push_back(g->boardModel.boardNode->convertToWorldSpace(
            g->boardModel.getPostionByVec2(cell.x, cell.y)));
    return toArray(env, points);
}

// {moves or seconds left, score, paused (0/1)}, or null outside play.
PROBE(jintArray, play)(JNIEnv* env, jclass) {
    GameScene* g = game();
    if (!g) return nullptr;
    const jint values[] = {g->moveCount, g->scoreState.score, GameScene::blPause ? 1 : 0};
    jintArray result = env->NewIntArray(3);
    env->SetIntArrayRegion(result, 0, 3, values);
    return result;
}

// Leaves `moves` moves in the running level, so a test reaches its end in a few turns; the
// help move running stays the same one.
PROBE(void, setMovesLeft)(JNIEnv*, jclass, jint moves) {
    GameScene* g = game();
    if (!g) return;
    g->moveStart += moves - g->moveCount;
    g->moveCount = moves;
}
