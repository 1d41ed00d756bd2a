// FuzzTarget: one reader's fuzz entry, built both into a libFuzzer binary and into the replay of
// tests/data/fuzz-regressions that the normal suite runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // also the folder of its regression inputs and seeds
    Entry entry;
};

// Called at static initialisation by QUENLAR_FUZZ_TARGET.
bool registerTarget(const char* name, Entry entry);
const std::vector<Target>& targets();

}  // namespace fuzz

// Defines and registers a target: QUENLAR_FUZZ_TARGET(tmx) { ...data, size... }
#define QUENLAR_FUZZ_TARGET(name)                                             \
    static void fuzzEntry_##name(const std::uint8_t* data, std::size_t size); \
    [[maybe_unused]] static const bool fuzzRegistered_##name =                \
        fuzz::registerTarget(#name, fuzzEntry_##name);                        \
    static void fuzzEntry_##name([[maybe_unused]] const std::uint8_t* data,   \
                                 [[maybe_unused]] std::size_t size)
