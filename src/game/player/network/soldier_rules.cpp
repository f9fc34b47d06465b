/*
 * Checks on incoming messages and states come first here, and the arithmetic that relies on them
 * follows. MasterHit works on a DamageMessage whose ranges CheckDamageMessage has bounded, and
 * StateBuffer turns the positions it was given into one position for a play-back time.
 */
#include "game/player/network/soldier_rules.h"

#include <algorithm>
#include <cmath>

namespace fv {

std::optional<DamageMessage> CheckDamageMessage(const std::vector<int>& slots) {
    if (slots.size() != 4) return std::nullopt;
    DamageMessage m{slots[0], slots[1], slots[2], slots[3]};
    if (m.multiplier != 1 && m.multiplier != 2) return std::nullopt;
    if (m.damage < -kMaxMessageDamage || m.damage > kMaxMessageDamage) return std::nullopt;
    return m;
}

Vitals MasterHit(Vitals before, const DamageMessage& m, int* computed) {
    // Properties come from the wire too: keep them where the arithmetic stays in range.
    before.health = std::clamp(before.health, -10 * kMaxMessageDamage, 10 * kMaxMessageDamage);
    before.armor = std::clamp(before.armor, 0, 10 * kMaxMessageDamage);
    int damage = GetDMG(m.damage, m.bodyPart, m.multiplier);
    // The caller gets the damage of the rule itself, before armor has any part in it.
    if (computed) *computed = damage;
    int through = damage;
    Vitals after = AfterHit(before, damage, &through);
    after.armor = std::max(after.armor, 0);
    return after;
}

bool SaneState(Vec3 position, Vec3 aim) {
    constexpr float kBound = 100000;
    for (Vec3 v : {position, aim})
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(v[i]) || std::abs(v[i]) > kBound) return false;
    return true;
}

bool StateBuffer::Add(double timestamp, Vec3 pos) {
    // Shifts from the back, since going forward would copy the newest state over all the others.
    for (int i = kSize - 1; i > 0; --i) states_[static_cast<size_t>(i)] = states_[static_cast<size_t>(i - 1)];
    states_[0] = {timestamp, pos};
    count_ = std::min(count_ + 1, kSize);
    for (int i = 0; i + 1 < count_; ++i)
        if (states_[static_cast<size_t>(i)].timestamp < states_[static_cast<size_t>(i) + 1].timestamp) return false;
    return true;
}

std::optional<Vec3> StateBuffer::At(double t) const {
    if (count_ == 0) return std::nullopt;
    if (states_[0].timestamp <= t) return states_[0].pos;
    // Finds the first state not newer than t and blends from it toward the one before it. With
    // states at 10.0, 9.9 and 9.8, t = 9.85 stops at 9.8 and f is 0.5. A t older than every state
    // ends on the last one, where the clamp holds f at 0.
    int i = 0;
    while (i < count_ - 1 && states_[static_cast<size_t>(i)].timestamp > t) ++i;
    const State& older = states_[static_cast<size_t>(i)];
    const State& newer = states_[static_cast<size_t>(std::max(i - 1, 0))];
    double length = newer.timestamp - older.timestamp;
    double f = length > 0.0001 ? (t - older.timestamp) / length : 0;
    f = std::clamp(f, 0.0, 1.0);
    return older.pos + (newer.pos - older.pos) * static_cast<float>(f);
}

}  // namespace fv
