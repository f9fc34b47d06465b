#pragma once
// The program's one source of randomness. Seeded, so that a run with the same seed repeats exactly.
#include <cstdint>

namespace fv {

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0..1
    static bool Chance(float probability);
    static uint64_t Next();
};

}  // namespace fv
