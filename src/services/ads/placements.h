#pragma once
// Ad surfaces inside the scenes. A scene holds AdPlacement components; when one is enabled the
// in-scene client registers it (giving it an id), then activates it once an ad is loaded into it,
// and takes the reports of clicks on it. The game ships the house client: it needs no key, and
// its ads are posters of the game's own features, made on the device; a placement shows its poster
// on a sprite of its own object, when it has one. Nothing is fetched and nothing is sent.
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw_list.h"

#include <memory>
#include <string>

namespace fv::ads {

class AdPlacement : public Component {
public:
    /// Seconds between registration and activation: the time a poster takes to "load".
    float loadSeconds = 0.5f;

    Event<> registered, failedToRegister, activated;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::string& id() const { return id_; }
    bool active() const { return active_; }
    /// The poster shown, once active.
    std::shared_ptr<const ui::Image> poster() const { return poster_; }

private:
    std::string id_;
    bool active_ = false;
    double activateAt_ = -1;
    std::shared_ptr<const ui::Image> poster_;
};

class InSceneAds {
public:
    static bool IsInitialized();
    /// Turns the client off (a test of a failed registration) or on again.
    static void SetInitialized(bool initialized);
    /// A click on the placement with this id; false when no live placement has it.
    static bool ReportClick(const std::string& placementId);
    static int clicks();
    static void Reset();  // tests
    /// The house poster for the n-th placement: the game's own feature, in its colours.
    static std::shared_ptr<const ui::Image> HousePoster(int n);
};

}  // namespace fv::ads
