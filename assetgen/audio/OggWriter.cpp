// Encodes synthesised sample buffers as Ogg Vorbis files, deterministically.
#include "OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace synth {

namespace {

// Turns float channel buffers into a complete Ogg Vorbis stream in memory, which writeFile can
// then put on disk. encodeOgg sets up the encoder, emits the header pages, then feeds the samples
// in chunks. After each chunk drainPackets pulls out whatever packets are ready and appends the
// filled pages to the output. A zero-length write ends the stream, after which a last drain and
// flush push out the remainder.
void appendPage(const ogg_page& page, std::vector<unsigned char>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished packet from the encoder into the stream and every full page to `out`.
void drainPackets(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
                  std::vector<unsigned char>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // The packet argument is null because packets are collected through the bitrate calls
        // below instead.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) appendPage(page, out);
        }
    }
}

}  // namespace

bool encodeOgg(const std::vector<Mono>& channels, const OggOptions& options,
               std::vector<unsigned char>& out) {
    out.clear();
    if (channels.empty()) return false;
    // The first channel sets the length for all of them; a shorter one would be read past its end
    // in the copy below.
    const size_t frames = channels[0].size();
    const int channelCount = static_cast<int>(channels.size());

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channelCount, kRate, options.quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    // The tags must be added before the headers are built, since the comment header carries them.
    // LOOPLENGTH counts samples per channel, not seconds.
    if (options.loop) {
        // Players that read these tags loop inside the decoder, so the wrap is gapless.
        const std::string length = std::to_string(frames);
        vorbis_comment_add_tag(&comment, "LOOPSTART", "0");
        vorbis_comment_add_tag(&comment, "LOOPLENGTH", length.c_str());
    }

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(options.serial));

    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    // The decoder expects the three headers in this order: identification, comments, codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The audio starts on a fresh page, as the Vorbis mapping requires.
    while (ogg_stream_flush(&stream, &page)) appendPage(page, out);

    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < frames; at += kChunk) {
        // The last chunk is cut to what is left: 10000 frames go in as 4096, 4096 and 1808.
        const size_t count = std::min(kChunk, frames - at);
        // The buffer belongs to the encoder and is requested anew for each chunk;
        // vorbis_analysis_wrote then reports how much of it was filled.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (int c = 0; c < channelCount; ++c) {
            std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(at), count, buffer[c]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drainPackets(dsp, block, stream, out);
    }
    // Zero samples signals the end of input, so the encoder releases its buffered blocks and marks
    // the last packet.
    vorbis_analysis_wrote(&dsp, 0);
    drainPackets(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page)) appendPage(page, out);

    // Teardown runs in reverse of setup, with `info` last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Writing to a stream that failed to open does nothing and leaves it failed, so this test
    // covers the open too.
    return static_cast<bool>(file);
}

}  // namespace synth
