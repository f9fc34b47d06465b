/*
 * Resolves a region's name to an address and gives the client both together, so that its fixed
 * region and its server agree at the next connect.
 */
#include "game/lobby/regions.h"

#include "engine/os/launch.h"
#include "engine/os/settings.h"

namespace fv::lobby {

std::string RegionAddress(const std::string& region) {
    if (const Region* known = Settings::Current().FindRegion(region); known && !known->address.empty())
        return known->address;
    return Launch::Current().server;
}

void UseRegion(rooms::RoomClient& client, const std::string& region) {
    client.SetFixedRegion(region);
    client.settings().server = RegionAddress(region);
}

}  // namespace fv::lobby
