/*
 * Takes the player from the privacy question to the login and, once LoadLobby calls LoadMainMenu,
 * through the loading bar into scene 1. The consent is kept in the preferences, so Start can go
 * straight to the login on later visits. Separately, the version check fetches the store page,
 * cuts out the listed version and shows the update pop-up if it differs from the game's own.
 */
#include "game/core/login/splash_scene.h"

#include "engine/os/platform.h"
#include "engine/os/preferences.h"
#include "engine/os/settings.h"
#include "engine/render/renderer.h"
#include "game/core/game_version.h"
#include "game/core/login/login_manager.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "services/http/http_client.h"

namespace fv {

namespace {
void Click() {
    if (SoundController::Static) SoundController::Static->swithAudioSources(SoundController::Static->clickSound);
}
}  // namespace

void SplashScene::Awake() {
    SetInstance();
    for (const char* name : kClearedAtStart) {
        if (auto found = Object::Find(name)) Object::Destroy(found);
    }
}

void SplashScene::Start() {
    Hide(loadingGO);
    // Only the value 1, as written by AcceptPrivacy, counts as consent; anything else shows the
    // question again.
    if (Preferences::Shared().GetInt("Privacy") == 1) {
        Show(loginGo);
        Hide(privacyGO);
    } else {
        Show(privacyGO);
        Hide(loginGo);
    }
    // A device that was once started on the lowest quality by mistake is moved up one step; nothing
    // in this game sets the flag, which a support build can write into the preferences.
    Renderer* renderer = Renderer::Current();
    if (Preferences::Shared().GetInt("QualityCheck") == 1 && renderer && renderer->quality() == Quality::Low)
        renderer->SetQuality(Quality::Middle);
}

void SplashScene::AcceptPrivacy() {
    Click();
    Preferences::Shared().SetInt("Privacy", 1);
    Show(loginGo);
    Hide(loadingGO, privacyGO);
}

void SplashScene::ReadPolicy() {
    Click();
    std::string address = Settings::Current().Text("links.privacy");
    if (!address.empty()) Platform::OpenLink(address);
}

void SplashScene::StartWithoutLogin() {
    // The marker lets this shortcut sign in as a guest once; later calls return here.
    if (Preferences::Shared().GetInt("startedWithoutRegistration") == 1) return;
    Preferences::Shared().SetInt("startedWithoutRegistration", 1);
    if (auto login = LoginManager::Instance()) login->LoginAsGuest();
}

void SplashScene::LoadMainMenu() {
    StartRoutine(Loading(), "LoadMainMenu");
}

Routine SplashScene::Loading() {
    Hide(loginGo);
    Show(loadingGO);
    float start = Time::time();
    float elapsed = 0;
    // The wait ends when a video is ready or the time is up. An unset rewardedReady counts as not
    // ready and must be tested first, since calling an empty std::function throws.
    while (!(rewardedReady && rewardedReady()) && elapsed < waitForAdLoadingTime) {
        // The bar shows the share of the wait used up: 2 of 5 seconds gives 0.4. It starts again
        // below with the progress of the scene load.
        if (sliderDegeri) sliderDegeri->value = elapsed / waitForAdLoadingTime;
        co_await EndOfFrame{};
        elapsed = Time::time() - start;
    }
    SaveManager::SetInt("FromSingle", 0);
    co_await Seconds(1);
    ao = Scenes::LoadAsync(1);
    while (!ao->isDone()) {
        if (sliderDegeri) sliderDegeri->value = ao->progress();
        co_await NextFrame{};
    }
}

// ---- the store page ----

std::optional<std::string> VersionControl::ListedVersion(const std::string& page) {
    // The version is the text between this marker and the next closing div. If either is missing
    // the result is none, and Check then shows nothing.
    static const std::string kMarker = "itemprop=\"softwareVersion\">";
    size_t at = page.find(kMarker);
    if (at == std::string::npos) return std::nullopt;
    at += kMarker.size();
    size_t end = page.find("</div>", at);
    if (end == std::string::npos) return std::nullopt;
    return page.substr(at, end - at);
}

// Compares text without spaces or letter case, not version order: "1.4 B" equals "1.4b", but "1.4"
// and "1.40" differ.
bool VersionControl::Differs(const std::string& listed, const std::string& ours) {
    auto normal = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            // std::tolower is undefined for negative values, hence the cast to unsigned char.
            if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return out;
    };
    return normal(listed) != normal(ours);
}

Routine VersionControl::Check() {
    std::string store = Settings::Current().Text("links.store");
    if (store.empty() || !HttpClient::Exists()) co_return;
    // Shared by the reply callback and the waiting routine, so it lives as long as either needs
    // it.
    auto page = std::make_shared<std::optional<std::string>>();
    // A failed request stores an empty string, not none; otherwise the wait below would never end.
    HttpClient::Current().GetPage(store, [page](const HttpReply& reply) { *page = reply.ok() ? reply.body : ""; });
    co_await Until{[page] { return page->has_value(); }};
    auto listed = ListedVersion(page->value_or(""));
    if (listed && Differs(*listed, kGameVersion)) Show(updatePopUp);
}

void VersionControl::UpdateGame() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    std::string store = Settings::Current().Text("links.store");
    if (!store.empty()) Platform::OpenLink(store);
}

}  // namespace fv
