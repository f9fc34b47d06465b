/*
 * Converts between the database's reply texts and plain values, with no state between calls.
 * Replies are cut at commas by Split and their numbers go through the strict ParseInteger. A
 * progress reply is accepted whole or refused, while a score table keeps the rows read before a
 * bad one.
 */
#include "game/core/web/legacy_records.h"

#include <algorithm>
#include <charconv>

namespace fv::legacy {

namespace {

// Empty parts are kept, so field positions hold: "a,,b" gives three parts, and an empty text gives
// one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool AllDigits(const std::string& text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<int> ParseInteger(const std::string& reply) {
    size_t begin = reply.find_first_not_of(" \t\r\n");
    size_t end = reply.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    int value = 0;
    const char* first = reply.data() + begin;
    const char* last = reply.data() + end + 1;
    // from_chars takes a minus sign but no plus, so the plus is stepped over: "+7" reads as 7.
    if (*first == '+') ++first;
    auto [ptr, error] = std::from_chars(first, last, value);
    // The whole trimmed text must be used up: "12x" is refused, as is a number too large for int.
    if (error != std::errc() || ptr != last) return std::nullopt;
    return value;
}

std::string EncodeInventory(const std::vector<int>& owned) {
    std::string text;
    // Position i stands for weapon i only while each flag is a single digit; a 10 would shift
    // every weapon after it.
    for (int flag : owned) text += std::to_string(flag);
    return text;
}

std::vector<int> DecodeInventory(const std::string& text, int weapons) {
    std::vector<int> owned(weapons, 0);
    // A short text leaves the remaining weapons unowned, and surplus characters are ignored.
    for (int i = 0; i < weapons && i < static_cast<int>(text.size()); ++i) owned[i] = text[i] != '0' ? 1 : 0;
    return owned;
}

std::string EncodeGunLevels(const std::vector<int>& levels) {
    std::string text;
    for (int level : levels) {
        // Clamping to 0 to 99 keeps each level two characters wide: 7 becomes "07" and 120 becomes
        // "99".
        level = level < 0 ? 0 : level > 99 ? 99 : level;
        text += static_cast<char>('0' + level / 10);
        text += static_cast<char>('0' + level % 10);
    }
    return text;
}

std::vector<int> DecodeGunLevels(const std::string& text, int weapons) {
    std::vector<int> levels(std::max(weapons, 0), 0);
    // Reads a level only when both its digits are there: "071" for two weapons gives 7 and 0.
    for (size_t i = 0; i < levels.size() && 2 * i + 1 < text.size(); ++i) {
        levels[i] = (text[2 * i] - '0') * 10 + (text[2 * i + 1] - '0');
    }
    return levels;
}

std::string ResetGunLevels(int weapons) {
    return std::string(2 * static_cast<size_t>(std::max(weapons, 0)), '0');
}

std::optional<PlayerScore> ParsePlayerScore(const std::string& reply, int weapons) {
    auto fields = Split(reply, ',');
    if (fields.size() < 17) return std::nullopt;
    std::vector<int> numbers;
    // Fields 1 and 4 are left out because they are digit strings, not numbers. From there on the
    // indexes differ: field 5 lands in numbers[3] and field 16 in numbers[14].
    for (int i : {0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        auto value = ParseInteger(fields[i]);
        if (!value) return std::nullopt;
        numbers.push_back(*value);
    }
    // With 3 weapons the strings must have exactly 3 and 6 digits.
    if (!AllDigits(fields[1], static_cast<size_t>(weapons)) ||
        !AllDigits(fields[4], 2 * static_cast<size_t>(weapons))) {
        return std::nullopt;
    }
    PlayerScore s;
    s.cash = numbers[0];
    s.inventory = fields[1];
    s.level = numbers[1];
    s.gold = numbers[2];
    s.gunLevels = fields[4];
    s.kills = numbers[3];
    s.armor = numbers[4];
    s.rank = numbers[5];
    s.deaths = numbers[6];
    s.doubleKills = numbers[7];
    s.tripleKills = numbers[8];
    s.quadroKills = numbers[9];
    s.pentaKills = numbers[10];
    s.headShots = numbers[11];
    s.wins = numbers[12];
    s.losses = numbers[13];
    s.draws = numbers[14];
    return s;
}

std::vector<Score> ParseScores(const std::string& reply) {
    std::vector<Score> scores;
    if (reply.size() < 20) return scores;
    // "ann,50,90,bob,40,90," has just the 20 characters needed; without its closing comma it
    // splits into six parts, two rows. A comma inside a name would shift the triples after it.
    auto parts = Split(reply.substr(0, reply.size() - 1), ',');
    if (parts.size() <= 3) return scores;
    for (size_t k = 0; k < parts.size() / 3; ++k) {
        auto score = ParseInteger(parts[3 * k + 1]);
        auto country = ParseInteger(parts[3 * k + 2]);
        if (!score || !country) break;
        // The rank is the row's place in the reply, counted from 1, so the order of the reply sets
        // the ranking.
        scores.push_back({static_cast<int>(k) + 1, parts[3 * k], *score, *country});
    }
    return scores;
}

}  // namespace fv::legacy
