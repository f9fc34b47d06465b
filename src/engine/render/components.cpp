// The render components' registries and the camera's geometry.
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fv {

namespace {
template <typename T>
void Register(std::vector<T*>& list, T* item) {
    // Enabling twice leaves a single entry. New items go to the end, so a list keeps the order of
    // enabling.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <typename T>
void Unregister(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}
// The registries hold plain pointers and own nothing; OnDisable must take an item out before it is
// destroyed.
std::vector<Camera*> g_cameras;
std::vector<MeshRenderer*> g_renderers;
std::vector<BlobShadow*> g_blobs;
std::vector<Light*> g_lights;
std::vector<WorldLabel*> g_labels;
}  // namespace

void Camera::OnEnable() {
    Register(g_cameras, this);
}
void Camera::OnDisable() {
    Unregister(g_cameras, this);
}
const std::vector<Camera*>& Camera::All() {
    return g_cameras;
}

// The first tagged camera wins at once, even one that draws into a texture. Otherwise the lowest
// depth wins, and on a tie the one enabled earlier. Null when no camera qualifies.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : g_cameras) {
        if (c->overUi) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
    }
    return best;
}

Vec2 Camera::PixelSize() const {
    Vec2 target{1280, 720};
    if (targetTexture) {
        target = {targetTexture->width(), targetTexture->height()};
    } else if (Window* w = Window::Current()) {
        target = {w->width(), w->height()};
    }
    // At least one pixel each way, so aspect() never divides by zero.
    return {std::max(1.0f, target.x * rect.z), std::max(1.0f, target.y * rect.w)};
}

float Camera::aspect() const {
    Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    // Built from position and rotation alone, so a scale on the camera's object does not distort
    // the view.
    Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix() * view;
    Vec2 size = PixelSize();
    // clip.w is the distance in front of the camera, so a point in the camera's own plane cannot
    // be divided through. Behind the camera the division mirrors x and y: callers should look at
    // the sign of z first.
    if (std::abs(clip.w) < 1e-6f) return {0, 0, view.z};
    Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    Vec2 size = PixelSize();
    Vec2 ndc = pixel / size * 2.0f - 1.0f;
    Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // The pixel is unprojected at clip depths -1 and 1, the near and far planes. The ray therefore
    // starts on the near plane, not at the camera.
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
    return {a, Normalized(b - a)};
}

// DrawFrame compares this with the generation it last batched and rebuilds the static batches when
// they differ.
static uint64_t g_staticGeneration = 1;

void MeshRenderer::OnEnable() {
    Register(g_renderers, this);
    if (isStatic) ++g_staticGeneration;
}
void MeshRenderer::OnDisable() {
    Unregister(g_renderers, this);
    if (isStatic) ++g_staticGeneration;
}
uint64_t MeshRenderer::staticGeneration() {
    return g_staticGeneration;
}
void MeshRenderer::StaticsChanged() {
    ++g_staticGeneration;
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return g_renderers;
}

// The first request for a slot replaces the shared material with a clone, so edits touch this
// renderer alone; later requests return the same clone. An index out of range or an empty slot
// gives null.
std::shared_ptr<Material> MeshRenderer::material(size_t index) {
    if (index >= materials.size()) return nullptr;
    owned_.resize(materials.size(), false);
    if (!owned_[index] && materials[index]) {
        materials[index] = materials[index]->Clone();
        owned_[index] = true;
    }
    return materials[index];
}

const Bounds& MeshRenderer::worldBounds() const {
    uint64_t version = transform().version();
    // The cached box holds as long as the transform's version, the mesh and the mesh's version are
    // all unchanged.
    if (boundsVersion_ != version || boundsMesh_ != mesh.get() || (mesh && boundsMeshVersion_ != mesh->version)) {
        bounds_ = mesh ? mesh->bounds().Transformed(transform().localToWorld()) : Bounds{};
        boundsVersion_ = version;
        boundsMesh_ = mesh.get();
        boundsMeshVersion_ = mesh ? mesh->version : 0;
    }
    return bounds_;
}

void BlobShadow::OnEnable() {
    Register(g_blobs, this);
}
void BlobShadow::OnDisable() {
    Unregister(g_blobs, this);
}
const std::vector<BlobShadow*>& BlobShadow::All() {
    return g_blobs;
}

void Light::OnEnable() {
    Register(g_lights, this);
}
void Light::OnDisable() {
    Unregister(g_lights, this);
}
const std::vector<Light*>& Light::All() {
    return g_lights;
}
Light* Light::Sun() {
    Light* best = nullptr;
    for (Light* l : g_lights) {
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    }
    return best;
}

void WorldLabel::OnEnable() {
    Register(g_labels, this);
}
void WorldLabel::OnDisable() {
    Unregister(g_labels, this);
}
const std::vector<WorldLabel*>& WorldLabel::All() {
    return g_labels;
}

// Malformed input never stops the decoding: a bad byte becomes U+FFFD and reading resumes at the
// very next byte.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0, n = text.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        unsigned c = byte(i);
        // The lead byte's top bits tell how many bytes follow: 0xE2 >> 4 is 14, so two more. A
        // stray continuation byte matches nothing and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For E2 82 AC that is 2, then 0x82 after the
        // second byte and 0x20AC after the third.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (byte(i + k) & 0x3F);
        }
        // The least code point each length may carry. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong, as are surrogates and values above 0x10FFFF.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace fv
