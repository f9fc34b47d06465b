#pragma once
// The in-match shop on the match controller's object, and the weapons the local soldier carries.
// It copies the soldier's weapon lists, puts the equipped entry first in each and the rest by
// price, and applies the chosen entries when the soldier spawns or after a purchase. Prices are
// held masked, as offsets from GameSettings::cnst(), like the match cash itself.
//
// AmmoSpot, on a refill point of a map, tops up the current weapon's reserve by a clip for 100
// cash, at most once a second, while the local soldier stands within 1.5 m of it.
#include "engine/ui/immediate.h"
#include "game/player/fps_weapon.h"

#include <memory>
#include <vector>

namespace fv {

class RoomController;

class BuyMenu : public ui::ImmediateGui {
public:
    enum class BuySection { Primary = 0, Secondary = 1, Special = 2 };
    using List = std::vector<std::shared_ptr<WeaponSet>>;

    Ref<RoomController> rc;
    BuySection buySection = BuySection::Primary;
    List primaryWeaponsTmp, secondaryWeaponsTmp, specialWeaponsTmp;
    int selectedPrimary = 0, selectedSecondary = 0, selectedSpecial = 0;
    int lastSelectedWeapon = 1;  // 1 primary, 2 secondary, 3 special
    int gelenSilah = 0, gelenSilahSecondary = 0;
    bool satilikDurum = false, kiralikDurum = false;
    bool singleModeActive = false;

    void Awake() override;
    void Start() override;
    void OnGui() override;

    /// Rebuilds the three lists from the soldier's sets and the profile.
    void ResetWeapons();
    void ApplySelectedWeapons();
    void ResetSelectedWeapons();
    /// The selected entry's price by type (1 primary, 2 secondary, 3 special); -1 for another type.
    int GetWeaponCost(int type) const;
    static int SortWeapons(const WeaponSet& a, const WeaponSet& b) { return a.weaponCost - b.weaponCost; }
    static void ObfuscateWeaponCost(List& list, int selectedIndex);

    /// Buys entry `index` of a section; false when the cash does not reach its price.
    bool Buy(int type, int index);

private:
    void Rebuild(bool atStart);
    void ShowWeaponItems(List& list, int& selectedIndex, int type);
    List& ListOf(int type);
    int& SelectedOf(int type);
};

class AmmoSpot : public Component {
public:
    Ref<RoomController> rc;
    Ref<Transform> thisT;
    float distanceToBuyLimit = 1.5f;
    float distance = -1;
    bool isInside = false;
    bool refillingAmmo = false;

    void FixedUpdate() override;

private:
    Routine Refill();
};

}  // namespace fv
