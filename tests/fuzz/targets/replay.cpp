// Fuzz target: replay files: a parsed file writes back to text that parses to the same play.
#include <string>

#include "FuzzTarget.h"
#include "game/replay/ReplayFile.h"

QUENLAR_FUZZ_TARGET(replay) {
    ReplayFile replay;
    std::string error;
    if (!parseReplay(std::string(reinterpret_cast<const char*>(data), size), replay, error)) return;
    const std::string text = writeReplay(replay);
    ReplayFile again;
    if (!parseReplay(text, again, error) || writeReplay(again) != text) __builtin_trap();
}
