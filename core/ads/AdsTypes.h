#pragma once
// The vocabulary of advertising: the ad slots, their kinds, the result of a rewarded show, the
// slot row of the ads table and the show callback. Shared by the AdMob manager and its slot
// objects.
// Use: AdMob::Instance()->ShowAdWithCallback(endAds::REWARDED_HEART, [](endAdsReturn r, auto reward) {...});

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/values/EnumText.h"
#include "engine/ads/RewardedAd.h"

namespace game {

class AdMobAds;

enum class endAds : std::int32_t {
    NONE = 0,
    BANNER_GAME = 1,
    BANNER_LOBBY = 2,
    REWARDED_HEART = 3,
    REWARDED_EXTRA_BONUS = 4,
    REWARDED_TURN = 5,
    REWARDED_WORLD = 6,
    INTERSTITIAL_GAME = 7,
    INTERSTITIAL_LOBBY = 8,
};

enum class endAdsType : std::int32_t { NONE = 0, BANNER = 1, INTERSTITIAL = 2, REWARDED = 3 };

enum class endAdsReturn : std::int32_t { SUCCESS = 0, CANCELED = 1, ERROR = 2 };

// The result of a rewarded show and, on SUCCESS, the reward (its type names the product it pays).
using AdMobShowCallBack =
    std::function<void(endAdsReturn enReturn, std::optional<engine::AdReward> vaReward)>;

// One slot row of the ads table.
struct srdAdsInfo {
    endAds Ad = endAds::NONE;
    endAdsType Type = endAdsType::NONE;
    std::string AdId;
    int DisplayRate = 0;  // percent chance of offering a rewarded ad; below 1 always
    int MinInterval = 0;  // seconds between two shows
    std::string TestReward;
    AdMobAds* Object = nullptr;  // owned by the AdMob manager; null until the service is up
    bool LoadWhenInit = false;
    bool LoadWhenClose = false;
};

template <>
struct EnumMembers<endAds> {
    static constexpr std::pair<endAds, std::string_view> kList[] = {
        {endAds::NONE, "NONE"},
        {endAds::BANNER_GAME, "BANNER_GAME"},
        {endAds::BANNER_LOBBY, "BANNER_LOBBY"},
        {endAds::REWARDED_HEART, "REWARDED_HEART"},
        {endAds::REWARDED_EXTRA_BONUS, "REWARDED_EXTRA_BONUS"},
        {endAds::REWARDED_TURN, "REWARDED_TURN"},
        {endAds::REWARDED_WORLD, "REWARDED_WORLD"},
        {endAds::INTERSTITIAL_GAME, "INTERSTITIAL_GAME"},
        {endAds::INTERSTITIAL_LOBBY, "INTERSTITIAL_LOBBY"},
    };
};

}  // namespace game
