// Resource benchmarks: TMX read of a level-sized map, a 200-frame frame list, PNG decode paths.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/Codec.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/TmxMap.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace {

// Packs each three bytes into 24 bits and emits them as four 6-bit letters, highest bits first.
// Empty input gives an empty string.
std::string base64(const std::vector<std::uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // A short last group reads its absent bytes as zero, and the two lines that add '=' mark
        // them. A lone byte 0x4D gives n = 0x4D0000, so indexes 19 and 16, and the text is "TQ==".
        std::uint32_t n = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                          (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[n >> 18 & 63];
        out += abc[n >> 12 & 63];
        out += i + 1 < in.size() ? abc[n >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[n & 63] : '=';
    }
    return out;
}

// A 9 x 27 level map: two line layers and four object groups with polylines and properties.
std::string levelMap(bool zlibLayers) {
    std::vector<std::uint32_t> gids(9 * 27, 0);
    // 37 shares no factor with the 243 cells, so the 30 steps land on 30 different cells. The ids
    // run from 24 to 35, inside the tileset's 1 to 36. For i = 7, 259 % 243 puts id 31 in cell 16.
    for (int i = 0; i < 30; ++i) gids[(i * 37) % gids.size()] = 24 + i % 12;
    // Encodes the same gids on each call, so both layers hold equal cells and the two formats
    // differ only in their encoding.
    auto data = [&] {
        if (!zlibLayers) {
            std::string csv;
            for (std::size_t i = 0; i < gids.size(); ++i)
                csv += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "");
            return "<data encoding=\"csv\">" + csv + "</data>";
        }
        // TMX binary layers store each gid as four bytes, lowest byte first. Shifting the bytes
        // out by hand keeps that order on any host.
        std::vector<std::uint8_t> raw(gids.size() * 4);
        for (std::size_t i = 0; i < gids.size(); ++i)
            for (int b = 0; b < 4; ++b) raw[i * 4 + b] = std::uint8_t(gids[i] >> (8 * b));
        // len goes into compress as the room available and comes back as the bytes written, so
        // packed has to be cut to it before encoding. Otherwise the unused tail would end up in
        // the base64 text.
        uLongf len = compressBound(raw.size());
        std::vector<std::uint8_t> packed(len);
        compress(packed.data(), &len, raw.data(), raw.size());
        packed.resize(len);
        return "<data encoding=\"base64\" compression=\"zlib\">" + base64(packed) + "</data>";
    };
    std::string m =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><map version=\"1.10\" "
        "orientation=\"orthogonal\" "
        "width=\"9\" height=\"27\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">"
        "<tileset firstgid=\"1\" name=\"lines\" tilewidth=\"32\" tileheight=\"32\" "
        "tilecount=\"36\" columns=\"6\"><image source=\"lines.png\" width=\"192\" "
        "height=\"192\"/></tileset>";
    m += "<layer id=\"1\" name=\"heng\" width=\"9\" height=\"27\">" + data() + "</layer>";
    m += "<layer id=\"2\" name=\"shu\" width=\"9\" height=\"27\">" + data() + "</layer>";
    // Counts on across the groups rather than restarting, so the 4 x 3 objects get the distinct
    // ids 1 to 12.
    int id = 1;
    for (const char* group : {"obj", "objdown", "objhide", "objhelp"}) {
        m += std::string("<objectgroup name=\"") + group + "\">";
        for (int o = 0; o < 3; ++o, ++id)
            m += "<object id=\"" + std::to_string(id) + "\" x=\"80\" y=\"848\"><properties>" +
                 "<property name=\"name\" value=\"hide" + std::to_string(o) + "\"/>" +
                 "<property name=\"HelpFileName\" value=\"help1.png\"/></properties>" +
                 "<polyline points=\"0,0 32,0 64,0 64,-32 32,-32 0,-32\"/></object>";
        m += "</objectgroup>";
    }
    return m + "</map>";
}

void BM_TmxRead9x27(benchmark::State& state) {
    // The text is built once before the loop, so neither its assembly nor the zlib packing is
    // timed.
    std::string text = levelMap(state.range(0) != 0);
    for (auto _ : state) {
        auto map = TmxMap::parse(text, "");
        // The layer and group names must match those written by levelMap, as both lookups are
        // dereferenced directly. Reading from the parsed map also keeps the compiler from dropping
        // the work.
        benchmark::DoNotOptimize(map->getLayer("shu")->getTileGIDAt(4, 20));
        benchmark::DoNotOptimize(map->getObjectGroup("obj")->getObjects());
    }
    state.SetLabel(state.range(0) ? "base64+zlib" : "csv");
}
BENCHMARK(BM_TmxRead9x27)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A format-2 frame list of 200 frames (every fifth rotated, every third trimmed) on a 2048
// sheet: plist parse plus filling the frame cache.
std::string frameList200() {
    std::string p =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>frames</key><dict>";
    for (int i = 0; i < 200; ++i) {
        // Twenty frames to a row, 100 pixels apart. A 90 x 80 frame fits its cell upright or
        // rotated, and the last one starts at 1900,900, inside the sheet. Frame 45 sits at 500,200
        // and is both rotated and trimmed, so it has offset 2,-3 and source size 96 x 88.
        int x = (i % 20) * 100, y = (i / 20) * 100;
        bool rotated = i % 5 == 0, trimmed = i % 3 == 0;
        // An entry takes roughly half of this. A longer template has to stay below 512, because
        // snprintf would cut it off and leave broken XML.
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "<key>frame%03d.png</key><dict><key>frame</key><string>{{%d,%d},{%d,%d}}"
                      "</string><key>offset</key><string>{%d,%d}</string><key>rotated</key>%s"
                      "<key>sourceColorRect</key><string>{{0,0},{90,80}}</string>"
                      "<key>sourceSize</key><string>{%d,%d}</string></dict>",
                      i, x, y, 90, 80, trimmed ? 2 : 0, trimmed ? -3 : 0,
                      rotated ? "<true/>" : "<false/>", trimmed ? 96 : 90, trimmed ? 88 : 80);
        p += buf;
    }
    return p +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
}

