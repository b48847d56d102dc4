/*
 * Holds one interstitial at a time and moves it through loading, showing and closing. Load
 * replaces the held ad, and the service's events then settle the loading state through OnLoaded or
 * OnLoadFailed. A close or a failed show both end in OnAdClose, which empties the slot and may
 * start the next load.
 */
#include "core/ads/AdMobAdsInterstitial.h"

namespace game {

AdMobAdsInterstitial::AdMobAdsInterstitial(const srdAdsInfo& row) : AdMobAds(row) {
    if (row.Ad != endAds::NONE && row.LoadWhenInit) Load();
}

AdMobAdsInterstitial::~AdMobAdsInterstitial() {
    DestroyAd();
}

void AdMobAdsInterstitial::Load() {
    if (AdLoading) return;
    // DestroyAd clears AdLoading, so the flag has to be raised after this call, not before.
    DestroyAd();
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
    MarkLoaded("AdMobAdsInterstitial", AdInterstitial->ResponseInfo());
}

void AdMobAdsInterstitial::OnLoadFailed(const std::string& error) {
    AdLoading = false;
    MarkLoadFailed("AdMobAdsInterstitial", error);
}

bool AdMobAdsInterstitial::IsAdLoaded(bool blTryLoadIfNotLoaded) {
    const bool loaded = AdLoaded && AdInterstitial && AdInterstitial->CanShow();
    if (!loaded && blTryLoadIfNotLoaded && LoadIntervalPassed()) Load();
    return loaded;
}

bool AdMobAdsInterstitial::Show() {
    // Passing false keeps IsAdLoaded from starting a load itself; the Load below runs without the
    // LoadIntervalPassed check.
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
