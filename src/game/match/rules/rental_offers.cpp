/*
 * Looks up rental offers by index and picks a random one the player can still take, using the
 * caller's random source and ownership test.
 */
#include "game/match/rules/rental_offers.h"

namespace fv::match {

const RentalOffer* RentalOfferAt(int offer) {
    if (offer < 0 || offer >= static_cast<int>(kRentalOffers.size())) return nullptr;
    return &kRentalOffers[static_cast<size_t>(offer)];
}

std::optional<int> ChooseRentalOffer(int offers, const std::function<int(int)>& draw,
                                     const std::function<bool(int)>& taken) {
    if (offers <= 0) return std::nullopt;
    constexpr int kTries = 30;
    for (int i = 0; i < kTries; ++i) {
        int offer = draw(offers);
        const RentalOffer* o = RentalOfferAt(offer);
        // A draw past the table's end still uses up one of the tries.
        if (!o) continue;
        if (!taken(o->primaryIndex)) return offer;
    }
    return std::nullopt;
}

}  // namespace fv::match
