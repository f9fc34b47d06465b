/*
 * Finds or masks listed words in text, using one word list that is loaded on first use and kept in
 * a static. Checking and masking share one whole-word search over lower-cased code points, while
 * masking edits the original text so that the remaining letters keep their case. Room-name
 * cleaning builds on masking and falls back to a generated name.
 */
#include "game/core/profanity_filter.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"

namespace fv {

namespace {

struct WordList {
    std::vector<std::u32string> words;  // lower-cased, unique
    // Separate from an empty list: a missing source also counts as loaded, so it is not asked
    // again on every call.
    bool loaded = false;
};

WordList& List() {
    static WordList list;
    return list;
}

std::u32string LowerAll(std::u32string codepoints) {
    // One code point maps to one, so positions found in the lowered text also fit the original.
    for (char32_t& c : codepoints) c = text::Lower(c);
    return codepoints;
}

/// Every whole-word occurrence of `word` in `haystack` (both lower-cased), overlapping ones included.
template <typename Visit>
void ForEachWholeWord(const std::u32string& haystack, const std::u32string& word, Visit visit) {
    // An empty word would match at every position.
    if (word.empty()) return;
    for (size_t at = haystack.find(word); at != std::u32string::npos; at = haystack.find(word, at + 1)) {
        // With the word "bad", "bad!" matches but "badge" and "bad_" do not, because the
        // underscore counts as a letter. The ends of the text count as boundaries.
        bool before = at == 0 || !GameProfanityFilter::IsLetterOrDigit(haystack[at - 1]);
        size_t end = at + word.size();
        bool after = end == haystack.size() || !GameProfanityFilter::IsLetterOrDigit(haystack[end]);
        // The visitor returns false to stop the search early.
        if (before && after && !visit(at)) return;
    }
}

}  // namespace

bool GameProfanityFilter::IsLetterOrDigit(char32_t c) {
    return c == U'_' || text::IsLetterOrDigit(c);
}

void GameProfanityFilter::Reset() {
    List() = {};
}

size_t GameProfanityFilter::WordCount() {
    EnsureLoaded();
    return List().words.size();
}

void GameProfanityFilter::EnsureLoaded() {
    if (List().loaded) return;
    List().loaded = true;
    Load(source ? source() : std::nullopt);
}

void GameProfanityFilter::Load(const std::optional<std::string>& content) {
    auto& list = List();
    list.words.clear();
    if (!content) {
        log::Warn(
            "[GameProfanityFilter] No ProfanityList.txt in Resources - profanity filter inactive. Add "
            "Resources/ProfanityList.txt (one word per line).");
        return;
    }
    size_t start = 0;
    // The test includes the end position, where an empty last line is read and skipped; start then
    // passes the size and the loop ends. The empty line inside "\r\n" is skipped too.
    while (start <= content->size()) {
        size_t end = content->find_first_of("\r\n", start);
        if (end == std::string::npos) end = content->size();
        std::string line = text::Trim(std::string_view(*content).substr(start, end - start));
        start = end + 1;
        // A comment needs a space after the #, or nothing at all, so "#word" stays a list entry.
        if (line.empty() || line == "#" || line.rfind("# ", 0) == 0) continue;
        // Text after the first comma is ignored: "word, 2" gives "word".
        if (size_t comma = line.find(','); comma != std::string::npos) line = text::Trim(line.substr(0, comma));
        if (line.empty()) continue;
        std::u32string word = LowerAll(text::Decode(line));
        if (std::find(list.words.begin(), list.words.end(), word) == list.words.end()) list.words.push_back(word);
    }
    log::Info("[GameProfanityFilter] Loaded {} words from ProfanityList", list.words.size());
}

bool GameProfanityFilter::ContainsProfanity(const std::string& input) {
    if (input.empty()) return false;
    EnsureLoaded();
    if (List().words.empty()) return false;
    std::u32string haystack = LowerAll(text::Decode(input));
    for (const auto& word : List().words) {
        bool found = false;
        ForEachWholeWord(haystack, word, [&](size_t) {
            found = true;
            return false;
        });
        if (found) return true;
    }
    return false;
}

std::string GameProfanityFilter::FilterProfanity(const std::string& input) {
    if (input.empty()) return input;
    EnsureLoaded();
    if (List().words.empty()) return input;
    std::u32string current = text::Decode(input);
    for (const auto& word : List().words) {
        // Lowered again for each word, since earlier masks may have changed the length and shifted
        // positions.
        std::u32string lowered = LowerAll(current);
        std::vector<size_t> hits;
        size_t next = 0;
        ForEachWholeWord(lowered, word, [&](size_t at) {
            if (at >= next) {  // replacements do not overlap
                hits.push_back(at);
                next = at + word.size();
            }
            return true;
        });
        // Replaced from the back, so earlier positions stay valid: for "bad bad", position 4 is
        // masked before position 0.
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) current.replace(*it, word.size(), U"***");
    }
    return text::Trim(text::Encode(current));
}

std::string GameProfanityFilter::SanitizeRoomName(const std::string& roomName) {
    if (!roomName.empty()) {
        std::string masked = FilterProfanity(roomName);
        // A name masked down to "***" still passes; an empty or one-character result gets a random
        // room number.
        if (text::Length(masked) >= 2) return masked;
    }
    return "Room " + std::to_string(Random::Range(10000, 99999));
}

}  // namespace fv
