// Synthesises every sound effect and music loop the game plays into <resDir>/sound/*.ogg.
#include "Sounds.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"
#include "SoundList.h"

namespace {

using synth::Mono;

// Builds a table that pairs each output file with a function that renders it, checks the table
// against kSoundFiles, then renders, encodes and writes the entries on up to four threads.
// Building the table only stores function pointers and levels; synthesis starts when a worker
// calls render. An effect renders to one channel, music to a left and a right one. The workers
// share the constant table and two atomics, and a bad table, directory error or failed file ends
// the process with a failure status.
struct Recipe {
    // A view, not a copy, so the name must outlive the recipe; the string literals used below do.
    std::string_view file;
    std::function<std::vector<Mono>()> render;
};

// Effects are balanced against each other by their peaks below, then all lowered by this much:
// a chain sounds a note per piece, a pop per piece cleared and the props' blasts on top of each
// other and of the music (at half volume), and the sum must stay near the music's loudness with
// room to spare before full scale.
constexpr float kEffectsHeadroom = 0.45f;

// An effect at its peak level, with a short fade so its end never clicks.
std::function<std::vector<Mono>()> effect(Mono (*make)(), float peak) {
    return [make, peak] {
        Mono out = make();
        synth::finish(out, peak * kEffectsHeadroom, 0.01);
        return std::vector<Mono>{out};
    };
}

// Does not call finish, because its fades and tail trimming would leave a gap at the seam on each
// repeat, and scaling each channel to its own peak would shift the stereo balance.
std::function<std::vector<Mono>()> music(synth::MusicLoop (*make)()) {
    return [make] {
        synth::MusicLoop loop = make();
        return std::vector<Mono>{std::move(loop.left), std::move(loop.right)};
    };
}

std::function<std::vector<Mono>()> stepped(Mono (*make)(int), int step, float peak) {
    return [make, step, peak] {
        Mono out = make(step);
        synth::finish(out, peak * kEffectsHeadroom, 0.01);
        return std::vector<Mono>{out};
    };
}

std::vector<Recipe> recipes() {
    using namespace synth;
    std::vector<Recipe> list = {
        {"sound/menumusic.ogg", music(menuMusic)},
        {"sound/gamemusic.ogg", music(gameMusic)},
        {"sound/fruitclear.ogg", effect(colourPop, 0.65f)},
        {"sound/props2music.ogg", effect(propZap, 0.75f)},
        {"sound/keycreate.ogg", effect(dropItemCreate, 0.65f)},
        {"sound/bingclear.ogg", effect(iceBreak, 0.75f)},
        {"sound/props3music.ogg", effect(propMagic, 0.7f)},
        {"sound/cheer.ogg", effect(cheer, 0.75f)},
        {"sound/win.ogg", effect(winJingle, 0.8f)},
        {"sound/nikuaiclear.ogg", effect(mudBreak, 0.75f)},
        {"sound/dibanclear.ogg", effect(landBreak, 0.7f)},
        {"sound/gameover.ogg", effect(gameOverJingle, 0.75f)},
        {"sound/chongxinbuju.ogg", effect(reshuffle, 0.7f)},
        {"sound/flylizi1.ogg", effect(propFly, 0.65f)},
        {"sound/keydesory.ogg", effect(dropItemCollect, 0.7f)},
        {"sound/timeover3.ogg", effect(timeOver, 0.7f)},
        {"sound/bomb.ogg", effect(areaBlast, 0.78f)},
        {"sound/dialogin.ogg", effect(dialogIn, 0.55f)},
        {"sound/mutongclear.ogg", effect(barrelBreak, 0.75f)},
        {"sound/music_heng.ogg", effect(lineBlast, 0.85f)},
        {"sound/progress_star.ogg", effect(starChime, 0.75f)},
        {"sound/dialogout.ogg", effect(dialogOut, 0.5f)},
        {"sound/guaiwuclear.ogg", effect(monsterClear, 0.75f)},
        {"sound/createdj.ogg", effect(propCreate, 0.7f)},
        {"sound/flylizi.ogg", effect(colourBlast, 0.85f)},
        {"sound/createguaiwu.ogg", effect(monsterSpread, 0.7f)},
        {"sound/daojucreate.ogg", effect(propCreateChord, 0.7f)},
        {"sound/effect-button.ogg", effect(buttonClick, 0.5f)},
        {"sound/timejishi.ogg", effect(timerTick, 0.55f)},
    };
    static const char* const kSelect[8] = {
        "sound/select01.ogg", "sound/select02.ogg", "sound/select03.ogg", "sound/select04.ogg",
        "sound/select05.ogg", "sound/select06.ogg", "sound/select07.ogg", "sound/select08.ogg"};
    static const char* const kClear[8] = {"sound/fruitclear01.ogg", "sound/fruitclear02.ogg",
                                          "sound/fruitclear03.ogg", "sound/fruitclear04.ogg",
                                          "sound/fruitclear05.ogg", "sound/fruitclear06.ogg",
                                          "sound/fruitclear07.ogg", "sound/fruitclear08.ogg"};
    // Steps count from 1 but the arrays from 0: step 3 puts selectNote(3) into sound/select03.ogg
    // and clearPop(3) into sound/fruitclear03.ogg.
    for (int step = 1; step <= 8; ++step) {
        list.push_back({kSelect[step - 1], stepped(selectNote, step, 0.6f)});
        list.push_back({kClear[step - 1], stepped(clearPop, step, 0.6f)});
    }
    return list;
}

// A fixed stream serial per file (FNV-1a of its name), so the bytes never vary between runs.
uint32_t serialFor(std::string_view name) {
    uint32_t hash = 2166136261u;
    // The cast stops bytes above 127 from being sign-extended, so the hash does not depend on
    // whether char is signed. The multiplication is meant to wrap at 32 bits.
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

bool writeSound(const std::string& resDir, const Recipe& recipe) {
    const std::vector<Mono> channels = recipe.render();
    synth::OggOptions options;
    options.serial = serialFor(recipe.file);
    // Looping is decided by the file name, not by which helper built the recipe, so the two have
    // to agree.
    options.loop = isMusicFile(recipe.file);
    std::vector<unsigned char> bytes;
    if (!synth::encodeOgg(channels, options, bytes)) {
        std::fprintf(stderr, "assetgen: the Vorbis encoder refused %s\n",
                     std::string(recipe.file).c_str());
        return false;
    }
    const std::string path = resDir + "/" + std::string(recipe.file);
    if (!synth::writeFile(path, bytes)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Every listed file has exactly one recipe and every recipe makes a listed file.
bool recipesMatchList(const std::vector<Recipe>& list) {
    // With distinct listed names, equal sizes and one recipe per name leave no room for a recipe
    // that is not listed.
    bool ok = list.size() == kSoundFiles.size();
    for (std::string_view name : kSoundFiles) {
        size_t count = 0;
        for (const Recipe& r : list) count += r.file == name;
        if (count != 1) {
            std::fprintf(stderr, "assetgen: %zu recipes for %s\n", count,
                         std::string(name).c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

void generateSounds(const std::string& resDir) {
    const std::vector<Recipe> list = recipes();
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(resDir + "/sound", error);
    if (!recipesMatchList(list) || error) {
        if (error) std::fprintf(stderr, "assetgen: cannot create %s/sound\n", resDir.c_str());
        std::exit(EXIT_FAILURE);
    }
    // Each file is independent, so a few workers share the list; the bytes do not depend on
    // which worker made them.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // The increment hands out each index once, so no two workers write the same file. Each
        // worker stops at its first index past the end.
        for (size_t i = next++; i < list.size(); i = next++) {
            // A failure does not stop the loop, so the other files are still tried and their
            // problems printed too.
            if (!writeSound(resDir, list[i])) failed = true;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown. A result of 0 gives 1 worker, 2
    // gives 2 and 16 gives 4.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too.
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    // The workers hold references to locals of this function, so they must all end before it
    // returns and before the failure flag is judged.
    for (std::thread& t : threads) t.join();
    if (failed) std::exit(EXIT_FAILURE);
}
