#pragma once
// Small functions the HUD's concerns share for showing, hiding and writing widgets; each skips a
// widget that is not there.
#include "engine/ui/controls.h"
#include "engine/ui/tween.h"
#include "game/match/effects/particle_manager.h"

namespace fv::hud {

inline void SetText(const Ref<ui::Label>& label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}
inline void SetShown(const Ref<ui::Widget>& w, bool shown) {
    if (w && w->gameObject().activeSelf() != shown) w->gameObject().SetActive(shown);
}
inline bool Shown(const Ref<ui::Widget>& w) {
    return w && w->gameObject().activeInHierarchy();
}
/// Plays one of the particle manager's reward effects over the widget (where it was drawn last).
inline void PlayOver(const Ref<ui::Widget>& w, Ref<ParticleSystem> ParticleManager::* effect,
                     void (ParticleManager::*play)()) {
    ParticleManager* manager = ParticleManager::Static.Get();
    if (!manager) return;
    if (w && w->screenRect().width() > 0) manager->PlaceOnScreen(manager->*effect, w->ScreenCentre());
    (manager->*play)();
}
inline void SetInteractable(const Ref<ui::Widget>& w, bool enabled) {
    if (w) w->interactable = enabled;
}

}  // namespace fv::hud
