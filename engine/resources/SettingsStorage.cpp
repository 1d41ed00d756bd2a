// SettingsFile: reading, atomically replacing and setting aside the settings file.
#include "engine/resources/SettingsStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/base/FileSizeSignal.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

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

// The link itself, not what it names: "" when the store is no link.
std::string readLink(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    target.resize(n > 0 ? std::size_t(n) : 0);
    return target.empty() ? "?" : target;
}

}  // namespace

// Another user who owns the directory, or may write in it, could swap the store for a link to
// any of our files; such a directory is not used.
std::string SettingsFile::cannotSave() {
    const std::string dir = FileUtils::directoryOf(path_);
    if (dir.empty()) return "no data directory (no home directory)";
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return dir + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return dir + ": not a directory";
    if (st.st_uid != ::geteuid()) return dir + ": owned by another user";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return dir + ": writable by other users";
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return dir + ": " + std::strerror(errno);
    return "";
}

SettingsStorage::Read SettingsFile::read(std::string& text, std::string& why) {
    linkTarget_ = readLink(path_);
    // O_NONBLOCK: a named pipe in the store's place opens at once (and is refused below) instead
    // of waiting forever for a writer; reads of a regular file do not change.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = std::strerror(errno);
        return Read::Failed;
    }
    struct stat st;
    Read result = Read::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = Read::Failed;
    } else if (std::size_t(st.st_size) > kMaxBytes) {
        why = "larger than " + std::to_string(kMaxBytes) + " bytes";
        result = Read::Failed;
    } else {
        text.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = Read::Failed;
                break;
            }
            if (n == 0) break;
            got += std::size_t(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return result;
}

bool SettingsFile::replace(const std::string& text, std::string& why) {
    ignoreFileSizeSignal();
    const std::string tmp = path_ + ".tmp";
    // A leftover (or planted) temporary file goes first; unlinking a link never touches its
    // target, and O_EXCL | O_NOFOLLOW refuses whatever appears in between.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
        why = tmp + ": " + std::strerror(errno);
        return false;
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        why = tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (crashBeforeRename_) {
        why = "test crash before the rename";
        return false;
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    syncDirectory(FileUtils::directoryOf(path_));
    return true;
}

// The original stays in place until replace() puts the salvaged text over it, so a crash in
// between leaves a store that is salvaged again on the next start.
bool SettingsFile::keepAside(const std::string& original, std::string& where, std::string& why) {
    ignoreFileSizeSignal();
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string aside = path_ + ".corrupt-" + stamp;
    for (int n = 1; ::access(aside.c_str(), F_OK) == 0 && n < 1000; ++n)
        aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    // A hard link of a link would be a link too, naming the file it names instead of holding
    // what was read; such a store, and one on a file system without hard links, gets a copy.
    if (!readLink(path_).empty() || ::link(path_.c_str(), aside.c_str()) != 0) {
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = fd >= 0 && writeAll(fd, original) && ::fsync(fd) == 0;
        if (fd >= 0) ok = (::close(fd) == 0) && ok;
        if (!ok) {
            why = aside + ": " + std::strerror(errno);
            if (fd >= 0) ::unlink(aside.c_str());
            return false;
        }
    }
    where = aside;
    return true;
}

}  // namespace engine
