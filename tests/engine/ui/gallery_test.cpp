// The reference screen at three shapes of screen and in three languages: nothing leaves the
// screen, the main panels never overlap, it draws in a handful of calls, and a picture of each
// shape is written for a person to look at.
#include "engine/ui/gallery.h"
#include "engine/ui/immediate.h"
#include "tests/engine/ui/raster.h"
#include "tests/engine/ui/ui_fixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>

namespace fv::ui {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"4x3", 1024, 768}, {"16x9", 1280, 720}, {"21x9", 1680, 720}};

Rect Bounds(const Widget& w) {
    Rect r = w.screenRect();
    Vec2 a = w.toScreen()({r.x0, r.y0}), b = w.toScreen()({r.x1, r.y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

/// Nothing drawn leaves the screen, and the screen's top-level widgets do not overlap (a look area,
/// which draws nothing, may lie under the buttons).
void ExpectFits(const Shape& shape) {
    std::vector<std::pair<std::string, Rect>> top;
    for (const Ref<Widget>& w : Ui::drawn()) {
        Rect b = Bounds(*w);
        if (!w->clipRect().Contains(w->ScreenCentre())) continue;  // scrolled out of its view
        EXPECT_GE(b.x0, -0.5f) << w->name();
        EXPECT_GE(b.y0, -0.5f) << w->name();
        EXPECT_LE(b.x1, shape.width + 0.5f) << w->name();
        EXPECT_LE(b.y1, shape.height + 0.5f) << w->name();
        bool onCanvas = w->transform().parent() && w->transform().parent()->gameObject().Get<Canvas>();
        if (onCanvas && !w->gameObject().Get<TouchPad>()) top.push_back({w->name(), b});
    }
    for (size_t i = 0; i < top.size(); ++i)
        for (size_t j = i + 1; j < top.size(); ++j)
            EXPECT_FALSE(Overlap(top[i].second, top[j].second)) << top[i].first << " and " << top[j].first;
}

TEST_F(UiTest, GalleryFitsEveryShapeAndLanguage) {
    BuildGallery();
    for (const char* language : {"en", "tr", "ru"}) {
        Localization::SetLanguage(language);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(language) + " " + shape.name);
            Ui::SetScreenSize(shape.width, shape.height);
            Draw();
            ExpectFits(shape);
            // One atlas, broken only by the flag and the scroll view's clip: a handful of calls.
            EXPECT_LE(Ui::drawList().commands.size(), 8u);
        }
    }
}

/// An options window as a match draws it, with a row of shop boxes beneath.
struct SampleWindows : ImmediateGui {
    float sensitivity = 1.5f;
    void OnGui() override {
        Vec2 screen = im::Screen();
        float x = std::floor(screen.x / 2) - 425, y = std::floor(screen.y / 2) - 175;
        if (im::Begin("Shop", {x, y, x + 850, y + 350})) {
            im::Label({15, 0, 315, 35}, "Buy Menu");
            im::Button({15, 50, 130, 85}, "Primary", false);
            im::Button({140, 50, 255, 85}, "Secondary");
            im::Button({265, 50, 380, 85}, "Special");
            ImGuiRowAt(100);
        }
        im::End();
    }
    void ImGuiRowAt(float) {
        im::Space(60);
        im::BeginRow("items", 240);
        for (const char* name : {"Kobra", "Vanta 9", "Saha AR", "Kuzgun"}) {
            im::BeginBox(name, {200, 220});
            im::Text(name);
            im::Text("1200 $", Color::Hex(0x41FF65FF));
            im::Text("Fire Type: MachineGun");
            im::Text("Ammo per clip: 30");
            im::Button("Buy", {0, 40});
            im::EndBox();
        }
        im::EndRow();
    }
};

void WritePicture(const std::string& name, int width, int height) {
    std::filesystem::path folder = std::filesystem::path(FRONTVEIL_TEST_PICTURES);
    std::filesystem::create_directories(folder);
    Image white{1, 1, {255, 255, 255, 255}};
    {
        const Shape shape{"", width, height};
        raster::Canvas canvas{shape.width, shape.height,
                              std::vector<uint8_t>(static_cast<size_t>(shape.width) * shape.height * 4)};
        // A dusk sky over a street stands in for the 3D scene behind the menu.
        for (int y = 0; y < shape.height; ++y) {
            float t = static_cast<float>(y) / shape.height;
            uint8_t r = static_cast<uint8_t>(t < 0.62f ? 40 + 90 * t : 36),
                    g = static_cast<uint8_t>(t < 0.62f ? 58 + 70 * t : 40),
                    b = static_cast<uint8_t>(t < 0.62f ? 92 + 60 * t : 48);
            for (int x = 0; x < shape.width; ++x) {
                uint8_t* p = &canvas.rgba[(static_cast<size_t>(y) * shape.width + x) * 4];
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
        }
        raster::Rasterize(Ui::drawList(), canvas, white);
        std::string file = (folder / name).string();
        ASSERT_TRUE(stbi_write_png(file.c_str(), shape.width, shape.height, 4, canvas.rgba.data(), shape.width * 4));
    }
}

TEST_F(UiTest, GalleryPictures) {
    BuildGallery();
    for (const Shape& shape : kShapes) {
        Ui::SetScreenSize(shape.width, shape.height);
        Draw();
        Draw();  // a second frame, as the screen settles its layouts
        WritePicture(std::string("ui-gallery-") + shape.name + ".png", shape.width, shape.height);
    }
    Localization::SetLanguage("ru");
    Ui::SetScreenSize(1024, 768);
    Draw();
    WritePicture("ui-gallery-4x3-ru.png", 1024, 768);
}

}  // namespace
namespace build {
/// A match's HUD: the stick, the round buttons a thumb presses, health, ammunition and the score.
void BuildHud() {
    // `at` is each button's bottom right corner from the screen's.
    auto round = [](const char* name, const char* icon, float size, Vec2 at) {
        return IconButton(icon).Name(name).Style(ui::Button::Style::Round).At({1, 0}, at).Size(size, size);
    };
    Screen("Hud")
        .Children(
            LookArea("Look").Anchors({0.5f, 0}, {1, 1}).Size(0, 0), Stick("Stick").At({0, 0}, {60, 60}),
            round("Fire", "gps_fixed", 150, {-40, 60}), round("Aim", "center_focus_strong", 96, {-210, 40}),
            round("Reload", "autorenew", 96, {-200, 160}), round("Jump", "keyboard_double_arrow_up", 96, {-60, 230}),
            round("Weapon", "swap_horiz", 88, {-320, 170}),
            Panel("Score")
                .Card()
                .At({0.5f, 1}, {0, -24})
                .Size(220, 64)
                .Children(Label()
                              .Text("[5FD34AFF]12[-]  :  [E5484DFF]9[-]")
                              .Bold()
                              .FontSize(theme::kTitleSize)
                              .Centered()
                              .Stretch()),
            Panel("Vitals")
                .Card()
                .At({0, 1}, {24, -24})
                .Size(320, 80)
                .Children(Icon("favorite").At({0, 0.5f}, {20, 0}).Size(36, 36).Tint(theme::kOurs),
                          Progress().Value(0.72f).Fill(theme::kOurs).Text("72").At({0, 0.5f}, {76, 0}).Size(220, 28)),
            Panel("Ammo")
                .Card()
                .At({1, 1}, {-24, -24})
                .Size(220, 80)
                .Children(Label().Text("[b]30[/b] | 90").FontSize(theme::kTitleSize).Centered().Stretch()))
        .Build();
}

}  // namespace build
namespace {

TEST_F(UiTest, HudPictures) {
    build::BuildHud();
    for (const Shape& shape : kShapes) {
        Ui::SetScreenSize(shape.width, shape.height);
        Draw();
        SCOPED_TRACE(shape.name);
        ExpectFits(shape);
        WritePicture(std::string("ui-hud-") + shape.name + ".png", shape.width, shape.height);
    }
}

TEST_F(UiTest, ImmediateWindowPicture) {
    Object::Create("Match")->Add<SampleWindows>();
    Draw();
    Draw();
    WritePicture("ui-immediate-16x9.png", 1280, 720);
}

}  // namespace
}  // namespace fv::ui
