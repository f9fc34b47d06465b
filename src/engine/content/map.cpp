/*
 * Turns a map's JSON into a MapDef and that into a tree of objects. ParseMap checks settings,
 * palette, pieces, blocks and markers and throws ContentError on the first fault; BuildMap then
 * makes the meshes, colliders, sun and markers. Handing both the same ModelLibrary, which loads a
 * model on first use and keeps it, spares a second load. Blocks go through ParseModel as the
 * shapes of one model, and their surfaces, collider flags and cells travel beside them in lists
 * that BuildMap indexes by shape.
 */
#include "engine/content/map.h"

#include "engine/content/json_reader.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

namespace fv::content {

// The slot is made before the load, so a throw leaves it empty and the next call tries again.
// Models are held by pointer, so a reference given out does not move when another model is added.
const Model& ModelLibrary::Get(const std::string& path) {
    auto& slot = models_[path];
    if (!slot) {
        if (path.find("..") != std::string::npos)
            throw ContentError(path, "", "a model path must stay inside the models folder");
        slot = std::make_unique<Model>(LoadModel(folder_ + "/" + path + ".json"));
    }
    return *slot;
}

// Goes through Get, so building reuses a model that parsing has already loaded.
const BuiltModel& ModelLibrary::Built(const std::string& path) {
    auto& slot = built_[path];
    if (!slot) slot = std::make_unique<BuiltModel>(BuildModel(Get(path)));
    return *slot;
}

namespace {

Color OptionalColour(const Node& n, const char* key, Color fallback) {
    return n.Has(key) ? n[key].HexColour() : fallback;
}

// Absent sections leave map.settings as it was. Inside a section most absent keys do the same, but
// the seed goes to 1, the fog switch to on and the fog colour to alpha 0.
void ParseSettings(const Node& n, MapDef& map) {
    Environment& env = map.settings.environment;
    if (n.Has("sky")) {
        Node sky = n["sky"];
        sky.Only({"top", "horizon", "ground", "skyline", "skylineHeight", "seed"});
        env.skyTop = OptionalColour(sky, "top", env.skyTop);
        env.skyHorizon = OptionalColour(sky, "horizon", env.skyHorizon);
        env.skyGround = OptionalColour(sky, "ground", env.skyGround);
        env.skyline = OptionalColour(sky, "skyline", env.skyline);
        if (sky.Has("skylineHeight")) env.skylineHeight = sky["skylineHeight"].AtLeast(0);
        env.skylineSeed = sky.Number("seed", 1);
    }
    if (n.Has("ambient")) {
        Node a = n["ambient"];
        a.Only({"sky", "ground"});
        env.ambientSky = OptionalColour(a, "sky", env.ambientSky);
        env.ambientGround = OptionalColour(a, "ground", env.ambientGround);
    }
    if (n.Has("fog")) {
        Node f = n["fog"];
        f.Only({"start", "end", "colour", "on"});
        env.fog = f.Bool("on", true);
        env.fogStart = f.Has("start") ? f["start"].AtLeast(0) : env.fogStart;
        env.fogEnd = f.Has("end") ? f["end"].Positive() : env.fogEnd;
        // Compared after the old values have filled the gaps, so a map that sets only "start" is
        // held to the existing end. It applies with the fog switched off too.
        if (env.fogEnd <= env.fogStart) f.Fail("the fog must end farther than it starts");
        env.fogColour = OptionalColour(f, "colour", Color{0, 0, 0, 0});
    }
    if (n.Has("sun")) {
        Node s = n["sun"];
        s.Only({"turn", "colour", "intensity"});
        map.settings.sunTurn = s.Has("turn") ? s["turn"].Turn() : map.settings.sunTurn;
        map.settings.sunColour = OptionalColour(s, "colour", map.settings.sunColour);
        if (s.Has("intensity")) map.settings.sunIntensity = s["intensity"].AtLeast(0);
    }
}

Marker ParseMarker(const Node& n) {
    n.ExpectObject();
    n.Only({"kind", "name", "team", "at", "turn", "fov", "colour", "range", "intensity"});
    Marker m;
    m.kind = n["kind"].Text();
    m.name = n.Text("name", "");
    m.team = n.Text("team", "");
    m.at = n["at"].Vector3();
    m.turn = n.Turn("turn");
    if (m.kind == "spawn" && m.team.empty()) n.Fail("a spawn names its \"team\"");
    if (n.Has("fov")) {
        m.fov = n["fov"].Number();
        if (m.fov < 5 || m.fov > 170) n["fov"].Fail("must be from 5 to 170 degrees");
    }
    m.colour = OptionalColour(n, "colour", m.colour);
    if (n.Has("range")) m.range = n["range"].Positive();
    if (n.Has("intensity")) m.intensity = n["intensity"].AtLeast(0);
    return m;
}

}  // namespace

MapDef ParseMap(const std::string& text, const std::string& file, ModelLibrary& library) {
    nlohmann::json json = ParseJson(text, file);
    Node n(json, "", file);
    n.ExpectObject();
    n.Only({"name", "sky", "ambient", "fog", "sun", "palette", "pieces", "blocks", "markers"});
    MapDef map;
    map.file = file;
    map.name = n.Text("name", std::filesystem::path(file).stem().string());
    ParseSettings(n, map);
    if (n.Has("palette")) {
        Node p = n["palette"];
        for (auto& key : p.Keys()) map.palette[key] = p[key].HexColour();
    }
    if (n.Has("pieces")) {
        Node pieces = n["pieces"];
        pieces.ExpectArray();
        for (size_t i = 0; i < pieces.size(); ++i) {
            Node pn = pieces.At(i);
            pn.ExpectObject();
            pn.Only({"piece", "name", "at", "turn", "scale", "surface", "collider", "palette"});
            PiecePlacement p;
            p.piece = pn["piece"].Text();
            try {
                // Called for its check alone; the result stays in the library for BuildMap.
                library.Get(p.piece);
            } catch (const ContentError& e) {
                // Name the map's place first, then the model's own fault.
                pn["piece"].Fail("the piece \"" + p.piece + "\" cannot be used: " + e.what());
            }
            // Defaults to the last part of the path: props/crate gives crate. Without a slash
            // find_last_of returns npos, adding 1 wraps to 0 and the whole text is kept.
            p.name = pn.Text("name", p.piece.substr(p.piece.find_last_of('/') + 1));
            p.at = pn["at"].Vector3();
            p.turn = pn.Turn("turn");
            p.scale = pn.Scale3("scale");
            p.surface = pn.Text("surface", "");
            p.collider = pn.Bool("collider", true);
            // Starts from the map's palette and lets the piece's own entries overwrite it key by
            // key, so the palette must be read before the pieces.
            p.palette = map.palette;
            if (pn.Has("palette")) {
                Node own = pn["palette"];
                for (auto& key : own.Keys()) p.palette[key] = own[key].HexColour();
            }
            p.pointer = pn.pointer();
            map.pieces.push_back(p);
        }
    }
    if (n.Has("blocks")) {
        // Blocks are shapes of a part in map space; the map's palette is theirs.
        Node blocks = n["blocks"];
        blocks.ExpectArray();
        nlohmann::json shapes = nlohmann::json::array();
        for (size_t i = 0; i < blocks.size(); ++i) {
            Node b = blocks.At(i);
            b.ExpectObject();
            nlohmann::json shape = b.json();
            map.blockSurfaces.push_back(b.Text("surface", ""));
            map.blockColliders.push_back(b.Bool("collider", true));
            map.blockCells.push_back(b.Has("cell") ? b["cell"].AtLeast(0.25f) : kBakeCell);
            // These three keys are the map's own and were read above; what is left goes on as a
            // plain shape.
            shape.erase("surface");
            shape.erase("collider");
            shape.erase("cell");
            shapes.push_back(shape);
        }
        nlohmann::json model = {{"shapes", shapes}};
        if (!map.palette.empty()) {
            nlohmann::json palette = nlohmann::json::object();
            // Passes on the JSON as written, not the parsed colour, so ParseModel reads the same
            // text.
            for (auto& [name, c] : map.palette) palette[name] = n["palette"][name].json();
            model["palette"] = palette;
        }
        try {
            Model parsed = ParseModel(model.dump(), file);
            map.blocks = parsed.root;
        } catch (const ContentError& e) {
            // The places inside the stand-in model map back to the blocks one for one.
            std::string place = e.place;
            // Turns /shapes/3/box into /blocks/3/box; 7 is the length of "/shapes". A palette
            // fault keeps its place, as the map uses the same key.
            if (place.rfind("/shapes", 0) == 0) place = "/blocks" + place.substr(7);
            throw ContentError(file, place, e.rule);
        }
        // A mirrored block adds a shape: keep the surfaces in step.
        std::vector<std::string> surfaces;
        std::vector<bool> colliders;
        std::vector<float> cells;
        // Blocks a, b, c with b mirrored give a, b, b, c. This counts on a mirrored copy standing
        // straight after its original in the parsed shapes.
        for (size_t i = 0, k = 0; i < blocks.size(); ++i) {
            int copies = blocks.At(i).Bool("mirror", false) ? 2 : 1;
            for (int c = 0; c < copies; ++c, ++k) {
                surfaces.push_back(map.blockSurfaces[i]);
                colliders.push_back(map.blockColliders[i]);
                cells.push_back(map.blockCells[i]);
            }
        }
        map.blockSurfaces = surfaces;
        map.blockColliders = colliders;
        map.blockCells = cells;
    }
    if (n.Has("markers")) {
        Node markers = n["markers"];
        markers.ExpectArray();
        for (size_t i = 0; i < markers.size(); ++i) map.markers.push_back(ParseMarker(markers.At(i)));
    }
    return map;
}

// The path also names the file in refusals and, through its stem, supplies the default map name.
MapDef LoadMap(const std::string& path, ModelLibrary& library) {
    return ParseMap(ReadFile(path), path, library);
}

namespace {

// Applied right to left: scale, turn, move. With scale 2, a turn of 90 about y and at (10, 0, 0),
// the point (0, 0, 1) goes to (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
Mat4 Placement(Vec3 at, Vec3 turn, Vec3 scale) {
    return glm::translate(Mat4(1), at) * glm::mat4_cast(Euler(turn)) * glm::scale(Mat4(1), scale);
}

// Splits a placement into centre, size and rotation. The first three columns are the box's axes
// stretched by the scale: their lengths multiply the size, and once normalized they form the
// rotation, since quat_cast needs unit axes. A scale of (2, 1, 1) turns size (1, 1, 1) into (2, 1,
// 1), whatever the turn.
MapCollider BoxFrom(const Mat4& m, Vec3 centre, Vec3 size) {
    MapCollider c;
    c.centre = Vec3(m * Vec4(centre, 1));
    Vec3 sx = Vec3(m[0]), sy = Vec3(m[1]), sz = Vec3(m[2]);
    c.size = size * Vec3(glm::length(sx), glm::length(sy), glm::length(sz));
    c.rotation = glm::quat_cast(glm::mat3(Normalized(sx), Normalized(sy), Normalized(sz)));
    return c;
}

}  // namespace

// Works in two passes: first gather all meshes, solids and colliders, then bake and create the
// objects. The three block lists must be at least as long as map.blocks.shapes. With a null
// renderer the tree is still built and only the environment is not applied.
LoadedMap BuildMap(const MapDef& map, ModelLibrary& library, Renderer* renderer) {
    LoadedMap out;
    out.root = Object::Create(map.name);
    Transform* root = &out.root->transform();

    // Geometry in map space, one mesh per piece (and per block), all baked against every solid.
    struct Pending {
        std::string name;
        std::map<Finish, Mesh> meshes;
        bool castShadows = true;
    };
    std::vector<Pending> pending;
    std::vector<Solid> solids;
    for (auto& p : map.pieces) {
        const Model& model = library.Get(p.piece);
        Mat4 m = Placement(p.at, p.turn, p.scale);
        Pending piece{p.name};
        AddFlattened(model, m, p.palette, piece.meshes, &solids);
        pending.push_back(std::move(piece));
        // Either side can switch the collider off, the placement by its flag or the model by its
        // kind.
        if (p.collider && model.colliderKind != Model::ColliderKind::None) {
            MapCollider c;
            if (model.colliderKind == Model::ColliderKind::Box) {
                c = BoxFrom(m, model.collider.centre, model.collider.size);
            } else {
                // These bounds are taken before placement, so the box turns with the piece instead
                // of growing to enclose it.
                Bounds b = ModelBounds(model);
                c = BoxFrom(m, b.center(), b.max - b.min);
            }
            c.surface = p.surface.empty() ? model.surface : p.surface;
            c.source = p.pointer;
            out.colliders.push_back(c);
        }
    }
    for (size_t i = 0; i < map.blocks.shapes.size(); ++i) {
        const ShapeDef& s = map.blocks.shapes[i];
        Pending block{"block"};
        AddShape(s, Mat4(1), map.palette, {}, block.meshes, &solids, map.blockCells[i]);
        // Ground, roads and kerbs throw no shadow worth the shadow map's time.
        Bounds extent;
        for (auto& [finish, mesh] : block.meshes) extent.Add(mesh.bounds());
        // Height alone decides, not where the block lies: a slab 0.3 high casts none, one 0.5 high
        // does.
        block.castShadows = extent.max.y - extent.min.y > 0.35f;
        pending.push_back(std::move(block));
        if (map.blockColliders[i]) {
            Bounds b;
            // Read from pending.back(), because block has been moved from.
            for (auto& [finish, mesh] : pending.back().meshes) b.Add(mesh.bounds());
            MapCollider c;
            if (s.kind == ShapeKind::Box) {
                // A box keeps its turn: 4 by 1 by 1 turned 45 degrees about y stays that size.
                // Other shapes get bounds along the map's axes, which for that box would be about
                // 3.54 by 1 by 3.54.
                c = BoxFrom(glm::translate(Mat4(1), s.at) * glm::mat4_cast(Euler(s.turn)), Vec3(0), s.size);
            } else {
                c.centre = b.center();
                c.size = b.max - b.min;
            }
            c.surface = map.blockSurfaces[i];
            c.source = "/blocks/" + std::to_string(i);
            out.colliders.push_back(c);
        }
    }
    // Must follow both loops, as baking one piece needs the solids of all the others, later ones
    // included.
    for (auto& piece : pending) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = piece.name;
        std::vector<std::shared_ptr<Material>> materials;
        for (auto& [finish, part] : piece.meshes) {
            // Skips the mesh part and its material together, so that the two stay matched in
            // order.
            if (part.indices.empty()) continue;
            mesh->Append(part);
            materials.push_back(SharedMaterial(finish));
        }
        // Nothing to draw means no object, but a collider gathered above is still created.
        if (mesh->indices.empty()) continue;
        BakeOcclusion(*mesh, solids, true);
        out.triangles += mesh->triangleCount();
        Ref<Object> object = Object::Create(piece.name, root);
        object->AddWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = mesh;
            r.materials = materials;
            r.isStatic = true;
            r.castShadows = piece.castShadows;
        });
    }

    Ref<Object> colliders = Object::Create("Colliders", root);
    for (auto& c : out.colliders) {
        // A piece's collider is named by its place in the map file, such as /pieces/3.
        Ref<Object> o = Object::Create(c.source, &colliders->transform());
        o->transform().SetPositionAndRotation(c.centre, c.rotation);
        if (!c.surface.empty()) o->SetTag(c.surface);
        o->AddWith<BoxCollider>([&](BoxCollider& box) {
            box.SetSize(c.size);
            if (!c.surface.empty()) box.SetMaterial({.name = c.surface});
        });
    }

    // Made for every map; without a "sun" section it uses the values map.settings started with.
    Ref<Object> sun = Object::Create("Sun", root);
    sun->transform().SetLocalRotation(Euler(map.settings.sunTurn));
    sun->AddWith<Light>([&](Light& l) {
        l.type = LightType::Directional;
        l.color = map.settings.sunColour;
        l.intensity = map.settings.sunIntensity;
    });
    Ref<Object> markers = Object::Create("Markers", root);
    for (size_t i = 0; i < map.markers.size(); ++i) {
        const Marker& m = map.markers[i];
        // An unnamed spawn of team red at index 4 becomes spawnred4. The index runs over all
        // markers, which keeps unnamed ones of the same kind and team apart.
        std::string name = m.name.empty() ? m.kind + (m.team.empty() ? "" : m.team) + std::to_string(i) : m.name;
        Ref<Object> o = Object::Create(name, &markers->transform());
        o->transform().SetLocalPosition(m.at);
        o->transform().SetLocalRotation(Euler(m.turn));
        // Kinds other than camera and light stay bare objects that hold a position and a turn.
        if (m.kind == "camera") {
            o->AddWith<Camera>([&](Camera& c) { c.fieldOfView = m.fov; });
            o->Get<Camera>()->SetEnabled(false);  // the game chooses which view to show
        } else if (m.kind == "light") {
            o->AddWith<Light>([&](Light& l) {
                l.type = LightType::Point;
                l.color = m.colour;
                l.range = m.range;
                l.intensity = m.intensity;
            });
        }
    }
    out.markers = map.markers;
    if (renderer) renderer->environment = map.settings.environment;
    return out;
}

}  // namespace fv::content
