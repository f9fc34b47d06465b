/*
 * Copies the typed bytes one UTF-8 character at a time and trims the copy at the end.
 */
#include "game/lobby/player_name.h"

namespace fv::lobby {

std::optional<std::string> AcceptedName(std::string_view typed, int limit) {
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
    std::string clean;
    int characters = 0;
    for (size_t i = 0; i < typed.size() && characters < limit;) {
        unsigned char lead = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        // A character cut off by the end of the input is dropped whole.
        if (i + length > typed.size()) break;
        bool control = lead < 0x20 || lead == 0x7F;
        bool stray = lead >= 0x80 && length == 1;  // a byte that starts no character
        if (!control && !stray) {
            clean.append(typed.substr(i, length));
            // Removed bytes do not count towards the limit.
            ++characters;
        }
        i += length;
    }
    size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean == "...") return std::nullopt;
    return clean;
}

}  // namespace fv::lobby
