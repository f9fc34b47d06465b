/*
 * Connects colliders to the physics world and turns their settings into geometry. Enabling a
 * collider adds it to the current world, and setters store a value and report it through
 * ShapeChanged. Geometry comes in two independent forms: MakeShape builds the Bullet shape from a
 * collider and a scale, while the AppendTriangles methods add triangles, placed by the transform,
 * to arrays the caller owns. Those arrays may already hold other colliders' triangles, so indices
 * start from the vertex count found on entry.
 */
#include "engine/physics/physics_world.h"

#include "engine/scene/object.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <array>
#include <stdexcept>

namespace fv {

// ---- Collider ----

Collider::~Collider() = default;

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

// Leaves the world held in world_ rather than asking for the current one, which may have changed;
// with none there is nothing to leave.
void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Without a world this does nothing, so settings can be changed before the collider is enabled and
// are simply stored.
void Collider::ShapeChanged() {
    if (world_) world_->Changed(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(PhysicsMaterial material) {
    material_ = std::move(material);
    ShapeChanged();
}

// An entry's body wins. The search up the parents starts at the collider's own object, so the
// nearest body is found, and it runs only without a world: a collider in the world whose entry has
// no body gets an empty reference.
Ref<Rigidbody> Collider::attachedRigidbody() const {
    if (entry_ && entry_->body) return Ref<Rigidbody>(entry_->body);
    if (!world_) {
        // Not in the world yet: the body it will join.
        for (const Transform* t = &transform(); t; t = t->parent().Get()) {
            if (auto body = t->gameObject().Get<Rigidbody>()) return body;
        }
    }
    return {};
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

// The value later indexes the scale vector in MakeShape, so anything but 0 (x), 1 (y) or 2 (z) is
// refused before the old direction is touched.
void CapsuleCollider::SetDirection(int axisIndex) {
    if (axisIndex < 0 || axisIndex > 2) throw std::out_of_range("a capsule's direction is 0, 1 or 2");
    direction_ = axisIndex;
    ShapeChanged();
}

// All checks come before the assignment, so a refused mesh leaves the previous one in place. They
// matter because Bullet and AppendTriangles use the indices without checking them again. A null
// mesh is accepted and means no surface.
void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    if (mesh && mesh->indices.size() % 3 != 0)
        throw std::invalid_argument("a collision mesh needs three indices a triangle");
    if (mesh) {
        for (int i : mesh->indices) {
            if (i < 0 || static_cast<size_t>(i) >= mesh->vertices.size()) {
                throw std::out_of_range("a collision mesh's index points past its vertices");
            }
        }
    }
    mesh_ = std::move(mesh);
    ShapeChanged();
}

// ---- Shapes ----

ShapeHolder PhysicsWorld::MakeShape(const Collider& collider, Vec3 scale, bool forDynamicBody) const {
    ShapeHolder out;
    auto maxOf = [](float a, float b) { return std::max(a, b); };
    switch (collider.kind()) {
        case Collider::Kind::Box: {
            Vec3 half = static_cast<const BoxCollider&>(collider).size() * scale * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vec3(1e-3f))));
            // The margin is half the thinnest half extent, kept between 0.001 and 0.04, so that it
            // does not swallow a thin box: half extents of 0.5, 0.5 and 0.05 give 0.025, while 0.5
            // on every side gives 0.04.
            box->setMargin(std::min(0.04f, std::max(1e-3f, std::min({half.x, half.y, half.z}) * 0.5f)));
            out.shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere: {
            // A Bullet sphere cannot be stretched, so the largest scale counts: radius 0.5 at
            // scale (1, 2, 1) becomes 1.
            float r = static_cast<const SphereCollider&>(collider).radius() * maxOf(scale.x, maxOf(scale.y, scale.z));
            out.shape = std::make_unique<btSphereShape>(std::max(r, 1e-3f));
            break;
        }
        case Collider::Kind::Capsule: {
            auto& c = static_cast<const CapsuleCollider&>(collider);
            int d = c.direction();
            float across = d == 0   ? maxOf(scale.y, scale.z)
                           : d == 1 ? maxOf(scale.x, scale.z)
                                    : maxOf(scale.x, scale.y);
            float r = std::max(c.radius() * across, 1e-3f);
            float h = c.height() * scale[d];
            // Bullet wants the distance between the cap centres, not the full height. Upright with
            // radius 0.5, height 2 and scale (2, 3, 1), r is 1, h is 6 and mid is 4. A capsule
            // shorter than its two caps becomes a sphere.
            float mid = std::max(0.0f, h - 2 * r);
            if (d == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(r, mid);
            else if (d == 1)
                out.shape = std::make_unique<btCapsuleShape>(r, mid);
            else
                out.shape = std::make_unique<btCapsuleShapeZ>(r, mid);
            break;
        }
        case Collider::Kind::Character: {
            // The scale is ignored and the capsule always runs along y, so only the controller's
            // own radius and height count.
            auto& c = static_cast<const CharacterController&>(collider);
            float r = std::max(c.radius(), 1e-3f);
            out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, c.height() - 2 * r));
            break;
        }
        case Collider::Kind::Mesh: {
            auto& mc = static_cast<const MeshCollider&>(collider);
            const auto& mesh = mc.mesh();
            if (!mesh || mesh->indices.empty()) {
                out.shape = std::make_unique<btEmptyShape>();
                break;
            }
            for (Vec3 v : mesh->vertices) {
                Vec3 s = v * scale;
                out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
            }
            // Bullet's triangle mesh shape is meant for things that do not move by simulation, so
            // a dynamic body gets the convex hull even if the collider is not marked convex;
            // hollows are filled.
            if (mc.convex() || forDynamicBody) {
                auto hull =
                    std::make_unique<btConvexHullShape>(out.vertices.data(), static_cast<int>(mesh->vertices.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
                hull->optimizeConvexHull();
                out.shape = std::move(hull);
                break;
            }
            // Bullet keeps pointers to these arrays and copies neither. Both must be complete
            // before their addresses are taken, and the holder must keep them unchanged as long as
            // the shape lives.
            out.indices = mesh->indices;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            out.mesh = std::make_unique<btTriangleIndexVertexArray>();
            out.mesh->addIndexedMesh(part, PHY_INTEGER);
            // The constructor builds its tree from the triangles at once, so the part has to be
            // added first.
            out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            break;
        }
    }
    return out;
}

// ---- Triangles for the nav mesh ----

namespace {

void AddBox(const Transform& t, Vec3 center, Vec3 size, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    int base = static_cast<int>(vertices.size());
    Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is (+x, -y, +z).
        Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        vertices.push_back(t.TransformPoint(center + corner));
    }
    // Each face wound so that cross(b - a, c - a) points out of the box.
    static const int faces[12][3] = {{0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4},
                                     {1, 5, 7}, {1, 7, 3}, {0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}};
    for (auto& f : faces) {
        Vec3 a = vertices[static_cast<size_t>(base) + f[0]], b = vertices[static_cast<size_t>(base) + f[1]],
             c = vertices[static_cast<size_t>(base) + f[2]];
        Vec3 mid = t.TransformPoint(center);
        // Tests the winding against the direction from the box's centre, after the transform, so a
        // mirroring transform is handled too. Untransformed, {0, 4, 5} on the bottom face has its
        // cross product pointing up, into the box, so it is written as 0, 5, 4.
        bool outward = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - mid) >= 0;
        indices.insert(indices.end(),
                       {base + f[0], outward ? base + f[1] : base + f[2], outward ? base + f[2] : base + f[1]});
    }
}

// A latitude-longitude sphere or capsule: `half` is the straight middle's half length along y.
void AddRound(const Transform& t, Vec3 center, Quat turn, float radius, float half, std::vector<Vec3>& vertices,
              std::vector<int>& indices) {
    const int rings = 6, segments = 8;
    int base = static_cast<int>(vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float phi = 3.14159265f * static_cast<float>(r) / rings;
        // Rows 0 to 3 belong to the upper cap and 4 to 6 to the lower, so the straight side lies
        // between rows 3 and 4. With radius 0.5 and half 0.5 the poles are at y 1 and -1.
        float y = std::cos(phi) * radius + (r <= rings / 2 ? half : -half);
        float ring = std::sin(phi) * radius;
        for (int s = 0; s < segments; ++s) {
            float theta = 6.2831853f * static_cast<float>(s) / segments;
            Vec3 local{std::cos(theta) * ring, y, std::sin(theta) * ring};
            vertices.push_back(t.TransformPoint(center + turn * local));
        }
    }
    Vec3 mid = t.TransformPoint(center);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The remainder joins the last segment back to the first; c and d lie one row below a
            // and b.
            int a = base + r * segments + s, b = base + r * segments + (s + 1) % segments;
            int c = a + segments, d = b + segments;
            for (auto tri : {std::array<int, 3>{a, b, d}, std::array<int, 3>{a, d, c}}) {
                Vec3 p = vertices[static_cast<size_t>(tri[0])], q = vertices[static_cast<size_t>(tri[1])],
                     w = vertices[static_cast<size_t>(tri[2])];
                Vec3 n = glm::cross(q - p, w - p);
                // In the top row a and b meet at the pole, so that triangle has no area and no
                // normal to test.
                if (glm::length(n) < 1e-9f) continue;
                if (glm::dot(n, (p + q + w) / 3.0f - mid) < 0) std::swap(tri[1], tri[2]);
                indices.insert(indices.end(), tri.begin(), tri.end());
            }
        }
    }
}

}  // namespace

void BoxCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    AddBox(transform(), center(), size_, vertices, indices);
}

void SphereCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    AddRound(transform(), center(), Quat(1, 0, 0, 0), radius_, 0, vertices, indices);
}

void CapsuleCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    // AddRound builds along y, so the other two directions are turned onto x or z.
    Quat turn = direction_ == 0   ? AngleAxis(90, axis::forward)
                : direction_ == 2 ? AngleAxis(90, axis::right)
                                  : Quat(1, 0, 0, 0);
    AddRound(transform(), center(), turn, radius_, std::max(0.0f, height_ * 0.5f - radius_), vertices, indices);
}

void MeshCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    if (!mesh_) return;
    int base = static_cast<int>(vertices.size());
    for (Vec3 v : mesh_->vertices) vertices.push_back(transform().TransformPoint(v));
    for (int i : mesh_->indices) indices.push_back(base + i);
}

}  // namespace fv
