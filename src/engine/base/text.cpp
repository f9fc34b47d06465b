/*
 * Handles UTF-8 text by way of code points: Decode turns bytes into 32-bit characters, the helpers
 * change, test or count those, and Encode writes them back. Lower, Upper and Trim on strings make
 * that round trip, so bad bytes come back from them as U+FFFD. Case mapping and categories come
 * from utf8proc, not from the C locale.
 */
#include "engine/base/text.h"

#include <utf8proc.h>

namespace fv::text {

std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        // Gives the number of bytes used, or a negative code on a bad sequence. One byte is then
        // skipped, so the loop still advances and can pick up the next good character: the bytes
        // 61 FF 62 give a, U+FFFD, b.
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &c);
        if (used <= 0) {
            out.push_back(0xFFFD);
            used = 1;
        } else {
            out.push_back(static_cast<char32_t>(c));
        }
        bytes += used;
        left -= used;
    }
    return out;
}

std::string Encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t c : codepoints) {
        utf8proc_uint8_t buffer[4];
        utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
        // A value above U+10FFFF encodes to 0 bytes, so the replacement character is written in
        // its place.
        if (n <= 0) n = utf8proc_encode_char(0xFFFD, buffer);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
    }
    return out;
}

char32_t Lower(char32_t c) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}
char32_t Upper(char32_t c) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

std::string Lower(std::string_view utf8) {
    std::u32string codepoints = Decode(utf8);
    for (char32_t& c : codepoints) c = Lower(c);
    return Encode(codepoints);
}

std::string Upper(std::string_view utf8) {
    std::u32string codepoints = Decode(utf8);
    for (char32_t& c : codepoints) c = Upper(c);
    return Encode(codepoints);
}

bool IsLetterOrDigit(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND: return true;
        default: return false;
    }
}

bool IsSpace(char32_t c) {
    // Tab to carriage return are control characters in Unicode's categories, so the separator test
    // below would miss them.
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    auto category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

std::string Trim(std::string_view utf8) {
    std::u32string codepoints = Decode(utf8);
    size_t begin = 0, end = codepoints.size();
    while (begin < end && IsSpace(codepoints[begin])) ++begin;
    while (end > begin && IsSpace(codepoints[end - 1])) --end;
    // A text of spaces alone leaves begin equal to end and gives an empty string.
    return Encode(std::u32string_view(codepoints).substr(begin, end - begin));
}

size_t Length(std::string_view utf8) {
    return Decode(utf8).size();
}

}  // namespace fv::text
