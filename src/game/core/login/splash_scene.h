#pragma once
// Scene 0: clears what an earlier visit left alive, asks for the privacy consent, lets the login
// happen, then loads the main menu behind a loading bar after a short wait for a rewarded video.
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"
#include "game/core/singleton_component.h"

#include <functional>
#include <memory>
#include <optional>

namespace fv {

class SplashScene : public SingletonComponent<SplashScene> {
public:
    Ref<Object> loadingGO, loginGo, privacyGO;
    Ref<ui::ProgressBar> sliderDegeri;
    std::shared_ptr<SceneLoad> ao;
    float waitForAdLoadingTime = 5;
    /// Whether a rewarded video is ready; the ad layer answers it once it runs.
    static inline std::function<bool()> rewardedReady;

    /// Objects that outlive scene loads and must go when the start-up scene is entered again.
    static constexpr const char* kClearedAtStart[] = {"ConnectMenu", "QuestController", "GameData",
                                                      "FBManager",   "RankCounter",     "TimedRewardsManager"};

    void Awake() override;
    void Start() override;
    void LoadMainMenu();
    void AcceptPrivacy();
    void ReadPolicy();
    void StartWithoutLogin();

private:
    Routine Loading();
};

/// Compares the game's version with the one the public store page lists, and offers the update.
class VersionControl : public Component {
public:
    Ref<Object> updatePopUp;
    void Start() override { StartRoutine(Check(), "VersionCheck"); }
    void UpdateGame();
    /// The listed version, or none when the page does not list one.
    static std::optional<std::string> ListedVersion(const std::string& page);
    static bool Differs(const std::string& listed, const std::string& ours);

private:
    Routine Check();
};

}  // namespace fv
