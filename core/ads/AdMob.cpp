/*
 * Runs the ad slots from a fixed table of rules to shown ads. BuildAdsList turns the table into
 * rows with unit ids, Initialize starts the service, and its callback creates one object per row;
 * rows then point at objects that slotObjects_ owns. The Is...Required methods decide whether to
 * offer a slot, and the show and hide methods pass the request to the slot's object. Rows and
 * objects must be dropped together, and showing or hiding is refused until the service callback
 * has finished.
 */
#include "core/ads/AdMob.h"

#include "core/ads/AdMobAdsBanner.h"
#include "core/ads/AdMobAdsInterstitial.h"
#include "core/ads/AdMobAdsRewarded.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/ApiPlatform.h"
#include "core/platform/Debug.h"
#include "engine/ads/AdService.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/objects/Handle.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

struct SlotRow {
    endAds ad;
    endAdsType type;
    // A value below 1 means the slot is offered without a roll.
    int displayRate;
    // Seconds that must pass after a show before the slot may show again.
    int minInterval;
    const char* testReward;
    bool loadWhenInit;
    bool loadWhenClose;
};

// BANNER_GAME, BANNER_LOBBY and INTERSTITIAL_LOBBY have no row.
constexpr SlotRow kSlots[] = {
    {endAds::INTERSTITIAL_GAME, endAdsType::INTERSTITIAL, 0, 180, "", false, false},
    {endAds::REWARDED_HEART, endAdsType::REWARDED, 0, 180, "ad.cloud.1", false, false},
    {endAds::REWARDED_EXTRA_BONUS, endAdsType::REWARDED, 50, 180, "ad.treasure.1", true, true},
    {endAds::REWARDED_TURN, endAdsType::REWARDED, 40, 300, "ad.turn.1", false, false},
    {endAds::REWARDED_WORLD, endAdsType::REWARDED, 0, 900, "ad.world.1", false, false},
};

// "KEY=VALUE" lines of the packaged unit list; blank lines and lines starting with '#' skipped.
std::string FromUnitList(std::string_view key) {
    // The list is read and scanned again on each call; the first line with an exactly matching key
    // wins, and an unknown key gives an empty text.
    const std::string text = engine::Resources::Instance().LoadText(AdMob::UNIT_LIST);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // Lines ending in CRLF would otherwise leave a carriage return at the end of the id.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Splits at the first equals sign, so the value may contain more of them. Spaces are not
        // trimmed on either side.
        const std::size_t equals = line.find('=');
        if (!line.empty() && line[0] != '#' && equals != std::string_view::npos &&
            line.substr(0, equals) == key)
            return std::string(line.substr(equals + 1));
        start = end + 1;
    }
    return {};
}

}  // namespace

// A function-local static, created on first use, so services can be installed before the manager
// object exists.
AdMob::srdServices& AdMob::Services() {
    static srdServices services;
    return services;
}

// Replaces the whole set: an entry left unset in the argument is unset afterwards, even if it was
// installed before. Install a Setting reader before the manager is constructed, as the constructor
// already reads the ids.
void AdMob::SetServices(srdServices services) {
    Services() = std::move(services);
}

void AdMob::ResetForTests() {
    Services() = srdServices{};
    Singleton<AdMob>::ResetForTests();
}

std::string AdMob::Setting(std::string_view key) {
    // An installed reader is final: its empty answer does not fall back to the other sources.
    if (Services().Setting) return Services().Setting(key);
    // The app's settings table first, so an install can carry its own units; else the package.
    std::string value = Main::GetSetting(key, false);
    return value.empty() ? FromUnitList(key) : value;
}

bool AdMob::AdsRemoved() {
    // The first test keeps an unset std::function from being called, which would throw.
    return Services().IsAdsRemovePurchased && Services().IsAdsRemovePurchased();
}

