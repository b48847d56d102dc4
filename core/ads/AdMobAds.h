#pragma once
// AdMobAds is the base of the slot objects of the AdMob manager: one per ad slot, holding the
// slot's ad unit id, its loaded state and the times of its last show and load (whole seconds of
// the device clock; 0 means never, so a fresh slot is long past any interval). Banner,
// interstitial and rewarded slots derive from it and own the service's ad object.
// Owned by AdMob; never outlives it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ads/AdsTypes.h"

namespace game {

class AdMobAds {
  public:
    static constexpr int MINIMUM_ADS_LOAD_INTERVAL = 60;  // seconds between load requests

    AdMobAds(const srdAdsInfo& row);
    virtual ~AdMobAds() = default;
    AdMobAds(const AdMobAds&) = delete;
    AdMobAds& operator=(const AdMobAds&) = delete;

    virtual void Initialize();
    virtual void Uninitialize();
    // Whether an ad is ready to show; the base form (banners) cannot load on request.
    virtual bool IsAdLoaded(bool blTryLoadIfNotLoaded);
    virtual bool Show() { return false; }
    virtual bool ShowAdWithCallback(AdMobShowCallBack /*vaCallback*/) { return false; }
    virtual bool Hide() { return false; }

    void SetAdLoaded(bool loaded) { AdLoaded = loaded; }
    [[nodiscard]] endAdsType GetAdType() const { return AdType; }
    [[nodiscard]] endAds GetAd() const { return Ad; }
    [[nodiscard]] const std::string& GetAdId() const { return AdId; }
    void UpdateLastShowTime();
    [[nodiscard]] std::int64_t GetElapsedShowTime() const;
    void UpdateLastLoadTime();
    [[nodiscard]] std::int64_t GetElapsedLoadTime() const;
    [[nodiscard]] std::int64_t LastShowTimeSeconds() const { return LastShowTime; }
    // The present time: the device clock in whole seconds.
    [[nodiscard]] static std::int64_t NowSeconds();

  protected:
    void BuildRequestParams();
    // Whether a load may be requested now: not within MINIMUM_ADS_LOAD_INTERVAL of the last
    // request, which is logged and skipped.
    [[nodiscard]] bool LoadIntervalPassed() const;
    // A load of the slot's ad finished; `slot` names the slot class in the log line.
    void MarkLoaded(const char* slot, const std::string& responseInfo);
    void MarkLoadFailed(const char* slot, const std::string& error);

    endAds Ad;
    std::string AdId;
    endAdsType AdType;
    bool AdLoaded = false;
    std::vector<std::string> RequestParams;  // keywords of the ad request; none in this game
    std::int64_t LastShowTime = 0;
    std::int64_t LastLoadTime = 0;
    bool LoadWhenClose = false;
};

}  // namespace game
