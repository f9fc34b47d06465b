/*
 * Drives one alpha tween at a time on a black image and reports its end through a callback. The
 * static calls look up the registered fader and hand over to Run, which first kills the running
 * tween, then skips the fade if the image is already there. A scene load is chained into the
 * callback of the fade to black, so the swap happens while the screen is covered.
 */
#include "game/core/screens/screen_fader.h"

namespace fv {

using namespace ui::build;

namespace {
constexpr int kFaderOrder = 1000;
}

Ref<ScreenFader> ScreenFader::Create() {
    Ref<ui::Sprite> image;
    Ref<Object> screen = Screen("ScreenFader")
                             .Order(kFaderOrder)
                             .Children(Sprite("FadeImage").Fill(Color{0, 0, 0, 1}).Stretch().Into(image))
                             .Build();
    return Ref<ScreenFader>(screen->AddWith<ScreenFader>([&](ScreenFader& f) {
        f.fadeImage = image;
        f.IsDontDestroyOnLoad = true;
    }));
}

void ScreenFader::Awake() {
    // A duplicate stops here, before it touches the duration or the image.
    if (!SetInstance()) return;
    Object::DontDestroyOnLoad(gameObject());
    duration = defaultDuration;
    if (fadeImage) {
        fadeImage->alpha = 0;
        fadeImage->raycastTarget = false;
    }
}

void ScreenFader::Fade(std::optional<float> seconds, bool isToBlack, const Done& done) {
    if (auto fader = Instance()) {
        fader->Run(seconds, isToBlack, done);
    } else if (done) {
        // With no fader the callback still runs, so a caller that waits on it goes on without a
        // fade.
        done();
    }
}

void ScreenFader::Run(std::optional<float> seconds, bool isToBlack, const Done& done) {
    // A missing duration, or one under 0.0001, becomes the default: a request for 0 seconds fades
    // over defaultDuration.
    duration = seconds && *seconds >= 0.0001f ? *seconds : defaultDuration;
    tween_.Kill();
    if (!fadeImage) {
        if (done) done();
        return;
    }
    float alpha = fadeImage->alpha;
    if (isToBlack && alpha >= 0.99f) {
        fadeImage->raycastTarget = true;
        // An image already black enough calls back at once, before Fade returns to its caller.
        if (done) done();
        return;
    }
    if (!isToBlack && alpha <= 0.01f) {
        fadeImage->raycastTarget = false;
        if (done) done();
        return;
    }
    fadeImage->raycastTarget = true;
    Ref<ui::Sprite> image = fadeImage;
    tween_ = ui::Play(ui::Fade(image, isToBlack ? 1.0f : 0.0f, duration, ui::Ease::Linear), [image, isToBlack, done] {
        if (image) image->raycastTarget = isToBlack;
        if (done) done();
    });
}

void ScreenFader::LoadSceneWithFade(int sceneBuildIndex, float fadeOutDuration, float fadeInDuration) {
    auto fader = Instance();
    if (!fader) {
        Scenes::Load(sceneBuildIndex);
        return;
    }
    Fade(fadeOutDuration, true, [sceneBuildIndex, fadeInDuration] {
        Scenes::Load(sceneBuildIndex);
        // The fader is looked up again rather than captured, since the load has run in between.
        if (auto f = Instance(); f && f->fadeImage) {
            f->fadeImage->color = Color{0, 0, 0, 1};
            f->fadeImage->alpha = 1;
            Fade(fadeInDuration, false);
        }
    });
}

}  // namespace fv
