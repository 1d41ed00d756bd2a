// WebSettingsStorage: the settings store as a file of the page's IndexedDB-backed folder; each
// replacement is sent on to IndexedDB.
#pragma once

#include "engine/resources/SettingsStorage.h"

namespace engine {

// The file is replaced as on the desktop (temporary file, rename), in the page's memory; then
// the folder goes to IndexedDB in one transaction, so a closed tab keeps the old text or the new.
class WebSettingsStorage : public SettingsFile {
public:
    using SettingsFile::SettingsFile;
    bool replace(const std::string& text, std::string& why) override;
    bool keepAside(const std::string& original, std::string& where, std::string& why) override;
};

}  // namespace engine
