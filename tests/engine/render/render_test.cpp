// The renderer drawn offscreen and read back: what reaches the pixels, not how it is asked for.
#include "engine/input/window.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fv {
namespace {

/// A cube of `colour`, flat-shaded, wound outward as the content code winds it.
std::shared_ptr<Mesh> Cube(Color colour) {
    auto mesh = std::make_shared<Mesh>();
    uint32_t rgba = PackRgba(colour);
    // Six faces, one for each axis and sign, with four vertices apiece: 24 vertices and 36
    // indices. Corners are not shared between faces because a vertex holds a single normal, and
    // flat shading needs three different ones where faces meet.
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-0.5f, 0.5f}) {
            Vec3 n(0);
            // s is -0.5 or 0.5, so doubling it gives a unit normal of -1 or 1 along the axis.
            n[axis] = s * 2;
            // The other two axes in cyclic order, so axis 1 gives u = 2 and v = 0. In that order u
            // cross v points along the positive axis, and the swap below is therefore needed just
            // for the faces where s is -0.5.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 p[4];
            // The corners go round the edge of the square in (u, v): (-,-), (+,-), (+,+), (-,+).
            // Corners 0 and 2 are thus opposite, which the two triangles below rely on.
            for (int k = 0; k < 4; ++k) {
                p[k][axis] = s;
                p[k][u] = (k == 1 || k == 2) ? 0.5f : -0.5f;
                p[k][v] = (k >= 2) ? 0.5f : -0.5f;
            }
            // Order the quad so that cross(b - a, c - a) points along n.
            if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) < 0) std::swap(p[1], p[3]);
            // Taken before the four vertices are added, so the indices of this face point at its
            // own corners. The last face starts at 20.
            auto base = static_cast<uint32_t>(mesh->vertices.size());
            for (auto& q : p) mesh->vertices.push_back({q, n, {0, 0}, rgba});
            // Both triangles share the diagonal from 0 to 2. Swapping corners 1 and 3 leaves that
            // diagonal in place and turns both triangles round together.
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
        }
    return mesh;
}

// Gives each test its own small offscreen window, renderer and world, with a sun and an eye at z =
// -3 looking along +z. The view is 96 by 64, so pixel (48, 32) lies on the view axis and shows
// what stands at the origin.
class RenderTest : public testing::Test {
protected:
    // The order matters: the renderer is built on the window, and the engine has to exist before
    // the objects that are created in its world.
    void SetUp() override {
        window = Window::Open({.width = 96, .height = 64, .offscreen = true, .resizable = false});
        renderer = std::make_unique<Renderer>(*window, Quality::Middle);
        // Fog would mix its own colour into the pixels the tests compare, so it is off unless a
        // test asks for it.
        renderer->environment.fog = false;
        engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>());
        auto sun = Object::Create("Sun");
        sun->transform().SetRotation(Euler(50, 30, 0));
        sun->Add<Light>();
        eye = Object::Create("Eye");
        // A plain pointer to a component that the eye owns. It is good as long as the eye is not
        // destroyed.
        camera = &eye->Add<Camera>();
        eye->transform().SetPosition({0, 0, -3});
    }
    // The reverse of SetUp: the world goes while the renderer is still there, and the renderer
    // goes before the window it was given by reference.
    void TearDown() override {
        engine.reset();
        renderer.reset();
        window.reset();
    }

    // Puts a unit cube in the world. Without a material the box gets a new one of its own, so
    // boxes share a material, and can share a static batch, when the caller passes the same
    // pointer.
    Ref<Object> Box(Color colour, Vec3 at, int layer = 0, bool isStatic = false,
                    std::shared_ptr<Material> material = nullptr) {
        auto box = Object::Create("Box");
        box->transform().SetPosition(at);
        box->SetLayer(layer);
        // The callback fills the component in before it wakes, so the renderer does not wake
        // without its mesh, materials or static flag.
        box->AddWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = Cube(colour);
            r.materials = {material ? material : std::make_shared<Material>()};
            r.isStatic = isStatic;
        });
        return box;
    }

    // Captures afresh on every call, so a change made between two calls shows in the second. x and
    // y must lie inside the captured size.
    Color Pixel(int x, int y) {  // from the top left
        int w = 0, h = 0;
        auto pixels = renderer->Capture(w, h);
        // Rows follow one another with four bytes to a pixel: (48, 32) at a width of 96 is pixel
        // 3120, at byte 12480.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        // Bytes become the range 0 to 1. The captured alpha is not read; 1 stands in its place.
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    Ref<Object> eye;
    Camera* camera = nullptr;
};

