// Fuzz target: the command line, arguments separated by NUL, with the game's own options read.
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/core/LaunchOptions.h"

// Splits the input at NULs into at most 63 arguments behind a fixed program name, and looks up
// four extra options when the parser answers Run.
QUENLAR_FUZZ_TARGET(command_line) {
    fuzz::Input input(data, size);
    std::vector<std::string> args{"quenlar"};
    while (!input.empty() && args.size() < 64) args.emplace_back(input.until('\0'));
    std::vector<const char*> argv;
    // Pointers are taken only once args is complete, as growing it could invalidate them.
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    engine::LaunchOptions options;
    std::string message;
    if (engine::parseLaunchOptions(int(args.size()), argv.data(), options, message) !=
        engine::LaunchParse::Run)
        return;
    for (const char* name : {"--level", "--map", "--replay", "--record"}) {
        options.extraValue(name);
        options.hasExtra(name);
    }
}
