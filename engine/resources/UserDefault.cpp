// UserDefault: loading, validating and atomically rewriting the integer settings store.
#include "engine/resources/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kHeader = "quenlar-settings 1";
constexpr std::size_t kMaxStoreBytes = 4u * 1024u * 1024u;
constexpr std::size_t kMaxKeyLength = 255;

bool validKey(const char* key) {
    if (!key || !*key) return false;
    std::size_t n = 0;
    for (const char* p = key; *p; ++p, ++n) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c <= ' ' || c == 0x7f) return false;
    }
    return n <= kMaxKeyLength;
}

// Reads the whole file; false with errno-style reason when it exists but cannot be read.
enum class ReadResult { Ok, Missing, Failed };
ReadResult readWhole(const std::string& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (std::size_t(st.st_size) > kMaxStoreBytes) {
        why = "larger than " + std::to_string(kMaxStoreBytes) + " bytes";
        ::close(fd);
        return ReadResult::Failed;
    }
    out.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    out.resize(got);
    ::close(fd);
    return ReadResult::Ok;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getStorePath() {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::reload() {
    loaded_ = false;
    dirty_ = false;
    readOnly_ = false;
    values_.clear();
    path_.clear();
}

void UserDefault::resetForTests() {
    UserDefault* ud = getInstance();
    ud->reload();
    ud->crashBeforeRename_ = false;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    path_ = getStorePath();
    std::string text, why;
    switch (readWhole(path_, text, why)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            moveAside(path_, "unreadable: " + why);
            return;
        case ReadResult::Ok:
            break;
    }
    std::map<std::string, std::int32_t> parsed;
    if (!parse(text, parsed, why)) {
        moveAside(path_, why);
        return;
    }
    values_ = std::move(parsed);
}

bool UserDefault::parse(const std::string& text, std::map<std::string, std::int32_t>& out,
                        std::string& why) const {
    std::size_t pos = 0, lineNo = 0;
    bool sawEnd = false;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) {
            why = "line " + std::to_string(lineNo + 1) + " is cut short";
            return false;
        }
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (sawEnd) {
            why = "data after the end line";
            return false;
        }
        if (lineNo == 1) {
            if (line != kHeader) {
                why = "bad header";
                return false;
            }
            continue;
        }
        std::size_t space = line.find(' ');
        if (space == std::string::npos || space == 0 || space + 1 >= line.size()) {
            why = "line " + std::to_string(lineNo) + " is malformed";
            return false;
        }
        std::string key = line.substr(0, space);
        const char* num = line.c_str() + space + 1;
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(num, &end, 10);
        if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX ||
            !validKey(key.c_str())) {
            why = "line " + std::to_string(lineNo) + " has a bad key or value";
            return false;
        }
        if (key == "end") {
            if (v != static_cast<long long>(out.size())) {
                why = "entry count does not match the end line";
                return false;
            }
            sawEnd = true;
            continue;
        }
        out[key] = static_cast<std::int32_t>(v);
    }
    if (!sawEnd) {
        why = lineNo == 0 ? "empty file" : "no end line (truncated)";
        return false;
    }
    return true;
}

std::string UserDefault::serialise() const {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) text += key + " " + std::to_string(value) + "\n";
    text += "end " + std::to_string(values_.size()) + "\n";
    return text;
}

void UserDefault::moveAside(const std::string& path, const std::string& why) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 1; ::access(aside.c_str(), F_OK) == 0 && n < 1000; ++n)
        aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        log("UserDefault: settings store %s is corrupt (%s); moved aside to %s, using defaults",
            path.c_str(), why.c_str(), aside.c_str());
    } else {
        // Keep the bad file where it is and never overwrite it.
        readOnly_ = true;
        log("UserDefault: settings store %s is corrupt (%s) and cannot be moved aside (%s); "
            "using defaults, changes stay in memory",
            path.c_str(), why.c_str(), std::strerror(errno));
    }
}

bool UserDefault::writeStore() {
    if (readOnly_) return false;
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("UserDefault: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, serialise()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        log("UserDefault: writing %s failed: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (crashBeforeRename_) return false;
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        log("UserDefault: cannot replace %s: %s", path_.c_str(), std::strerror(errno));
        return false;
    }
    syncDirectory(FileUtils::directoryOf(path_));
    return true;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    ensureLoaded();
    if (!key) return defaultValue;
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    if (!validKey(key)) {
        log("UserDefault: refusing key \"%s\" (empty, too long or with spaces)", key ? key : "");
        return;
    }
    ensureLoaded();
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !dirty_) return;
    values_[key] = value;
    dirty_ = !writeStore();
}

void UserDefault::flush() {
    ensureLoaded();
    if (dirty_) dirty_ = !writeStore();
}

}  // namespace engine