void BM_FrameListRead200(benchmark::State& state) {
    std::string text = frameList200();
    Texture2D* sheet = Texture2D::create(2048, 2048);
    // The loop drains the autorelease pool in each iteration, so the benchmark holds its own
    // reference to the sheet until the release at the end.
    sheet->retain();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (auto _ : state) {
        ValueMap dict =
            PlistReader::parseMap(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        int n = cache->addSpriteFramesWithDictionary(dict, sheet, "bench");
        benchmark::DoNotOptimize(n);
        // Emptying the cache, untimed, makes each iteration add all the frames afresh. The
        // dictionary is destroyed at the end of the loop body, after timing resumes, so its
        // teardown does count.
        state.PauseTiming();
        cache->removeSpriteFrames();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    sheet->release();
}
BENCHMARK(BM_FrameListRead200)->Unit(benchmark::kMicrosecond);

// Removes the benchmark's temp file when the program ends.
struct TempFile {
    // An empty path means there is no file to remove.
    std::string path;
    ~TempFile() {
        if (!path.empty()) std::remove(path.c_str());
    }
};

// A 1024 x 1024 RGBA PNG with gradients and noise (compresses like sheet art, not like a flat
// fill), written once to a temp file.
const std::string& png1024() {
    // The static's initialiser runs on the first call only, so both decode benchmarks share one
    // file. They call this before their loops, which keeps the generation out of the timings.
    static TempFile file = [] {
        std::vector<std::uint8_t> px(1024 * 1024 * 4);
        std::uint32_t seed = 12345;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) {
                // A linear congruential step that wraps at 32 bits. The fixed seed gives the same
                // pixels on every run. The noise is taken from the top bits, since the low bits of
                // such a generator repeat quickly.
                seed = seed * 1664525u + 1013904223u;
                std::uint8_t* p = &px[(std::size_t(y) * 1024 + x) * 4];
                p[0] = std::uint8_t(x / 4);
                p[1] = std::uint8_t(y / 4);
                // The shift leaves noise of 0 to 7 on top of the pattern, and the cast keeps the
                // low eight bits of the sum.
                p[2] = std::uint8_t((x ^ y) + (seed >> 29));
                // Alpha goes by 64-pixel squares: noisy where the square's column plus row divides
                // by 3, opaque elsewhere. At x = 64, y = 128 the sum is 1 + 2, so alpha is noise.
                p[3] = ((x / 64 + y / 64) % 3) ? 255 : std::uint8_t(seed >> 24);
            }
        // The process id keeps benchmark programs running at the same time from sharing a file.
        TempFile f{(std::filesystem::temp_directory_path() /
                    ("quenlar-bench-" + std::to_string(::getpid()) + ".png"))
                       .string()};
        stbi_write_png(f.path.c_str(), 1024, 1024, 4, px.data(), 1024 * 4);
        return f;
    }();
    return file.path;
}

void BM_PngDecode1024Sync(benchmark::State& state) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string& file = png1024();
    for (auto _ : state) {
        Texture2D* t = cache->addImage(file);
        benchmark::DoNotOptimize(t);
        state.PauseTiming();
        // The texture has to leave the cache, or the next addImage of this path could be answered
        // without decoding. Draining here keeps the freeing of autoreleased objects out of the
        // timing.
        cache->removeTexture(t);
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PngDecode1024Sync)->Unit(benchmark::kMillisecond)->UseRealTime();

// Request to callback through the loader thread, with the main thread stepping frames as the
// Director would (polling every 0.1 ms here instead of every 16.7 ms). Main-thread time per
// request is reported separately: that is what async saves the frame loop.
void BM_PngDecode1024Async(benchmark::State& state) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string& file = png1024();
    double mainThreadNs = 0;
    for (auto _ : state) {
        Texture2D* got = nullptr;
        auto t0 = std::chrono::steady_clock::now();
        // The callback writes to a local by reference. That is sound because the loop below does
        // not leave the iteration until got is set.
        cache->addImageAsync(file, [&](Texture2D* t) { got = t; });
        // Starts with the cost of queueing the request. The loop then adds only the polling calls,
        // not the sleeps between them.
        double spent =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        while (!got) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            auto f0 = std::chrono::steady_clock::now();
            cache->processAsyncResults();
            spent += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - f0)
                         .count();
        }
        mainThreadNs += spent;
        state.PauseTiming();
        cache->removeTexture(got);
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    // Nanoseconds summed over all requests become mean milliseconds per request: 3,000,000 ns over
    // 10 iterations gives 0.3.
    state.counters["main_thread_ms"] = mainThreadNs / 1e6 / double(state.iterations());
}
// Real time is needed because the main thread mostly sleeps while the loader decodes, and its CPU
// time would leave that work out.
BENCHMARK(BM_PngDecode1024Async)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
