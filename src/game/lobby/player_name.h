#pragma once
// What the menu accepts as a player's name.
#include <optional>
#include <string>
#include <string_view>

namespace fv::lobby {

/// The typed name trimmed, with control characters removed and cut to `limit` characters (whole
/// UTF-8 characters); none when nothing is left or it is the input's placeholder "...".
std::optional<std::string> AcceptedName(std::string_view typed, int limit);

}  // namespace fv::lobby
