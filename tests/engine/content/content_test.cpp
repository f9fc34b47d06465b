// Models and maps as a designer writes them: what is refused and where, and what a good one builds.
#include "engine/content/content_error.h"
#include "engine/content/map.h"
#include "engine/content/model.h"
#include "engine/content/shapes.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fv::content {
namespace {

// One faulty text and the error it must raise. The place is compared whole, the rule only by a
// fragment, so messages can be reworded around that fragment.
struct Refusal {
    const char* json;
    const char* place;
    const char* rule;  // a part of the rule's words
};

// Runs parse and expects a ContentError. The checks are non-fatal, so one bad row does not hide
// the rows after it, and the text is printed to tell them apart. An exception of another type is
// not caught here and fails the whole test.
void ExpectRefused(const Refusal& r, const std::function<void(const std::string&)>& parse) {
    try {
        parse(r.json);
        ADD_FAILURE() << "accepted: " << r.json;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.place, r.place) << r.json << "\n" << e.what();
        EXPECT_NE(e.rule.find(r.rule), std::string::npos) << r.json << "\n" << e.what();
        // The callback has to parse under the name "test.json", or this check fails.
        EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << "the file is named";
    }
}

TEST(ModelFormatTest, AFaultyModelIsRefusedWithItsPlaceAndRule) {
    const Refusal cases[] = {
        {"{\n  \"shapes\": [\n    { \"box\": [1, 1, 1] },,\n  ]\n}", "line 3, column 26", "syntax error"},
        {R"({"shapes": [{"box": [1, 1, 1], "colur": "#ffffff"}]})", "/shapes/0/colur", "not a known key"},
        {R"({"shapes": [{"box": [1, 0, 1]}]})", "/shapes/0/box", "above 0"},
        {R"({"shapes": [{"box": [1, 1]}]})", "/shapes/0/box", "[x, y, z]"},
        {R"({"shapes": [{"box": [1, 1, 1], "sphere": 1}]})", "/shapes/0", "exactly one of"},
        {R"({"shapes": [{"box": [1, 1, 1], "colour": "wall"}]})", "/shapes/0/colour", "palette"},
        {R"({"shapes": [{"box": [1, 1, 1], "colour": "#12345"}]})", "/shapes/0/colour", "#rrggbb"},
        {R"({"shapes": [{"box": [1, 1, 1], "texture": "marble"}]})", "/shapes/0/texture", "no texture"},
        {R"({"shapes": [{"box": [1, 1, 1], "bevel": 0.6}]})", "/shapes/0/bevel", "less than half"},
        {R"({"shapes": [{"extrude": [[0, 0], [1, 1], [1, 0], [0, 1]], "depth": 0.1}]})", "/shapes/0/extrude",
         "crosses itself"},
        {R"({"shapes": [{"extrude": [[0, 0], [1, 0], [2, 0]], "depth": 0.1}]})", "/shapes/0/extrude", "no area"},
        {R"({"shapes": [{"extrude": [[0, 0], [1, 0], [1, 1]]}]})", "/shapes/0", "\"depth\" is missing"},
        {R"({"shapes": [{"capsule": [0.5, 0.6]}]})", "/shapes/0/capsule", "twice its radius"},
        {R"({"shapes": [{"cylinder": [0.5, 1], "sides": 2}]})", "/shapes/0/sides", "from 3 to 64"},
        {R"({"shapes": [{"sphere": 1}], "parts": [{"name": "a", "shapes": []}, {"name": "a"}]})", "/parts/1/name",
         "another part"},
        {R"({"shapes": [{"sphere": 1}], "parts": [{"name": "a/b"}]})", "/parts/0/name", "\"/\""},
        {R"({"points": {"grip": [0, 0, 0]}, "parts": [{"name": "a", "shapes": [{"sphere": 1}],
             "points": {"grip": [0, 0, 0]}}]})",
         "/parts/0/points/grip", "another attachment point"},
        {R"({"parts": [{"name": "a"}]})", "", "at least one shape"},
        {R"({"shapes": [{"sphere": 1}], "collider": "sphere"})", "/collider", "\"auto\""},
        {R"({"shapes": [{"sphere": 1e300}]})", "/shapes/0/sphere", "sensible size"},
        {R"({"palette": {"cloth": "#223344"}, "shapes": [{"sphere": 1, "colour": "cloth"}],
             "variants": {"desert": {"cloth": "#c0a070", "scarf": "#aa3322"}}})",
         "/variants/desert/scarf", "no colour of the model's palette"},
    };
    for (auto& c : cases) ExpectRefused(c, [](const std::string& text) { ParseModel(text, "test.json"); });
}

