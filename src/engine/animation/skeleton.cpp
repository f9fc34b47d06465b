/*
 * Collects a figure's bones into a flat list and mixes clips into poses by bone index. Bind comes
 * first, because the other calls work on the indices it hands out. For each pose, PoseMix is Reset
 * to the bone count, Add sums the weighted clips, ResolveInto merges the sums into a base pose,
 * and ApplyPose writes the result to the transforms.
 */
#include "engine/animation/skeleton.h"

#include "engine/scene/object.h"

namespace fv {

// The root itself is not a bone; its children start the list with parent index -1. Rebinding
// renumbers the bones and drops the cached bindings, so indices and Binding references from before
// are no longer valid.
void Skeleton::Bind(Transform& root) {
    // A bone bound before keeps the rest pose it had then, not the pose it was animated into since.
    std::unordered_map<const Transform*, std::pair<Vec3, Quat>> known;
    for (const Entry& bone : bones_) {
        if (const Transform* t = bone.transform.Get()) known[t] = {bone.restPosition, bone.restRotation};
    }
    bones_.clear();
    byName_.clear();
    bindings_.clear();
    keepAlive_.clear();
    for (Transform* child : root.children()) Collect(*child, -1);
    for (Entry& bone : bones_) {
        auto it = known.find(bone.transform.Get());
        if (it != known.end()) std::tie(bone.restPosition, bone.restRotation) = it->second;
    }
}

void Skeleton::Collect(Transform& t, int parentIndex) {
    int index = static_cast<int>(bones_.size());
    const std::string& name = t.gameObject().name();
    bones_.push_back({Ref<Transform>(t), t.parent().Get(), name, parentIndex, t.localPosition(), t.localRotation()});
    byName_.try_emplace(name, index);  // the first of a name, in depth-first order, wins
    for (Transform* child : t.children()) Collect(*child, index);
}

int Skeleton::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}

Transform* Skeleton::Bone(int index) const {
    // `index` is not range-checked, so the -1 from Find must be filtered out by the caller.
    const Entry& bone = bones_[index];
    Transform* t = bone.transform.Get();
    if (!t || t->parent().Get() != bone.parent) return nullptr;
    return t;
}

// A track whose bone is absent gets -1, which PoseMix::Add skips. The returned reference survives
// later insertions into the map and ends with the next Bind.
const std::vector<int>& Skeleton::Binding(const ClipPtr& clip) {
    auto it = bindings_.find(clip.get());
    if (it != bindings_.end()) return it->second;
    std::vector<int> binding;
    binding.reserve(clip->tracks.size());
    for (const BoneTrack& track : clip->tracks) binding.push_back(Find(track.bone));
    keepAlive_.push_back(clip);
    return bindings_.emplace(clip.get(), std::move(binding)).first->second;
}

std::vector<bool> Skeleton::Subtrees(const std::vector<std::string>& roots) const {
    std::vector<bool> in(bones_.size(), roots.empty());
    if (roots.empty()) return in;
    // Parents precede their children, so one pass in order spreads each flag down its subtree.
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Entry& bone = bones_[i];
        bool named = std::find(roots.begin(), roots.end(), bone.name) != roots.end();
        in[i] = named || (bone.parentIndex >= 0 && in[bone.parentIndex]);
    }
    return in;
}

void PoseMix::Reset(int bones) {
    position_.assign(bones, Vec3(0));
    rotation_.assign(bones, Quat(0, 0, 0, 0));
    positionWeight_.assign(bones, 0);
    rotationWeight_.assign(bones, 0);
}

void PoseMix::Add(Skeleton& skeleton, const ClipPtr& clipPtr, float seconds, float weight,
                  const std::vector<bool>* mask) {
    if (weight <= 0) return;
    const Clip& clip = *clipPtr;
    const std::vector<int>& binding = skeleton.Binding(clipPtr);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        int bone = binding[i];
        if (bone < 0 || (mask && !(*mask)[bone])) continue;
        const BoneTrack& track = clip.tracks[i];
        if (track.HasRotation()) {
            Quat rest = skeleton.RestRotation(bone);
            // q and -q are the same rotation but cancel when summed, so each one is first flipped
            // to the rest rotation's side.
            AddAligned(rotation_[bone], rest * track.RotationAt(seconds), weight, rest);
            rotationWeight_[bone] += weight;
        }
        if (track.HasPosition()) {
            position_[bone] += (skeleton.RestPosition(bone) + track.PositionAt(seconds)) * weight;
            positionWeight_[bone] += weight;
        }
    }
}

void PoseMix::ResolveInto(std::vector<Vec3>& basePositions, std::vector<Quat>& baseRotations) const {
    for (size_t b = 0; b < position_.size(); ++b) {
        float rw = rotationWeight_[b];
        if (rw > 0) {
            Quat sum = rotation_[b];
            // The base fills the missing weight: clips totalling 0.25 leave 0.75 to it. No
            // division by the weight is needed, as normalising removes the scale. A sum near zero
            // has no direction, so the base then stays.
            if (rw < 1) AddAligned(sum, baseRotations[b], 1 - rw, sum);
            float length = glm::length(sum);
            if (length > 1e-6f) baseRotations[b] = sum / length;
        }
        float pw = positionWeight_[b];
        // Above full weight the sum is averaged: two clips at weight 1 give half of each.
        if (pw > 0) basePositions[b] = pw < 1 ? position_[b] + basePositions[b] * (1 - pw) : position_[b] / pw;
    }
}

void ApplyPose(const Skeleton& skeleton, const std::vector<bool>& driven, const std::vector<Vec3>& positions,
               const std::vector<Quat>& rotations) {
    for (int b = 0; b < skeleton.size(); ++b) {
        if (!driven[b]) continue;
        if (Transform* bone = skeleton.Bone(b)) bone->SetLocalPose(positions[b], rotations[b]);
    }
}

}  // namespace fv
