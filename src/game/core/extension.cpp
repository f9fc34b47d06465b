/*
 * Picks a random letter and reads decimal integers by hand, so that bad text ends in a warning and
 * 0 instead of an exception.
 */
#include "game/core/extension.h"

#include <cstdint>
#include <limits>

namespace fv {

std::string Extension::GetRandomLetter() {
    static constexpr char kLetters[] = "_abcdefghijklmnopqrstuvwxyz1234567890";
    // sizeof counts the terminating zero, so 38 - 1 = 37 is the exclusive bound and the last index
    // drawn is 36.
    return std::string(1, kLetters[Random::Range(0, static_cast<int>(sizeof kLetters) - 1)]);
}

int Extension::ToInt(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin != std::string::npos) {
        std::string_view body(text.data() + begin, end - begin + 1);
        size_t i = body[0] == '+' || body[0] == '-' ? 1 : 0;
        bool ok = i < body.size();
        int64_t value = 0;
        for (; ok && i < body.size(); ++i) {
            ok = body[i] >= '0' && body[i] <= '9';
            value = value * 10 + (body[i] - '0');
            // Stopping past 2147483648 keeps value from overflowing; that limit, one above the int
            // maximum, lets "-2147483648" through, while the same number without a minus fails the
            // range check below.
            ok = ok && value <= 2147483648LL;
        }
        if (ok) {
            if (body[0] == '-') value = -value;
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                return static_cast<int>(value);
            }
        }
    }
    log::Warn("Can't parse this string: {}", text);
    return 0;
}

}  // namespace fv
