#pragma once
// AdUnit is the part every simulated ad shares: its ad unit id, registration with AdService
// (from construction to destruction) and the asynchronous load that the service completes
// after its load delay. Banner, interstitial and rewarded ads derive from it. The owner of an
// ad object may destroy it at any time, also inside one of its own event handlers.

#include <cstdint>
#include <string>

namespace engine {

class AdService;

enum class AdLoadState { None, Loading, Loaded, Failed };

class AdUnit {
  public:
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    [[nodiscard]] const std::string& UnitId() const { return unitId_; }
    [[nodiscard]] AdLoadState LoadState() const { return loadState_; }
    [[nodiscard]] bool IsLoaded() const { return loadState_ == AdLoadState::Loaded; }
    // What the service says about the last load, for logs.
    [[nodiscard]] std::string ResponseInfo() const;

  protected:
    explicit AdUnit(std::string unitId);
    // Asks the service for an ad; the answer comes through OnLoadFinished from Update.
    void RequestLoad();
    // Called once per load by the service; `error` is empty on success. Must be the last
    // thing the handler chain touches, since an event handler may destroy the ad.
    virtual void OnLoadFinished(const std::string& error) = 0;

    AdLoadState loadState_ = AdLoadState::None;

  private:
    friend class AdService;
    uint64_t id_ = 0;
    std::string unitId_;
    double loadDue_ = 0;  // engine unscaled seconds
};

}  // namespace engine
