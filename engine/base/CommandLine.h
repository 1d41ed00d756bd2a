// CommandLine: the one form of a command-line error, and whole numbers read strictly; header-only
// so that every program, the asset pipeline included, says it the same way.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

// The exit status of a command line that cannot be run.
constexpr int kUsageError = 2;

// "PROGRAM: TEXT (see --help)", the line every program prints for a bad command line.
inline std::string optionErrorText(std::string_view program, std::string_view text) {
    return std::string(program) + ": " + std::string(text) + " (see --help)";
}

// Prints that line to stderr and answers kUsageError, for `return optionError(...)`.
inline int optionError(std::string_view program, std::string_view text) {
    std::fprintf(stderr, "%s\n", optionErrorText(program, text).c_str());
    return kUsageError;
}

// Whether a file name ends in ".png" (in any case): the one test of every option that writes a
// picture.
inline bool endsWithPng(std::string_view name) {
    if (name.size() <= 4) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    const char png[] = ".png";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != png[i]) return false;
    return true;
}

// The error for an option or command that writes a picture and was given another name.
inline std::string pngNeededText(std::string_view name) {
    return std::string(name) + " needs a file name ending in .png";
}

// Whether a file can be written at path, asked before the work that makes the file so nothing is
// lost at the end: empty when it can, else "PATH: a folder" or "FOLDER: why not".
inline std::string outputFileProblem(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return path + ": a folder";
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder + ": " + std::strerror(errno);
    return "";
}

// The error for an argument no option takes: "unknown option --levle" or "unexpected argument
// foo".
inline std::string unknownArgumentText(std::string_view arg) {
    return std::string(arg.rfind('-', 0) == 0 && arg.size() > 1 ? "unknown option "
                                                                : "unexpected argument ") +
           std::string(arg);
}

// Whether an argument is an option ("--level", "-h", "--"), which is never taken as the value of
// the option before it: "--data-dir --level 3" is a --data-dir without its folder, not a folder
// named "--level". A value that starts with a dash goes joined to its option ("--data-dir=-x")
// or as a path ("./-x"); a negative number ("-1") is a value, refused by its range if need be.
inline bool isOptionArgument(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
}

// Every option is given at most once (the few that collect a list say so in their help): a second
// one is an error, not a silent choice of the first or the last.
inline std::string repeatedOptionText(std::string_view name) {
    return std::string(name) + " is given twice";
}

// The whole text as a decimal number from min to max; false for anything else ("", "1x", "+1",
// " 1", "0x10", out of range).
inline bool parseWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    if (text.empty() || text[0] == '+') return false;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// "NAME needs WHAT from MIN to MAX" ("--level needs a level from 1 to 120").
inline std::string numberNeededText(std::string_view name, std::string_view what, long long min,
                                    long long max) {
    return std::string(name) + " needs " + std::string(what) + " from " + std::to_string(min) +
           " to " + std::to_string(max);
}

// Every program takes a seed from 0 to kMaxSeed: the board's generator is seeded with 32 bits.
constexpr long long kMaxSeed = 4294967295LL;

inline bool parseSeed(std::string_view text, std::uint32_t& out) {
    long long value = 0;
    if (!parseWholeNumber(text, 0, kMaxSeed, value)) return false;
    out = std::uint32_t(value);
    return true;
}

}  // namespace engine
