// tmxinfo: lists a TMX map's tilesets, layers, object groups and objects, or one layer's gids.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/resources/TmxMap.h"

namespace {

// Parses the command line, loads one map and prints it as plain text lines, either a listing of
// the whole map or the gids of a single layer. Arguments are checked completely before the load,
// so a usage error is reported without opening the map. Log lines raised during the load are
// collected in a local list: if it fails, the first one becomes the error message, otherwise they
// are printed as warnings ahead of the output. Listings go to stdout and diagnostics to stderr, so
// the two can be redirected separately.
const char* kUsage =
    "usage: tmxinfo FILE             map, tilesets, layers, object groups and objects\n"
    "       tmxinfo --gids LAYER FILE  that layer's gids, one map row per line, flip bits cleared\n"
    "An empty name prints as \"-\". A map that cannot be read: one error line, exit 1.\n";

// The shortest text that reads back as the same float: 64 stays "64", 64.5 "64.5".
std::string num(float v) {
    char buf[32];
    // to_chars writes no terminating null, so the string must be cut at res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The placeholder keeps a column in place when a name is empty, so the fields after it do not
// shift.
std::string field(const std::string& s) {
    return s.empty() ? "-" : s;
}

// Property values on one line: newlines and backslashes escaped.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Escaping the backslash as well keeps the result unambiguous: a real newline becomes \n,
        // while a backslash followed by the letter n becomes \\n.
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

void printMap(const engine::TmxMap& map) {
    std::printf("map %d %d %d %d\n", map.width, map.height, map.tileWidth, map.tileHeight);
    for (const auto& ts : map.tilesets)
        std::printf("tileset %d %s\n", ts.firstGid,
                    field(ts.name.empty() ? ts.source : ts.name).c_str());
    // Each entry's index counts within layers or within objectGroups, depending on isObjectGroup,
    // so the flag must be tested before indexing. Walking order keeps the two kinds interleaved.
    for (const auto& entry : map.order) {
        if (!entry.isObjectGroup) {
            const auto& layer = map.layers[entry.index];
            std::printf("layer %s %d %d\n", field(layer.name).c_str(), layer.width, layer.height);
            continue;
        }
        const auto& group = map.objectGroups[entry.index];
        std::printf("objectgroup %s %zu\n", field(group.name).c_str(), group.objects.size());
        for (const auto& o : group.objects) {
            std::printf("object %d %s %s %s %s %s\n", o.id, field(o.name).c_str(), num(o.x).c_str(),
                        num(o.y).c_str(), num(o.width).c_str(), num(o.height).c_str());
            // Two points (0,0) and (16,8.5) give "points 0,0 16,8.5".
            if (!o.points.empty()) {
                std::string line = "points";
                for (auto p : o.points) {
                    line += ' ';
                    line += num(p.x);
                    line += ',';
                    line += num(p.y);
                }
                std::printf("%s\n", line.c_str());
            }
            for (const auto& [name, value] : o.propertiesAsWritten)
                std::printf("property %s %s\n", name.c_str(), oneLine(value).c_str());
        }
    }
}

bool printGids(const engine::TmxMap& map, const std::string& name) {
    const engine::TmxLayer* layer = map.getLayer(name);
    // False means only that the layer was not found. A layer of height 0 prints nothing and still
    // returns true.
    if (!layer) return false;
    for (int row = 0; row < layer->height; ++row) {
        std::string line;
        for (int col = 0; col < layer->width; ++col) {
            if (col) line += ',';
            line += std::to_string(layer->getTileGIDAt(col, row));
        }
        std::printf("%s\n", line.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, gidsLayer;
    bool gids = false;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--gids") {
            if (gids) return engine::optionError("tmxinfo", engine::repeatedOptionText(a));
            // The next word is tested before it is consumed below, where ++i keeps the layer name
            // from also being taken as the file.
            if (i + 1 >= argc || engine::isOptionArgument(argv[i + 1]))
                return engine::optionError("tmxinfo", "--gids needs a LAYER");
            gids = true;
            gidsLayer = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return engine::optionError("tmxinfo", engine::unknownArgumentText(a));
        } else {
            words.push_back(a);
        }
    }
    if (words.size() > 1)
        return engine::optionError("tmxinfo", engine::unknownArgumentText(words[1]));
    if (words.empty()) {
        std::fputs(kUsage, stderr);
        return engine::kUsageError;
    }
    file = words[0];

    // The reader's first complaint is the reason; later lines only repeat the file name.
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto map = engine::TmxMap::load(file);
    // The sink holds a reference to lines, so it is removed as soon as the load ends.
    engine::setLogSink({});
    if (!map) {
        std::string why = lines.empty() ? "cannot read the map" : lines.front();
        // The prefix is 8 characters long, and dropping it avoids two program tags in one message.
        if (why.rfind("TmxMap: ", 0) == 0) why = why.substr(8);
        std::fprintf(stderr, "tmxinfo: %s: %s\n", file.c_str(), why.c_str());
        return 1;
    }
    for (const auto& w : lines)
        std::fprintf(stderr, "tmxinfo: warning: %s\n",
                     w.rfind("TmxMap: ", 0) == 0 ? w.c_str() + 8 : w.c_str());
    if (!gids) {
        printMap(*map);
        return 0;
    }
    if (!printGids(*map, gidsLayer)) {
        std::fprintf(stderr, "tmxinfo: %s: no tile layer named \"%s\"\n", file.c_str(),
                     gidsLayer.c_str());
        return 1;
    }
    return 0;
}
