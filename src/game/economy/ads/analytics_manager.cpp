/*
 * Reports game events to two analytics clients, each in its own form: the event client gets a
 * fixed name with parameters, the game client gets its own revenue and design calls. The methods
 * are static and keep no state of their own; Init is what starts the game client that the others
 * report to.
 */
#include "game/economy/ads/analytics_manager.h"

#include "services/ads/ad_client.h"
#include "services/analytics/analytics_client.h"

namespace fv {

void AnalyticsManager::Init() {
    analytics::Game().Initialize();
    analytics::Game().SubscribeAdRevenue();
}

void AnalyticsManager::FireAdRevenueEvent(const ads::AdInfo& adInfo) {
    analytics::Events().LogEvent("ad_impression", {
                                                      {"ad_platform", std::string(kAdPlatform)},
                                                      {"ad_source", adInfo.networkName},
                                                      {"ad_unit_name", adInfo.adUnitId},
                                                      {"ad_format", adInfo.adFormat},
                                                      {"value", adInfo.revenue},
                                                      {"currency", std::string("USD")},
                                                  });
    // The game client collects revenue through its own subscription to the ad client's reports.
    analytics::Game().AdRevenue(adInfo.networkName, adInfo.adUnitId, adInfo.adFormat, adInfo.revenue);
}

void AnalyticsManager::FireGameModeEvent(const std::string& gameMode) {
    analytics::Events().LogEvent("game_mode", {{analytics::EventAnalytics::kParameterLevel, gameMode}});
    // The mode becomes part of the event name here, so a mode "duel" arrives as "game_mode:duel",
    // while the event client above gets it as a parameter.
    analytics::Game().NewDesignEvent("game_mode:" + gameMode);
}

}  // namespace fv
