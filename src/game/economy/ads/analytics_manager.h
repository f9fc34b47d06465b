#pragma once
// The game's analytics events: a paid ad impression and the kind of match that starts. Both go to
// the local analytics clients, which only write them to the data folder.
#include <string>

namespace fv {

namespace ads {
struct AdInfo;
}

class AnalyticsManager {
public:
    /// The name of the ad service in use, as every "ad_impression" reports it.
    static constexpr const char* kAdPlatform = "House";

    static void Init();
    static void FireAdRevenueEvent(const ads::AdInfo& adInfo);
    static void FireGameModeEvent(const std::string& gameMode);
};

}  // namespace fv