TEST(ModelFormatTest, PartsBecomeNamedObjectsWithTheirPointsAndMaterials) {
    Engine engine(std::make_unique<SimulatedClock>());
    Model model = ParseModel(R"({
        "palette": {"body": "#336699"},
        "shapes": [{"box": [0.4, 0.4, 0.4], "colour": "body"},
                   {"box": [0.1, 0.1, 0.1], "at": [0.3, 0, 0], "mirror": true, "texture": "metal"}],
        "parts": [{"name": "arm", "at": [0, 0.5, 0], "turn": [-90, 0, 0],
                   "shapes": [{"capsule": [0.05, 0.4], "at": [0, -0.2, 0]}],
                   "parts": [{"name": "hand", "at": [0, -0.4, 0], "points": {"grip": {"at": [0, -0.05, 0], "turn": 90}}}]}]
    })",
                             "test.json");
    // The override turns "body" from #336699 into opaque red. Color::Hex takes red in its highest
    // byte while a packed vertex keeps red in its lowest, which is why the same red is compared as
    // 0x0000ff further down.
    BuiltModel built = BuildModel(model, {{"body", Color::Hex(0xff0000ff)}});
    ASSERT_TRUE(built.root.mesh);
    // The untextured box gives one finish. The metal box and its mirrored copy share the other, so
    // mirroring adds geometry but no material.
    EXPECT_EQ(built.root.materials.size(), 2u) << "one submesh per finish: flat and metal";
    EXPECT_EQ(built.root.mesh->Parts().size(), 2u);
    // The palette given wins over the model's own.
    EXPECT_EQ(built.root.mesh->vertices.front().rgba & 0xffffff, 0x0000ffu);

    Ref<Object> object = SpawnModel(built);
    // Nested parts and points become child objects, reachable by their names joined with slashes.
    // That is also why a part name containing a slash is refused.
    auto grip = object->transform().Find("arm/hand/grip");
    ASSERT_TRUE(grip);
    // The arm is turned to point forward, so its hand's grip is in front of the shoulder, not below.
    Vec3 at = grip->position();
    // The hand hangs 0.4 below the shoulder and the grip 0.05 below the hand, 0.45 in all. Turning
    // the arm -90 degrees about x swings that offset from -y to +z, so the grip stays at shoulder
    // height 0.5 with z at 0.45.
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, 0.45f, 1e-4f);
    EXPECT_TRUE(object->transform().Find("arm")->gameObject().Get<MeshRenderer>());
    EXPECT_FALSE(object->transform().Find("arm/hand")->gameObject().Get<MeshRenderer>()) << "no shapes, no renderer";
    // The mirrored copy sits on the other side.
    Bounds b = built.root.mesh->bounds();
    // The small box is centred at x 0.3 and is 0.1 wide, so it reaches 0.35, and its copy reaches
    // -0.35. The large box alone would stop at 0.2 on both sides.
    EXPECT_NEAR(b.min.x, -0.35f, 1e-3f);
    EXPECT_NEAR(b.max.x, 0.35f, 1e-3f);
}

