/*
 * Keeps a register of enabled ad placements and gives each a generated poster after a delay.
 * OnEnable files a placement and sets its time, Update activates it when that time comes, and
 * OnDisable removes it. InSceneAds works on the same shared state and counts clicks on placements
 * that are registered and active.
 */
#include "services/ads/placements.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/controls.h"

#include <map>

namespace fv::ads {

namespace {

struct Client {
    bool initialized = true;
    int nextId = 1;
    int clicks = 0;
    std::map<std::string, Ref<AdPlacement>> live;
};

Client& State() {
    static Client client;
    return client;
}

}  // namespace

void AdPlacement::OnEnable() {
    Client& c = State();
    if (!c.initialized) {
        failedToRegister.Raise();
        return;
    }
    // Made once and kept, so a placement that is disabled and enabled again returns under the same
    // id.
    if (id_.empty()) id_ = "house-" + std::to_string(c.nextId++);
    c.live[id_] = Ref<AdPlacement>(this);
    registered.Raise();
    if (!active_) activateAt_ = Time::realtimeSinceStartup() + loadSeconds;
}

void AdPlacement::OnDisable() {
    State().live.erase(id_);
    // A negative time means nothing is pending; enabling again starts the full wait anew.
    activateAt_ = -1;
}

void AdPlacement::Update() {
    if (active_ || activateAt_ < 0 || Time::realtimeSinceStartup() < activateAt_) return;
    active_ = true;
    // The hash ties the poster to the id, so one id keeps one palette during a run.
    poster_ = InSceneAds::HousePoster(static_cast<int>(std::hash<std::string>{}(id_) % 5));
    if (auto sprite = Get<ui::Sprite>()) {
        sprite->kind = ui::Sprite::Kind::Picture;
        sprite->image = poster_;
    }
    activated.Raise();
}

bool InSceneAds::IsInitialized() {
    return State().initialized;
}

void InSceneAds::SetInitialized(bool initialized) {
    State().initialized = initialized;
}

bool InSceneAds::ReportClick(const std::string& placementId) {
    auto& live = State().live;
    auto it = live.find(placementId);
    if (it == live.end() || !it->second || !it->second->active()) return false;
    ++State().clicks;
    log::Info("[InSceneAds] click on {}", placementId);
    return true;
}

int InSceneAds::clicks() {
    return State().clicks;
}

void InSceneAds::Reset() {
    State() = Client{};
}

std::shared_ptr<const ui::Image> InSceneAds::HousePoster(int n) {
    // A poster of stripes in one of the game's palettes, with a bright band for the feature's
    // title: it reads as a sign from across a street.
    static constexpr uint32_t kPalettes[][3] = {
        {0x1E2733, 0xFFB020, 0xF2F4F7}, {0x1B2A1E, 0x5FD34A, 0xF2F4F7}, {0x2A1B1E, 0xE5484D, 0xF2F4F7},
        {0x1B2233, 0x4FA3F7, 0xF2F4F7}, {0x261B33, 0xB07CF2, 0xF2F4F7},
    };
    // C++ remainders can be negative, so 5 is added before the second one: -1 becomes 4.
    const auto& p = kPalettes[((n % 5) + 5) % 5];
    auto image = std::make_shared<ui::Image>();
    constexpr int kW = 256, kH = 128;
    image->width = kW;
    image->height = kH;
    image->rgba.resize(size_t{kW} * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint32_t c = p[0];
            // Later tests paint over earlier ones, so the frame wins over stripes and band.
            // Stripes are diagonal: x + y = 40 gives 2, even, so coloured; 20 gives 1, so not.
            if (y > 24 && y < 56 && x > 20 && x < kW - 20) c = p[2];      // the title band
            if (((x + y) / 16) % 2 == 0 && (y > 80 || y < 12)) c = p[1];  // the stripes
            if (x < 6 || x >= kW - 6 || y < 6 || y >= kH - 6) c = p[1];   // the frame
            uint8_t* px = &image->rgba[(static_cast<size_t>(y) * kW + x) * 4];
            // Splits 0xRRGGBB into bytes: 0xFFB020 becomes 255, 176, 32.
            px[0] = uint8_t(c >> 16);
            px[1] = uint8_t(c >> 8);
            px[2] = uint8_t(c);
            px[3] = 255;
        }
    }
    return image;
}

}  // namespace fv::ads
