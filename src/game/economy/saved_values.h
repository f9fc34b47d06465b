#pragma once
// Reads of saved values that a reward depends on. A value whose text no longer reads as its kind
// (an edited or damaged profile) gives the default with a warning instead of ending the operation,
// so a bad number can neither stop the menu nor let a reward be paid twice.
#include <cstdint>
#include <string>

namespace fv::saved {

int Int(const std::string& key, int fallback = 0);
float Float(const std::string& key, float fallback = 0);

/// A count or balance after a change, held within what a saved int can keep.
int Sum(int value, int64_t change);

}  // namespace fv::saved
