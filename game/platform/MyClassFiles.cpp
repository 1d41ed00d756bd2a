// MyClass: the external text file and where it lives.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/platform/MyClass.h"

namespace {

// Keeps one external text file: notes are appended to it and read back whole. SaveFile and
// ReadFile both start in ensureFolder, which asks GetSDPath for the base path, falls back to the
// data directory and creates the folder if it cannot be opened. The installed path provider is
// shared state, so it has to be set before the first save or read that should use its path.
constexpr const char* kFolder = "/Orchavel";
constexpr const char* kFile = "/Orchavel920.txt";
// The file only ever holds short notes; refuse to load anything absurd into memory.
constexpr long kMaxReadBytes = 16L * 1024 * 1024;

std::function<std::string()>& sdPathProvider() {
    static std::function<std::string()> provider;
    return provider;
}

// Strips trailing slashes because kFolder starts with one: "/home/u/" becomes "/home/u", then
// "/home/u/Orchavel". A lone "/" stays, and an empty path stays empty, which ensureFolder tests
// for.
std::string dataDirectory() {
    std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The folder of the file; an empty storage path would mean the filesystem root, so the data
// directory stands in. Created owner-only: other users must not plant or read files there.
std::string ensureFolder() {
    std::string base = MyClass::GetSDPath();
    if (base.empty()) base = dataDirectory();
    if (base.empty()) return "";
    std::string folder = base + kFolder;
    // Opening the directory is the existence test. mkdir makes only this last level, so the base
    // path must already exist; otherwise the caller's fopen fails and logs.
    if (DIR* dir = opendir(folder.c_str())) {
        closedir(dir);
    } else {
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

}  // namespace

void MyClass::setSDPathProvider(std::function<std::string()> provider) {
    sdPathProvider() = std::move(provider);
}

std::string MyClass::GetSDPath() {
    if (sdPathProvider()) return sdPathProvider()();
    std::string path = dataDirectory();
    engine::log("Path:%s", path.c_str());
    return path;
}

void MyClass::SaveFile(const std::string& text) {
    const std::string folder = ensureFolder();
    if (folder.empty()) {
        engine::log("no folder for the external file (no home directory)");
        return;
    }
    std::string path = folder + kFile;
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        engine::log("save file error.");
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string MyClass::ReadFile() {
    const std::string folder = ensureFolder();
    if (folder.empty()) {
        engine::log("no folder for the external file (no home directory)");
        return "";
    }
    std::string path = folder + kFile;
    // Append mode creates a missing file without truncating an existing one, so a first read finds
    // an empty file instead of taking the open error path.
    if (FILE* touch = std::fopen(path.c_str(), "a")) {
        std::fclose(touch);
    } else {
        engine::log("save file error.");
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        engine::log("open file error.");
        return "";
    }
    std::fseek(file, 0, SEEK_END);
    long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    engine::log("count the file content len = %ld", length);
    // A failed ftell (-1) and an oversized file both give null here and share the exit of a failed
    // malloc. The extra byte holds the terminator, so an empty file still allocates one byte.
    char* buffer = length >= 0 && length <= kMaxReadBytes
                       ? static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1))
                       : nullptr;
    if (!buffer) {
        engine::log("malloc space is not enough.");
        std::fclose(file);
        return "";
    }
    long got = static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(length), file));
    buffer[got] = '\0';
    engine::log("has read Length = %ld", got);
    std::fclose(file);
    // Built from the count really read, so a short read adds no stale bytes and embedded zeros are
    // kept.
    std::string text(buffer, static_cast<size_t>(got));
    std::free(buffer);
    return text;
}
