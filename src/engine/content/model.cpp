/*
 * Turns the JSON text of a model into a checked tree of parts and shapes, and that tree into
 * meshes and scene objects. Parsing looks colours up in the model's own palette and reports faulty
 * input at its place in the file. Two paths lead on from the tree: BuildModel gathers the solids
 * of the whole model, then bakes each part against them and leaves SpawnModel to make objects from
 * the result, while AddFlattened pours the shapes into meshes shared by finish, in the caller's
 * space and unbaked. Both go through AddShape, so colour lookup and placement are the same in
 * either.
 */
#include "engine/content/model.h"

#include "engine/content/json_reader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

#include <glm/gtc/matrix_transform.hpp>

#include <set>

namespace fv::content {

namespace {

// Holds a reference, not a copy: the palette must be complete before shapes are parsed and must
// outlive the parsing.
struct ParseContext {
    const Palette& palette;
};

// A value that looks like hex is taken as a colour before the palette is asked; ParseModel refuses
// palette names of that form, so the two cannot be confused. For a palette name both the name and
// its present colour are kept: AddShape looks the name up again, so that another palette can
// recolour it, and falls back on the stored colour.
void ParseColour(const Node& n, ShapeDef& shape, const ParseContext& context) {
    if (!n.Has("colour")) return;
    Node c = n["colour"];
    std::string text = c.Text();
    if (Node::LooksLikeHex(text)) {
        shape.colour = c.HexColour();
    } else if (context.palette.count(text)) {
        shape.paletteName = text;
        shape.colour = context.palette.at(text);
    } else if (!text.empty() && text[0] == '#') {
        c.Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    } else {
        c.Fail("names no colour of the palette: \"" + text + "\"");
    }
}

// The one kind key decides which fields are read; keys that belong to a single kind are checked
// next, then those common to all. "mirror" is accepted here but acted on in ParsePart, because it
// yields a second shape.
ShapeDef ParseShape(const Node& n, const ParseContext& context) {
    n.ExpectObject();
    n.Only({"box",   "cylinder", "sphere", "capsule", "wedge",  "extrude", "top", "sides", "detail", "depth",
            "bevel", "at",       "turn",   "axis",    "colour", "texture", "uv",  "glow",  "glass",  "mirror"});
    ShapeDef s;
    int kinds = 0;
    for (const char* k : {"box", "cylinder", "sphere", "capsule", "wedge", "extrude"}) kinds += n.Has(k);
    if (kinds != 1) n.Fail("a shape is exactly one of box, cylinder, sphere, capsule, wedge or extrude");
    float defaultBevel = 0;
    if (n.Has("box")) {
        // The default bevel is a share of the smallest side up to a cap: a box of 0.06 x 0.09 x
        // 0.5 gets 0.006, a cube of 1 m the full 0.04.
        s.kind = ShapeKind::Box;
        s.size = n["box"].Size3();
        defaultBevel = std::min(0.04f, std::min({s.size.x, s.size.y, s.size.z}) * 0.1f);
    } else if (n.Has("wedge")) {
        s.kind = ShapeKind::Wedge;
        s.size = n["wedge"].Size3();
        defaultBevel = std::min(0.03f, std::min({s.size.x, s.size.y, s.size.z}) * 0.08f);
    } else if (n.Has("cylinder") || n.Has("capsule")) {
        bool cylinder = n.Has("cylinder");
        Node v = n[cylinder ? "cylinder" : "capsule"];
        if (!v.IsArray() || v.size() != 2) v.Fail("must be [radius, height]");
        s.kind = cylinder ? ShapeKind::Cylinder : ShapeKind::Capsule;
        s.radius = v.At(0).Positive();
        s.height = v.At(1).Positive();
        // Without "top" the sides are straight. A top of 0 is allowed and makes a cone, which
        // AddCylinder then builds without a bevel.
        s.top = cylinder && n.Has("top") ? n["top"].AtLeast(0) : s.radius;
        s.sides = n.Has("sides") ? n["sides"].Integer(3, 64) : (cylinder ? 10 : 8);
        // AddCapsule puts a half sphere of the full radius on each end, so a radius of 0.3 needs a
        // height of at least 0.6.
        if (!cylinder && s.height < 2 * s.radius) v.Fail("a capsule's height must be at least twice its radius");
        defaultBevel = cylinder ? std::min(0.025f, std::min(s.radius, s.height * 0.5f) * 0.15f) : 0;
    } else if (n.Has("sphere")) {
        s.kind = ShapeKind::Sphere;
        s.radius = n["sphere"].Positive();
        s.detail = n.Has("detail") ? n["detail"].Integer(1, 8) : 2;
    } else {
        s.kind = ShapeKind::Extrude;
        Node outline = n["extrude"];
        outline.ExpectArray();
        if (outline.size() < 3) outline.Fail("an outline needs at least 3 points");
        if (outline.size() > 256) outline.Fail("an outline has at most 256 points");
        for (size_t i = 0; i < outline.size(); ++i) s.outline.push_back(outline.At(i).Vector2());
        // Each point is compared with the next, the last with the first, so an outline must not be
        // closed by repeating its first point. AddExtrusion normalises every edge, and one of no
        // length would turn its normals into NaN.
        for (size_t i = 0; i < s.outline.size(); ++i)
            if (Distance(Vec3(s.outline[i], 0), Vec3(s.outline[(i + 1) % s.outline.size()], 0)) < 1e-5f)
                outline.At(i).Fail("repeats the point before the next; points must differ");
        // Triangulate relies on an outline that does not cross itself, and AddExtrusion on the
        // sign of the area to tell inside from outside.
        if (SelfIntersects(s.outline)) outline.Fail("the outline crosses itself");
        if (std::abs(SignedArea(s.outline)) < 1e-7f) outline.Fail("the outline encloses no area");
        s.depth = n["depth"].Positive();
        defaultBevel = std::min(0.01f, s.depth * 0.2f);
    }
    // The list of known keys above is the same for every kind, so a key on the wrong kind is
    // caught here instead of being dropped in silence.
    if (n.Has("top") && s.kind != ShapeKind::Cylinder) n["top"].Fail("only a cylinder has a top radius");
    if (n.Has("depth") && s.kind != ShapeKind::Extrude) n["depth"].Fail("only an extrusion has a depth");
    // Only a missing key brings the default; a written 0 gives hard edges. The upper limit is
    // checked in ParsePart.
    s.bevel = n.Has("bevel") ? n["bevel"].AtLeast(0) : defaultBevel;
    s.at = n.Vector3("at", Vec3(0));
    s.turn = n.Turn("turn");
    if (n.Has("axis")) {
        std::string axis = n["axis"].Text();
        if (axis != "x" && axis != "y" && axis != "z") n["axis"].Fail("must be \"x\", \"y\" or \"z\"");
        s.axis = axis[0];
    }
    ParseColour(n, s, context);
    if (n.Has("texture")) {
        std::string t = n["texture"].Text();
        auto& names = TextureNames();
        if (std::find(names.begin(), names.end(), t) == names.end()) {
            std::string list;
            for (auto& k : names) list += (list.empty() ? "" : ", ") + k;
            n["texture"].Fail("is no texture that can be made (known: " + list + ")");
        }
        s.finish.texture = t;
    }
    if (n.Has("uv")) s.uvScale = n["uv"].Positive();
    if (n.Has("glow")) {
        s.finish.glow = n["glow"].Number();
        if (s.finish.glow < 0 || s.finish.glow > 1) n["glow"].Fail("must be from 0 to 1");
    }
    s.finish.glass = n.Bool("glass", false);
    return s;
}

// An array is short for a position without a turn. In the object form both "at" and "turn" may be
// left out and are then zero. The key is the point's name.
void ParsePoints(const Node& n, PartDef& part) {
    n.ExpectObject();
    for (auto& key : n.Keys()) {
        Node p = n[key];
        PointDef point{key};
        if (p.IsArray()) {
            point.at = p.Vector3();
        } else {
            p.Only({"at", "turn"});
            point.at = p.Vector3("at", Vec3(0));
            point.turn = p.Turn("turn");
        }
        part.points.push_back(point);
    }
}

void CheckName(const Node& n, const std::string& name) {
    if (name.find('/') != std::string::npos) n.Fail("a name must not hold \"/\": it separates the parts of a path");
}

// Walks the tree depth first. `points` is one set for the whole model, so an attachment point's
// name is unique across all parts, while part names only have to differ beside each other: two
// arms may each have a "hand". For the root the keys were checked by ParseModel, which also names
// it afterwards.
PartDef ParsePart(const Node& n, const ParseContext& context, bool root, std::set<std::string>& points) {
    PartDef part;
    if (!root) {
        n.ExpectObject();
        n.Only({"name", "at", "turn", "scale", "shapes", "parts", "points"});
        part.name = n["name"].Text();
        CheckName(n["name"], part.name);
    }
    part.at = n.Vector3("at", Vec3(0));
    part.turn = n.Turn("turn");
    part.scale = n.Scale3("scale");
    if (n.Has("shapes")) {
        Node shapes = n["shapes"];
        shapes.ExpectArray();
        for (size_t i = 0; i < shapes.size(); ++i) {
            Node sn = shapes.At(i);
            ShapeDef s = ParseShape(sn, context);
            // The bound a written bevel must stay under: 0.03 for a box whose smallest side is
            // 0.06. A cone's top radius of 0 would forbid every bevel, so its base radius stands
            // in. Spheres and capsules are built without a bevel, so their bound is out of reach.
            float least = 0;
            switch (s.kind) {
                case ShapeKind::Box:
                case ShapeKind::Wedge: least = std::min({s.size.x, s.size.y, s.size.z}) * 0.5f; break;
                case ShapeKind::Cylinder:
                    least = std::min({s.radius, s.top > 0 ? s.top : s.radius, s.height * 0.5f});
                    break;
                case ShapeKind::Extrude: least = s.depth * 0.5f; break;
                default: least = 1e9f;
            }
            // Only a bevel from the file is refused. A default one is left to the Add functions,
            // which clamp it to what fits.
            if (s.bevel >= least && sn.Has("bevel"))
                sn["bevel"].Fail("a bevel must be less than half the shape's smallest size");
            part.shapes.push_back(s);
            if (sn.Bool("mirror", false)) {
                // Reflection in the plane x = 0 flips the x of the position and the turns about y
                // and z, but not the turn about x: at [0.2, 1, 0] with turn [10, 30, 5] becomes at
                // [-0.2, 1, 0] with turn [10, -30, -5].
                ShapeDef m = s;
                m.at.x = -m.at.x;
                m.turn.y = -m.turn.y;
                m.turn.z = -m.turn.z;
                part.shapes.push_back(m);
            }
        }
    }
    if (n.Has("points")) {
        ParsePoints(n["points"], part);
        for (auto& p : part.points) {
            CheckName(n["points"][p.name], p.name);
            if (!points.insert(p.name).second) n["points"][p.name].Fail("another attachment point has this name");
        }
    }
    if (n.Has("parts")) {
        Node parts = n["parts"];
        parts.ExpectArray();
        std::set<std::string> names;
        for (size_t i = 0; i < parts.size(); ++i) {
            PartDef child = ParsePart(parts.At(i), context, false, points);
            if (!names.insert(child.name).second)
                parts.At(i)["name"].Fail("another part beside this one has this name");
            part.parts.push_back(std::move(child));
        }
    }
    return part;
}

// Round shapes are built along y. The quarter turn stands rightmost, so it acts first and brings
// the top end to +x or +z; the shape's own turn and position then apply to the tipped shape.
Mat4 ShapeMatrix(const ShapeDef& s) {
    Mat4 m = glm::translate(Mat4(1), s.at) * glm::mat4_cast(Euler(s.turn));
    if (s.axis == 'x') m = glm::rotate(m, -1.5707963f, Vec3(0, 0, 1));
    if (s.axis == 'z') m = glm::rotate(m, 1.5707963f, Vec3(1, 0, 0));
    return m;
}

size_t CountShapes(const PartDef& part) {
    size_t n = part.shapes.size();
    for (auto& c : part.parts) n += CountShapes(c);
    return n;
}

}  // namespace

// Scales first, then turns, then moves. SpawnPart hands the same three values to the object's
// transform, and BuildPart stores meshes in the space this matrix maps from, so a change of order
// here has to match what the transform does.
Mat4 PartDef::Local() const {
    return glm::translate(Mat4(1), at) * glm::mat4_cast(Euler(turn)) * glm::scale(Mat4(1), scale);
}

Model ParseModel(const std::string& text, const std::string& file) {
    nlohmann::json json = ParseJson(text, file);
    Node n(json, "", file);
    n.ExpectObject();
    n.Only({"name", "palette", "variants", "at", "turn", "scale", "shapes", "parts", "points", "collider", "surface"});
    Model model;
    model.file = file;
    model.name = n.Text("name", file);
    // The palette is read before the rest: variants may only name its entries, and the shapes'
    // colours are looked up in it.
    if (n.Has("palette")) {
        Node p = n["palette"];
        for (auto& key : p.Keys()) {
            if (Node::LooksLikeHex(key) || key.empty() || key[0] == '#')
                p[key].Fail("a palette name must not look like a colour");
            model.palette[key] = p[key].HexColour();
        }
    }
    if (n.Has("variants")) {
        Node variants = n["variants"];
        for (auto& name : variants.Keys()) {
            CheckName(variants[name], name);
            Node v = variants[name];
            Palette& colours = model.variants[name];
            for (auto& key : v.Keys()) {
                // A variant recolours the model's own names; a new name would colour nothing.
                if (!model.palette.count(key)) v[key].Fail("names no colour of the model's palette");
                colours[key] = v[key].HexColour();
            }
        }
    }
    ParseContext context{model.palette};
    std::set<std::string> points;
    model.root = ParsePart(n, context, true, points);
    model.root.name = model.name;
    // Counted over the whole tree, so a single part may be without shapes as long as another has
    // some.
    if (CountShapes(model.root) == 0) n.Fail("a model needs at least one shape");
    if (n.Has("collider")) {
        Node c = n["collider"];
        // Without this key the kind stays Auto. The box's size and centre are filled in only for
        // the object form; for the other kinds they keep their defaults and mean nothing.
        if (c.IsString()) {
            std::string kind = c.Text();
            if (kind == "auto")
                model.colliderKind = Model::ColliderKind::Auto;
            else if (kind == "none")
                model.colliderKind = Model::ColliderKind::None;
            else
                c.Fail("must be \"auto\", \"none\" or {\"box\": [x, y, z], \"at\": [x, y, z]}");
        } else {
            c.Only({"box", "at"});
            model.colliderKind = Model::ColliderKind::Box;
            model.collider.size = c["box"].Size3();
            model.collider.centre = c.Vector3("at", Vec3(0));
        }
    }
    model.surface = n.Text("surface", "");
    return model;
}

Model LoadModel(const std::string& path) {
    return ParseModel(ReadFile(path), path);
}

// Starts from a full copy of the palette and overwrites only what the variant names. With "body"
// and "uniform" in the palette and a "desert" that lists "uniform", "body" keeps its colour.
Palette VariantPalette(const Model& model, const std::string& variant) {
    auto it = model.variants.find(variant);
    if (it == model.variants.end()) throw ContentError(model.file, "/variants", "has no variant \"" + variant + "\"");
    Palette palette = model.palette;
    for (auto& [name, colour] : it->second) palette[name] = colour;
    return palette;
}

// A named colour is sought in `palette`, then in `fallback`, and last taken from the shape as it
// was parsed. A caller can therefore pass a palette with just a few names, or an empty one.
void AddShape(const ShapeDef& s, const Mat4& placement, const Palette& palette, const Palette& fallback,
              std::map<Finish, Mesh>& meshes, std::vector<Solid>* solids, float subdivide) {
    Paint paint;
    paint.colour = s.colour;
    if (!s.paletteName.empty()) {
        if (auto it = palette.find(s.paletteName); it != palette.end())
            paint.colour = it->second;
        else if (auto jt = fallback.find(s.paletteName); jt != fallback.end())
            paint.colour = jt->second;
    }
    paint.uvScale = s.uvScale;
    paint.subdivide = subdivide;
    // The first shape of a finish creates its mesh. The entry stays empty if no polygon comes out
    // of the shape, which Merge allows for.
    Mesh& mesh = meshes[s.finish];
    Mat4 m = placement * ShapeMatrix(s);
    // Glass is drawn but leaves no solid, since a pane would otherwise darken what lies beside it
    // as a wall does.
    std::vector<Solid>* occluders = s.finish.glass ? nullptr : solids;
    switch (s.kind) {
        case ShapeKind::Box: AddBox(mesh, m, s.size, s.bevel, paint, occluders); break;
        case ShapeKind::Cylinder:
            AddCylinder(mesh, m, s.radius, s.top, s.height, s.bevel, s.sides, paint, occluders);
            break;
        case ShapeKind::Sphere: AddSphere(mesh, m, s.radius, s.detail, paint, occluders); break;
        case ShapeKind::Capsule: AddCapsule(mesh, m, s.radius, s.height, s.sides, paint, occluders); break;
        case ShapeKind::Wedge: AddWedge(mesh, m, s.size, s.bevel, paint, occluders); break;
        case ShapeKind::Extrude: AddExtrusion(mesh, m, s.outline, s.depth, s.bevel, paint, occluders); break;
    }
}

namespace {

void FlattenPart(const PartDef& part, const Mat4& parent, const Palette& palette, const Palette& fallback,
                 std::map<Finish, Mesh>& meshes, std::vector<Solid>* solids, float subdivide) {
    // Children get this part's full frame, scale included, so a part scaled by 2 doubles the size
    // and the offsets of those below it.
    Mat4 world = parent * part.Local();
    for (auto& s : part.shapes) AddShape(s, world, palette, fallback, meshes, solids, subdivide);
    for (auto& c : part.parts) FlattenPart(c, world, palette, fallback, meshes, solids, subdivide);
}

void CollectSolids(const PartDef& part, const Mat4& parent, std::vector<Solid>& solids) {
    Mat4 world = parent * part.Local();
    // The shape builders run in full just for the solids they report, and their meshes are thrown
    // away. Empty palettes will do, as colour has no bearing on a solid.
    std::map<Finish, Mesh> scratch;
    for (auto& s : part.shapes) AddShape(s, world, {}, {}, scratch, &solids);
    for (auto& c : part.parts) CollectSolids(c, world, solids);
}

/// Merges the meshes of each finish into one mesh of submeshes, materials in the same order.
void Merge(std::map<Finish, Mesh>& meshes, Mesh& out, std::vector<std::shared_ptr<Material>>& materials) {
    for (auto& [finish, mesh] : meshes) {
        // Skipped for both lists at once: the submeshes and the materials are matched by position,
        // so one without the other would shift every finish after it.
        if (mesh.indices.empty()) continue;
        out.Append(mesh);
        materials.push_back(SharedMaterial(finish));
    }
}

BuiltPart BuildPart(const PartDef& part, const Mat4& parent, const Model& model, const Palette& palette,
                    const std::vector<Solid>& solids, BuiltModel& built) {
    BuiltPart out;
    out.name = part.name;
    out.local = part.Local();
    out.at = part.at;
    out.turn = part.turn;
    out.scale = part.scale;
    out.points = part.points;
    Mat4 world = parent * out.local;
    if (!part.shapes.empty()) {
        std::map<Finish, Mesh> meshes;
        // Laid out in the model's space, because the solids are there and the bake compares the
        // two directly. The solids were collected beforehand, so none are asked for here; adding
        // them again would only repeat the tests.
        for (auto& s : part.shapes) AddShape(s, world, palette, model.palette, meshes, nullptr);
        auto mesh = std::make_shared<Mesh>();
        mesh->name = model.name + "/" + part.name;
        Merge(meshes, *mesh, out.materials);
        BakeOcclusion(*mesh, solids, false);
        // Baked at rest in the model's space; kept in the part's own.
        Mat4 back = glm::inverse(world);
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale. It
        // changes their length, so each is normalised afterwards.
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(back)));
        for (auto& v : mesh->vertices) {
            // The bounds are in the model's space, so the position has to be added before the next
            // line moves it into the part's.
            built.bounds.Add(v.position);
            v.position = Vec3(back * Vec4(v.position, 1));
            v.normal = Normalized(normals * v.normal);
        }
        mesh->Weld();
        built.triangles += mesh->triangleCount();
        out.mesh = mesh;
    }
    for (auto& c : part.parts) out.children.push_back(BuildPart(c, world, model, palette, solids, built));
    return out;
}

