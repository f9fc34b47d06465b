#pragma once
// What another player's weapons look like to this client. The owner of a soldier publishes the
// skins it put on with its player properties ("WeaponSkins": one skin index per weapon number,
// -1 for none); every remote copy of that soldier lays them on its third-person weapons when it
// starts, and again whenever the owner's list changes. A list of another shape, or an index that
// names no skin, leaves those weapons plain.
#include "services/rooms/room_behaviour.h"

#include <vector>

namespace fv {

class PlayerWeapons;

namespace keys {
inline constexpr const char* kWeaponSkins = "WeaponSkins";
}

class WornSkins : public rooms::RoomBehaviour {
public:
    Ref<PlayerWeapons> playerWeapons;  // the remote copy's inventory
    int ownerActor = 0;

    void Start() override;
    void OnPlayerPropertiesUpdate(const rooms::Player& player, const net::Properties& changed) override;

    /// The skin each weapon number wears on this copy now.
    const std::vector<int>& worn() const { return worn_; }

private:
    void PutOn(const net::Properties& props);

    std::vector<int> worn_;
};

}  // namespace fv
