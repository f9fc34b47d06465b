#pragma once
// The bones of one figure and the arithmetic of posing them, shared by Animator and ClipPlayer.
// Binding collects every transform under the figure's root by name and remembers its rest pose and
// its parent; a clip is then matched to those bones once and the match is cached. A bone that has
// been taken off its parent (a limb flying loose) is not written until it is back where it was.
#include "engine/animation/clip.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fv {

class Skeleton {
public:
    void Bind(Transform& root);
    bool bound() const { return !bones_.empty(); }
    int size() const { return static_cast<int>(bones_.size()); }

    int Find(std::string_view name) const;  // -1 when absent
    Transform* Bone(int index) const;       // null when the bone is gone
    Vec3 RestPosition(int index) const { return bones_[index].restPosition; }
    Quat RestRotation(int index) const { return bones_[index].restRotation; }

    /// For each track of `clip`, the bone it moves, or -1.
    const std::vector<int>& Binding(const ClipPtr& clip);
    /// Flags the bones named and all bones below them; every bone when `roots` is empty.
    std::vector<bool> Subtrees(const std::vector<std::string>& roots) const;

private:
    struct Entry {
        Ref<Transform> transform;
        Transform* parent;
        std::string name;
        int parentIndex;
        Vec3 restPosition;
        Quat restRotation;
    };
    void Collect(Transform& t, int parentIndex);

    std::vector<Entry> bones_;
    std::unordered_map<std::string, int> byName_;
    std::unordered_map<const Clip*, std::vector<int>> bindings_;
    std::vector<ClipPtr> keepAlive_;  // the cache is keyed by address
};

/// A pose being mixed: weighted sums of rotations and positions per bone, filled up from a base.
class PoseMix {
public:
    void Reset(int bones);
    /// Adds `clip` at `seconds` with `weight`, for the bones `mask` allows (all when null).
    void Add(Skeleton& skeleton, const ClipPtr& clip, float seconds, float weight, const std::vector<bool>* mask);
    /// Tops every bone up to full weight from `base`, then turns the sums into a pose in `base`.
    void ResolveInto(std::vector<Vec3>& basePositions, std::vector<Quat>& baseRotations) const;

private:
    std::vector<Vec3> position_;
    std::vector<Quat> rotation_;
    std::vector<float> positionWeight_;
    std::vector<float> rotationWeight_;
};

/// Writes a pose to the bones flagged in `driven`.
void ApplyPose(const Skeleton& skeleton, const std::vector<bool>& driven, const std::vector<Vec3>& positions,
               const std::vector<Quat>& rotations);

/// Quaternion sum with the sign chosen to stay in the hemisphere of `reference`.
inline void AddAligned(Quat& sum, Quat q, float weight, Quat reference) {
    if (glm::dot(q, reference) < 0) q = -q;
    sum += q * weight;
}

}  // namespace fv
