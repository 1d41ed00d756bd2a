// MemorySettings: a settings storage that lives in memory only, for plays without a player.
#pragma once

#include <string>

#include "engine/resources/SettingsStorage.h"

// Starts empty, keeps what is written until it is destroyed, touches no file.
class MemorySettings : public engine::SettingsStorage {
public:
    std::string name() const override { return "the playtest's memory"; }
    std::string cannotSave() override { return ""; }
    Read read(std::string& text, std::string& why) override;
    bool replace(const std::string& text, std::string& why) override;
    bool keepAside(const std::string& original, std::string& where, std::string& why) override;

private:
    std::string text_;
};
