// The two text splitters used by the level tables.
#include <cstring>

#include "engine/base/Log.h"
#include "game/board/LevelTables.h"

// Cuts text into pieces for the level parsers: this version does the cutting, the char version
// picks out a span and cuts it at commas, and the const char* version checks its arguments and
// passes them on.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        engine::log("split: empty separator");
        return pieces;
    }
    std::string whole(text);
    // The added separator closes the last piece: "a^b" becomes "a^b^" and gives "a", "b", while
    // empty text gives one empty piece.
    whole.append(separator);
    size_t start = 0;
    while (start < whole.size()) {
        size_t at = whole.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(whole.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::vector<std::string> split(std::string_view text, char open, char close) {
    size_t begin = text.find(open);
    size_t end = text.find(close);
    // The same character for both also ends here, since the two finds meet.
    if (begin == std::string_view::npos || end == std::string_view::npos || end <= begin) return {};
    return split(text.substr(begin + 1, end - begin - 1), ",");
}

std::vector<std::string> split(std::string_view text, const char* open, const char* close) {
    if (!open || !close || std::strlen(open) != 1 || std::strlen(close) != 1) {
        engine::log("split: separators must be one character");
        return {};
    }
    return split(text, open[0], close[0]);
}
