/*
 * Stores the reward handler before the overlay opens and runs a copy when the reward is earned.
 */
#include "engine/ads/RewardedAd.h"

namespace engine {

bool RewardedAd::Show(RewardHandler onReward) {
    onReward_ = std::move(onReward);
    return BeginShow();
}

void RewardedAd::EarnReward(const AdReward& reward) {
    if (IsDestroyed()) return;
    if (RewardHandler handler = onReward_) handler(reward);
}

}  // namespace engine
