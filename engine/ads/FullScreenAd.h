#pragma once
// FullScreenAd is what interstitial and rewarded ads share: load by unit id, can-show, show as
// a full-screen overlay of AdService that a person watches and closes, destroy, and the
// loaded, load-failed, closed and show-failed events. An ad is shown at most once.

#include <functional>
#include <string>

#include "engine/ads/AdUnit.h"

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

class FullScreenAd : public AdUnit {
  public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& error)>;

    Handler onLoaded;
    ErrorHandler onLoadFailed;
    Handler onClosed;
    ErrorHandler onShowFailed;

    void Load() { RequestLoad(); }
    // Loaded, not yet shown, not destroyed, and no other ad covers the screen.
    [[nodiscard]] bool CanShow() const;
    [[nodiscard]] bool IsShowing() const { return showing_; }
    [[nodiscard]] bool WasShown() const { return shown_; }
    // Drops the ad: an open overlay of it closes without events.
    void Destroy();
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
    [[nodiscard]] AdKind Kind() const { return kind_; }

  protected:
    FullScreenAd(std::string unitId, AdKind kind) : AdUnit(std::move(unitId)), kind_(kind) {}
    ~FullScreenAd() override;
    // Opens the overlay, or schedules onShowFailed; false when it could not open.
    bool BeginShow();
    void OnLoadFinished(const std::string& error) override;

  private:
    friend class AdService;
    // From the service: the overlay closed, or the show failed.
    void OnOverlayClosed();
    void OnShowFailed(const std::string& error);

    AdKind kind_;
    bool showing_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