// Compares channel by channel and leaves alpha out. The default tolerance of 0.08 is about 20
// steps of a byte, which leaves room for rounding and slight shading.
bool Near(Color a, Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

TEST_F(RenderTest, DrawsALitBoxInFrontOfAGradientSky) {
    Box({0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
    Color centre = Pixel(48, 32);
    EXPECT_GT(centre.r, 0.3f);
    // Lighting changes the brightness, so the test asks for the ratio of the channels rather than
    // for an exact colour.
    EXPECT_GT(centre.r, centre.g * 2);
    // No box above: the sky, bluer at the top than at the horizon.
    Color top = Pixel(48, 1), horizon = Pixel(2, 31);
    EXPECT_GT(top.b, top.r);
    // Pixel (2, 31) is at the left edge one row above the middle, clear of the box, where the view
    // is almost level. Red and green together measure how pale the sky is there.
    EXPECT_GT(horizon.r + horizon.g, top.r + top.g);
}

TEST_F(RenderTest, FogTurnsFarThingsToTheHorizonColour) {
    renderer->environment.fog = true;
    renderer->environment.fogStart = 1;
    renderer->environment.fogEnd = 10;
    renderer->environment.fogColour = {0.2f, 0.8f, 0.3f, 1};
    // The front face is at z = 39.5, which is 42.5 from the eye and far past the fog's end at 10.
    // Nothing of the red may be left.
    Box({0.9f, 0.1f, 0.1f, 1}, {0, 0, 40});
    EXPECT_TRUE(Near(Pixel(48, 32), {0.2f, 0.8f, 0.3f, 1}));
}

TEST_F(RenderTest, TheFirstPersonCameraDrawsItsLayerThroughWalls) {
    // A wall right in front of the eye, and the held weapon behind it.
    Box({0.9f, 0.1f, 0.1f, 1}, {0, 0, -2});
    // The wall's front face is at z = -2.5 and the weapon's at -1.7, so an ordinary depth test
    // would hide the weapon.
    Box({0.1f, 0.9f, 0.1f, 1}, {0, 0, -1.2f}, layers::kFirstPerson);
    camera->cullingMask = ~layers::Bit(layers::kFirstPerson);
    auto viewModel = Object::Create("View model");
    viewModel->transform().SetPosition({0, 0, -3});
    viewModel->AddWith<Camera>([](Camera& c) {
        // The higher depth places this camera after the main one. Clearing just the depth keeps
        // the picture already drawn but forgets the wall's distance, so the weapon passes the
        // depth test.
        c.depth = 1;
        c.clearFlags = ClearFlags::Depth;
        c.cullingMask = layers::Bit(layers::kFirstPerson);
        c.nearClip = 0.01f;
    });
    Color seen = Pixel(48, 32);
    EXPECT_GT(seen.g, seen.r * 2) << "the weapon is hidden by the wall";
    // With the second camera gone the wall must show again, since the main camera's mask leaves
    // the weapon's layer out.
    viewModel->SetActive(false);
    seen = Pixel(48, 32);
    EXPECT_GT(seen.r, seen.g * 2) << "the main camera drew the first-person layer";
}

TEST_F(RenderTest, ACameraDrawsIntoItsTargetTexture) {
    Box({0.1f, 0.1f, 0.9f, 1}, {0, 0, 0});
    auto target = std::make_shared<RenderTexture>(32, 16);
    auto icon = Object::Create("Icon camera");
    icon->transform().SetPosition({0, 0, -3});
    icon->AddWith<Camera>([&](Camera& c) {
        c.targetTexture = target;
        c.clearFlags = ClearFlags::SolidColor;
        c.backgroundColor = {1, 1, 0, 1};
    });
    // A plain frame is enough here: the result is read from the texture itself, not from the
    // window's capture.
    renderer->DrawFrame();
    EXPECT_NE(target->id(), 0u);
    auto pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 32u * 16 * 4);
    // The first pixel is a corner whichever way up the rows are stored, and the background fills
    // all four corners alike.
    const uint8_t* corner = &pixels[0];
    // Row 8, column 16 of a 32 by 16 picture: pixel 272, byte 1088, in the middle of the box.
    const uint8_t* middle = &pixels[(8 * 32 + 16) * 4];
    EXPECT_GT(corner[0], 240);
    EXPECT_GT(corner[1], 240);
    EXPECT_LT(corner[2], 20);
    EXPECT_GT(middle[2], middle[0] * 2);
}

TEST_F(RenderTest, TheUiIsDrawnOverTheViewInsideItsClip) {
    Box({0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
    ui::DrawList list;
    // Alpha is in the top byte and red in the lowest, so this is opaque green.
    uint32_t green = 0xff00ff00;
    // One quad over the whole 96 by 64 view. What limits the drawing is the clip of each command
    // below, not the shape.
    list.vertices = {{0, 0, 0, 0, green}, {96, 0, 1, 0, green}, {96, 64, 1, 1, green}, {0, 64, 0, 1, green}};
    list.indices = {0, 1, 2, 0, 2, 3};
    // Draws both triangles, but clipped to the left 48 units.
    list.commands.push_back({nullptr, 0, {0, 0, 48, 64}, 0, 6});
    // A command that claims more indices than there are is cut, not read past the end.
    list.commands.push_back({nullptr, 0, {0, 0, 96, 64}, 3, 600});
    renderer->SubmitUi(list);
    int w = 0, h = 0;
    auto pixels = renderer->Capture(w, h);
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * w + x) * 4]; };
    EXPECT_GT(at(10, 50)[1], 240);  // left half: the first command
    EXPECT_LT(at(10, 50)[0], 20);
    // The three indices left after the third are 0, 2, 3, the triangle below the diagonal from (0,
    // 0) to (96, 64). At x = 90.5 the diagonal is at y = 60.33, and the pixel's centre at 60.5 is
    // just under it.
    EXPECT_GT(at(90, 60)[1], 240);  // lower right: the second command's triangle
    // Right of the first command's clip and above the second command's triangle, so neither may
    // touch it.
    EXPECT_GT(at(90, 5)[0], 60) << "the clipped-out corner shows the 3D view";
}

TEST_F(RenderTest, ACameraOverTheUiDrawsOnlyItsLayersParticlesOnTopOfTheScreens) {
    constexpr int kOverlay = 9;
    // The main camera gives up the overlay's layer; otherwise the particles would show in the
    // world even with the overlay off.
    camera->cullingMask = ~layers::Bit(kOverlay);
    auto overlayEye = Object::Create("OverlayEye");
    overlayEye->transform().SetPosition({0, 0, -3});
    Camera& overlay = overlayEye->AddWith<Camera>([](Camera& c) {
        c.overUi = true;
        c.clearFlags = ClearFlags::Depth;
        c.cullingMask = layers::Bit(kOverlay);
    });
    EXPECT_EQ(Camera::Main(), camera) << "the overlay is never the main camera";
    ui::DrawList list;  // a screen over the left half
    uint32_t green = 0xff00ff00;
    list.vertices = {{0, 0, 0, 0, green}, {48, 0, 1, 0, green}, {48, 64, 1, 1, green}, {0, 64, 0, 1, green}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 0, {0, 0, 48, 64}, 0, 6});
    // Submitted once. The list is still expected in the captures that follow, whereas the
    // billboards are submitted again for each one.
    renderer->SubmitUi(list);
    // Taken right of the screen's edge at x = 48 and before a billboard is submitted, as the
    // measure for both later frames.
    Color sky = Pixel(60, 32);
    // Large enough to cover x = 40, over the green screen, and x = 60, over bare sky.
    Billboard coin{{0, 0, 0}, 3, 0, {1, 0, 0, 1}};
    auto frame = [&](bool overlayOn) {
        overlay.SetEnabled(overlayOn);
        renderer->SubmitBillboards("smoke", std::span(&coin, 1), false, kOverlay);
        int w = 0, h = 0;
        auto pixels = renderer->Capture(w, h);
        // The returned reader keeps its own copy of the pixels, so the frame with the overlay can
        // still be read after the next one is drawn.
        return [pixels, w](int x, int y) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        };
    };
    auto on = frame(true);
    // Opaque green lies at this pixel without the effect. Red winning here means the particles
    // were drawn after the UI.
    EXPECT_GT(on(40, 32).r, 0.6f) << "the effect is drawn over the screen";
    EXPECT_LT(on(40, 32).g, 0.4f);
    EXPECT_GT(on(60, 32).r, sky.r + 0.2f);
    auto off = frame(false);
    // With the overlay off the same billboard is submitted, yet the screen must stay pure green.
    EXPECT_GT(off(40, 32).g, 0.9f);
    EXPECT_TRUE(Near(off(60, 32), sky, 0.02f)) << "the world camera leaves the overlay's layer alone";
}

