/*
 * Runs the match shop and the ammo refill spots. Rebuild takes the soldier's weapon sets, moves
 * the equipped entry of each list to the front, sorts the rest by cost and masks the prices. OnGui
 * draws one section and hands a click to Buy, which charges through the RoomController and
 * schedules ApplySelectedWeapons; that finds the chosen guns in the soldier's own lists by gunID.
 * AmmoSpot works apart from the window and shares just the controller's cash and buy-spot flag
 * with it.
 */
#include "game/match/buy/buy_menu.h"

#include "engine/base/log.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/lobby/save_keys.h"
#include "game/match/room/room_controller.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_table.h"

#include <fmt/format.h>
#include <algorithm>

namespace fv {

namespace {

/// A window's rectangle from its corner and size.
ui::Rect At(float x, float y, float width, float height) {
    // The size becomes the right and bottom edges: a 35 by 35 button at (810, 5) ends at (845,
    // 40).
    return {x, y, x + width, y + height};
}

const char* FireTypeName(FireType type) {
    switch (type) {
        case FireType::MachineGun: return "MachineGun";
        case FireType::Pistol: return "Pistol";
        case FireType::Shotgun: return "Shotgun";
        case FireType::SniperRifle: return "SniperRifle";
        case FireType::Knife: return "Knife";
    }
    return "";
}

/// The soldier's own lists: the same sets its inventory is built from, in the same order.
WeaponLists SoldierSets() {
    try {
        // An exception here is logged and yields empty lists, which the range checks in Rebuild,
        // GetWeaponCost and Buy all accept.
        return SetsFor(Weapons());
    } catch (const std::exception& e) {
        log::Warn("the buy menu has no weapons: {}", e.what());
        return {};
    }
}

}  // namespace

void BuyMenu::Awake() {
    ui::ImmediateGui::Awake();
    // Buy names this handler in its delayed Invoke, so the two strings must stay equal.
    Receive("ApplySelectedWeapons", [this] { ApplySelectedWeapons(); });
}

void BuyMenu::Start() {
    rc = Get<RoomController>();
    GameSettings::switchWeaponIndex = 1;
    singleModeActive = SaveManager::GetInt(lobby::keys::kSingleMode) == 1;
    // Needs singleModeActive, read just above, because a rebuild at the start treats single mode
    // differently.
    Rebuild(true);
    SetEnabled(false);  // hidden until the controller shows it
}

void BuyMenu::ResetWeapons() {
    Rebuild(false);
}

void BuyMenu::Rebuild(bool atStart) {
    primaryWeaponsTmp.clear();
    secondaryWeaponsTmp.clear();
    specialWeaponsTmp.clear();
    WeaponLists sets = SoldierSets();
    selectedPrimary = selectedSecondary = selectedSpecial = 0;
    gelenSilahSecondary = SaveManager::GetInt("EquipSecondary");
    gelenSilah = SaveManager::GetInt("AnaSilah");
    // The two keys number the same weapon differently: for gelenSilah 3 they are SilahAlindi8 and
    // SilahKiralandi3.
    satilikDurum = SaveManager::GetInt("SilahAlindi" + std::to_string(gelenSilah + 5)) != 0;
    kiralikDurum = SaveManager::GetInt("SilahKiralandi" + std::to_string(gelenSilah)) != 0;
    // With neither flag set, or at the start in single mode, the primary falls back to the
    // AnaSilahSonsuz entry. The profile is overwritten too, so later reads of AnaSilah agree with
    // the shop.
    if ((!satilikDurum && !kiralikDurum) || (atStart && singleModeActive)) {
        gelenSilah = SaveManager::GetInt("AnaSilahSonsuz");
        SaveManager::SetInt("AnaSilah", gelenSilah);
        if (!atStart) log::Info("Ana silah sonsuz Reset :{}", gelenSilah);
    }
    // The saved numbers are positions in the unsorted sets, so they are resolved before `order`
    // moves anything. A number out of range leaves the selection at 0.
    if (gelenSilahSecondary >= 0 && gelenSilahSecondary <= 4) selectedSecondary = gelenSilahSecondary;
    if (gelenSilah >= 0 && gelenSilah <= 15) selectedPrimary = gelenSilah;
    // Entry 10 overrides the profile's primary here; if the list is too short for it, `order` goes
    // back to entry 0.
    if (SaveManager::GetInt(lobby::keys::kTutor) == 0 && SaveManager::HasKey("TutorialActive")) selectedPrimary = 10;
    primaryWeaponsTmp = sets.primary;
    secondaryWeaponsTmp = sets.secondary;
    specialWeaponsTmp = sets.special;
    // Puts the selected entry first and the others by rising cost. Costs 500, 0, 300, 200 with
    // selection 2 become 300, 0, 200, 500 with selection 0. Entries of equal cost may land in
    // either order, as std::sort is not stable.
    auto order = [](List& list, int& selected) {
        if (selected < 0 || selected >= static_cast<int>(list.size())) selected = 0;
        if (list.empty()) return;
        auto chosen = list[static_cast<size_t>(selected)];
        list.erase(list.begin() + selected);
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return SortWeapons(*a, *b) < 0; });
        list.insert(list.begin(), chosen);
        selected = 0;
    };
    order(primaryWeaponsTmp, selectedPrimary);
    order(secondaryWeaponsTmp, selectedSecondary);
    order(specialWeaponsTmp, selectedSpecial);
    // Position 0 now holds the equipped entry, which is why it is the free one; masking by
    // position has to wait until the lists are sorted.
    ObfuscateWeaponCost(primaryWeaponsTmp, 0);
    ObfuscateWeaponCost(secondaryWeaponsTmp, 0);
    ObfuscateWeaponCost(specialWeaponsTmp, 0);
}

