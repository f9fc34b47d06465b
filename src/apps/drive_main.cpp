// frontveil-drive [the game's options] [--seed N] [SCRIPT]: runs the game from a script of commands.
#include "apps/run.h"

int main(int argc, char** argv) {
    fv::apps::Parsed parsed;
    if (auto status = fv::apps::ParseOptions(argc, argv, true, parsed)) return *status;
    if (auto status = fv::apps::Prepare("frontveil-drive", parsed.launch)) return *status;
    return fv::apps::RunDriven(parsed);
}
