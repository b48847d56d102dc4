#pragma once
// AdService is the simulated mobile advertising service. It initialises with a completion
// callback, completes ad loads after a load delay with a chosen fill rate or failure, and
// shows one full-screen ad at a time as an overlay that a person watches and closes (the UI
// draws Overlay() and calls CloseOverlay). Settings drive every path for tests. Update() runs
// once per frame; time is the engine's unscaled clock.
// Use: AdService::Instance().Initialize([] { ready = true; }); ... AdService::Instance().Update();

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/FullScreenAd.h"
#include "engine/ads/RewardedAd.h"

namespace engine {

class AdUnit;

struct AdSettings {
    double initDelaySeconds = 0.2;
    double loadDelaySeconds = 0.5;
    // Chance that a load finds an ad; a miss fails with "No fill".
    double fillRate = 1.0;
    // Non-empty: every load fails with this error (after the delay).
    std::string loadError;
    // Non-empty: every show fails with this error (on the next update).
    std::string showError;
    // How long a rewarded ad must stay open before it pays.
    double rewardAfterSeconds = 5.0;
    std::string rewardType = "Reward";
    double rewardAmount = 1;
    // Positive: the overlay closes by itself after this long (for unattended runs).
    double autoCloseSeconds = 0;
    uint32_t seed = 1;
};

// What the screen shows while a full-screen ad is open.
struct AdOverlay {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    double openedAt = 0;
    double elapsed = 0;
    bool rewardEarned = false;
};

class AdService {
  public:
    using InitializedHandler = std::function<void()>;

    static AdService& Instance();
    [[nodiscard]] static bool Exists();
    // A fresh, uninitialised service with default settings.
    static void ResetForTests();

    AdService();
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    void Configure(AdSettings settings);
    [[nodiscard]] const AdSettings& Settings() const { return settings_; }

    // The handler runs from Update once the service is ready (at once on the next update when
    // it already is).
    void Initialize(InitializedHandler onComplete);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    // Completes loads, delivers show failures, pays rewards and auto-closes.
    void Update();

    [[nodiscard]] const std::optional<AdOverlay>& Overlay() const { return overlay_; }
    // The person closes the open ad: a rewarded ad that has paid reports its reward first.
    void CloseOverlay();

  private:
    friend class AdUnit;
    friend class FullScreenAd;
    void Register(AdUnit& unit);
    static void Unregister(AdUnit& unit);
    [[nodiscard]] double LoadDueTime() const;
    void OpenOverlay(FullScreenAd& ad);
    void DropOverlay(FullScreenAd& ad);
    void QueueShowFailure(FullScreenAd& ad, std::string error);
    [[nodiscard]] std::string LoadOutcome();
    void PayReward(FullScreenAd& ad);

    AdSettings settings_;
    std::mt19937 random_;
    bool initializing_ = false;
    bool initialized_ = false;
    double initDue_ = 0;
    std::vector<InitializedHandler> initHandlers_;
    uint64_t nextId_ = 1;
    std::map<uint64_t, AdUnit*> units_;  // not owned; ordered so loads finish in request order
    std::vector<std::pair<uint64_t, std::string>> showFailures_;
    std::optional<AdOverlay> overlay_;
    uint64_t overlayAd_ = 0;
};

}  // namespace engine
