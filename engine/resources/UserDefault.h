// UserDefault: the settings store of 32-bit integers by key, one file in the data directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/SettingsFormat.h"
#include "engine/resources/SettingsStorage.h"

namespace engine {

// Changes live in memory and reach the store together: once at the end of the frame they were
// made in, and at once on flush (the backends flush on going to the background and on exit). A
// kill loses at most the last frame's changes; every write replaces the store atomically.
//
// Opening salvages a flawed store (see SettingsFormat.h): the original is kept aside
// (settings.txt.corrupt-<time>), the good values are written back, and one warning names the file
// and the lines dropped. A store that cannot be read, or a data directory that cannot be written,
// is never overwritten: one warning, and the game runs without saving.
class UserDefault {
public:
    static UserDefault* getInstance();
    ~UserDefault();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setIntegerForKey(const char* key, int value);

    // Writes the changes made since the last write, now.
    void flush();
    // The end of a frame (a frame task the store registers): writes that frame's changes. A write
    // that failed is tried again with the next change or flush, not every frame.
    void endFrame();

    // Reads the store now rather than on first use, so its warnings come at start.
    void open();
    // False when changes stay in memory (the data directory or the store is unusable).
    bool isSaving();
    // Changes made but not yet written.
    bool hasUnsavedChanges() const { return dirty_; }

    // Every key and its value, in key order.
    std::map<std::string, std::int32_t> values();

    // The store file: <writable path>/settings.txt.
    std::string getStorePath();
    static constexpr const char* kFileName = "settings.txt";

    // Installs where the text is kept instead of the data directory's file (a backend's own).
    void setStorage(std::unique_ptr<SettingsStorage> storage);

    // Writes what is unsaved, then drops what is in memory, so the next access reads the store
    // afresh (from the current writable path, unless a storage was installed).
    void reload();
    // Drops what is in memory unwritten, as a killed process would, and clears the test hooks and
    // any installed storage.
    static void resetForTests();
    // Test hook: writes stop after the temp file is written and synced, as if the process died
    // before the rename.
    void setCrashBeforeRenameForTests(bool crash);

private:
    UserDefault();
    void ensureLoaded();
    void salvage(const std::string& original, const SettingsRead& read);
    void refuseToSave(const std::string& why);
    void sayIfLinked();
    bool write();

    bool loaded_ = false;
    bool dirty_ = false;             // memory differs from the store
    bool triedSinceChange_ = false;  // a write failed and nothing changed since
    bool saving_ = true;
    bool warnedWriteFailure_ = false;
    bool customStorage_ = false;
    bool crashBeforeRename_ = false;
    std::unique_ptr<SettingsStorage> storage_;
    SettingsFile* file_ = nullptr;  // storage_ when it is the data directory's file
    SettingsValues values_;
};

}  // namespace engine
