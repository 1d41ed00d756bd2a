// UserDefault: the values in memory, opening and salvaging the store, and when changes are written.
#include "engine/resources/UserDefault.h"

#include "engine/base/FrameTasks.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

// Settings are read into a map on first access and changed there; a change marks the map dirty,
// and the frame task or a flush rewrites the whole store from it. Loading picks the storage, finds
// out whether it can be saved to, and hands damaged text to salvage. dirty_ says memory is ahead
// of the store, and triedSinceChange_ keeps a failed write from being repeated every frame. Once
// saving_ turns false, changes stay in memory until a reload judges the store afresh.
UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

UserDefault::UserDefault() {
    // The task looks the instance up when it runs: calling getInstance() during this constructor
    // would re-enter the initialisation of its static.
    addFrameTask("engine.settings", [] { getInstance()->endFrame(); });
}

// A normal exit loses nothing, whatever path it takes out of main.
UserDefault::~UserDefault() {
    flush();
}

std::string UserDefault::getStorePath() {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::setStorage(std::unique_ptr<SettingsStorage> storage) {
    // Comes before the swap, so unsaved changes go to the storage they were made for. A null
    // storage brings back the data directory's file, which the next load creates.
    reload();
    storage_ = std::move(storage);
    file_ = nullptr;
    customStorage_ = storage_ != nullptr;
}

void UserDefault::reload() {
    flush();
    loaded_ = false;
    dirty_ = false;
    triedSinceChange_ = false;
    saving_ = true;
    warnedWriteFailure_ = false;
    values_.clear();
    // An installed storage is kept, since it could not be rebuilt here; the file is dropped so
    // that the next load follows the current writable path.
    if (!customStorage_) {
        storage_.reset();
        file_ = nullptr;
    }
}

void UserDefault::resetForTests() {
    UserDefault* ud = getInstance();
    // Cleared before reload(), whose flush would otherwise write the changes; customStorage_ is
    // cleared early too, so that reload() lets the storage go.
    ud->dirty_ = false;
    ud->customStorage_ = false;
    ud->crashBeforeRename_ = false;
    ud->reload();
}

void UserDefault::setCrashBeforeRenameForTests(bool crash) {
    crashBeforeRename_ = crash;
    if (file_) file_->setCrashBeforeRename(crash);
}

void UserDefault::open() {
    ensureLoaded();
}

bool UserDefault::isSaving() {
    ensureLoaded();
    return saving_;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before the outcome is known: a missing or unreadable store is not read again on each
    // access.
    loaded_ = true;
    if (!storage_) {
        auto file = std::make_unique<SettingsFile>(getStorePath());
        file->setCrashBeforeRename(crashBeforeRename_);
        file_ = file.get();
        storage_ = std::move(file);
    }
    // Asked before reading, because salvage() leaves a damaged store untouched when saving is off.
    // The values are still read and used.
    const std::string cannot = storage_->cannotSave();
    if (!cannot.empty()) refuseToSave(cannot);
    std::string text, why;
    const SettingsStorage::Read result = storage_->read(text, why);
    if (result != SettingsStorage::Read::Failed) sayIfLinked();
    switch (result) {
        case SettingsStorage::Read::Missing:
            return;
        case SettingsStorage::Read::Failed:
            // The map is empty here, so a later save would replace values that were merely
            // unreadable.
            refuseToSave(storage_->name() + ": " + why);
            return;
        case SettingsStorage::Read::Ok:
            break;
    }
    SettingsRead read = readSettingsText(text);
    values_ = std::move(read.values);
    if (read.damaged()) salvage(text, read);
}

// The good values are in memory; the original is kept aside before the repaired store replaces it.
void UserDefault::salvage(const std::string& original, const SettingsRead& read) {
    const std::string name = storage_->name();
    std::string aside, why;
    if (!saving_) {
        warn(
            "settings store %s is damaged (%s): %d line(s) dropped, %zu value(s) kept; "
            "left as it is",
            name.c_str(), read.firstFlaw.c_str(), read.droppedLines, values_.size());
        return;
    }
    if (!storage_->keepAside(original, aside, why)) {
        refuseToSave(name + ": damaged, and no copy can be kept aside (" + why + ")");
        return;
    }
    warn(
        "settings store %s was damaged (%s): %d line(s) dropped, %zu value(s) kept; the "
        "original is kept as %s",
        name.c_str(), read.firstFlaw.c_str(), read.droppedLines, values_.size(), aside.c_str());
    // If this write fails the flag stays set, and the next change or flush tries again.
    dirty_ = true;
    write();
}

// A store that is a link is read through it; the first save renames the new file over the link,
// so the file it names is left as it was and the store becomes a file of its own.
void UserDefault::sayIfLinked() {
    const std::string target = storage_->linkTarget();
    if (target.empty()) return;
    warn(
        "settings store %s is a link to %s: read through it; a save puts a file of its own in its "
        "place",
        storage_->name().c_str(), target.c_str());
}

void UserDefault::refuseToSave(const std::string& why) {
    // The first reason wins, so an unwritable directory whose store is also unreadable gives one
    // warning.
    if (!saving_) return;
    saving_ = false;
    warn("progress will not be saved: %s", why.c_str());
}

bool UserDefault::write() {
    triedSinceChange_ = true;
    if (!saving_) return false;
    std::string why;
    if (!storage_->replace(writeSettingsText(values_), why)) {
        log("UserDefault: cannot write %s: %s", storage_->name().c_str(), why.c_str());
        // Each failed attempt is logged, but the warning comes once until a write succeeds.
        if (!warnedWriteFailure_)
            warn("progress was not saved: %s: %s", storage_->name().c_str(), why.c_str());
        warnedWriteFailure_ = true;
        return false;
    }
    dirty_ = false;
    warnedWriteFailure_ = false;
    return true;
}

std::map<std::string, std::int32_t> UserDefault::values() {
    ensureLoaded();
    return values_;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    ensureLoaded();
    if (!key) return defaultValue;
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    if (!key || !isStorableKey(key)) {
        log("UserDefault: refusing key \"%s\" (empty, too long, with spaces or control "
            "characters, or a word of the store's format)",
            key ? key : "");
        return;
    }
    ensureLoaded();
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Storing 3 over 3 ends here: nothing is marked dirty and a failed write is not retried. A
        // new key counts as a change even when its value is 0.
        if (it->second == value) return;
        it->second = value;
    }
    dirty_ = true;
    triedSinceChange_ = false;
}

void UserDefault::endFrame() {
    if (dirty_ && !triedSinceChange_) write();
}

void UserDefault::flush() {
    if (dirty_) write();
}

}  // namespace engine