TEST_F(RenderTest, StaticGeometryIsBatchedCulledAndRebuiltWhenItChanges) {
    auto stone = std::make_shared<Material>();
    Box({0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}, 0, true, stone);
    Box({0.5f, 0.5f, 0.5f, 1}, {0, 0, 1.5f}, 0, true, stone);               // same material and cell: one batch
    auto behind = Box({0.5f, 0.5f, 0.5f, 1}, {0, 0, -80}, 0, true, stone);  // another cell, behind the eye
    renderer->DrawFrame();
    // The count takes in the batch that is culled: two were built, and one of them is behind the
    // eye, which looks along +z.
    EXPECT_EQ(renderer->stats().staticBatches, 2);
    EXPECT_EQ(renderer->stats().culled, 1);
    // This box was alone in its batch, so hiding it must remove the batch at the next frame, and
    // the culled count with it.
    behind->SetActive(false);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->stats().staticBatches, 1);
    EXPECT_EQ(renderer->stats().culled, 0);
}

TEST_F(RenderTest, ScreenshotsArePngFiles) {
    Box({0.9f, 0.1f, 0.1f, 1}, {0, 0, 0});
    auto path = (std::filesystem::temp_directory_path() / "frontveil-render-test.png").string();
    renderer->Screenshot(path);
    std::ifstream in(path, std::ios::binary);
    // Zeroed first, so if the file cannot be read the comparison below fails instead of looking at
    // leftover memory.
    char signature[8] = {};
    in.read(signature, 8);
    // The PNG signature begins with a byte that is not text; the three letters follow it.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
    // A file that cannot be written must be reported by an exception, not passed over in silence.
    EXPECT_THROW(renderer->Screenshot("/nonexistent-folder/x.png"), std::runtime_error);
}

