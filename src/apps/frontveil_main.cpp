// frontveil [--server HOST:PORT] [--data-dir DIR] [--size WxH] [--touch] [--seed N]
#include "apps/run.h"

int main(int argc, char** argv) {
    fv::apps::Parsed parsed;
    if (auto status = fv::apps::ParseOptions(argc, argv, false, parsed)) return *status;
    if (auto status = fv::apps::Prepare("frontveil", parsed.launch)) return *status;
    return fv::apps::RunGame(parsed.launch);
}
