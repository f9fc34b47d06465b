/*
 * Animates the match's decorations from the engine's clock, mostly by recomputing one value a
 * frame. Lamps and scrolling textures derive theirs from absolute time, while props turn by the
 * frame's own share. The texture and the info panel run as endless routines that wait between
 * steps.
 */
#include "game/match/dressing/dressing.h"

#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/ui/containers.h"
#include "engine/ui/controls.h"
#include "game/core/game_settings.h"
#include "game/match/dressing/cursor_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace fv {

float FlickerIntensity(float x, float y, float t) {
    return ((std::sin(x + t * 15.58213f) + std::sin(y + t * 6.4624f)) * 0.25f + 0.5f) * 0.35f + 1.5f;
}

void LightFlicker::Update() {
    Vec3 p = transform().position();
    if (auto light = Get<Light>()) light->intensity = FlickerIntensity(p.x, p.y, Time::time());
}

void Rotate::Update() {
    transform().Rotate(axis * (Time::deltaTime() * rate));
}

// Time 5 at speed 0.5 gives 2.5 lengths, kept as 0.5. A negative speed gives an offset between -1
// and 0.
Vec2 ScrolledOffset(float t, float scrollSpeed) {
    return {0, std::fmod(t * scrollSpeed, 1.0f)};
}

void TextureOffset::Start() {
    StartRoutine(Scroll());
}

Routine TextureOffset::Scroll() {
    while (true) {
        if (_material) _material->SetTextureOffset("_MainTex", ScrolledOffset(Time::time(), scrollSpeed));
        co_await Seconds{0.025f};
    }
}

void InfoPanel::OnEnable() {
    // One pager at a time: showing the panel again starts it from its beginning.
    StopRoutine("Pages");
    StartRoutine(Pages(), "Pages");
}

// The bar counts down from 1 while the view scrolls up from 0, hence the inversion; the clamp
// absorbs rounding from the repeated 0.05 steps.
void InfoPanel::SetBar() {
    if (UIScrollBar) UIScrollBar->ScrollTo(std::clamp(1 - sayac, 0.0f, 1.0f));
}

Routine InfoPanel::Pages() {
    // On real time: the settings panel that holds the controls' guide pauses an offline match.
    while (true) {
        co_await RealSeconds{2};
        // Set afresh each round, so rounding errors can't build up.
        sayac = 1;
        for (int i = 0; i < 20; ++i) {
            sayac -= 0.05f;
            co_await RealSeconds{0.025f};
            SetBar();
        }
        for (int half = 0; half < 2; ++half) {
            co_await RealSeconds{2};
            for (int i = 0; i < 10; ++i) {
                sayac += 0.05f;
                co_await RealSeconds{0.05f};
                SetBar();
            }
        }
        co_await RealSeconds{2};
    }
}

void FPSDisplay::Update() {
    ++frames_;
    elapsed_ += Time::unscaledDeltaTime();
    // Past this line at least a second has gathered, so the division is sound: 61 frames in 1.01 s
    // show as 60.
    if (elapsed_ < 1) return;
    shown = fmt::format("{} fps", static_cast<int>(static_cast<float>(frames_) / elapsed_));
    if (fpsLabel) fpsLabel->SetText(shown);
    frames_ = 0;
    elapsed_ = 0;
}

void MouseLock::Update() {
    // The request sets the flag tested here, so it is made once rather than every frame.
    if (!GameSettings::menuOpened && !CursorManager::lastRequest) CursorManager::SetCursor(true, "MouseLock");
}

}  // namespace fv
