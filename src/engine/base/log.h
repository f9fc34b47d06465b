#pragma once
// Logging for the whole program. Lines carry a bracketed tag chosen by the caller ("[SaveManager] ...").
// Output goes to standard error and, once a data folder is known, to frontveil.log in it.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace fv::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view line);
void SetLevel(Level lowest);
void SetFile(const std::string& path);  // empty: standard error only

template <typename... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace fv::log
