// TurnCounter: the clamped decrement.
#include "game/board/TurnCounter.h"

#include "engine/base/Log.h"

// Takes one off the count, or logs the counter's name and returns zero.
int TurnCounter::sub() {
    if (value_ <= 0) {
        engine::log("%s below 0: decrement ignored", name_);
        value_ = 0;
        return 0;
    }
    return --value_;
}
