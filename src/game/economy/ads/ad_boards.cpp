/*
 * Turns map markers into board objects and puts a poster mesh on each one when its ad is ready.
 * BuildAdBoards creates the object with its placement and AdBoard; AdBoard::Update then polls the
 * placement and adds the renderer once.
 */
#include "game/economy/ads/ad_boards.h"

#include "engine/render/mesh_renderer.h"
#include "game/economy/ads/in_scene_ads.h"

namespace fv {

namespace {

constexpr const char* kBoardMarker = "AdBoard";
/// How far in front of the board's middle each face's poster lies.
constexpr float kFaceOffset = 0.1f;

}  // namespace

std::shared_ptr<Mesh> PosterMesh(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Poster";
    float w = size.x / 2, h = size.y / 2;
    // Side 1 faces -z and side -1 faces +z. The sign also mirrors x: for a 3 metre width the top
    // left corner is at -1.5 in front and at 1.5 behind.
    auto face = [&](float z, float side) {
        uint32_t first = uint32_t(mesh->vertices.size());
        Vec3 normal{0, 0, -side};
        // Looking along +z the right is +x; from the back it is -x.
        mesh->vertices.push_back({{-w * side, h, z}, normal, {0, 0}});
        mesh->vertices.push_back({{w * side, h, z}, normal, {1, 0}});
        mesh->vertices.push_back({{w * side, -h, z}, normal, {1, 1}});
        mesh->vertices.push_back({{-w * side, -h, z}, normal, {0, 1}});
        // Two triangles share corners 0 and 2. Adding first moves the second quad to vertices 4 to
        // 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(first + i);
    };
    face(-kFaceOffset, 1);
    face(kFaceOffset, -1);
    return mesh;
}

void AdBoard::Update() {
    // Tried on each update until the placement is active and has a poster; showing_ then prevents
    // a second renderer.
    if (showing_ || !placement || !placement->active() || !placement->poster()) return;
    const ui::Image& image = *placement->poster();
    auto texture = std::make_shared<Texture>(image.width, image.height, image.rgba);
    texture->name = "Poster";
    texture->repeat = false;
    auto material = std::make_shared<Material>("Poster");
    material->unlit = true;
    material->doubleSided = true;
    material->SetColor("_Color", Color(1, 1, 1, 1));
    material->SetMainTexture(texture);
    auto& renderer = gameObject().Add<MeshRenderer>();
    renderer.mesh = PosterMesh(size);
    renderer.materials = {material};
    showing_ = true;
}

int BuildAdBoards(const std::vector<content::Marker>& markers) {
    int made = 0;
    for (const auto& m : markers) {
        // A prefix match, so a marker named AdBoard_2 also counts.
        if (m.name.rfind(kBoardMarker, 0) != 0) continue;
        Ref<Object> board = Object::Create(m.name);
        board->transform().SetPositionAndRotation(m.at, Euler(m.turn));
        auto& placement = board->Add<ads::AdPlacement>();
        board->Add<AdvertyStatusLogger>();
        board->AddWith<AdBoard>([&](AdBoard& b) { b.placement = Ref<ads::AdPlacement>(&placement); });
        ++made;
    }
    return made;
}

}  // namespace fv
