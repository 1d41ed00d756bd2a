// PlayDigest: one 64-bit hash of where a play stands, to tell whether two runs of a play agree.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Hashes every grid of the board, the score, the stars, the moves or seconds left, the screen
// and dialog shown, and each stored key whose value differs from `storeAtStart` (the keys the
// play wrote). Without a play scene the board part is empty.
std::uint64_t playDigest(const std::map<std::string, std::int32_t>& storeAtStart);

// "digest " and the hash as 16 hex digits.
std::string digestLine(std::uint64_t digest);
