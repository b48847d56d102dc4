/*
 * Simulates an ad network on one clock. Initialisation and loads only note a due time, and Update
 * delivers what is due in a fixed order: initialisation, loads, failed shows, then reward and
 * auto-close. Ads are held as raw pointers under ids, and pending work names an ad by id, so a
 * lookup simply misses one that was destroyed meanwhile.
 */
#include "engine/ads/AdService.h"

#include <memory>

#include "engine/ads/AdUnit.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

std::unique_ptr<AdService>& Slot() {
    static std::unique_ptr<AdService> service;
    return service;
}

double Now() {
    return Clock::Main().UnscaledTime();
}

}  // namespace

AdService& AdService::Instance() {
    std::unique_ptr<AdService>& slot = Slot();
    if (!slot) slot = std::make_unique<AdService>();
    return *slot;
}

bool AdService::Exists() {
    return Slot() != nullptr;
}

void AdService::ResetForTests() {
    Slot() = std::make_unique<AdService>();
}

AdService::AdService() : random_(settings_.seed) {}

// Id 0 marks an ad as detached, and Unregister returns at once for it.
AdService::~AdService() {
    // Ads may outlive the service; they simply stop hearing from it.
    for (auto& [id, unit] : units_) unit->id_ = 0;
}

void AdService::Configure(AdSettings settings) {
    settings_ = std::move(settings);
    // Reseeding makes the same settings repeat the same sequence of fills and misses.
    random_.seed(settings_.seed);
}

void AdService::Initialize(InitializedHandler onComplete) {
    // Queued even when the service is ready, so the handler runs from Update and not inside this
    // call.
    if (onComplete) initHandlers_.push_back(std::move(onComplete));
    if (initialized_ || initializing_) return;
    initializing_ = true;
    initDue_ = Now() + settings_.initDelaySeconds;
}

void AdService::Register(AdUnit& unit) {
    // Ids start at 1 and are not reused by this service, which leaves 0 free to mean no ad.
    unit.id_ = nextId_++;
    units_[unit.id_] = &unit;
}

void AdService::Unregister(AdUnit& unit) {
    if (unit.id_ == 0 || !Slot()) return;
    AdService& service = *Slot();
    service.units_.erase(unit.id_);
    // The ad is being destroyed, so its overlay goes without a closed event.
    if (service.overlayAd_ == unit.id_) {
        service.overlay_.reset();
        service.overlayAd_ = 0;
    }
    unit.id_ = 0;
}

double AdService::LoadDueTime() const {
    return Now() + settings_.loadDelaySeconds;
}

std::string AdService::LoadOutcome() {
    // Checked when the load finishes, not when it is requested: with the default delays, a load
    // requested together with Initialize succeeds, 0.5 against 0.2 seconds.
    if (!initialized_) return "Ad service not initialised";
    if (!settings_.loadError.empty()) return settings_.loadError;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1), so a rate of 1 always fills and a rate of 0 never does.
    if (draw(random_) >= settings_.fillRate) return "No fill";
    return {};
}

void AdService::OpenOverlay(FullScreenAd& ad) {
    overlay_ = AdOverlay{ad.Kind(), ad.UnitId(), Now(), 0, false};
    overlayAd_ = ad.id_;
    Log::Info("Ads: showing " + std::string(ad.Kind() == AdKind::Rewarded ? "rewarded" : "interstitial") +
              " ad of unit " + ad.UnitId());
}

void AdService::DropOverlay(FullScreenAd& ad) {
    if (overlayAd_ != ad.id_) return;
    overlay_.reset();
    overlayAd_ = 0;
}

void AdService::QueueShowFailure(FullScreenAd& ad, std::string error) {
    Log::Warning("Ads: unit " + ad.UnitId() + " cannot be shown (" + error + ")");
    showFailures_.emplace_back(ad.id_, std::move(error));
}

void AdService::PayReward(FullScreenAd& ad) {
    // Set for interstitials too, and before the reward goes out, so Update pays an opening only
    // once.
    overlay_->rewardEarned = true;
    if (ad.Kind() != AdKind::Rewarded) return;
    static_cast<RewardedAd&>(ad).EarnReward(AdReward{settings_.rewardType, settings_.rewardAmount});
}

void AdService::CloseOverlay() {
    if (!overlay_) return;
    auto found = units_.find(overlayAd_);
    // Cleared before the ad is told, so an overlay opened from its closed handler is not wiped
    // here.
    overlay_.reset();
    overlayAd_ = 0;
    if (found == units_.end()) return;
    static_cast<FullScreenAd*>(found->second)->OnOverlayClosed();
}

void AdService::Update() {
    double now = Now();
    if (initializing_ && now >= initDue_) {
        initializing_ = false;
        initialized_ = true;
        Log::Info("Ads: service initialised");
    }
    if (initialized_ && !initHandlers_.empty()) {
        // The list is moved out first, so a handler that calls Initialize again adds to the next
        // update's list and does not disturb this loop.
        std::vector<InitializedHandler> handlers = std::move(initHandlers_);
        initHandlers_.clear();
        for (auto& handler : handlers) handler();
    }

    // Handlers may destroy any ad, so each is looked up again before it is told.
    std::vector<uint64_t> due;
    for (auto& [id, unit] : units_) {
        if (unit->loadState_ == AdLoadState::Loading && now >= unit->loadDue_) due.push_back(id);
    }
    for (uint64_t id : due) {
        auto found = units_.find(id);
        if (found == units_.end() || found->second->loadState_ != AdLoadState::Loading) continue;
        AdUnit* unit = found->second;
        std::string error = LoadOutcome();
        if (!error.empty()) Log::Warning("Ads: load of unit " + unit->UnitId() + " failed (" + error + ")");
        unit->OnLoadFinished(error);
    }

    std::vector<std::pair<uint64_t, std::string>> failures = std::move(showFailures_);
    showFailures_.clear();
    for (auto& [id, error] : failures) {
        auto found = units_.find(id);
        if (found != units_.end()) static_cast<FullScreenAd*>(found->second)->OnShowFailed(error);
    }

    if (overlay_) {
        overlay_->elapsed = now - overlay_->openedAt;
        auto found = units_.find(overlayAd_);
        if (!overlay_->rewardEarned && overlay_->elapsed >= settings_.rewardAfterSeconds &&
            found != units_.end()) {
            PayReward(*static_cast<FullScreenAd*>(found->second));
        }
        // Tested again because paying can run handlers that remove the overlay. Paying comes
        // first, so equal reward and auto-close times still pay.
        if (overlay_ && settings_.autoCloseSeconds > 0 && overlay_->elapsed >= settings_.autoCloseSeconds) {
            CloseOverlay();
        }
    }
}

}  // namespace engine