TEST(ShapesTest, ConcaveOutlinesAreTriangulatedWithoutSpillingOut) {
    // An L and a rifle-stock-like outline, in either winding.
    std::vector<std::vector<Vec2>> outlines = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        {{-0.06f, 0.085f}, {-0.06f, 0.02f}, {-0.16f, 0}, {-0.37f, -0.07f}, {-0.4f, -0.06f}, {-0.4f, 0.075f}},
    };
    // The L once more with its points reversed, which flips the winding and the sign of its area.
    outlines.push_back({outlines[0].rbegin(), outlines[0].rend()});
    for (auto& outline : outlines) {
        auto triangles = Triangulate(outline);
        // A simple outline of n points splits into n - 2 triangles: the L has 6 points, so 4
        // triangles and 12 indices.
        ASSERT_EQ(triangles.size(), (outline.size() - 2) * 3);
        // Areas are added without their sign, so a triangle lying over a notch adds to the sum and
        // cannot cancel out. The L must come to exactly its own area of 3, give or take rounding.
        float area = 0;
        for (size_t t = 0; t < triangles.size(); t += 3)
            area += std::abs(SignedArea({outline[triangles[t]], outline[triangles[t + 1]], outline[triangles[t + 2]]}));
        EXPECT_NEAR(area, std::abs(SignedArea(outline)), 1e-5f);
    }
}

TEST(ShapesTest, EveryFaceOfABevelledBoxFacesOutward) {
    Mesh mesh;
    AddBox(mesh, Mat4(1), {1, 2, 3}, 0.1f, {}, nullptr);
    // Two triangles for each of the 6 faces, two for each of the 12 bevelled edges and one for
    // each of the 8 corners: 44.
    EXPECT_EQ(mesh.triangleCount(), 6u * 2 + 12 * 2 + 8);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
             c = mesh.vertices[mesh.indices[t + 2]].position;
        // The box is convex and centred on the origin, so the middle of a triangle also points
        // outward from the box. A positive dot product means the winding agrees with that; a
        // flipped triangle gives a negative one and a triangle without area gives 0, and both
        // fail.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0) << "triangle " << t / 3;
    }
}

TEST(ShapesTest, OcclusionDarkensTheGroundBesideASolid) {
    Mesh ground;
    Paint paint;
    // Occlusion is stored per vertex, so the ground is cut finely enough to have vertices close to
    // the crate as well as far from it.
    paint.subdivide = 0.5f;
    // The slab is 0.1 thick and centred at -0.05, which puts its top at y 0, right where the crate
    // stands. It is given no list of solids, so the crate is the one thing that casts occlusion
    // here.
    AddBox(ground, glm::translate(Mat4(1), Vec3(0, -0.05f, 0)), {8, 0.1f, 8}, 0, paint, nullptr);
    std::vector<Solid> solids;
    Mesh crate;
    AddBox(crate, glm::translate(Mat4(1), Vec3(0, 0.5f, 0)), {1, 1, 1}, 0, {}, &solids);
    BakeOcclusion(ground, solids, true);
    // Reads the baked value at the ground vertex nearest to a point. The bake leaves openness in
    // the vertex alpha, where 1 is fully open.
    auto openness = [&](Vec3 near) {
        float best = 1e9f, value = 1;
        for (auto& v : ground.vertices) {
            // Just the top face counts; vertices of the sides and the underside can lie as near,
            // but they face elsewhere.
            if (v.normal.y < 0.9f) continue;
            float d = Distance(v.position, near);
            if (d < best) best = d, value = UnpackRgba(v.rgba).a;
        }
        return value;
    };
    // The first point is at the foot of the crate's +z face, the second near a corner of the
    // ground, which ends at 4.
    float beside = openness({0, 0, 0.5f}), far = openness({3.5f, 0, 3.5f});
    EXPECT_LT(beside, far - 0.2f);
    EXPECT_GT(far, 0.95f);
}