std::map<endAds, srdAdsInfo> AdMob::BuildAdsList(bool blTest) {
    std::map<endAds, srdAdsInfo> rows;
    for (const SlotRow& slot : kSlots) {
        srdAdsInfo row;
        // Rows are stored without their slot; GetAdInfo fills it in.
        row.Ad = endAds::NONE;
        row.Type = slot.type;
        const std::string key =
            std::string(blTest ? "AdMob_TestUnit_" : "AdMob_Unit_") + EnumText::Name(slot.ad);
        row.AdId = Setting(key);
        // A missing id only warns; the row stays in the list with an empty id.
        if (row.AdId.empty()) Debug::LogWarning("[경고] 광고 단위 ID 설정이 없음 (" + key + "; 빈 ID 사용)");
        row.DisplayRate = slot.displayRate;
        row.MinInterval = slot.minInterval;
        row.TestReward = slot.testReward;
        row.LoadWhenInit = slot.loadWhenInit;
        row.LoadWhenClose = slot.loadWhenClose;
        rows.emplace(slot.ad, std::move(row));
    }
    return rows;
}

AdMob::AdMob() : adsList_(BuildAdsList(false)) {}

AdMob::~AdMob() {
    // Slot objects hold service ads; they go before the rows that point at them.
    slotObjects_.clear();
}

void AdMob::Update() {
    engine::AdService::Instance().Update();
}

// Slots are torn down while the manager is still whole, before the singleton base handles its own
// destruction.
void AdMob::OnDestroy() {
    Uninitialize();
    Singleton<AdMob>::OnDestroy();
}

void AdMob::Initialize(bool blTestADMode) {
    Debug::Log("[안내] InitializeAdMob 시도");
    if (!IsUsedAds) return;
    // Repeated calls are ignored while a start is pending or done; Uninitialize clears both flags
    // and so allows a new start.
    if (initializing_ || Initialized) return;
    adsList_ = BuildAdsList(blTestADMode && !USE_REAL_ADS_FOR_DEV_MODE);
    // Set before the service is called, so that a callback arriving during that call can clear it
    // again.
    initializing_ = true;
    // The callback may arrive after the manager is gone, so it holds a handle and checks it
    // instead of capturing this.
    engine::Handle<AdMob> self(this);
    engine::AdService::Instance().Initialize([self] {
        if (AdMob* ads = self.Get()) ads->OnServiceInitialized();
    });
}

void AdMob::OnServiceInitialized() {
    initializing_ = false;
    // Looks up the row, builds the object from a copy, points the row at it and then takes
    // ownership. Moving the unique_ptr leaves the object's address unchanged, so the row's pointer
    // stays valid. A slot without a row is skipped.
    const auto make = [this](endAds ad, auto factory) {
        const srdAdsInfo* row = FindRow(ad);
        if (row == nullptr) return;
        srdAdsInfo copy = *row;
        // Stored rows carry NONE, and a banner built with NONE creates no view, so the copy needs
        // its real slot.
        copy.Ad = ad;
        std::unique_ptr<AdMobAds> object = factory(copy);
        InitializeAd(ad, object.get());
        slotObjects_[ad] = std::move(object);
    };
    if (IsUsedBannerAds) {
        const engine::AdSize size = engine::AdSize::Adaptive(API::Platform().ScreenWidth());
        for (endAds banner : {endAds::BANNER_GAME, endAds::BANNER_LOBBY})
            make(banner,
                 [size](const srdAdsInfo& row) { return std::make_unique<AdMobAdsBanner>(row, size); });
    }
    const auto rewarded = [](const srdAdsInfo& row) { return std::make_unique<AdMobAdsRewarded>(row); };
    for (endAds ad : {endAds::REWARDED_HEART, endAds::REWARDED_EXTRA_BONUS, endAds::REWARDED_WORLD,
                      endAds::REWARDED_TURN})
        make(ad, rewarded);
    make(endAds::INTERSTITIAL_GAME,
         [](const srdAdsInfo& row) { return std::make_unique<AdMobAdsInterstitial>(row); });
    Debug::Log("[안내] InitializeAdMob 초기화 완료");
    // Set last, so show requests are refused until the slot objects exist.
    Initialized = true;
}

