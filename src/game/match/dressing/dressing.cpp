#include "game/match/dressing/dressing.h"

#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/ui/controls.h"
#include "game/core/game_settings.h"
#include "game/match/dressing/cursor_manager.h"

#include <fmt/format.h>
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

void FPSDisplay::Update() {
    ++frames_;
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ < 1) return;
    shown = fmt::format("{} fps", static_cast<int>(static_cast<float>(frames_) / elapsed_));
    if (fpsLabel) fpsLabel->SetText(shown);
    frames_ = 0;
    elapsed_ = 0;
}

void MouseLock::Update() {
    if (!GameSettings::menuOpened && !CursorManager::lastRequest) CursorManager::SetCursor(true, "MouseLock");
}

}  // namespace fv
