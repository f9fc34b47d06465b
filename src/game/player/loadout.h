#pragma once
// What the own soldier carries into a match: the primary and the pistol the weapon screen
// equipped, when they are still bought or rented, and the armor bought there. Rentals run by
// matches: each match's end takes one game off the equipped primary's and pistol's rentals, and a
// weapon whose rental ran out gives way to the last bought one.
namespace fv {

struct Loadout {
    int primary = 0;    // primary number p (weapon p + 5)
    int secondary = 0;  // weapon number of the pistol
    int armor = 150;    // armor points at spawn
};

/// Reads the equipment from the save store, falls back from weapons that are neither bought nor
/// rented, and writes "AnaSilah" back when it fell back. Unreadable indices give the defaults.
Loadout EquippedLoadout();

/// Whether weapon g may be carried: always for the Glock and the Mac10, else bought or rented.
bool CanCarry(int weaponNumber);

/// At a match's end: one game less on the rentals of the equipped primary and pistol.
void CountDownRentals();

}  // namespace fv