// Objects are shut down through the rows first; then the rows go before the owners, so no row is
// left with a dangling pointer.
void AdMob::Uninitialize() {
    Debug::Log("[안내] Uninitialize AdMob");
    for (auto& [ad, row] : adsList_)
        if (row.Object) row.Object->Uninitialize();
    adsList_.clear();
    slotObjects_.clear();
    Initialized = false;
    initializing_ = false;
}

// The pointer leads into adsList_ and is valid only until that list is cleared or rebuilt; do not
// keep it across a wait.
const srdAdsInfo* AdMob::FindRow(endAds enAd) const {
    const auto found = adsList_.find(enAd);
    return found == adsList_.end() ? nullptr : &found->second;
}

// Returns a copy with the slot filled in; an unknown slot gives a default row.
srdAdsInfo AdMob::GetAdInfo(endAds enAd) const {
    const srdAdsInfo* row = FindRow(enAd);
    if (row == nullptr) return srdAdsInfo{};
    srdAdsInfo copy = *row;
    copy.Ad = enAd;
    return copy;
}

void AdMob::InitializeAd(endAds enAd, AdMobAds* vaAdObject) {
    const auto found = adsList_.find(enAd);
    if (found != adsList_.end()) found->second.Object = vaAdObject;
}

void AdMob::PrepareAd(endAds enAd) {
    const srdAdsInfo* row = FindRow(enAd);
    if (!IsUsedAds || row == nullptr || row->Object == nullptr) return;
    // Passing true asks for a load if none is ready, and the answer is not needed here. Nothing is
    // requested within the interval: REWARDED_TURN 120 seconds after a show still has 180 of its
    // 300 to wait.
    if (row->Object->GetElapsedShowTime() >= row->MinInterval) (void)row->Object->IsAdLoaded(true);
}

bool AdMob::IsRewardedAdRequired(endAds enAd) {
    const srdAdsInfo* row = FindRow(enAd);
    if (!IsUsedAds || row == nullptr || row->Object == nullptr || row->Type != endAdsType::REWARDED)
        return false;
    // Checked before the load state, so that asking about a slot that cannot show yet does not
    // request a load.
    if (row->Object->GetElapsedShowTime() < row->MinInterval) return false;
    if (!row->Object->IsAdLoaded(true)) return false;
    if (row->DisplayRate < 1) return true;
    // Drawn anew on each call, so two calls in a row may answer differently; ask once per offer
    // and keep the result.
    const int roll = Services().DisplayRoll ? Services().DisplayRoll() : API::Random(0, 99);
    return roll <= row->DisplayRate;
}

bool AdMob::IsInterstitialAdRequired(endAds enAd, int itStageIndex) {
    const srdAdsInfo* row = FindRow(enAd);
    if (!IsUsedAds || row == nullptr || row->Object == nullptr || row->Type != endAdsType::INTERSTITIAL)
        return false;
    // Stage index 4 is refused and 5 passes. These tests come before the load query, so players
    // who will see no interstitial cause no load here.
    if (itStageIndex < MIN_STAGE_FOR_INTERSTITIAL_ADS || AdsRemoved()) return false;
    const int games = Services().GameCount ? Services().GameCount() : 0;
    if (games < MIN_GAMES_FOR_INTERSTITIAL_ADS) return false;
    if (row->Object->GetElapsedShowTime() < row->MinInterval) return false;
    return row->Object->IsAdLoaded(true);
}

bool AdMob::IsBannerAdsRequired(endAds enAd) {
    const srdAdsInfo* row = FindRow(enAd);
    if (!IsUsedAds || !IsUsedBannerAds || row == nullptr || row->Object == nullptr ||
        row->Type != endAdsType::BANNER)
        return false;
    if (AdsRemoved()) return false;
    if (enAd == endAds::BANNER_GAME) {
        const int width = API::Platform().ScreenWidth();
        const int height = API::Platform().ScreenHeight();
        // Width over height: 1080 x 2400 gives 0.45 and passes the 0.5 limit, 1080 x 1920 gives
        // 0.5625 and does not.
        const float ratio =
            width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
        return ratio <= MINIMUM_SCREEN_RATIO_FOR_BANNER;
    }
    return true;
}

