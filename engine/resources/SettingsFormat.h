// SettingsFormat: the text of the settings store, and reading back every good line of a flawed one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using SettingsValues = std::map<std::string, std::int32_t>;

// The store's text:
//
//   quenlar-settings 1
//   KEY VALUE          one line per key, sorted, VALUE a 32-bit decimal integer
//   end N              N: the number of KEY VALUE lines
//
// Reading is forgiving so that a hand edit or a cut file loses as little as possible: CRLF line
// ends, spaces at a line's end and blank lines are no flaw; a line that is not KEY VALUE is
// dropped; a key written twice keeps its last value (the earlier lines count as dropped); a last
// line without its newline is dropped (its value may be cut short); a missing or wrong header or
// end line drops nothing but marks the store as damaged.
struct SettingsRead {
    SettingsValues values;
    int droppedLines = 0;
    std::string firstFlaw;  // "" when the text is exactly as the store writes it
    bool damaged() const { return !firstFlaw.empty(); }
};

SettingsRead readSettingsText(std::string_view text);
std::string writeSettingsText(const SettingsValues& values);

// A key the format can hold: 1 to 255 bytes, no spaces or control characters, and neither of the
// format's own words ("quenlar-settings", "end").
bool isStorableKey(std::string_view key);

}  // namespace engine
