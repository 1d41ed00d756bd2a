// WebSettingsStorage: the desktop's file operations, each followed by a save to IndexedDB.
#include "engine/backend/web/WebSettingsStorage.h"

extern "C" void quenlar_storage_save();

namespace engine {

bool WebSettingsStorage::replace(const std::string& text, std::string& why) {
    if (!SettingsFile::replace(text, why)) return false;
    quenlar_storage_save();
    return true;
}

bool WebSettingsStorage::keepAside(const std::string& original, std::string& where,
                                   std::string& why) {
    if (!SettingsFile::keepAside(original, where, why)) return false;
    quenlar_storage_save();
    return true;
}

}  // namespace engine
