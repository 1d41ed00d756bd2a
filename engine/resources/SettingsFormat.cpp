// SettingsFormat: writing the store's text and salvaging what a flawed text still holds.
#include "engine/resources/SettingsFormat.h"

#include <charconv>

namespace engine {
namespace {

// Writes settings as a header, one line per key and a closing count, and reads such text back
// while keeping what it can. readSettingsText cuts the text at newlines and gives each piece to a
// Reader, which fills the result as it goes. finish must come after the last line, because only
// then can the count on the end line be compared with the values held. Problems do not stop the
// reading; the first one is kept as the flaw.
constexpr std::string_view kHeaderKey = "quenlar-settings";
constexpr std::string_view kHeader = "quenlar-settings 1";
constexpr std::string_view kEndKey = "end";
constexpr std::size_t kMaxKeyLength = 255;

// 1 to 255 bytes, no spaces or control characters: a key, or one of the format's own words.
bool isWellFormedKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char ch : key) {
        // Without the cast, bytes of 0x80 and up would be negative where char is signed and be
        // refused as control characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

// "KEY VALUE" with one space, a well-formed key and a whole 32-bit decimal value.
bool splitLine(std::string_view line, std::string_view& key, std::int32_t& value) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    key = line.substr(0, space);
    const std::string_view number = line.substr(space + 1);
    if (!isWellFormedKey(key) || number.empty()) return false;
    const char* first = number.data();
    const char* last = first + number.size();
    if (*first == '+') return false;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole rest of the line must be the number: "volume 80" passes, while "volume 80x" stops
    // early and "volume 2147483648" is out of range.
    return error == std::errc() && end == last;
}

class Reader {
public:
    explicit Reader(SettingsRead& out) : out_(out) {}

    void line(std::string_view text, int number, bool cut) {
        // CRLF ends and spaces a hand edit left at the end are no flaw.
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        if (text.find_first_not_of(" \t") == std::string_view::npos) return;
        std::string_view key;
        std::int32_t value = 0;
        // An end line is accepted without its newline because finish checks its number: "end 12"
        // cut to "end 1" no longer matches 12 values. A cut value such as 80 from 800 could not be
        // noticed.
        if (cut && !(splitLine(text, key, value) && key == kEndKey)) {
            drop("the last line is cut short");
            return;
        }
        if (number == 1 && text == kHeader) {
            sawHeader_ = true;
            return;
        }
        if (!splitLine(text, key, value)) {
            drop("line " + std::to_string(number) + " is not KEY VALUE");
            return;
        }
        // Reached by a header on a later line or with another number. It is a flaw but not a
        // dropped line, as it holds no setting.
        if (key == kHeaderKey) {
            flaw("line " + std::to_string(number) + " is a misplaced or unknown header");
            return;
        }
        if (key == kEndKey) {
            end(value);
            return;
        }
        // Only marks the text as flawed; the value is still stored below.
        if (endCount_ >= 0) flaw("values after the end line");
        auto [it, inserted] = out_.values.try_emplace(std::string(key), value);
        // try_emplace leaves an existing entry alone, so the later value is written here. The line
        // counted as dropped stands for the earlier one it replaces.
        if (!inserted) {
            it->second = value;
            drop("line " + std::to_string(number) + " repeats " + std::string(key));
        }
    }

    void finish(bool empty) {
        if (empty) return flaw("the file is empty");
        if (!sawHeader_) flaw("no header line");
        // Without an end line there is no count to compare, so the check below is skipped.
        if (endCount_ < 0) return flaw("no end line");
        if (std::size_t(endCount_) != out_.values.size())
            flaw("the end line counts " + std::to_string(endCount_) + " values, the file holds " +
                 std::to_string(out_.values.size()));
    }

private:
    void end(std::int32_t count) {
        if (endCount_ >= 0) flaw("more than one end line");
        // Clamped to 0 because a negative endCount_ means that no end line has been seen.
        endCount_ = count < 0 ? 0 : count;
        if (count < 0) flaw("a negative end count");
    }
    void drop(const std::string& why) {
        ++out_.droppedLines;
        flaw(why);
    }
    void flaw(const std::string& why) {
        if (out_.firstFlaw.empty()) out_.firstFlaw = why;
    }

    SettingsRead& out_;
    bool sawHeader_ = false;
    std::int64_t endCount_ = -1;
};

}  // namespace

// The header and end words would read back as the format's own lines.
bool isStorableKey(std::string_view key) {
    return isWellFormedKey(key) && key != kHeaderKey && key != kEndKey;
}

SettingsRead readSettingsText(std::string_view text) {
    SettingsRead out;
    Reader reader(out);
    std::size_t pos = 0;
    for (int number = 1; pos < text.size(); ++number) {
        const std::size_t eol = text.find('\n', pos);
        const bool cut = eol == std::string_view::npos;
        const std::size_t stop = cut ? text.size() : eol;
        reader.line(text.substr(pos, stop - pos), number, cut);
        // Text that ends in a newline leaves pos at its size, so no extra empty line is read.
        pos = stop + 1;
    }
    reader.finish(text.empty());
    return out;
}

// The map is sorted, so equal settings give equal text: a = 1 and b = 2 become the header, "a 1",
// "b 2" and "end 2". Keys are written unchecked and should have passed isStorableKey.
std::string writeSettingsText(const SettingsValues& values) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) text += key + " " + std::to_string(value) + "\n";
    text += std::string(kEndKey) + " " + std::to_string(values.size()) + "\n";
    return text;
}

}  // namespace engine
