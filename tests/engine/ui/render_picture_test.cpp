// The reference screen through the real renderer on GLES: the same pixels as the list says.
#include "engine/input/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/gallery.h"
#include "tests/engine/ui/ui_fixture.h"

#include <filesystem>

namespace fv::ui {
namespace {

TEST_F(UiTest, RendererDrawsTheReferenceScreen) {
    auto window = Window::Open({.width = 1280, .height = 720, .offscreen = true, .resizable = false});
    auto renderer = std::make_unique<Renderer>(*window, Quality::Middle);
    BuildGallery();
    engine.Frame();  // the UI's pass runs in the frame and hands its list to the renderer
    std::filesystem::create_directories(FRONTVEIL_TEST_PICTURES);
    renderer->Screenshot(std::string(FRONTVEIL_TEST_PICTURES) + "/ui-gallery-gl-16x9.png");
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = renderer->Capture(w, h);
    ASSERT_EQ(w, 1280);
    // The middle of the Play button, clear of its words, is the accent.
    Vec2 play{0};
    for (const Ref<Widget>& widget : Ui::drawn())
        if (widget->name() == "PlayButton") play = {widget->screenRect().x0 + 30, widget->ScreenCentre().y};
    const uint8_t* p = &pixels[(static_cast<size_t>(play.y) * w + static_cast<size_t>(play.x)) * 4];
    EXPECT_NEAR(p[0], 255, 6);
    EXPECT_NEAR(p[1], 176, 6);
    EXPECT_NEAR(p[2], 32, 6);
    renderer.reset();
    window.reset();
}

}  // namespace
}  // namespace fv::ui
