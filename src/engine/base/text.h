#pragma once
// UTF-8 text helpers: decoding that never fails (bad bytes become U+FFFD), case folding and
// character classes for every script the game shows.
#include <string>
#include <string_view>
#include <vector>

namespace fv::text {

std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view codepoints);
char32_t Lower(char32_t c);
char32_t Upper(char32_t c);
std::string Lower(std::string_view utf8);
std::string Upper(std::string_view utf8);
bool IsLetterOrDigit(char32_t c);  // a letter or digit of any script
bool IsSpace(char32_t c);
std::string Trim(std::string_view utf8);
size_t Length(std::string_view utf8);  // in code points

}  // namespace fv::text
