#pragma once
// RewardedAd is a simulated full-screen ad that pays a reward once the person has watched it
// long enough (AdSettings::rewardAfterSeconds); closing earlier earns nothing. The reward
// handler runs before the closed event.
// Use: ad->Show([](const AdReward& r) { earned = r; });

#include <functional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

struct AdReward {
    std::string type;
    double amount = 0;
};

class RewardedAd final : public FullScreenAd {
  public:
    using RewardHandler = std::function<void(const AdReward&)>;

    explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId), AdKind::Rewarded) {}

    bool Show(RewardHandler onReward);

  private:
    friend class AdService;
    void EarnReward(const AdReward& reward);
    RewardHandler onReward_;
};

}  // namespace engine
