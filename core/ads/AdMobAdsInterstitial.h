#pragma once
// AdMobAdsInterstitial is the slot object of an interstitial ad: it loads the service's ad,
// shows it when loaded (otherwise it starts a load) and drops it when it closes, loading the
// next one at once when the slot asks for that. Owned by AdMob.

#include <memory>

#include "core/ads/AdMobAds.h"
#include "engine/ads/InterstitialAd.h"

namespace game {

class AdMobAdsInterstitial final : public AdMobAds {
  public:
    explicit AdMobAdsInterstitial(const srdAdsInfo& row);
    ~AdMobAdsInterstitial() override;

    void Uninitialize() override;
    bool IsAdLoaded(bool blTryLoadIfNotLoaded) override;
    bool Show() override;

    void Load();
    [[nodiscard]] bool IsLoading() const { return AdLoading; }

  private:
    void OnLoaded();
    void OnLoadFailed(const std::string& error);
    void OnAdClose();
    void DestroyAd();

    std::unique_ptr<engine::InterstitialAd> AdInterstitial;
    bool AdLoading = false;
};

}  // namespace game
