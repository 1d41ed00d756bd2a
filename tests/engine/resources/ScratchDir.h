// ScratchDir: a fresh temporary directory for one test, pointed to by QUENLAR_DATA_DIR.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testutil {

// Creates a uniquely named directory and points the environment variable at it; destruction puts
// the variable back, then deletes the directory with its contents. Objects with overlapping
// lifetimes must end in reverse order, as each restores the value it found.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenlar-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        const char* old = std::getenv("QUENLAR_DATA_DIR");
        // Kept apart from old_, so a variable that was set but empty is restored as empty, not
        // unset.
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        ::setenv("QUENLAR_DATA_DIR", path_.c_str(), 1);
    }
    ~ScratchDir() {
        if (hadOld_)
            ::setenv("QUENLAR_DATA_DIR", old_.c_str(), 1);
        else
            ::unsetenv("QUENLAR_DATA_DIR");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

private:
    std::string path_, old_;
    bool hadOld_ = false;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testutil