TEST_F(RenderTest, ResolutionChangesReachTheCapture) {
    renderer->SetResolution(120, 80);
    int w = 0, h = 0;
    renderer->Capture(w, h);
    // The window was opened at 96 by 64, so 120 by 80 can come only from the resolution set on the
    // renderer.
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 80);
}

TEST_F(RenderTest, AnOwnMaterialCopyLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    auto a = Box({1, 1, 1, 1}, {0, 0, 0});
    auto b = Box({1, 1, 1, 1}, {2, 0, 0});
    a->Get<MeshRenderer>()->materials = {shared};
    b->Get<MeshRenderer>()->materials = {shared};
    // material() gives the renderer a copy of its own at the first call, and the red goes into
    // that copy.
    a->Get<MeshRenderer>()->material()->SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));
    // Read through sharedMaterial(), because material() would make a copy for b and the comparison
    // would fail.
    EXPECT_EQ(b->Get<MeshRenderer>()->sharedMaterial(), shared);
    EXPECT_EQ(a->Get<MeshRenderer>()->material(), a->Get<MeshRenderer>()->material()) << "one copy, made once";
}

TEST_F(RenderTest, ScreenPointsAndRaysAgree) {
    eye->transform().SetPosition({1, 2, -5});
    eye->transform().SetRotation(Euler(10, 20, 0));
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(2, 1, 3), Vec3(-1, 3, 1)}) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0) << "in front";
        Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        // Measured from the ray's own origin, so the check holds wherever along the line the ray
        // begins.
        Vec3 toPoint = Normalized(world - ray.origin);
        // A cosine above 0.9999 means the two directions are less than about 0.82 degrees apart.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.9999f);
    }
    // Right of the view is right on the screen, up is up.
    Vec3 right = camera->WorldToScreenPoint(eye->transform().position() + eye->transform().forward() * 5.0f +
                                            eye->transform().right());
    Vec3 up = camera->WorldToScreenPoint(eye->transform().position() + eye->transform().forward() * 5.0f +
                                         eye->transform().up());
    EXPECT_GT(right.x, 48);
    // Screen points count y from the bottom, so a higher point has a larger y. Pixel() counts from
    // the top.
    EXPECT_GT(up.y, 32);
}

