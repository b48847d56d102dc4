/*
 * Keeps the state shared by the slot kinds: the loaded flag and the times of the last show and
 * load. Derived slots stamp those times and report load results, and AdMob reads the elapsed show
 * time to enforce each slot's interval.
 */
#include "core/ads/AdMobAds.h"

#include "core/platform/API.h"
#include "core/platform/Debug.h"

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

bool AdMobAds::IsAdLoaded(bool blTryLoadIfNotLoaded) {
    if (blTryLoadIfNotLoaded)
        Debug::LogError("[경고] IsAdLoaded에서 로드를 요청할 수 없는 광고 타입. Id: " + AdId);
    return AdLoaded;
}

// The clock's milliseconds are cut to whole seconds: 12999 gives 12.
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

// 59 seconds after the last load request is refused and 60 passes. This only checks; the caller
// must stamp the request with UpdateLastLoadTime.
bool AdMobAds::LoadIntervalPassed() const {
    if (GetElapsedLoadTime() >= MINIMUM_ADS_LOAD_INTERVAL) return true;
    Debug::Log("[안내] 최소 로드 요청 시간이 지나지 않아 광고를 요청하지 않음. (Id: " + AdId + ")");
    return false;
}

void AdMobAds::MarkLoaded(const char* slot, const std::string& responseInfo) {
    Debug::Log(std::string("[안내] ") + slot + " 광고 로드 성공. Id: " + AdId + ", Error: " + responseInfo);
    AdLoaded = true;
}

void AdMobAds::MarkLoadFailed(const char* slot, const std::string& error) {
    Debug::LogWarning(std::string("[경고] ") + slot + " 광고 로드 에러. Id: " + AdId + ", Error: " + error);
    AdLoaded = false;
}

void AdMobAds::BuildRequestParams() {
    RequestParams.clear();
}

}  // namespace game