// Gives each test a small models folder on disk with one good and one broken kit piece. The
// process id in its name keeps test processes running side by side out of each other's files.
class MapFormatTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("frontveil-map-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "kit");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a library reads it. The crate stands on its origin: 1 high, centred at 0.5.
        std::ofstream(folder / "kit" / "crate.json")
            << R"({"palette": {"wood": "#996633"}, "surface": "Wood", "shapes": [{"box": [1, 1, 1], "at": [0, 0.5, 0], "colour": "wood"}]})";
        std::ofstream(folder / "kit" / "broken.json") << R"({"shapes": [{"box": [1, -1, 1]}]})";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(MapFormatTest, AFaultyMapIsRefusedWithItsPlaceAndRule) {
    ModelLibrary library(folder.string());
    // A fault inside a piece's model is placed at the map's reference to it, and the model's own
    // place, /shapes/0/box, appears within the rule. The marker without a team is reported at the
    // marker itself, and a fog that ends before it starts at the fog object, since neither fault
    // belongs to a single value.
    const Refusal cases[] = {
        {R"({"pieces": [{"piece": "kit/missing", "at": [0, 0, 0]}]})", "/pieces/0/piece", "cannot be read"},
        {R"({"pieces": [{"piece": "kit/broken", "at": [0, 0, 0]}]})", "/pieces/0/piece", "/shapes/0/box"},
        {R"({"pieces": [{"piece": "kit/crate"}]})", "/pieces/0", "\"at\" is missing"},
        {R"({"pieces": [{"piece": "../secrets", "at": [0, 0, 0]}]})", "/pieces/0/piece", "inside the models folder"},
        {R"({"blocks": [{"box": [1, 1, 1]}, {"box": [1, 1, -1]}]})", "/blocks/1/box", "above 0"},
        {R"({"markers": [{"kind": "spawn", "at": [0, 0, 0]}]})", "/markers/0", "team"},
        {R"({"markers": [{"kind": "camera", "at": [0, 0, 0], "fov": 200}]})", "/markers/0/fov", "5 to 170"},
        {R"({"fog": {"start": 50, "end": 10}})", "/fog", "farther"},
        {R"({"sky": {"top": "blue"}})", "/sky/top", "#rrggbb"},
        {R"({"peices": []})", "/peices", "not a known key"},
    };
    for (auto& c : cases) ExpectRefused(c, [&](const std::string& text) { ParseMap(text, "test.json", library); });
}

TEST_F(MapFormatTest, AMapBuildsStaticPiecesCollidersMarkersAndItsSky) {
    Engine engine(std::make_unique<SimulatedClock>());
    ModelLibrary library(folder.string());
    // The three crates differ on purpose: one is turned and scaled, one overrides surface and
    // palette, one has no collider. The second block has no collider either.
    MapDef map = ParseMap(R"({
        "name": "Yard",
        "sky": {"top": "#102030"}, "fog": {"start": 5, "end": 50},
        "palette": {"ground": "#445566"},
        "pieces": [{"piece": "kit/crate", "at": [2, 0, 0], "turn": 90, "scale": 2},
                   {"piece": "kit/crate", "at": [-2, 0, 0], "surface": "Metal", "palette": {"wood": "#ff0000"}},
                   {"piece": "kit/crate", "at": [0, 0, 5], "collider": false}],
        "blocks": [{"box": [20, 0.2, 20], "at": [0, -0.1, 0], "colour": "ground", "surface": "Tas"},
                   {"box": [1, 0.01, 1], "at": [0, 0.01, 0], "collider": false}],
        "markers": [{"kind": "spawn", "team": "A", "at": [1, 0, 1], "turn": 45},
                    {"kind": "camera", "name": "WelcomeCamera", "at": [0, 5, -5], "turn": [30, 0, 0]},
                    {"kind": "light", "at": [0, 3, 0], "range": 6}]
    })",
                          "test.json", library);
    LoadedMap loaded = BuildMap(map, library, nullptr);

    // Two crates and the ground block: the piece and the block with "collider": false are left
    // out. Pieces come before blocks, both in file order, and the indices below rely on that.
    ASSERT_EQ(loaded.colliders.size(), 3u);
    EXPECT_EQ(loaded.colliders[0].surface, "Wood");
    // The crate's box is centred at 0.5 and 1 wide; a scale of 2 takes the centre to 1 and the
    // width to 2.
    EXPECT_NEAR(loaded.colliders[0].centre.y, 1.0f, 1e-4f) << "scaled by 2 from the crate's own box";
    EXPECT_NEAR(loaded.colliders[0].size.x, 2.0f, 1e-4f);
    EXPECT_EQ(loaded.colliders[1].surface, "Metal");
    EXPECT_EQ(loaded.colliders[2].surface, "Tas");
    // The source is the block's place in the map's JSON, written as it is in error messages.
    EXPECT_EQ(loaded.colliders[2].source, "/blocks/0");
    auto boxes = loaded.root->GetAllInChildren<BoxCollider>();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1]->gameObject().tag(), "Metal") << "the surface is the tag the weapons read";
    EXPECT_EQ(boxes[1]->material().name, "Metal");
    EXPECT_NEAR(boxes[0]->size().x, 2.0f, 1e-4f);

    auto renderers = loaded.root->GetAllInChildren<MeshRenderer>();
    // Three pieces and two blocks: going without a collider does not stop a thing from being
    // drawn.
    EXPECT_EQ(renderers.size(), 5u);
    for (auto& r : renderers) EXPECT_TRUE(r->isStatic);
    // The second crate took its own palette.
    uint32_t red = renderers[1]->mesh->vertices.front().rgba & 0xffffff;
    EXPECT_EQ(red, 0x0000ffu);

    auto camera = loaded.root->transform().Find("Markers/WelcomeCamera");
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->gameObject().Get<Camera>()->enabled()) << "a marker camera waits to be chosen";
    // Markers keep the order of the file, so the spawn comes first.
    EXPECT_EQ(loaded.markers[0].team, "A");
    // A colour written as #rrggbb gets full alpha.
    EXPECT_EQ(map.settings.environment.skyTop, Color::Hex(0x102030ff));
    EXPECT_FLOAT_EQ(map.settings.environment.fogEnd, 50);
    // The map above names no sun, yet one has to be there once it is built.
    EXPECT_TRUE(Light::Sun());
}

