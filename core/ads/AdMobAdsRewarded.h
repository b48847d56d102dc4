#pragma once
// AdMobAdsRewarded is the slot object of a rewarded ad: it loads the service's rewarded ad,
// shows it with the caller's callback and reports SUCCESS with the reward (its type replaced by
// the slot's reward type), CANCELED when closed before the reward, or ERROR when the show
// failed. A slot with LoadWhenClose loads the next ad as soon as one closes.
// Owned by AdMob.

#include <memory>
#include <optional>

#include "core/ads/AdMobAds.h"
#include "engine/ads/RewardedAd.h"

namespace game {

class AdMobAdsRewarded final : public AdMobAds {
  public:
    explicit AdMobAdsRewarded(const srdAdsInfo& row);
    ~AdMobAdsRewarded() override;

    void Uninitialize() override;
    bool IsAdLoaded(bool blTryLoadIfNotLoaded) override;
    // Starts the ad with the callback; false (no show time stamped) when no ad is ready. A show
    // the service refuses still returns true: its failure reaches the callback as ERROR.
    bool ShowAdWithCallback(AdMobShowCallBack vaCallback) override;
    bool Show() override;

    void Load();
    [[nodiscard]] bool IsLoading() const { return AdLoading; }
    // Drops the ad, the earned reward and the callback, without a log line.
    void Destroy();

  private:
    void OnLoaded();
    void OnLoadFailed(const std::string& error);
    void OnRewardEarned(const engine::AdReward& reward);
    void OnAdClose(const std::string& error);

    std::unique_ptr<engine::RewardedAd> AdReward;
    bool AdLoading = false;
    std::optional<engine::AdReward> EarnedReward;
    AdMobShowCallBack CallerCallback;
};

}  // namespace game
