#pragma once
// The choices of the menu's offers as plain functions: whether the free upgrade is offered and what
// its popup shows, when the rate prompt and the rate button show, and the gold-to-cash packs.
#include "game/player/weapon_table.h"

#include <array>
#include <optional>
#include <string>

namespace fv::lobby {

/// The highest level at which the free upgrade is still offered; it then makes level 15.
inline constexpr int kFreeUpgradeMaxLevel = 14;
inline constexpr int kMaxWeaponLevel = 50;

struct FreeUpgradeState {
    int equipedGun = 0;  // "AnaSilah"
    int ownedGun = 0;    // "AnaSilahSonsuz"
    int level = 0;       // of the owned primary
    bool videoReady = false;
    bool offerActive = true;
};

/// Offered for a bought primary (not a rented one) below level 15, with a video ready, once a visit.
bool OfferFreeUpgrade(const FreeUpgradeState& state);

/// What the popup and its done view show for a weapon at `level`.
struct UpgradePreview {
    std::string level, nextLevel;
    std::string damage;
    /// Absent at the top level, where the labels keep what they showed.
    std::optional<std::string> nextDamage;
};
UpgradePreview PreviewUpgrade(const WeaponStats& weapon, int level);

/// A damage the way the popup writes it: "40", "42.5".
std::string DamageText(float damage);

struct RatePrompt {
    bool popup = false;   // the prompt itself: at the 4th, 9th, 14th ... finished match
    bool button = false;  // the rate button of the entry panel: from the 4th finished match on
};
RatePrompt RatePromptFor(bool rated, int finishedMatches);

struct ExchangePack {
    const char* handler;
    int gold;
    int cash;
};
inline constexpr std::array<ExchangePack, 4> kExchangePacks{{{"Buy_50_Money", 50, 2400},
                                                             {"Buy_100_Money", 100, 6000},
                                                             {"Buy_250_Money", 250, 18000},
                                                             {"Buy_1000_Money", 1000, 90000}}};

}  // namespace fv::lobby
