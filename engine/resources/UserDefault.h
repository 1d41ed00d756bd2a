// UserDefault: the settings store of 32-bit integers by key, one file in the data directory.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Every write rewrites the store atomically (temp file, fsync, rename), so a crash leaves either
// the old store or the new one. A store that cannot be read back is logged and moved aside
// (renamed, never deleted), and reads then answer their defaults.
class UserDefault {
public:
    static UserDefault* getInstance();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setIntegerForKey(const char* key, int value);
    // Writes are already durable when setIntegerForKey returns; flush writes any change that
    // could not be written before (say, the data directory was missing).
    void flush();

    // The store file: <writable path>/settings.txt.
    std::string getStorePath();
    static constexpr const char* kFileName = "settings.txt";

    // Drops what is in memory, so the next access reads the store of the current writable path.
    void reload();
    // reload() plus clearing the test hooks.
    static void resetForTests();
    // Test hook: writes stop after the temp file is written and synced, as if the process died
    // before the rename.
    void setCrashBeforeRenameForTests(bool crash) { crashBeforeRename_ = crash; }

private:
    UserDefault() = default;
    void ensureLoaded();
    bool parse(const std::string& text, std::map<std::string, std::int32_t>& out,
               std::string& why) const;
    std::string serialise() const;
    bool writeStore();
    void moveAside(const std::string& path, const std::string& why);

    bool loaded_ = false;
    bool dirty_ = false;
    bool readOnly_ = false;
    bool crashBeforeRename_ = false;
    std::string path_;
    std::map<std::string, std::int32_t> values_;
};

}  // namespace engine
