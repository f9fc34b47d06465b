/*
 * Keeps the parent and child links of objects and turns local poses into world poses on demand.
 * Setters write local values and call MarkDirty, which invalidates the subtree; localToWorld later
 * rebuilds a matrix, and those of dirty ancestors, when it is asked for. World-space setters
 * convert through the parent into local values first, so the local pose is the only stored truth.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace fv {

Transform::Transform(Object& owner) : owner_(owner) {
    ShareToken(owner);
}

Transform::~Transform() = default;

// A dirty leaf only counts versions. A dirty parent still recurses, because its children's
// versions must grow for those who cache by them.
void Transform::MarkDirty() {
    ++version_;
    ++anyVersion_;
    if (dirty_ && children_.empty()) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPose(Vec3 p, Quat r) {
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

// Scale applies first, then rotation, then translation, then the parent. Under a parent at x = 10
// with scale 2, a local x of 1 gives a world x of 12.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local =
            glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

// Multiplies the rotations up the chain instead of reading them from the matrix, so scale does not
// enter into it.
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// With a parent at x = 10 and scale 2, a world x of 14 is stored as a local x of 2.
void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

// Both values are converted before the single MarkDirty, so the subtree is walked once instead of
// twice.
void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    MarkDirty();
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return Vec3(localToWorld() * Vec4(p, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1));
}

// Self space turns delta by the rotation only, so its length is in world units whatever the scale.
void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, worldUp));
}

// Only unlinks: the caller must update the world's root list and mark the pose dirty where that
// matters.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Runs before anything changes, so a refused parent leaves the hierarchy as it was. It also
    // catches a transform given itself as parent.
    for (Transform* up = newParent; up; up = up->parent_) {
        if (up == this) throw std::invalid_argument("SetParent would make " + owner_.name() + " its own ancestor");
    }
    // The world pose and activity must be read while the old parent is still linked.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // RootChanged reads parent_, so it must come after the new link is set.
    if (wasRoot != (parent_ == nullptr)) owner_.world_.RootChanged(owner_);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes 3. An axis on which the parent's
        // scale is 0 takes the world value, avoiding a division by zero.
        localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    }
    MarkDirty();
    owner_.HierarchyActivityChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child " + std::to_string(index) + " of " + owner_.name() + " with " +
                                std::to_string(childCount()) + " children");
    }
    return *children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Does nothing for a root. The index counts positions after removal: in A, B, C, moving A to 2
// gives B, C, A. Clamping is what lets SetAsLastSibling pass a huge index.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    ++version_;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

// An empty path gives this transform. Each part takes the first child of that name and never goes
// back, so "a/b" fails if only a second "a" holds a "b".
Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_.name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return {};
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return Ref<Transform>(const_cast<Transform*>(at));
}

}  // namespace fv