void BuyMenu::ObfuscateWeaponCost(List& list, int selectedIndex) {
    for (size_t i = 0; i < list.size(); ++i) {
        WeaponSet& set = *list[i];
        bool free = static_cast<int>(i) == selectedIndex || set.weaponCost <= 0;
        // A cost of 300 is stored as cnst() - 300, and readers subtract that from cnst() to get
        // 300 back; a free entry stores cnst() itself and reads as 0. This holds only while cnst()
        // returns the same value for masking and reading.
        set.obfuscatedPrice = free ? GameSettings::cnst() : GameSettings::cnst() - set.weaponCost;
    }
}

BuyMenu::List& BuyMenu::ListOf(int type) {
    // Any type but 1 and 2 ends at the special list, so GetWeaponCost checks the range before
    // asking.
    return type == 1 ? primaryWeaponsTmp : type == 2 ? secondaryWeaponsTmp : specialWeaponsTmp;
}

int& BuyMenu::SelectedOf(int type) {
    return type == 1 ? selectedPrimary : type == 2 ? selectedSecondary : selectedSpecial;
}

int BuyMenu::GetWeaponCost(int type) const {
    if (type < 1 || type > 3) return -1;
    // The casts are needed because both helpers return references for editing; this method only
    // reads through them.
    const List& list = const_cast<BuyMenu*>(this)->ListOf(type);
    int selected = const_cast<BuyMenu*>(this)->SelectedOf(type);
    if (selected < 0 || selected >= static_cast<int>(list.size())) return -1;
    return GameSettings::cnst() - list[static_cast<size_t>(selected)]->obfuscatedPrice;
}

void BuyMenu::ResetSelectedWeapons() {
    selectedPrimary = selectedSecondary = selectedSpecial = 0;
    GameSettings::switchWeaponIndex = 1;
}

void BuyMenu::ApplySelectedWeapons() {
    if (!rc || !rc->ourPlayer || !rc->ourPlayer->playerWeapons) return;
    PlayerWeapons& w = *rc->ourPlayer->playerWeapons;
    // Positions differ between the sorted shop lists and the soldier's, so the gunID links them.
    // Without a match the soldier's index stays unchanged.
    auto match = [](const List& mine, int selected, const std::vector<std::shared_ptr<WeaponSet>>& theirs, int& index) {
        if (selected < 0 || selected >= static_cast<int>(mine.size())) return;
        int gun = mine[static_cast<size_t>(selected)]->gunID;
        for (size_t i = 0; i < theirs.size(); ++i)
            if (theirs[i]->gunID == gun) index = static_cast<int>(i);  // the last match wins
    };
    match(primaryWeaponsTmp, selectedPrimary, w.primaryWeapons, w.selectedPrimary);
    match(secondaryWeaponsTmp, selectedSecondary, w.secondaryWeapons, w.selectedSecondary);
    match(specialWeaponsTmp, selectedSpecial, w.specialWeapons, w.selectedSpecial);
    // lastSelectedWeapon is the type of the latest purchase, or 1 before any, and
    // ResetSelectedWeapons does not change it.
    w.GetWeaponToSelect(lastSelectedWeapon);
}

bool BuyMenu::Buy(int type, int index) {
    List& list = ListOf(type);
    if (!rc || index < 0 || index >= static_cast<int>(list.size())) return false;
    int price = GameSettings::cnst() - list[static_cast<size_t>(index)]->obfuscatedPrice;
    if (rc->GetCash() < price) return false;
    // SubstractCash receives a type and no price, so the selection moves first and
    // GetWeaponCost(type) then answers for the new entry.
    SelectedOf(type) = index;
    rc->SubstractCash(type);
    if (rc->ourPlayer) {
        lastSelectedWeapon = type;
        // The delayed call reads the selections when it runs, not as they are now.
        Invoke("ApplySelectedWeapons", 0.035f);
    }
    rc->showBuyMenu = false;
    return true;
}

// ---- The window ----------------------------------------------------------------------------------