bool AdMob::ShowAd(endAds enAd) {
    Debug::Log("[안내] Admob 광고 보이기 요청 " + EnumText::Name(enAd));
    const srdAdsInfo* row = FindRow(enAd);
    if (!Initialized || row == nullptr || row->Object == nullptr) return false;
    if (row->Object->GetElapsedShowTime() < row->MinInterval) return false;
    const bool shown = row->Object->Show();
    // One interstitial restarts the interval of all interstitial slots, so they cannot follow each
    // other closely.
    if (shown && row->Type == endAdsType::INTERSTITIAL && MIN_INTERVAL_FOR_ALL_INTERSTITIAL_ADS)
        UpdateShowTimeOfAllInterstitialAds();
    return shown;
}

void AdMob::ShowAdWithCallback(endAds enAd, AdMobShowCallBack vaCallback) {
    Debug::Log("[안내] Admob 광고 보이기 요청 " + EnumText::Name(enAd));
    const srdAdsInfo* row = FindRow(enAd);
    if (!Initialized || row == nullptr || row->Type != endAdsType::REWARDED || row->Object == nullptr) {
        // A refused request is answered at once, inside this call; otherwise the answer comes
        // later, from the slot or the retry routine.
        if (vaCallback) vaCallback(endAdsReturn::ERROR, std::nullopt);
        return;
    }
    // GetAdInfo supplies a copy with the slot filled in, which the routine needs to find the row
    // again after each wait.
    StartRoutine(ShowAdWithRetry(GetAdInfo(enAd), std::move(vaCallback)), "ShowAdWithCallback");
}

// Row and callback are taken by value so that they live in the routine across its waits. A try
// inside the minimum interval counts like a failed show; three such tries, each followed by two
// seconds, end in ERROR.
engine::Routine AdMob::ShowAdWithRetry(srdAdsInfo row, AdMobShowCallBack callback) {
    for (int attempt = 0; attempt < LOAD_RETRY_COUNT; ++attempt) {
        // Looked up again each time: the slot objects may have been dropped meanwhile.
        const srdAdsInfo* present = FindRow(row.Ad);
        AdMobAds* slot = present ? present->Object : nullptr;
        if (slot == nullptr) break;
        if (slot->GetElapsedShowTime() < row.MinInterval) {
            Debug::LogWarning("[안내] Admob 광고 제한 시간 대기 " + EnumText::Name(row.Ad));
        } else if (slot->ShowAdWithCallback(callback)) {
            // The slot has accepted its copy of the callback, so leaving here keeps ERROR from
            // being reported as well.
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{LOAD_RETRY_INTERVAL};
    }
    if (callback) callback(endAdsReturn::ERROR, std::nullopt);
}

bool AdMob::HideAd(endAds enAd) {
    Debug::Log("[안내] Admob 광고 숨기기 요청 " + EnumText::Name(enAd));
    const srdAdsInfo* row = FindRow(enAd);
    if (!Initialized || row == nullptr || row->Object == nullptr) return false;
    return row->Object->Hide();
}

// False only means not initialised; true comes back even if no banner was showing.
bool AdMob::HideAllBannerAds() {
    Debug::Log("[안내] Admob 모든 배너 광고 숨기기 요청");
    if (!Initialized) return false;
    for (auto& [ad, row] : adsList_)
        if (row.Object && row.Object->GetAdType() == endAdsType::BANNER) row.Object->Hide();
    return true;
}

bool AdMob::UpdateShowTimeOfAllInterstitialAds() {
    for (auto& [ad, row] : adsList_)
        if (row.Object && row.Object->GetAdType() == endAdsType::INTERSTITIAL)
            row.Object->UpdateLastShowTime();
    return true;
}

std::string AdMob::GetDeviceAdID() {
    // The desktop platform has no advertising id; any failure reads as the empty text too.
    return engine::PlatformBridge::AdvertisingId();
}

}  // namespace game
