/*
 * Shared base for ads: it copies one row of ad settings and keeps the loaded flag and the last
 * load and show times, in whole seconds, from which the elapsed times are worked out.
 */
#include "core/AdMobAds.h"

#include "core/API.h"
#include "core/Debug.h"

namespace game {

AdMobAds::AdMobAds(const srdAdsInfo& row)
    : Ad(row.Ad), AdId(row.AdId), AdType(row.Type), LoadWhenClose(row.LoadWhenClose) {
    BuildRequestParams();
}

void AdMobAds::Initialize() {
    Debug::Log("[안내] Initialize AdMobAds");
}

void AdMobAds::Uninitialize() {
    Debug::Log("[안내] Uninitialize AdMobAds");
}

// No load can be started at this level; such a request is logged and the flag returned as it
// stands.
bool AdMobAds::IsAdLoaded(bool blTryLoadIfNotLoaded) {
    if (blTryLoadIfNotLoaded)
        Debug::LogError("[경고] IsAdLoaded에서 로드를 요청할 수 없는 광고 타입. Id: " + AdId);
    return AdLoaded;
}

std::int64_t AdMobAds::NowSeconds() {
    return API::GetStaticTime() / 1000;
}

void AdMobAds::UpdateLastShowTime() {
    LastShowTime = NowSeconds();
}

std::int64_t AdMobAds::GetElapsedShowTime() const {
    return NowSeconds() - LastShowTime;
}

void AdMobAds::UpdateLastLoadTime() {
    LastLoadTime = NowSeconds();
}

std::int64_t AdMobAds::GetElapsedLoadTime() const {
    return NowSeconds() - LastLoadTime;
}

void AdMobAds::BuildRequestParams() {
    RequestParams.clear();
}

}  // namespace game
