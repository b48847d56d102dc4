#pragma once
// AdMob shows the game's advertisements through the ad service: rewarded ads that pay stamina,
// a treasure bonus, extra turns or an early world, and interstitials after games. It owns the
// slot table (kind, ad unit id, minimum interval, display rate, reward type) and, once the
// service is up, one slot object per slot. Screens ask whether to offer or show a slot now,
// preload it, show it (rewarded ads with up to three tries) and hide it. The ad unit ids are
// settings ("AdMob_Unit_<slot>", "AdMob_TestUnit_<slot>"): the app root's settings table, else
// the packaged "Definition/AdMobUnits" list, unless a settings reader is installed. A manager
// singleton.
// Use: AdMob::Instance()->ShowAdWithCallback(endAds::REWARDED_TURN, onResult);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ads/AdMobAds.h"
#include "core/ads/AdsTypes.h"
#include "core/app/Singleton.h"
#include "engine/routines/Routine.h"

namespace game {

class AdMob : public Singleton<AdMob> {
  public:
    static constexpr bool USE_ADS = true;
    static constexpr bool USE_BANNER_ADS = false;
    static constexpr bool USE_REAL_ADS_FOR_DEV_MODE = false;
    static constexpr int LOAD_RETRY_COUNT = 3;
    static constexpr double LOAD_RETRY_INTERVAL = 2.0;
    static constexpr int MINIMUM_ADS_LOAD_INTERVAL = AdMobAds::MINIMUM_ADS_LOAD_INTERVAL;
    static constexpr float MINIMUM_SCREEN_RATIO_FOR_BANNER = 0.5f;
    static constexpr bool MIN_INTERVAL_FOR_ALL_INTERSTITIAL_ADS = true;
    static constexpr int MIN_STAGE_FOR_INTERSTITIAL_ADS = 5;
    static constexpr int MIN_GAMES_FOR_INTERSTITIAL_ADS = 0;
    static constexpr const char* UNIT_LIST = "Definition/AdMobUnits";

    // What the manager asks of others; unset entries answer as a new player would (no ads
    // removed, no games played), the roll draws from API::Random and the ids come from the list.
    struct srdServices {
        std::function<bool()> IsAdsRemovePurchased;
        std::function<int()> GameCount;
        // A whole number from 0 to 99 for the display-rate roll.
        std::function<int()> DisplayRoll;
        // The value of a setting, empty when unknown (replaces the settings table and the list).
        std::function<std::string(std::string_view)> Setting;
    };

    AdMob();
    ~AdMob() override;

    // Drives the ad service once per frame (its loads, shows and rewards complete here).
    void Update() override;
    void OnDestroy() override;

    void Initialize(bool blTestADMode);
    void Uninitialize();
    [[nodiscard]] bool IsAdsSupportable() const { return IsUsedAds; }
    [[nodiscard]] bool IsInitialized() const { return Initialized; }

    [[nodiscard]] srdAdsInfo GetAdInfo(endAds enAd) const;
    void InitializeAd(endAds enAd, AdMobAds* vaAdObject);

    void PrepareAd(endAds enAd);
    [[nodiscard]] bool IsRewardedAdRequired(endAds enAd);
    [[nodiscard]] bool IsInterstitialAdRequired(endAds enAd, int itStageIndex);
    [[nodiscard]] bool IsBannerAdsRequired(endAds enAd);

    bool ShowAd(endAds enAd);
    void ShowAdWithCallback(endAds enAd, AdMobShowCallBack vaCallback);
    bool HideAd(endAds enAd);
    bool HideAllBannerAds();
    bool UpdateShowTimeOfAllInterstitialAds();

    [[nodiscard]] static std::string GetDeviceAdID();

    // The slot rows of the live and the test ad units.
    [[nodiscard]] static std::map<endAds, srdAdsInfo> BuildAdsList(bool blTest);
    [[nodiscard]] const std::map<endAds, srdAdsInfo>& AdsList() const { return adsList_; }

    static void SetServices(srdServices services);
    // No services and the manager object forgotten.
    static void ResetForTests();

  private:
    void OnServiceInitialized();
    [[nodiscard]] const srdAdsInfo* FindRow(endAds enAd) const;
    [[nodiscard]] static std::string Setting(std::string_view key);
    [[nodiscard]] static bool AdsRemoved();
    engine::Routine ShowAdWithRetry(srdAdsInfo row, AdMobShowCallBack callback);
    static srdServices& Services();

    bool Initialized = false;
    bool IsUsedAds = USE_ADS;
    bool IsUsedBannerAds = USE_BANNER_ADS;
    bool initializing_ = false;
    std::map<endAds, srdAdsInfo> adsList_;
    std::map<endAds, std::unique_ptr<AdMobAds>> slotObjects_;
};

}  // namespace game
