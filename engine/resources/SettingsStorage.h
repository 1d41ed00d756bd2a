// SettingsStorage: where the settings store's text is kept; the desktop's file in the data
// directory.
#pragma once

#include <memory>
#include <string>

namespace engine {

// UserDefault keeps values and decides when to write; a storage only moves whole texts. A backend
// that keeps settings elsewhere (a browser's database) installs its own.
class SettingsStorage {
public:
    enum class Read { Ok, Missing, Failed };

    virtual ~SettingsStorage() = default;
    // The name messages give (the file's path).
    virtual std::string name() const = 0;
    // Why nothing can be saved here, naming the place ("DIR: not a directory"), or "" when it
    // can; asked once, when the store is opened.
    virtual std::string cannotSave() = 0;
    // The whole stored text; Failed leaves the reason in why.
    virtual Read read(std::string& text, std::string& why) = 0;
    // Replaces the stored text as one step: a crash leaves the old text or the new, never a mix.
    virtual bool replace(const std::string& text, std::string& why) = 0;
    // Keeps a copy of the stored text (as read: original) aside, never deleted, and says where.
    virtual bool keepAside(const std::string& original, std::string& where, std::string& why) = 0;
    // What the store's name points to when it is a link to the text ("" when it is not), known
    // once read has run.
    virtual std::string linkTarget() const { return ""; }
};

// The store as one file, replaced through a synced temporary file and a rename.
class SettingsFile : public SettingsStorage {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    std::string name() const override { return path_; }
    std::string cannotSave() override;
    Read read(std::string& text, std::string& why) override;
    bool replace(const std::string& text, std::string& why) override;
    bool keepAside(const std::string& original, std::string& where, std::string& why) override;
    std::string linkTarget() const override { return linkTarget_; }

    // Test hook: replace stops after the temporary file is written and synced, as if the process
    // died before the rename.
    void setCrashBeforeRename(bool crash) { crashBeforeRename_ = crash; }

    static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;

private:
    std::string path_;
    std::string linkTarget_;
    bool crashBeforeRename_ = false;
};

}  // namespace engine
