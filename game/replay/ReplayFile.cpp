// ReplayFile: the replay text format (docs/replays.md), written and read back line by line.
#include "game/replay/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "engine/resources/FileUtils.h"
#include "game/app/LevelScene.h"
#include "game/board/GeneratedLevels.h"
#include "game/board/LevelTables.h"

namespace {

// Turns a replay into text and reads that text back, refusing input that departs from the format.
// Reading runs from readReplayFile through parseReplay, which cuts the text into lines for a
// Reader; the Reader fills the caller's ReplayFile and stops at the first fault. Its state
// enforces the order: magic line, header, events by step, end line. Writing goes the other way,
// through writeReplay to a temporary file that is renamed into place. What writeReplay emits and
// what Reader accepts must change together.
constexpr const char* kMagic = "quenlar-replay";
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxTouchId = 63;
constexpr float kMaxWindowSide = 16384;
// Ten hours of play at 60 steps a second.
constexpr std::uint64_t kMaxSteps = 10ull * 3600 * 60;

// Nine significant digits are enough for a float to come back with the same value, so a touch
// replays at the exact point recorded. Whole numbers stay short: 480 gives "480".
std::string formatFloat(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

// The words are views into the line, so they last no longer than the text being parsed; what must
// outlive it is copied into a std::string. Runs of spaces count as one: "store  a 5" gives three
// words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be the number: "12x" leaves ptr short of end and fails, as do an empty word
// and a value too large for T. An unsigned T also refuses a minus sign.
template <class T>
bool number(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// from_chars accepts "inf" and "nan" for a float, hence the finite test besides the range.
bool coordinate(std::string_view word, float& out) {
    return number(word, out) && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

bool windowSide(std::string_view word, float& out) {
    return number(word, out) && std::isfinite(out) && out >= 1 && out <= kMaxWindowSide;
}

bool hasControlByte(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// Reads the file's lines in order; each step either accepts the line or names its fault.
class Reader {
public:
    Reader(ReplayFile& out, std::string& error) : out_(out), error_(error) {}

    // The order of the tests matters. Once the end line is read, even a blank line or a comment is
    // a fault, while before it both are skipped, also ahead of the magic line. One trailing CR is
    // dropped so that CRLF files read; a second one is caught as a control byte.
    bool line(int number, std::string_view text) {
        line_ = number;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (ended_) return fail("text after the end line");
        if (text.empty() || text.front() == '#') return true;
        // Values are single words; a control byte in one (a stray CR) would not read back.
        if (hasControlByte(text)) return fail("a control character in the line");
        const std::vector<std::string_view> w = words(text);
        if (w.empty()) return true;
        if (!sawMagic_) return magic(w);
        if (w[0] == "end") return end(w);
        // The first character tells the two kinds of line apart: events begin with their step
        // number, header lines with a key. So "-1" falls through to header() and is refused as an
        // unknown line.
        if (std::isdigit(static_cast<unsigned char>(w[0][0]))) return event(w);
        return header(w);
    }

    // To be called after the last line: a file cut off between two lines has no bad line to
    // report, and just the absent end line gives it away.
    bool finish() {
        if (!sawMagic_) return fail(0, "empty file: not a replay");
        if (!ended_) return fail(0, "truncated: the file has no end line");
        return true;
    }

private:
    bool fail(const std::string& why) { return fail(line_, why); }
    bool fail(int line, const std::string& why) {
        error_ = line > 0 ? "line " + std::to_string(line) + ": " + why : why;
        return false;
    }

    bool magic(const std::vector<std::string_view>& w) {
        int version = 0;
        if (w.size() != 2 || w[0] != kMagic || !number(w[1], version) || version < 1)
            return fail("not a replay (the first line must be \"quenlar-replay 1\")");
        if (version > ReplayFile::kVersion)
            return fail("replay version " + std::to_string(version) +
                        " is newer than this game reads (" + std::to_string(ReplayFile::kVersion) +
                        ")");
        sawMagic_ = true;
        return true;
    }

    bool header(const std::vector<std::string_view>& w) {
        // The header was checked as a whole at the first event, so a later line could change the
        // level or start without being checked.
        if (!out_.events.empty()) return fail("a header line after the first event");
        const std::string_view key = w[0];
        // Handled before seen_ because the store takes one line per key. If a key is repeated, the
        // last value wins.
        if (key == "store") {
            std::int32_t value = 0;
            if (w.size() != 3 || !number(w[2], value)) return fail("store needs KEY VALUE");
            out_.store[std::string(w[1])] = value;
            return true;
        }
        // The key is noted before its value is examined; that is harmless, since a bad value ends
        // the parse anyway.
        if (!seen_.insert(std::string(key)).second) return fail("a second " + std::string(key));
        if (key == "game" && w.size() == 2) {
            out_.gameVersion = std::string(w[1]);
            return true;
        }
        if (key == "start" && w.size() == 2 && (w[1] == "launch" || w[1] == "play")) {
            out_.start = w[1] == "play" ? ReplayFile::Start::Play : ReplayFile::Start::Launch;
            return true;
        }
        if (key == "level" && w.size() == 2 && number(w[1], out_.level)) {
            levelLine_ = line_;
            return true;
        }
        if (key == "seed" && w.size() == 2 && number(w[1], out_.seed)) return true;
        if ((key == "window" || key == "design") && w.size() == 3) {
            engine::Size& size = key == "window" ? out_.window : out_.design;
            if (windowSide(w[1], size.width) && windowSide(w[2], size.height)) return true;
        }
        // Reached by a known key with the wrong word count or value as well as by a foreign key;
        // the set picks the message that fits.
        static const std::set<std::string_view> known = {"game", "start",  "level",
                                                         "seed", "window", "design"};
        if (known.count(key)) return fail("bad value for " + std::string(key));
        return fail("unknown line \"" + std::string(key) + "\"");
    }

    // Runs when the first event arrives, or at the end line if there were no events. Header lines
    // may come in any order, so the level can't be judged until start is known too. Store lines
    // are optional and not asked for here.
    bool headerComplete() {
        for (const char* key : {"game", "start", "level", "seed", "window", "design"})
            if (!seen_.count(key)) return fail(std::string("the header has no ") + key + " line");
        return levelExists();
    }

    // A play opens a level of the tables or a generated level on the map (by its id); a launch
    // opens the menu (0) or a button of the map. Any other number would play some other level
    // and still end in a digest.
    bool levelExists() {
        const bool play = out_.start == ReplayFile::Start::Play;
        const int lowest = play ? 1 : 0;
        const int highest = play ? kLevelTableSize : LevelScene::kMapLevelCount;
        if (out_.level >= lowest && out_.level <= highest) return true;
        if (play && isTabledLevel(out_.level)) return true;
        // Names the level's own line, kept in levelLine_, since by now the reader stands on the
        // first event or the end line.
        return fail(levelLine_, "level " + std::to_string(out_.level) + " is not one a " +
                                    (play ? "play" : "launch") + " can open (" +
                                    std::to_string(lowest) + " to " + std::to_string(highest) +
                                    (play ? ", or a generated level's id, 1121 to 1320)" : ")"));
    }

    bool step(std::string_view word, std::uint64_t& out) {
        if (!number(word, out)) return fail("bad step number");
        if (out > kMaxSteps) return fail("step number beyond ten hours of play");
        // Equal steps are fine, as several events can fall in one step: 12, 12, 15 passes. The end
        // line goes through the same check, so after an event at 15 "end 14" is refused and "end
        // 15" accepted.
        if (out < lastStep_) return fail("steps go backwards");
        lastStep_ = out;
        return true;
    }

    bool event(const std::vector<std::string_view>& w) {
        if (out_.events.empty() && !headerComplete()) return false;
        engine::InputEvent e;
        if (!step(w[0], e.step)) return false;
        // An event of one word has no kind to look up and gets the same error as an unknown kind.
        auto kind = w.size() >= 2 ? engine::inputKindFromName(w[1]) : std::nullopt;
        if (!kind) return fail("unknown event kind");
        e.kind = *kind;
        if (engine::isTouch(e.kind)) {
            // The word count is tested first, so the later operands can index w[2] to w[4].
            if (w.size() != 5 || !coordinate(w[2], e.point.x) || !coordinate(w[3], e.point.y) ||
                !number(w[4], e.id) || e.id < 0 || e.id > kMaxTouchId)
                return fail("a touch needs STEP KIND X Y FINGER");
        } else if (w.size() != 2) {
            return fail("this event takes no point");
        }
        out_.events.push_back(e);
        return true;
    }

    bool end(const std::vector<std::string_view>& w) {
        if (out_.events.empty() && !headerComplete()) return false;
        if (w.size() != 2) return fail("end needs the last step");
        if (!step(w[1], out_.endStep)) return false;
        ended_ = true;
        return true;
    }

    ReplayFile& out_;
    std::string& error_;
    int line_ = 0;
    int levelLine_ = 0;
    bool sawMagic_ = false;
    bool ended_ = false;
    std::uint64_t lastStep_ = 0;
    std::set<std::string> seen_;
};

}  // namespace

// Writes in the order Reader demands: magic, header, events, end. The map yields store keys
// sorted, so equal replays give equal text. Touches get five words and other events two, as
// event() expects.
std::string writeReplay(const ReplayFile& r) {
    std::string text = std::string(kMagic) + " " + std::to_string(ReplayFile::kVersion) + "\n";
    text += "game " + r.gameVersion + "\n";
    text += std::string("start ") + (r.start == ReplayFile::Start::Play ? "play" : "launch") + "\n";
    text += "level " + std::to_string(r.level) + "\n";
    text += "seed " + std::to_string(r.seed) + "\n";
    text += "window " + formatFloat(r.window.width) + " " + formatFloat(r.window.height) + "\n";
    text += "design " + formatFloat(r.design.width) + " " + formatFloat(r.design.height) + "\n";
    for (const auto& [key, value] : r.store)
        text += "store " + key + " " + std::to_string(value) + "\n";
    for (const engine::InputEvent& e : r.events) {
        text += std::to_string(e.step) + " " + engine::inputKindName(e.kind);
        if (engine::isTouch(e.kind))
            text += " " + formatFloat(e.point.x) + " " + formatFloat(e.point.y) + " " +
                    std::to_string(e.id);
        text += "\n";
    }
    text += "end " + std::to_string(r.endStep) + "\n";
    return text;
}

// On failure `out` may hold the part read before the fault, so use it only when this returns true.
bool parseReplay(const std::string& text, ReplayFile& out, std::string& error) {
    out = ReplayFile{};
    if (text.find('\0') != std::string::npos) {
        error = "not a replay (binary data)";
        return false;
    }
    Reader reader(out, error);
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        // The last line may lack its newline. If it has one, start lands on text.size() and the
        // loop ends, so no empty line follows the end line.
        if (stop == std::string::npos) stop = text.size();
        if (!reader.line(++number, std::string_view(text).substr(start, stop - start)))
            return false;
        start = stop + 1;
    }
    return reader.finish();
}

bool readReplayFile(const std::string& path, ReplayFile& out, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, got);
        // Stops soon after the limit, at most one buffer past it, instead of loading a huge file
        // whole. The same comparison after the loop turns this into an error.
        if (text.size() > engine::FileUtils::kMaxFileSize) break;
    }
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad || text.size() > engine::FileUtils::kMaxFileSize) {
        error = path + ": " + (bad ? "read error" : "too large for a replay");
        return false;
    }
    if (!parseReplay(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The text is completed under a temporary name beside the target, so a failed write leaves an
// earlier file at `path` as it was. Two writers of the same path would share that temporary name.
bool writeReplayFile(const std::string& path, const ReplayFile& replay, std::string& error) {
    const std::string text = writeReplay(replay);
    const std::string temp = path + ".tmp";
    // O_TRUNC clears a leftover from an interrupted run; O_NOFOLLOW makes the open fail if the
    // temporary name is a symbolic link.
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        // write() may take just part of the data, so `done` advances by what was accepted and the
        // loop sends the rest. A call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    // The data is flushed before the rename, so the final name isn't given to contents the system
    // has yet to store.
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // The rename is tried only after a complete, flushed write; if either fails, the temporary
    // file is removed.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
