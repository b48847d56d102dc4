#pragma once
// RewardedAdFlow is how every screen shows a rewarded advertisement and claims what it pays:
// the waiting overlay over the highest menu, the slot's ad, then on SUCCESS the screen's claim
// with the reward's type (the name of what was earned, which the server pays only within that
// slot's limits), on ERROR the "cannot show" dialog over the highest menu, on CANCELED nothing;
// the overlay closes in every case. A SUCCESS whose reward names nothing claims nothing: there
// is no earned thing to ask the server for. Stateless; the answer may come after the screen has
// gone, so a claim that needs its screen holds it by handle.
// Use: RewardedAdFlow::Show(endAds::REWARDED_HEART, [](const std::string& type) { Buy(type); });

#include <functional>
#include <optional>
#include <string>

#include "core/ads/AdsTypes.h"

namespace game {

struct RewardedAdFlow {
    // Claims an earned reward; `stRewardType` is never empty.
    using Claim = std::function<void(const std::string& stRewardType)>;
    // What a screen does besides the dialog when the ad could not be shown.
    using Failed = std::function<void()>;

    // Opens the overlay and shows the slot's ad; without an ads manager the answer is ERROR.
    static void Show(endAds enSlot, Claim claim, Failed failed = nullptr);
    // The ad's answer, as Show hands it on.
    static void Answer(endAdsReturn enResult, const std::optional<engine::AdReward>& vaReward,
                       const Claim& claim, const Failed& failed = nullptr);
};

}  // namespace game