TEST_F(MapFormatTest, ABlocksCellSetsHowFinelyItIsCutAndFollowsItsMirror) {
    Engine engine(std::make_unique<SimulatedClock>());
    ModelLibrary library(folder.string());
    // Builds a map holding just this block, so the count has no other geometry in it.
    auto triangles = [&](const std::string& block) {
        MapDef map = ParseMap(R"({"blocks": [)" + block + "]}", "test.json", library);
        return BuildMap(map, library, nullptr).triangles;
    };
    // A 40 m slab: 20 cells a side at the usual 2 m, 4 at 10 m; a mirrored copy keeps its cell.
    size_t fine = triangles(R"({"box": [40, 0.2, 40], "at": [0, -0.1, 0]})");
    size_t coarse = triangles(R"({"box": [40, 0.2, 40], "at": [0, -0.1, 0], "cell": 10})");
    size_t mirrored = triangles(R"({"box": [40, 0.2, 40], "at": [30, -0.1, 0], "cell": 10, "mirror": true})");
    // On the broad faces 20 x 20 cells stand against 4 x 4, which is 25 times as many. The thin
    // sides gain just 5 times along their length, so the whole falls short of 25 and the limit is
    // set at 10.
    EXPECT_GT(fine, coarse * 10);
    // At x 30 the copy lies at -30, clear of the original. Exactly twice the triangles shows that
    // it kept the 10 m cell; at the usual 2 m it would add far more.
    EXPECT_EQ(mirrored, coarse * 2);
    ExpectRefused({R"({"blocks": [{"box": [1, 1, 1], "cell": 0}]})", "/blocks/0/cell", "0.25"},
                  [&](const std::string& text) { ParseMap(text, "test.json", library); });
}

TEST(ShippedContentTest, EveryModelAndMapLoads) {
    std::string data = FRONTVEIL_DATA_DIR;
    ModelLibrary library(data + "/models");
    int models = 0, maps = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(data + "/models")) {
        if (entry.path().extension() != ".json") continue;
        // The library takes names as maps write them, relative to the models folder and without
        // the extension, such as kit/crate.
        auto relative = std::filesystem::relative(entry.path(), data + "/models").replace_extension("").string();
        // Building as well as parsing, so a fault that shows up only while the mesh is made is
        // found too.
        EXPECT_NO_THROW(BuildModel(library.Get(relative))) << relative;
        ++models;
    }
    // This folder is read without its subfolders and without a filter on the extension, so
    // whatever lies directly in it has to load as a map.
    for (auto& entry : std::filesystem::directory_iterator(data + "/maps")) {
        EXPECT_NO_THROW(LoadMap(entry.path().string(), library)) << entry.path();
        ++maps;
    }
    // Without these two counts an empty folder would pass.
    EXPECT_GT(models, 0);
    EXPECT_GT(maps, 0);
}

}  // namespace
}  // namespace fv::content
