#pragma once
// The post-match rental offers: twelve primaries, each offered only while the player neither owns
// nor rents it, granted for a few matches after a rewarded video.
#include <array>
#include <functional>
#include <optional>

namespace fv::match {

struct RentalOffer {
    const char* label;
    int primaryIndex;  // the weapon granted, and the one tested for ownership and rental
    int matches;       // matches of rental granted
};

inline constexpr std::array<RentalOffer, 12> kRentalOffers{{{"UMP", 3, 3},
                                                            {"P90", 4, 3},
                                                            {"FAMAS", 5, 2},
                                                            {"GALIL", 6, 2},
                                                            {"AK 47", 7, 2},
                                                            {"M4A1", 8, 2},
                                                            {"SG 552", 9, 2},
                                                            {"AUG", 10, 2},
                                                            {"M249", 11, 2},
                                                            {"G3", 13, 2},
                                                            {"SG 550", 14, 2},
                                                            {"AWP", 15, 2}}};

/// The offer at `offer`, or null outside the table.
const RentalOffer* RentalOfferAt(int offer);

/// Draws up to 30 times among `offers` offers (`draw(n)` gives 0..n-1) and returns the first whose
/// weapon `taken` says is neither owned nor rented; nothing when every draw hit one.
std::optional<int> ChooseRentalOffer(int offers, const std::function<int(int)>& draw,
                                     const std::function<bool(int primaryIndex)>& taken);

}  // namespace fv::match
