// Fuzz target: the settings store's text: what a read keeps is written and read back the same,
// and a key the input names is either refused or survives the round trip.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/resources/SettingsFormat.h"
#include "engine/resources/UserDefault.h"

namespace {

void roundTrip(const engine::SettingsValues& values) {
    const engine::SettingsRead back = engine::readSettingsText(engine::writeSettingsText(values));
    if (back.damaged() || back.values != values) __builtin_trap();
}

}  // namespace

QUENLAR_FUZZ_TARGET(settings) {
    // The first line is a key to store; the rest is a store's text.
    fuzz::Input input(data, size);
    const std::string key(input.until('\n'));
    const std::string_view text = input.rest();

    engine::SettingsRead read = engine::readSettingsText(text);
    roundTrip(read.values);
    if (engine::isStorableKey(key)) {
        read.values[key] = 7;
        roundTrip(read.values);
    }

    // The same through the store's file: load, set, reload.
    fuzz::writeScratchFile(engine::UserDefault::kFileName,
                           reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    auto* ud = engine::UserDefault::getInstance();
    ud->reload();
    ud->setIntegerForKey(key.c_str(), 7);
    ud->flush();
    ud->reload();
    if (engine::isStorableKey(key) && ud->getIntegerForKey(key.c_str(), 0) != 7) __builtin_trap();
    fuzz::clearDataDir();
}
