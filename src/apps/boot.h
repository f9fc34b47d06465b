#pragma once
// What frontveil and frontveil-drive share before their frame loops: reading the options, and
// readying the data folder, the log, the settings and the random source. Each step that fails
// prints one line naming what is wrong and gives the status to exit with.
#include "engine/os/launch.h"

#include <optional>
#include <string>

namespace fv::apps {

struct Parsed {
    Launch launch;
    std::string script;  // frontveil-drive: the script file; empty or "-" for standard input
};

/// Reads the command line. nullopt means go on; a number is the status to exit with at once
/// (0 after --help, 2 for a bad option, with its line already printed).
std::optional<int> ParseOptions(int argc, char** argv, bool drive, Parsed& out);

/// Chooses the data folder, opens the log in it, loads the settings and seeds the random source.
/// nullopt when all went well, else the status to exit with (the line is printed).
std::optional<int> Prepare(const char* program, const Launch& launch);

}  // namespace fv::apps
