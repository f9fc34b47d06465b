/*
 * Sends every line through one shared logger, which writes to standard error and optionally to one
 * file. Debug lines are dropped until SetLevel lowers the threshold from info.
 */
#include "engine/base/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace fv::log {
namespace {

std::shared_ptr<spdlog::logger>& Logger() {
    // Built on first use, so logging also works from other static initialisers.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = std::make_shared<spdlog::logger>("frontveil", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        made->set_pattern("%H:%M:%S.%e %^%L%$ %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
    // The line is passed as an argument, so braces in it are not taken for format fields.
    Logger()->log(ToSpd(level), "{}", line);
}

void SetLevel(Level lowest) {
    Logger()->set_level(ToSpd(lowest));
}

void SetFile(const std::string& path) {
    auto& logger = Logger();
    auto& sinks = logger->sinks();
    // The first sink is standard error; cutting back to it drops any earlier file.
    sinks.resize(1);
    if (path.empty()) return;
    try {
        // The flag empties an existing file. If opening fails, standard error remains.
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
    } catch (const spdlog::spdlog_ex& e) {
        logger->warn("[Log] cannot write {}: {}", path, e.what());
    }
}

}  // namespace fv::log
