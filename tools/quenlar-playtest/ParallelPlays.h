// ParallelPlays: many plays spread over worker processes, handed back in the order asked.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "PlayResult.h"
#include "PlayRun.h"

struct PlayRequest {
    int level;
    std::uint32_t seed;
    BotKind bot;
};

// The engine and the play scene are single-threaded with global state, so parallel plays run
// in forked processes (sharing the loaded sheets) that take the next request as they finish
// one. `done` sees every result in request order, as soon as all before it are in. With one
// job everything runs in this process. False when a worker died before reporting its plays.
bool runPlays(const std::vector<PlayRequest>& requests, const PlayLimits& limits, int jobs,
              const std::function<void(const PlayResult&)>& done);
