/*
 * Turns keyed tracks into a rotation or position at a given time, and collects the events a step
 * passes. Both samplers share one key search, which needs sorted, non-empty times.
 */
#include "engine/animation/clip.h"

#include <algorithm>

namespace fv {
namespace {

// The key pair around `t`, and how far between them it lies.
struct Span {
    size_t a, b;
    float f;
};
Span Around(const std::vector<float>& times, float t) {
    if (times.size() == 1 || t <= times.front()) return {0, 0, 0};
    if (t >= times.back()) return {times.size() - 1, times.size() - 1, 0};
    // The two returns above keep t strictly inside the keys, so b is at least 1 and a is valid.
    // With keys at 0, 0.5 and 1, t 0.6 gives a 1, b 2, f 0.2.
    size_t b = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t a = b - 1;
    float gap = times[b] - times[a];
    return {a, b, gap > 0 ? (t - times[a]) / gap : 0};
}

}  // namespace

Quat BoneTrack::RotationAt(float seconds) const {
    Span s = Around(rotationTimes, seconds);
    if (s.a == s.b) return rotations[s.a];
    return glm::slerp(rotations[s.a], rotations[s.b], s.f);
}

Vec3 BoneTrack::PositionAt(float seconds) const {
    Span s = Around(positionTimes, seconds);
    if (s.a == s.b) return positions[s.a];
    return positions[s.a] + (positions[s.b] - positions[s.a]) * s.f;
}

const BoneTrack* Clip::Track(std::string_view bone) const {
    for (const BoneTrack& track : tracks) {
        if (track.bone == bone) return &track;
    }
    return nullptr;
}

void EventsBetween(const Clip& clip, float from, float to, std::vector<const ClipEvent*>& out) {
    // Open below and closed above, so an event on the boundary of two steps falls to the first
    // alone.
    auto take = [&](float lo, float hi) {
        for (const ClipEvent& e : clip.events) {
            if (e.time > lo && e.time <= hi) out.push_back(&e);
        }
    };
    if (to >= from) {
        take(from, to);
    } else {
        take(from, clip.length);
        take(-1, to);
    }
}

}  // namespace fv
