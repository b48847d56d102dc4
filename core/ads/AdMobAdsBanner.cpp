/*
 * Shows one banner at the bottom of the screen through a service view that this object owns. Show
 * requests a load if none is ready, and the view's callbacks then update the loaded state or
 * retry.
 */
#include "core/ads/AdMobAdsBanner.h"

#include "core/platform/Debug.h"

namespace game {

AdMobAdsBanner::AdMobAdsBanner(const srdAdsInfo& row, engine::AdSize size) : AdMobAds(row) {
    // Without a slot no view is made, and Show and Hide then return false.
    if (row.Ad == endAds::NONE) return;
    AdBanner = std::make_unique<engine::BannerView>(AdId, size, engine::AdPosition::Bottom);
    AdBanner->onLoaded = [this] { OnLoaded(); };
    AdBanner->onLoadFailed = [this](const std::string& error) { OnLoadFailed(error); };
}

AdMobAdsBanner::~AdMobAdsBanner() {
    if (AdBanner) AdBanner->Destroy();
}

bool AdMobAdsBanner::Show() {
    if (AdShowing || !AdBanner) return false;
    UpdateLastShowTime();
    if (!AdLoaded) {
        AdBanner->Load();
        UpdateLastLoadTime();
    }
    AdBanner->Show();
    AdShowing = true;
    return true;
}

bool AdMobAdsBanner::Hide() {
    if (!AdShowing || !AdBanner) return false;
    AdBanner->Hide();
    AdShowing = false;
    return true;
}

void AdMobAdsBanner::OnLoaded() {
    Debug::Log("[안내] AdMobAdsBanner 광고 로딩 완료");
    AdLoaded = true;
    LoadTryCount = 0;
}

void AdMobAdsBanner::OnLoadFailed(const std::string& error) {
    MarkLoadFailed("AdMobAdsBanner", error);
    // Counts failures in a row; a successful load resets the count. Up to MAX_LOAD_RETRY failures
    // each trigger another load at once.
    if (++LoadTryCount > MAX_LOAD_RETRY) {
        Debug::LogWarning("[경고] AdMobAdsBanner 광고 로드 최대 재시도 횟수 초과");
        return;
    }
    AdBanner->Load();
    UpdateLastLoadTime();
}

void AdMobAdsBanner::Uninitialize() {
    AdMobAds::Uninitialize();
    if (AdBanner) AdBanner->Destroy();
    AdBanner.reset();
    AdShowing = false;
    AdLoaded = false;
}

}  // namespace game
