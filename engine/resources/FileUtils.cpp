// FileUtils: search-path resolution, file reads and the writable data directory.
#include "engine/resources/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Turns resource names into paths of existing files, reads whole files into memory, and finds or
// makes the directory for user data. A read goes through the path lookup, which tries absolute
// names directly and other names through a cache, the search paths in order and then the current
// directory. One mutex guards the search paths, their scales, the cache and the writable override;
// it is not recursive, so code that holds it must not call a method that locks it again. The
// executable's directory is set once, at construction, and read without the lock.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Normalising works on the text alone, without following symbolic links: "/a/./b/../c" becomes
// "/a/c". If the current directory can't be determined, the path comes back unchanged.
std::string makeAbsolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

std::string findExecutableDir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so one byte of the buffer is held back for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    buf[n] = '\0';
    return FileUtils::directoryOf(buf);
}

// Treats an unset variable and an empty one alike, so callers need only one test.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// mkdir -p; every directory it makes is the owner's alone (mode 0700), whatever the umask.
bool makeDataDir(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Parents are made first. The recursion ends at a directory that exists, at "" for a bare
    // relative name, or at "/", which is its own parent.
    std::string parent = FileUtils::directoryOf(dir);
    if (!parent.empty() && parent != dir && !makeDataDir(parent)) return false;
    // EEXIST is accepted because another process may make the directory after the stat above; the
    // last stat then confirms that it is a directory and not a file.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : executableDir_(findExecutableDir()) {}

void FileUtils::addSearchPath(const std::string& path, float contentScale) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.push_back(path);
    // A scale of 1 isn't stored, since contentScaleOfPath gives 1 for a path it finds under no
    // stored root.
    if (contentScale > 0 && contentScale != 1) searchPathScales_[path] = contentScale;
    // A name cached through the current-directory fallback might now be found in the new folder.
    fullPathCache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
    searchPathScales_.clear();
    fullPathCache_.clear();
}

float FileUtils::contentScaleOfPath(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The match must end at a path separator: with root "/art/hd", "/art/hd/a.png" is inside but
    // "/art/hd2/a.png" is not.
    auto inside = [&](const std::string& dir) {
        const std::string root = fs::path(dir).lexically_normal().string();
        return fullPath.size() > root.size() && fullPath.compare(0, root.size(), root) == 0 &&
               (root.back() == '/' || fullPath[root.size()] == '/');
    };
    for (const auto& [root, scale] : searchPathScales_) {
        if (root.empty()) continue;
        // A relative root can have resolved against either base in fullPathInFolder, so both are
        // checked.
        if (root[0] == '/' ? inside(root)
                           : inside(makeAbsolute(root)) || (!executableDir_.empty() &&
                                                            inside(joinPath(executableDir_, root))))
            return scale;
    }
    return 1;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

// Takes no lock, because fullPathForFilename calls it with the mutex held.
std::string FileUtils::fullPathInFolder(const std::string& root, const std::string& name) const {
    if (!root.empty() && root[0] == '/') {
        std::string p = joinPath(root, name);
        return isRegularFile(p) ? p : "";
    }
    std::string rel = joinPath(root, name);
    if (isRegularFile(rel)) return makeAbsolute(rel);
    if (!executableDir_.empty()) {
        // With the executable in "/opt/app/bin", root "../res" and name "a.png" give
        // "/opt/app/res/a.png".
        std::string p = joinPath(joinPath(executableDir_, root), name);
        if (isRegularFile(p)) return fs::path(p).lexically_normal().string();
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return "";
    if (filename[0] == '/') return isRegularFile(filename) ? filename : "";

    std::lock_guard<std::mutex> lock(mutex_);
    auto hit = fullPathCache_.find(filename);
    if (hit != fullPathCache_.end()) return hit->second;
    std::string found;
    for (const auto& root : searchPaths_) {
        found = fullPathInFolder(root, filename);
        if (!found.empty()) break;
    }
    if (found.empty() && isRegularFile(filename)) found = makeAbsolute(filename);
    // Only successes are remembered, so a file that appears later is still found under a name that
    // failed before.
    if (!found.empty()) fullPathCache_[filename] = found;
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) {
    return !fullPathForFilename(filename).empty();
}

void FileUtils::forgetCachedPath(const std::string& filename) {
    std::lock_guard<std::mutex> lock(mutex_);
    fullPathCache_.erase(filename);
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) {
    std::vector<std::uint8_t> data;
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return data;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Absolute names are never cached, so a second lookup is useful only for the others.
    if (!f && errno == ENOENT && filename[0] != '/') {
        // The cached file went away since it was found: look along the search paths again.
        forgetCachedPath(filename);
        path = fullPathForFilename(filename);
        if (path.empty()) {
            log("FileUtils: file not found: %s", filename.c_str());
            return data;
        }
        f = std::fopen(path.c_str(), "rb");
    }
    if (!f) {
        log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return data;
    }
    struct stat st;
    // Asks the open handle, so the size belongs to the file being read even if the path is
    // replaced meanwhile. The unsigned cast also makes a negative size fail the limit.
    if (::fstat(fileno(f), &st) != 0 || std::uint64_t(st.st_size) > kMaxFileSize) {
        log("FileUtils: %s is too large or unreadable", path.c_str());
        std::fclose(f);
        return data;
    }
    data.resize(std::size_t(st.st_size));
    std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        log("FileUtils: read error on %s", path.c_str());
        return {};
    }
    // A file that shrank after the size was taken gives a short read without an error: 60 bytes of
    // an expected 100 leave 60, with no zero padding.
    data.resize(got);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    std::vector<std::uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

// An empty string removes the override, as getWritablePath then moves on to the environment.
void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    writableOverride_ = dir;
}

namespace {

// $HOME, else the home directory the user database gives; "" when neither says.
std::string homeDirectory() {
    std::string home = envOrEmpty("HOME");
    if (!home.empty()) return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    // A zero return with a null result means the user has no entry. The strings point into the
    // local buffer, so the returned std::string copies the directory before the buffer goes.
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}

}  // namespace

std::string FileUtils::defaultDataDirectory() {
    std::string xdg = envOrEmpty("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the home directory used instead.
    if (!xdg.empty() && xdg[0] == '/') return joinPath(xdg, "quenlar");
    std::string home = homeDirectory();
    return home.empty() ? "" : joinPath(home, ".local/share/quenlar");
}

std::string FileUtils::getWritablePath() {
    std::string dir;
    {
        // The lock covers only the copy, so directory creation on disk doesn't hold up lookups in
        // other threads.
        std::lock_guard<std::mutex> lock(mutex_);
        dir = writableOverride_;
    }
    if (dir.empty()) dir = envOrEmpty("QUENLAR_DATA_DIR");
    // Without a home there is no folder of our own: a shared one (/tmp) is never used.
    if (dir.empty()) dir = defaultDataDirectory();
    if (dir.empty()) return "";
    dir = makeAbsolute(dir);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Failure is only logged; the caller still gets the path, and a later call tries again.
    if (!makeDataDir(dir)) log("FileUtils: cannot create data directory %s", dir.c_str());
    return dir + "/";
}

// "a/b.png" gives "a", "b.png" gives "" and "/b.png" gives "/".
std::string FileUtils::directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FileUtils::joinPath(const std::string& dir, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace engine
