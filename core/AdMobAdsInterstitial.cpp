/*
 * Loads, shows and replaces one interstitial ad at a time. Load() creates the ad object with its
 * callbacks, OnLoaded() makes it available, and closing it or failing to show it leads to
 * OnAdClose(), which drops it and may load the next. AdLoading covers the wait for an answer,
 * AdLoaded the time after a good one.
 */
#include "core/AdMobAdsInterstitial.h"

#include "core/Debug.h"

namespace game {

AdMobAdsInterstitial::AdMobAdsInterstitial(const srdAdsInfo& row) : AdMobAds(row) {
    if (row.Ad != endAds::NONE && row.LoadWhenInit) Load();
}

AdMobAdsInterstitial::~AdMobAdsInterstitial() {
    DestroyAd();
}

void AdMobAdsInterstitial::Load() {
    if (AdLoading) return;
    DestroyAd();
    // Has to follow DestroyAd(), which clears this flag.
    AdLoading = true;
    AdInterstitial = std::make_unique<engine::InterstitialAd>(AdId);
    AdInterstitial->onLoaded = [this] { OnLoaded(); };
    AdInterstitial->onLoadFailed = [this](const std::string& error) { OnLoadFailed(error); };
    AdInterstitial->Load();
    UpdateLastLoadTime();
}

void AdMobAdsInterstitial::OnLoaded() {
    AdLoading = false;
    AdInterstitial->onClosed = [this] { OnAdClose(); };
    AdInterstitial->onShowFailed = [this](const std::string&) { OnAdClose(); };
    Debug::Log("[안내] AdMobAdsInterstitial 광고 로드 성공. Id: " + AdId +
               ", Error: " + AdInterstitial->ResponseInfo());
    AdLoaded = true;
}

void AdMobAdsInterstitial::OnLoadFailed(const std::string& error) {
    AdLoading = false;
    Debug::LogWarning("[경고] AdMobAdsInterstitial 광고 로드 에러. Id: " + AdId + ", Error: " + error);
    AdLoaded = false;
}

bool AdMobAdsInterstitial::IsAdLoaded(bool blTryLoadIfNotLoaded) {
    // The answer is taken before a new load, so a call that starts one still returns false. The
    // interval counts from the last request, not from its success.
    const bool loaded = AdLoaded && AdInterstitial && AdInterstitial->CanShow();
    if (!loaded && blTryLoadIfNotLoaded) {
        if (GetElapsedLoadTime() < MINIMUM_ADS_LOAD_INTERVAL) {
            Debug::Log("[안내] 최소 로드 요청 시간이 지나지 않아 광고를 요청하지 않음. (Id: " + AdId + ")");
        } else {
            Load();
        }
    }
    return loaded;
}

bool AdMobAdsInterstitial::Show() {
    // Unlike IsAdLoaded(true), this path requests a load without waiting for the minimum interval.
    if (!AdInterstitial || !IsAdLoaded(false)) {
        Load();
        return false;
    }
    if (!AdInterstitial->Show()) return false;
    UpdateLastShowTime();
    return true;
}

void AdMobAdsInterstitial::OnAdClose() {
    DestroyAd();
    if (LoadWhenClose) Load();
}

void AdMobAdsInterstitial::DestroyAd() {
    if (AdInterstitial) AdInterstitial->Destroy();
    AdInterstitial.reset();
    AdLoaded = false;
    AdLoading = false;
}

void AdMobAdsInterstitial::Uninitialize() {
    AdMobAds::Uninitialize();
    DestroyAd();
}

}  // namespace game
