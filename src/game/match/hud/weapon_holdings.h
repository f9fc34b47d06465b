#pragma once
// What the profile holds of the primary weapons, as the screens between lives list them: a primary
// is held when it is owned (bought, or free from the start) or rented. The match's and the level's
// lists share the functions below; a list's rows are objects or widgets, one per primary index.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/rules/save_keys.h"
#include "game/player/weapon_table.h"

#include <string>
#include <vector>

namespace fv::match {

/// Owned once bought, and from the start when it costs nothing.
inline bool PrimaryOwned(int primaryIndex) {
    int number = primaryIndex + WeaponTable::kPistols;
    if (SaveManager::GetInt(keys::kSilahAlindi + std::to_string(number), 0) != 0) return true;
    const WeaponTable& table = Weapons();
    return number >= 0 && number < static_cast<int>(table.weapons.size()) &&
           table.weapons[static_cast<size_t>(number)].price == 0;
}

/// Rented while matches of its rental are left.
inline bool PrimaryRented(int primaryIndex) {
    return SaveManager::GetInt(keys::kSilahKiralandi + std::to_string(primaryIndex), 0) != 0;
}

/// The primary the list shows chosen: the equipped one while it is held, else the one kept for good.
inline int EquippedPrimary() {
    int p = SaveManager::GetInt(keys::kAnaSilah, 0);
    if (!PrimaryOwned(p) && !PrimaryRented(p)) p = SaveManager::GetInt(keys::kAnaSilahSonsuz, 0);
    return p;
}

/// Turns the list's toggle of `chosen` on and every other off, quietly (no change is reported).
inline void ChooseOnly(const std::vector<Ref<ui::Toggle>>& toggles, int chosen) {
    for (const auto& t : toggles)
        if (t) t->SetOn(false, false);
    if (chosen >= 0 && chosen < static_cast<int>(toggles.size()) && toggles[static_cast<size_t>(chosen)])
        toggles[static_cast<size_t>(chosen)]->SetOn(true, false);
}

inline Object* RowObject(const Ref<Object>& row) {
    return row.Get();
}
inline Object* RowObject(const Ref<ui::Widget>& row) {
    return row ? &row->gameObject() : nullptr;
}

/// Shows the row of each held primary, hides the others and chooses the equipped one, which it returns.
template <class Row>
int ListHeldPrimaries(const std::vector<Row>& rows, const std::vector<Ref<ui::Toggle>>& toggles) {
    for (size_t s = 0; s < rows.size(); ++s) {
        int p = static_cast<int>(s);
        bool held = PrimaryOwned(p) || PrimaryRented(p);
        if (Object* o = RowObject(rows[s]); o && o->activeSelf() != held) o->SetActive(held);
    }
    int equipped = EquippedPrimary();
    ChooseOnly(toggles, equipped);
    return equipped;
}

/// Equips the primary whose shown row is toggled on; where several are, the last one wins.
template <class Row>
void EquipToggledPrimary(const std::vector<Row>& rows, const std::vector<Ref<ui::Toggle>>& toggles) {
    for (size_t s = 0; s < toggles.size() && s < rows.size(); ++s) {
        Object* o = RowObject(rows[s]);
        if (o && o->activeInHierarchy() && toggles[s] && toggles[s]->isOn())
            SaveManager::SetInt(keys::kAnaSilah, static_cast<int>(s));
    }
}

/// Equips the primary of the rental offer at `offerIndex` and rents it for the offer's matches;
/// returns the offer, or null where there is none at that index.
inline const RentalOffer* TakeRentalOffer(int offerIndex) {
    const RentalOffer* o = RentalOfferAt(offerIndex);
    if (!o) return nullptr;
    SaveManager::SetInt(keys::kAnaSilah, o->primaryIndex);
    SaveManager::SetInt(keys::kSilahKiralandi + std::to_string(o->primaryIndex), o->matches);
    return o;
}

}  // namespace fv::match