void BuyMenu::OnGui() {
    // Halves are floored to keep the window on whole units: a 1281 by 720 screen puts its corner
    // at (215, 110).
    Vec2 screen = ui::im::Screen();
    // Tall enough for a card of finger-sized text and its button.
    ui::Rect window = At(std::floor(screen.x / 2) - 425, std::floor(screen.y / 2) - 250, 850, 500);
    if (ui::im::Begin("BuyMenu", window)) {
        ui::im::Label(At(15, 0, 300, 35), "Buy Menu");
        if (ui::im::Button(At(810, 5, 35, 35), "X") && rc) rc->showBuyMenu = false;
        const char* names[] = {"Primary", "Secondary", "Special"};
        for (int i = 0; i < 3; ++i)
            if (ui::im::Button(At(15 + 125.0f * static_cast<float>(i), 50, 115, 35), names[i],
                               static_cast<int>(buySection) != i))
                buySection = static_cast<BuySection>(i);
        // Sections count from 0 and types from 1, so Special, 2, becomes type 3.
        int type = static_cast<int>(buySection) + 1;
        ShowWeaponItems(ListOf(type), SelectedOf(type), type);
    }
    ui::im::End();
}

void BuyMenu::ShowWeaponItems(List& list, int& selectedIndex, int type) {
    if (!rc) return;
    ui::im::Space(10);
    ui::im::BeginRow("BuyItems", 400);
    for (size_t i = 0; i < list.size(); ++i) {
        WeaponSet& set = *list[i];
        // Gun ids from kWeapons upward have no row in the table and take the knife's stats.
        const WeaponStats* stats = set.gunID < WeaponTable::kWeapons ? &Weapons().At(set.gunID) : &Weapons().knife;
        int price = GameSettings::cnst() - set.obfuscatedPrice;
        // Both sides are masked, which turns the comparison round: a price of 300 against 500 cash
        // tests cnst() - 300 >= cnst() - 500, which is true.
        bool affordable = set.obfuscatedPrice >= rc->totalCash;
        ui::im::BeginBox(("BuyItem" + std::to_string(i)).c_str(), {260, 380});
        ui::im::Text(stats->name);
        ui::im::Text(fmt::format("{} $", price), affordable ? GameSettings::drawColor : GameSettings::customRedColor);
        ui::im::Space(10);
        ui::im::Text(std::string("Fire Type: ") + FireTypeName(set.fireType));
        ui::im::Space(10);
        ui::im::Text(fmt::format("Ammo per clip: {}", set.bulletsPerClip));
        ui::im::Text(fmt::format("Reserve ammo: {}", set.reserveBullets));
        ui::im::Space(10);
        ui::im::Text(fmt::format("Head damage: {}", set.headDamage));
        ui::im::Text(fmt::format("Torso damage: {}", set.torsoDamage));
        ui::im::Text(fmt::format("Limbs damage: {}", set.limbsDamage));
        // selectedIndex refers to the same member that Buy changes, so cards drawn after a
        // purchase in this loop already see the new choice. Buy does not resize the list, so the
        // loop stays valid.
        bool equipped = static_cast<int>(i) == selectedIndex;
        if (ui::im::Button(equipped ? "Equipped" : "Buy", {0, 40}, !equipped && affordable))
            Buy(type, static_cast<int>(i));
        ui::im::EndBox();
    }
    ui::im::EndRow();
}

// ---- Ammo spots ----------------------------------------------------------------------------------

void AmmoSpot::FixedUpdate() {
    if (!rc) rc = RoomController::Static;
    Ref<PlayerNetwork> soldier = rc ? rc->ourPlayer : Ref<PlayerNetwork>();
    Ref<Transform> at = thisT ? thisT : Ref<Transform>(&transform());
    // -1 stands for no active soldier and counts as outside, so a soldier who disappears on the
    // spot also takes the leaving path below.
    distance = soldier && soldier->gameObject().activeInHierarchy()
                   ? glm::length(soldier->transform().position() - at->position())
                   : -1;
    if (distance > 0 && distance < distanceToBuyLimit) {
        // The controller's flag is written only on entering and leaving. If it were written at
        // each step, a distant spot would clear what the spot under the soldier had set.
        if (!isInside) {
            isInside = true;
            rc->eneteredBuySpot = true;
        }
        if (rc->eneteredBuySpot && GameSettings::refillingAmmo && !refillingAmmo) StartRoutine(Refill(), "Refill");
        return;
    }
    if (isInside) {
        isInside = false;
        if (rc) rc->eneteredBuySpot = false;
    }
}

Routine AmmoSpot::Refill() {
    refillingAmmo = true;
    auto soldier = rc ? rc->ourPlayer : Ref<PlayerNetwork>();
    auto weapons = soldier ? soldier->playerWeapons : Ref<PlayerWeapons>();
    // RefillAmmo comes last because it acts on the weapon: it is not reached without 100 cash, and
    // the charge follows only when it reports success.
    if (weapons && weapons->currentSelectedWeapon && rc->GetCash() >= 100 &&
        weapons->currentSelectedWeapon->RefillAmmo())
        rc->SubstractCash(-1);
    // The wait also follows a refused refill, so a held request is tried about once a second.
    co_await Seconds{1};
    refillingAmmo = false;
}

}  // namespace fv
