// FileUtils: resource search paths, whole-file reads and the per-user writable data directory.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Relative search paths resolve against the current directory, then against the directory
    // of the executable. Paths are tried in the order added. contentScale: the pixels per point
    // of the images in that folder (an art set drawn for denser screens).
    void addSearchPath(const std::string& path, float contentScale = 1);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The absolute path of an existing regular file, or "" when it is nowhere on the search
    // paths. An absolute name passes through when the file exists. When no search path holds
    // the file, the name is tried relative to the current directory. A name found once is
    // remembered without checking the disk again until the search paths change (lookups run
    // on every node file and texture load); a read of a remembered file that went away looks
    // again.
    std::string fullPathForFilename(const std::string& filename);
    bool isFileExist(const std::string& filename);
    // The absolute path of `name` inside the folder `root` resolved as a search path would be
    // (the current directory, then the executable's), or "": a folder can be checked before it
    // is added.
    std::string fullPathInFolder(const std::string& root, const std::string& name) const;
    // The content scale of the search path an absolute path lies in; 1 outside every one.
    float contentScaleOfPath(const std::string& fullPath) const;

    // The whole file (resolved as above); empty when missing, unreadable or larger than
    // kMaxFileSize.
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename);
    std::string getStringFromFile(const std::string& filename);

    // The per-user data directory, with a trailing '/': the directory given to setWritablePath
    // (the --data-dir option: a command line says what it wants for this run), else
    // $QUENLAR_DATA_DIR, else defaultDataDirectory(). Created on first use, with every directory
    // made mode 0700. "" when there is none.
    std::string getWritablePath();
    // $XDG_DATA_HOME/quenlar, else HOME/.local/share/quenlar with HOME from the environment or
    // the user database; "" without a home (never a shared folder). Nothing is created.
    static std::string defaultDataDirectory();
    void setWritablePath(const std::string& dir);

    // Path helpers: the directory part of a path ("" for a bare name), and dir joined with a
    // relative name (an absolute name is returned as is).
    static std::string directoryOf(const std::string& path);
    static std::string joinPath(const std::string& dir, const std::string& name);

    static constexpr std::size_t kMaxFileSize = 256u * 1024u * 1024u;

private:
    FileUtils();
    void forgetCachedPath(const std::string& filename);

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, float> searchPathScales_;  // only those other than 1
    std::unordered_map<std::string, std::string> fullPathCache_;
    std::string executableDir_;
    std::string writableOverride_;
};

}  // namespace engine