// An empty name means the part's own, which is how the children are spawned; only the root can be
// renamed by the caller. The mesh is handed over by shared pointer, so objects spawned from one
// built model draw the same mesh, and an edit to it shows in all of them.
Ref<Object> SpawnPart(const BuiltPart& part, Transform* parent, const std::string& name) {
    Ref<Object> object = Object::Create(name.empty() ? part.name : name, parent);
    object->transform().SetLocalPosition(part.at);
    object->transform().SetLocalRotation(Euler(part.turn));
    object->transform().SetLocalScale(part.scale);
    if (part.mesh) {
        object->AddWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = part.mesh;
            r.materials = part.materials;
        });
    }
    for (auto& p : part.points) {
        Ref<Object> point = Object::Create(p.name, &object->transform());
        point->transform().SetLocalPosition(p.at);
        point->transform().SetLocalRotation(Euler(p.turn));
    }
    for (auto& c : part.children) SpawnPart(c, &object->transform(), {});
    return object;
}

}  // namespace

void AddFlattened(const Model& model, const Mat4& placement, const Palette& palette, std::map<Finish, Mesh>& meshes,
                  std::vector<Solid>* solids) {
    // Faces are cut into cells here because large map faces need vertices in between to hold the
    // shade. Nothing is baked: the caller does that once the pieces that may shade each other have
    // been added.
    FlattenPart(model.root, placement, palette, model.palette, meshes, solids, kBakeCell);
}

Bounds ModelBounds(const Model& model) {
    std::map<Finish, Mesh> meshes;
    // Built uncut, since extra vertices inside a face cannot widen its bounds. Neither colours nor
    // solids matter here.
    FlattenPart(model.root, Mat4(1), {}, model.palette, meshes, nullptr, 0);
    Bounds b;
    for (auto& [finish, mesh] : meshes) b.Add(mesh.bounds());
    return b;
}

BuiltModel BuildModel(const Model& model, const Palette& palette) {
    BuiltModel built;
    built.name = model.name;
    std::vector<Solid> solids;
    // Has to finish for the whole tree before the first part is built, or a part would miss the
    // shade of those that come after it.
    CollectSolids(model.root, Mat4(1), solids);
    built.root = BuildPart(model.root, Mat4(1), model, palette, solids, built);
    return built;
}

Ref<Object> SpawnModel(const BuiltModel& model, Transform* parent, const std::string& name) {
    return SpawnPart(model.root, parent, name.empty() ? model.name : name);
}

}  // namespace fv::content
