#pragma once
// A word-list filter for the names other players see: whole-word detection, masking with "***",
// and room-name cleaning. The list is the text resource "ProfanityList", one word a line; it is
// read once per run, and without it nothing is ever found.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fv {

class GameProfanityFilter {
public:
    static bool ContainsProfanity(const std::string& text);
    static std::string FilterProfanity(const std::string& text);
    static std::string SanitizeRoomName(const std::string& roomName);
    static void EnsureLoaded();
    static bool IsLetterOrDigit(char32_t c);

    /// Where the list comes from (the data folder's text resources by default); none when absent.
    static inline std::function<std::optional<std::string>()> source;
    /// Forgets the list, so that the next use loads it again (tests, and a changed language pack).
    static void Reset();
    static size_t WordCount();

private:
    static void Load(const std::optional<std::string>& text);
};

}  // namespace fv
