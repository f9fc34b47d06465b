#pragma once
// Covers the screen with a full-screen image whose opacity it tweens, and loads a scene behind a
// fade to black and back. One fader, kept across scene loads, serves every scene. The image catches
// touches during every fade and while black. A new fade stops the running one.
#include "engine/ui/builder.h"
#include "engine/ui/tween.h"
#include "game/core/singleton_component.h"

#include <functional>
#include <optional>

namespace fv {

class ScreenFader : public SingletonComponent<ScreenFader> {
public:
    using Done = std::function<void()>;

    Ref<ui::Sprite> fadeImage;
    float defaultDuration = 0.4f;
    float duration = 0.4f;

    /// A fader on a screen of its own, above everything.
    static Ref<ScreenFader> Create();

    static void Fade(std::optional<float> seconds, bool isToBlack, const Done& done = {});
    static void Fade(bool isToBlack, const Done& done = {}) { Fade(std::nullopt, isToBlack, done); }
    static void FadeToBlack(const Done& done = {}) { Fade(true, done); }
    static void FadeToTransparent(const Done& done = {}) { Fade(false, done); }
    static void LoadSceneWithFade(int sceneBuildIndex, float fadeOutDuration, float fadeInDuration);

    void Awake() override;

private:
    void Run(std::optional<float> seconds, bool isToBlack, const Done& done);
    ui::TweenHandle tween_;
};

}  // namespace fv
