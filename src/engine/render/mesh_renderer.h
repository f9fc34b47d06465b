#pragma once
// Draws a mesh with one material per submesh. A static renderer is merged into the renderer's
// static batches when it is first drawn: it must not move, change mesh or change materials after
// that, except through Renderer::InvalidateStaticBatches(). Materials are shared; `material(i)`
// makes this renderer's own copy the first time it is asked for, as a per-object tint needs.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace fv {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool isStatic = false;
    bool castShadows = true;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<MeshRenderer*>& All();
    /// Grows whenever a static renderer comes or goes, so the batches know to be rebuilt.
    static uint64_t staticGeneration();
    static void StaticsChanged();

    std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    /// This renderer's own copy of material `index` (made on first use).
    std::shared_ptr<Material> material(size_t index = 0);
    /// World-space bounds, cached by the transform's version.
    const Bounds& worldBounds() const;

private:
    std::vector<bool> owned_;
    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable uint64_t boundsMeshVersion_ = 0;
};

/// A soft dark disc on the ground under an object: the cheap shadow of characters and props. It lies
/// on the first collider below the object (its own colliders aside), or at the object's height.
class BlobShadow : public Component {
public:
    float radius = 0.6f;
    float strength = 0.55f;
    float groundOffset = 0.02f;  // above the ground

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<BlobShadow*>& All();
};

}  // namespace fv
