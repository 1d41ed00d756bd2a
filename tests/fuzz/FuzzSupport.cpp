// FuzzSupport: the shared set-up, the scratch files and the input splitter.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/UserDefault.h"

namespace fuzz {
namespace {

// Holds the one data directory of the process and cuts fuzz input into fields. setUpOnce has to
// run before the file helpers, since it creates the directory and stores the path they build on.
// Input moves a pointer and a remaining count forward together without copying, so the views it
// returns last only as long as the caller's bytes.
std::string& dataDirPath() {
    static std::string path;
    return path;
}

void removeDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dataDirPath(), ec);
}

}  // namespace

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogEnabled(false);
    const std::string root = std::string(QUENLAR_BINARY_DIR) + "/fuzz-data";
    std::filesystem::create_directories(root);
    std::filesystem::permissions(root, std::filesystem::perms::owner_all);
    std::string pattern = root + "/run-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name
    // afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    dataDirPath() = pattern + "/";
    // The static path was constructed by the call above, before this registration, so it is
    // destroyed only after removeDataDir has used it.
    std::atexit(removeDataDir);
    ::setenv("QUENLAR_DATA_DIR", pattern.c_str(), 1);
    engine::UserDefault::resetForTests();
    engine::FileUtils::getInstance()->addSearchPath(QUENLAR_RES_DIR);
}

const std::string& dataDir() {
    return dataDirPath();
}

void clearDataDir() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = dataDir() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

std::uint8_t Input::byte() {
    if (left_ == 0) return 0;
    --left_;
    return *data_++;
}

unsigned Input::below(unsigned bound) {
    if (bound == 0) return 0;
    unsigned v = byte();
    // The first byte is the high one: for a bound of 300, bytes 1 and 50 give 306, which wraps to
    // 6.
    if (bound > 256) v = v << 8 | byte();
    return v % bound;
}

std::string_view Input::until(char separator) {
    const char* start = reinterpret_cast<const char*>(data_);
    std::size_t n = 0;
    while (n < left_ && start[n] != separator) ++n;
    std::string_view field(start, n);
    // The separator is skipped but not returned: "ab,c" split at the comma yields "ab" and takes 3
    // bytes.
    const std::size_t taken = n < left_ ? n + 1 : n;
    data_ += taken;
    left_ -= taken;
    return field;
}

std::string_view Input::rest() {
    std::string_view all(reinterpret_cast<const char*>(data_), left_);
    data_ += left_;
    left_ = 0;
    return all;
}

}  // namespace fuzz
