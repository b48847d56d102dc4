#include "core/ads/AdMobAdsRewarded.h"

#include "core/ads/AdMob.h"

namespace game {

AdMobAdsRewarded::AdMobAdsRewarded(const srdAdsInfo& row) : AdMobAds(row) {
    if (row.Ad != endAds::NONE && row.LoadWhenInit) Load();
}

AdMobAdsRewarded::~AdMobAdsRewarded() {
    Destroy();
}

void AdMobAdsRewarded::Load() {
    if (AdLoading) return;
    AdLoading = true;
    if (AdReward) AdReward->Destroy();
    AdReward = std::make_unique<engine::RewardedAd>(AdId);
    AdReward->onLoaded = [this] { OnLoaded(); };
    AdReward->onLoadFailed = [this](const std::string& error) { OnLoadFailed(error); };
    AdReward->Load();
    UpdateLastLoadTime();
}

void AdMobAdsRewarded::OnLoaded() {
    AdLoading = false;
    AdReward->onClosed = [this] { OnAdClose({}); };
    AdReward->onShowFailed = [this](const std::string& error) { OnAdClose(error); };
    MarkLoaded("AdMobAdsRewarded", AdReward->ResponseInfo());
}

void AdMobAdsRewarded::OnLoadFailed(const std::string& error) {
    AdLoading = false;
    MarkLoadFailed("AdMobAdsRewarded", error);
}

bool AdMobAdsRewarded::IsAdLoaded(bool blTryLoadIfNotLoaded) {
    const bool loaded = AdLoaded && AdReward && AdReward->CanShow();
    if (!loaded && blTryLoadIfNotLoaded && LoadIntervalPassed()) Load();
    return loaded;
}

bool AdMobAdsRewarded::Show() {
    ShowAdWithCallback(nullptr);
    return true;
}

bool AdMobAdsRewarded::ShowAdWithCallback(AdMobShowCallBack vaCallback) {
    EarnedReward.reset();
    CallerCallback = std::move(vaCallback);
    if (!AdReward || !IsAdLoaded(false)) {
        Load();
        CallerCallback = nullptr;
        return false;
    }
    if (!AdReward->Show([this](const engine::AdReward& reward) { OnRewardEarned(reward); })) {
        // The service's show-failed event closes the ad with ERROR for the kept callback; the
        // attempt counts as started so no retry shows another ad for this request.
        return true;
    }
    // Only a show that started counts against the slot's interval, so the caller's retries
    // can still succeed after an attempt that found no ad.
    UpdateLastShowTime();
    return true;
}

void AdMobAdsRewarded::OnRewardEarned(const engine::AdReward& reward) {
    EarnedReward = reward;
    if (AdMob* ads = AdMob::Instance()) {
        const srdAdsInfo row = ads->GetAdInfo(Ad);
        if (row.Ad != endAds::NONE && !row.TestReward.empty()) EarnedReward->type = row.TestReward;
    }
}

void AdMobAdsRewarded::OnAdClose(const std::string& error) {
    AdMobShowCallBack callback = std::move(CallerCallback);
    std::optional<engine::AdReward> reward = std::move(EarnedReward);
    // Clean up before the caller hears of it, so a callback that shows the next ad finds a
    // settled slot.
    Destroy();
    if (LoadWhenClose) Load();
    if (!callback) return;
    if (!error.empty()) {
        callback(endAdsReturn::ERROR, std::nullopt);
    } else if (reward) {
        callback(endAdsReturn::SUCCESS, reward);
    } else {
        callback(endAdsReturn::CANCELED, std::nullopt);
    }
}

void AdMobAdsRewarded::Destroy() {
    EarnedReward.reset();
    CallerCallback = nullptr;
    if (AdReward) AdReward->Destroy();
    AdReward.reset();
    AdLoaded = false;
    AdLoading = false;
}

void AdMobAdsRewarded::Uninitialize() {
    AdMobAds::Uninitialize();
    Destroy();
}

}  // namespace game
