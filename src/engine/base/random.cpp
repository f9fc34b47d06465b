/*
 * Keeps one xoshiro256** state that all draws share, so each call to Next moves that state on and
 * an extra or missing draw shifts every later result for the same seed.
 */
#include "engine/base/random.h"

namespace fv {
namespace {

// xoshiro256** with a splitmix64 seeding.
struct State {
    uint64_t s[4];
};

// The four words come from distinct inputs through a one-to-one mix, so they cannot all be zero, a
// state the generator would never leave.
void SeedState(State& state, uint64_t seed) {
    uint64_t x = seed;
    for (auto& word : state.s) {
        x += 0x9e3779b97f4a7c15ULL;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
}

State& Current() {
    static State state = [] {
        State made{};
        SeedState(made, 0x5eed);
        return made;
    }();
    return state;
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    SeedState(Current(), seed);
}

uint64_t Random::Next() {
    auto& s = Current().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits so that extreme bounds do not overflow. Range(3, 6) has a span of 3 and
    // gives 3, 4 or 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

// Takes the top 24 bits, 0 to 16777215, so both 0 and 1 can come out.
float Random::Value() {
    return static_cast<float>((Next() >> 40) * (1.0 / 16777215.0));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

bool Random::Chance(float probability) {
    return Value() < probability;
}

}  // namespace fv
