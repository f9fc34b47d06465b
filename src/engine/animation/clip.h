#pragma once
// Clips: keyframed poses of named bones. A figure is a hierarchy of rigid parts, so a clip moves
// bones only: a local rotation and, where it matters (the hips bobbing, a weapon sliding back), a
// local position. A clip knows bones by name, never by transform, so one clip serves every figure
// whose bones carry those names. Keys are relative to the bone's rest pose (the pose the model was
// built in): a rotation turns the bone from its rest rotation, in its own frame, and a position is
// an offset from its rest position. A clip therefore fits figures of any size and proportion.
// Clips are immutable once loaded and shared by every player of them.
#include "engine/base/math.h"

#include <memory>
#include <string>
#include <vector>

namespace fv {

/// The keys of one bone. Rotations and positions keep their own times; either may be empty.
struct BoneTrack {
    std::string bone;
    std::vector<float> rotationTimes;
    std::vector<Quat> rotations;
    std::vector<float> positionTimes;
    std::vector<Vec3> positions;

    bool HasRotation() const { return !rotations.empty(); }
    bool HasPosition() const { return !positions.empty(); }
    Quat RotationAt(float seconds) const;  // the first key before it, the last after it
    Vec3 PositionAt(float seconds) const;
};

/// A named moment in a clip, delivered as a message to the components of the animated object.
/// `argument`, when not empty, travels with it as a std::string.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::string argument;
};

struct Clip {
    std::string name;  // "<file>/<clip>", e.g. "soldier/walk"
    float length = 0;  // seconds, more than zero
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<ClipEvent> events;  // in time order

    const BoneTrack* Track(std::string_view bone) const;
};

using ClipPtr = std::shared_ptr<const Clip>;

/// Events whose time lies in (from, to] of a clip's own seconds; `to` < `from` means the clip
/// wrapped, and both ends of the loop are visited. Times at zero count as reached on entry, which
/// the caller marks by passing a negative `from`.
void EventsBetween(const Clip& clip, float from, float to, std::vector<const ClipEvent*>& out);

}  // namespace fv
