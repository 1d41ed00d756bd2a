// Encodes synthesised sample buffers as Ogg Vorbis files, deterministically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace synth {

struct OggOptions {
    uint32_t serial = 1;   // fixed stream serial number, so two runs write the same bytes
    float quality = 0.4f;  // VBR quality, -0.1 .. 1
    bool loop = false;     // tag the whole stream as a loop (LOOPSTART / LOOPLENGTH comments)
};

// Encodes one buffer per channel (all of equal length) at kRate into Ogg Vorbis bytes.
// Returns false (and leaves `out` empty) if the encoder refuses the settings.
bool encodeOgg(const std::vector<Mono>& channels, const OggOptions& options,
               std::vector<unsigned char>& out);

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace synth
