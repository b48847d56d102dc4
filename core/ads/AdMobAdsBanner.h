#pragma once
// AdMobAdsBanner is the slot object of a banner: a banner view of adaptive size at the bottom
// of the screen that shows once loaded and hides on request. A failed load is retried at once,
// up to three times in a row. Owned by AdMob; only made when banners are switched on.

#include <memory>

#include "core/ads/AdMobAds.h"
#include "engine/ads/BannerView.h"

namespace game {

class AdMobAdsBanner final : public AdMobAds {
  public:
    static constexpr int MAX_LOAD_RETRY = 3;

    AdMobAdsBanner(const srdAdsInfo& row, engine::AdSize size);
    ~AdMobAdsBanner() override;

    void Uninitialize() override;
    bool Show() override;
    bool Hide() override;

    [[nodiscard]] bool IsShowing() const { return AdShowing; }
    [[nodiscard]] const engine::BannerView* View() const { return AdBanner.get(); }

  private:
    void OnLoaded();
    void OnLoadFailed(const std::string& error);

    std::unique_ptr<engine::BannerView> AdBanner;
    bool AdShowing = false;
    int LoadTryCount = 0;
};

}  // namespace game
