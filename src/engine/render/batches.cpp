// Static geometry is merged into world-space batches, one per material, layer and 32 m cell, so a
// furnished map costs a few dozen draw calls and whole cells drop out of view together.
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_state.h"
#include "engine/scene/object.h"

#include <map>
#include <tuple>

namespace fv {

std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers) {
    constexpr float kCell = 32;
    using Key = std::tuple<const Material*, int, bool, int, int>;
    std::map<Key, StaticBatch> found;
    for (MeshRenderer* r : renderers) {
        if (!r->isStatic || !r->mesh) continue;
        const Mesh& mesh = *r->mesh;
        const Mat4& m = r->transform().localToWorld();
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
        Vec3 centre = r->worldBounds().center();
        int cx = static_cast<int>(std::floor(centre.x / kCell)), cz = static_cast<int>(std::floor(centre.z / kCell));
        auto parts = mesh.Parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            auto material = i < r->materials.size() ? r->materials[i] : nullptr;
            if (!material || parts[i].indexCount == 0) continue;
            Key key{material.get(), r->gameObject().layer(), r->castShadows, cx, cz};
            StaticBatch& batch = found[key];
            if (!batch.mesh) {
                batch.mesh = std::make_shared<Mesh>();
                batch.mesh->name = "static batch";
                batch.material = material;
                batch.layer = r->gameObject().layer();
                batch.castShadows = r->castShadows;
            }
            Mesh& out = *batch.mesh;
            // Only the vertices this submesh uses are copied.
            std::unordered_map<uint32_t, uint32_t> remap;
            for (uint32_t k = parts[i].firstIndex; k < parts[i].firstIndex + parts[i].indexCount; ++k) {
                uint32_t index = mesh.indices.at(k);
                auto [it, added] = remap.emplace(index, static_cast<uint32_t>(out.vertices.size()));
                if (added) {
                    MeshVertex v = mesh.vertices.at(index);
                    v.position = Vec3(m * Vec4(v.position, 1));
                    v.normal = Normalized(normals * v.normal);
                    out.vertices.push_back(v);
                    batch.bounds.Add(v.position);
                }
                out.indices.push_back(it->second);
            }
        }
    }
    std::vector<StaticBatch> out;
    out.reserve(found.size());
    for (auto& [key, batch] : found) {
        // A batch never changes, so once uploaded only the GPU keeps its vertices; the indices stay
        // for their count. Uploading them all now also spares the frame in which a batch first
        // comes into view.
        batch.mesh->Weld();
        gpu::BindMesh(*batch.mesh);
        batch.mesh->vertices = {};
        out.push_back(std::move(batch));
    }
    glBindVertexArray(0);
    return out;
}

}  // namespace fv