TEST_F(RenderTest, LabelsAndBillboardsDrawWhateverTextTheyAreGiven) {
    auto named = Object::Create("Named");
    named->AddWith<WorldLabel>([](WorldLabel& l) {
        // The first two bytes cannot occur in UTF-8, and the third opens a two-byte character that
        // the bracket does not continue. Drawing must go on past them.
        l.text = "Ab\xff\xfe\xc3(";  // broken UTF-8 from another player
        l.height = 0.5f;
        l.color = {0, 1, 0, 1};
    });
    Billboard puff{{0, 0, 0}, 0.5f, 30, {1, 1, 1, 0.5f}};
    renderer->SubmitBillboards("smoke", std::span(&puff, 1));
    Color centre = Pixel(48, 32);
    EXPECT_GT(centre.g, 0.3f) << "the label's glyphs reach the screen";
}

TEST_F(RenderTest, PointLightsReachTheQualitiesThatHaveThem) {
    Box({0.5f, 0.5f, 0.5f, 1}, {0, 0, 0});
    // The box under the sun alone, the measure for both the brighter and the unchanged result.
    Color dark = Pixel(48, 32);
    auto lamp = Object::Create("Lamp");
    // 0.7 in front of the face at z = -0.5, well inside the lamp's range of 4.
    lamp->transform().SetPosition({0, 0, -1.2f});
    lamp->AddWith<Light>([](Light& l) {
        l.type = LightType::Point;
        l.color = {1, 0.1f, 0.1f, 1};
        l.intensity = 2;
        l.range = 4;
    });
    Color lit = Pixel(48, 32);
    EXPECT_GT(lit.r, dark.r + 0.1f) << "the middle preset draws the nearest two";
    renderer->SetQuality(Quality::Low);
    // Set again after the change of preset, so that fog cannot cause a difference from the first
    // picture.
    renderer->environment.fog = false;
    EXPECT_TRUE(Near(Pixel(48, 32), dark, 0.02f)) << "low draws none";
}

