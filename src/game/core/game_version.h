#pragma once
// The game's version: rooms are separate per version, and the store page check compares with it.
namespace fv {
inline constexpr const char* kGameVersion = "1.45";
}
