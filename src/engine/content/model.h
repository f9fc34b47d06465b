#pragma once
// Models, written by hand in data/models/*.json. A model is a tree of named parts (the bones of a
// jointed figure: each part moves rigidly with its transform), each made of bevelled shapes, with
// named attachment points. A short example:
//
//   { "palette": { "body": "#39404a" },
//     "shapes": [ { "box": [0.06, 0.09, 0.5], "colour": "body", "texture": "metal" } ],
//     "points": { "muzzle": [0, 0.02, 0.3] },
//     "parts": [ { "name": "stock", "at": [0, -0.02, -0.3],
//                  "shapes": [ { "extrude": [[0, 0], [-0.25, -0.06], [-0.25, 0.04]], "depth": 0.045 } ] } ] }
//
// Shapes: "box" [x, y, z]; "cylinder" [radius, height] with "top" (the top radius) and "sides";
// "sphere" radius with "detail"; "capsule" [radius, height]; "wedge" [x, y, z] (a ramp rising
// towards +z); "extrude" [[z, y], ...] (a side outline, drawn as seen from +x) with "depth" along x.
// Each takes "at", "turn" (degrees about y, or [x, y, z]), "axis" ("x", "y" or "z", for round
// shapes), "bevel" in metres, "colour" ("#rrggbb" or a palette name), "texture" (brick, planks,
// panels, tiles, snow, concrete, metal) with "uv" repeats per metre, "glow" (0 to 1), "glass", and
// "mirror" (true: a copy mirrored in x as well). A map's palette recolours the names it shares.
// The model's "collider" is "auto" (its bounds, the default), "none", or {"box": [...], "at": [...]};
// its "surface" tags what a hit on it sounds and looks like. "variants" names alternative colourings
// of the same shapes, {"desert": {"uniform": "#b49a6c"}}, each recolouring names of the palette:
// build one with BuildModel(model, VariantPalette(model, "desert")).
#include "engine/content/shapes.h"
#include "engine/content/textures.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fv::content {

enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Wedge, Extrude };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    Vec3 size{1};  // box, wedge
    float radius = 0.5f, top = 0.5f, height = 1;
    int sides = 12, detail = 2;
    std::vector<Vec2> outline;  // extrude: (z, y)
    float depth = 0.1f;
    float bevel = 0;
    Vec3 at{0};
    Vec3 turn{0};
    char axis = 'y';
    std::string paletteName;  // empty: `colour` as it stands
    Color colour{0.8f, 0.8f, 0.8f, 1};
    Finish finish;
    float uvScale = 1;
};

struct PointDef {
    std::string name;
    Vec3 at{0};
    Vec3 turn{0};
};

struct PartDef {
    std::string name;
    Vec3 at{0};
    Vec3 turn{0};
    Vec3 scale{1};
    std::vector<ShapeDef> shapes;
    std::vector<PointDef> points;
    std::vector<PartDef> parts;
    Mat4 Local() const;
};

struct ColliderBox {
    Vec3 centre{0};
    Vec3 size{1};
};

struct Model {
    std::string name;
    std::string file;
    std::map<std::string, Color> palette;
    std::map<std::string, std::map<std::string, Color>> variants;  // name: palette entries it replaces
    PartDef root;
    enum class ColliderKind { Auto, None, Box } colliderKind = ColliderKind::Auto;
    ColliderBox collider;  // Box
    std::string surface;
};

using Palette = std::map<std::string, Color>;

/// Large faces of map geometry are cut into cells of this size (metres) so the baked occlusion
/// can darken the ground beside a wall or under a crate.
inline constexpr float kBakeCell = 2.0f;

/// Parses and checks a model; throws ContentError naming `file`, the place and the rule.
Model ParseModel(const std::string& text, const std::string& file);
Model LoadModel(const std::string& path);

/// A part's drawable form: one mesh in the part's own space with a submesh per finish.
struct BuiltPart {
    std::string name;
    Mat4 local{1};
    Vec3 at{0}, turn{0}, scale{1};
    std::shared_ptr<Mesh> mesh;  // null when the part has no shapes
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<PointDef> points;
    std::vector<BuiltPart> children;
};

struct BuiltModel {
    std::string name;
    BuiltPart root;
    Bounds bounds;  // in the model's space, at rest
    size_t triangles = 0;
};

/// The model's palette with a variant's colours over it; throws ContentError for an unknown variant.
Palette VariantPalette(const Model& model, const std::string& variant);

/// Builds the meshes, baking occlusion with the model at rest; `palette` overrides the model's.
BuiltModel BuildModel(const Model& model, const Palette& palette = {});

/// The model's shapes placed by `placement` and merged by finish into `meshes`, its solids added to
/// `solids`: how a map lays out its static pieces.
void AddFlattened(const Model& model, const Mat4& placement, const Palette& palette, std::map<Finish, Mesh>& meshes,
                  std::vector<Solid>* solids);
/// One shape, placed by `m`, into the mesh of its finish.
void AddShape(const ShapeDef& shape, const Mat4& m, const Palette& palette, const Palette& fallback,
              std::map<Finish, Mesh>& meshes, std::vector<Solid>* solids, float subdivide = 0);
/// Bounds of the model at rest, from its shapes.
Bounds ModelBounds(const Model& model);

/// Makes the objects of a built model under `parent`: one per part, named after it, with a
/// MeshRenderer, and an empty one per attachment point.
Ref<Object> SpawnModel(const BuiltModel& model, Transform* parent = nullptr, const std::string& name = {});

}  // namespace fv::content