TEST(MeshTest, WeldingSharesVerticesThatAgreeInEveryAttribute) {
    // Two triangles of one face, each with its own corners, and a third in another colour.
    Mesh mesh;
    // The texture coordinates come from the position, so corners at the same place differ in
    // colour or not at all.
    auto corner = [](Vec3 p, uint32_t rgba) { return MeshVertex{p, {0, 0, 1}, {p.x, p.y}, rgba}; };
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)})
        mesh.vertices.push_back(corner(p, 0xffffffff));
    // The same three places as the first triangle. A weld that compared positions alone would
    // merge them and lose the second colour.
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)}) mesh.vertices.push_back(corner(p, 0xff0000ff));
    for (uint32_t i = 0; i < 9; ++i) mesh.indices.push_back(i);
    std::vector<Vec3> before;
    // Positions are noted in index order, because welding may renumber the vertices but must not
    // move a corner of a triangle.
    for (uint32_t i : mesh.indices) before.push_back(mesh.vertices[i].position);
    uint64_t version = mesh.version;
    mesh.Weld();
    EXPECT_EQ(mesh.vertices.size(), 7u) << "the face's four corners, and the other colour's three";
    ASSERT_EQ(mesh.indices.size(), 9u);
    for (size_t k = 0; k < mesh.indices.size(); ++k) EXPECT_EQ(mesh.vertices[mesh.indices[k]].position, before[k]);
    // Index 6 is the first corner of the third triangle, which must still point at a vertex of its
    // own colour.
    EXPECT_EQ(mesh.vertices[mesh.indices[6]].rgba, 0xff0000ffu);
    EXPECT_GT(mesh.version, version) << "changed data is uploaded again";
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // A sequence that is cut short or forbidden costs one replacement character per byte, so two
    // bytes of a three-byte character give two. Decoding then goes on: the z after the stray byte
    // survives.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xc3\xa7\xc4\x9f", U"\u00e7\u011f"},    // Turkish
        {"\xd0\x96", U"\u0416"},                  // Cyrillic
        {"\xff", U"\ufffd"},                      // never valid
        {"\xc3", U"\ufffd"},                      // cut short at the end
        {"\xe2\x82", U"\ufffd\ufffd"},            // cut short: each byte replaced
        {"\xc0\xaf", U"\ufffd\ufffd"},            // overlong
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // a surrogate
        {"a\x80z", U"a\ufffdz"},                  // a stray continuation byte
    };
    for (auto& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

TEST_F(RenderTest, ABlobShadowLiesOnTheColliderBelow) {
    // A floor whose top is well above the figure's feet, as a pavement is.
    auto floor = Box({0.8f, 0.8f, 0.8f, 1}, {0, -0.3f, 0});
    // The cube is one unit high and centred at -0.3, so its top is at y = 0.2.
    floor->transform().SetLocalScale({6, 1, 6});
    floor->Add<BoxCollider>();
    eye->transform().SetPosition({0, 3, -0.01f});
    // A pitch of 90 turns the eye straight down, so the middle pixel shows the floor under the
    // figure.
    eye->transform().SetRotation(Euler(90, 0, 0));
    Color bare = Pixel(48, 32);
    auto figure = Object::Create("Figure");
    // 0.1 below the floor's top. A shadow laid at the figure's own height would be hidden inside
    // the floor.
    figure->transform().SetPosition({0, 0.1f, 0});
    figure->AddWith<BlobShadow>([](BlobShadow& b) { b.strength = 0.8f; });
    Color shaded = Pixel(48, 32);
    EXPECT_LT(shaded.r, bare.r - 0.2f);
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

TEST_F(RenderTest, MaterialPropertiesReachThePixels) {
    auto box = Box({0.5f, 0.5f, 0.5f, 1}, {0, 0, 0});
    auto material = box->Get<MeshRenderer>()->material();
    Color plain = Pixel(48, 32);
    // The tint multiplies the vertex colour: 0.5 grey becomes (0.5, 0.1, 0.1) before lighting.
    material->SetColor("_Color", {1, 0.2f, 0.2f, 1});
    Color tinted = Pixel(48, 32);
    EXPECT_GT(tinted.r, tinted.g * 2);
    // A broad green rim, as the upgrade pulse raises it.
    material->SetColor("_RimColor", {0, 1, 0, 1});
    material->SetFloat("_RimPower", 0.3f);
    material->SetFloat("_RimBoost", 2);
    EXPECT_GT(Pixel(48, 32).g, tinted.g + 0.2f);
    // The rim colour stays set, so a boost of 0 has to be enough to silence it.
    material->SetFloat("_RimBoost", 0);
    // Full emission takes the lighting out and stays on to the end of the test, so the later
    // colours can be worked out exactly.
    material->SetFloat("_Emission", 1);
    EXPECT_TRUE(Near(Pixel(48, 32), {0.5f, 0.1f, 0.1f, 1}, 0.03f)) << "unlit: the colour as it stands";
    EXPECT_FALSE(Near(plain, {0.25f, 0.25f, 0.25f, 1}, 0.01f)) << "lit by default";
    // A main texture tints; an opaque decal replaces it; without them the colour stands again.
    material->SetColor("_Color", {1, 1, 1, 1});
    material->SetMainTexture(Texture::Solid({0.2f, 0.2f, 1, 1}));
    // The texture (0.2, 0.2, 1) times the vertex grey of 0.5.
    EXPECT_TRUE(Near(Pixel(48, 32), {0.1f, 0.1f, 0.5f, 1}, 0.03f)) << "the main texture";
    material->SetTexture("_DecalTex", Texture::Solid({0, 1, 0, 1}));
    // Full green, not 0.5: the decal is not multiplied by the colour beneath it.
    EXPECT_TRUE(Near(Pixel(48, 32), {0, 1, 0, 1}, 0.03f)) << "the decal";
    // A null texture empties the slot, which must bring back the plain vertex colour.
    material->SetTexture("_DecalTex", nullptr);
    material->SetMainTexture(nullptr);
    EXPECT_TRUE(Near(Pixel(48, 32), {0.5f, 0.5f, 0.5f, 1}, 0.03f)) << "neither";
}

}  // namespace
}  // namespace fv
