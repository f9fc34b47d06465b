#pragma once
// Maps, written by hand in data/maps/*.json: settings for sky, sun, fog and palette, pieces of the
// kit placed with transforms, free blocks (ground, roads, walls: any shape), and markers.
//
//   { "sky": { "top": "#5d8fd6", "horizon": "#c9dceb" }, "sun": { "turn": [45, -35, 0] },
//     "fog": { "start": 30, "end": 150 }, "palette": { "wall": "#c98f6b" },
//     "pieces": [ { "piece": "kit/crate", "at": [3, 0, 4], "turn": 30 } ],
//     "blocks": [ { "box": [40, 0.2, 12], "at": [0, -0.1, 0], "texture": "concrete", "surface": "Tas" } ],
//     "markers": [ { "kind": "spawn", "team": "A", "at": [0, 0, -10] },
//                  { "kind": "camera", "name": "WelcomeCamera", "at": [0, 6, -16], "turn": [20, 0, 0] },
//                  { "kind": "light", "at": [2, 3, 0], "colour": "#ffd59a", "range": 8 } ] }
//
// Pieces name models by their path under data/models. Colliders come from the pieces' own
// ("auto": their bounds) and from blocks ("collider": false to walk through one); each carries a
// surface tag. Built, a map is static geometry with its occlusion baked across all pieces. A block's
// faces are cut into cells of 2 m for the bake and the fog; "cell" sets another size (the land
// beyond the fence, far from anything, does with a coarse one).
#include "engine/content/model.h"
#include "engine/render/renderer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fv::content {

struct MapCollider {
    Vec3 centre{0};
    Vec3 size{1};
    Quat rotation{1, 0, 0, 0};
    std::string surface;
    std::string source;  // the piece or block it came from, as a JSON pointer
};

struct Marker {
    std::string kind;  // spawn, camera, light, point (anything else the game reads)
    std::string name;
    std::string team;  // spawn
    Vec3 at{0};
    Vec3 turn{0};
    float fov = 60;  // camera
    Color colour{1, 0.85f, 0.6f, 1};
    float range = 8, intensity = 1;  // light
};

struct PiecePlacement {
    std::string piece;  // a model path under data/models
    std::string name;
    Vec3 at{0}, turn{0}, scale{1};
    std::string surface;  // overrides the model's
    Palette palette;      // over the map's, for this piece alone
    bool collider = true;
    std::string pointer;
};

struct MapSettings {
    Environment environment;
    Vec3 sunTurn{50, -30, 0};
    Color sunColour{1, 0.92f, 0.78f, 1};
    float sunIntensity = 1.05f;
};

struct MapDef {
    std::string name;
    std::string file;
    MapSettings settings;
    Palette palette;
    std::vector<PiecePlacement> pieces;
    PartDef blocks;  // free shapes, in map space
    std::vector<std::string> blockSurfaces;
    std::vector<bool> blockColliders;
    // How coarsely each block's faces are cut for the baked shade and the fog: the land beyond the
    // fence does with cells far larger than the play area's.
    std::vector<float> blockCells;
    std::vector<Marker> markers;
};

/// Finds models by path: "kit/crate" is <models>/kit/crate.json. Loads each once.
class ModelLibrary {
public:
    explicit ModelLibrary(std::string modelsFolder) : folder_(std::move(modelsFolder)) {}
    /// Throws ContentError when the model is missing or faulty.
    const Model& Get(const std::string& path);
    /// Built with the model's own palette, once.
    const BuiltModel& Built(const std::string& path);
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<Model>> models_;
    std::map<std::string, std::unique_ptr<BuiltModel>> built_;
};

/// Parses and checks a map; each piece's model is checked too, through `library`.
MapDef ParseMap(const std::string& text, const std::string& file, ModelLibrary& library);
MapDef LoadMap(const std::string& path, ModelLibrary& library);

struct LoadedMap {
    Ref<Object> root;
    std::vector<MapCollider> colliders;
    std::vector<Marker> markers;
    size_t triangles = 0;
};

/// Builds the map's objects under a root named after it: static renderers per piece, a BoxCollider
/// per collider (its object tagged with the surface, which is also its material's name), marker
/// objects (cameras get a disabled Camera, lights a Light), the sun, and the environment on
/// `renderer`.
LoadedMap BuildMap(const MapDef& map, ModelLibrary& library, Renderer* renderer = Renderer::Current());

}  // namespace fv::content
