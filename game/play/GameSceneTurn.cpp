// GameScene: the stages of a turn after the touch (chain, clear, fall, end of turn). Until
// those stages are part of the game, a chain is held while the finger is down and dropped when
// it lifts, and the dead-board test and the help mask only report that they ran.
#include "engine/base/Log.h"
#include "game/pieces/FruitMode.h"
#include "game/play/GameScene.h"

using namespace engine;
