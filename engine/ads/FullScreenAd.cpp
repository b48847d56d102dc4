/*
 * Carries one ad from load to close and keeps the flags that decide whether it may still be shown.
 * BeginShow either hands the ad to AdService as its overlay or queues a failure there; the service
 * later calls back through OnOverlayClosed or OnShowFailed. Each event copies its handler before
 * running it, because the handler may destroy this ad.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdService.h"

namespace engine {

FullScreenAd::~FullScreenAd() {
    // The service is a singleton that may be gone before the last ad, so its existence is checked
    // first.
    if (showing_ && AdService::Exists()) AdService::Instance().DropOverlay(*this);
}

bool FullScreenAd::CanShow() const {
    return IsLoaded() && !shown_ && !destroyed_ && !AdService::Instance().Overlay().has_value();
}

void FullScreenAd::Destroy() {
    if (showing_) AdService::Instance().DropOverlay(*this);
    showing_ = false;
    destroyed_ = true;
    loadState_ = AdLoadState::None;
    // Dropping the handlers also releases whatever they captured.
    onLoaded = nullptr;
    onLoadFailed = nullptr;
    onClosed = nullptr;
    onShowFailed = nullptr;
}

bool FullScreenAd::BeginShow() {
    AdService& service = AdService::Instance();
    std::string why;
    if (destroyed_) {
        why = "Ad was destroyed";
    } else if (!IsLoaded()) {
        why = "Ad is not loaded";
    } else if (shown_) {
        why = "Ad was already shown";
    } else if (service.Overlay().has_value()) {
        why = "Another ad is showing";
    } else if (!service.Settings().showError.empty()) {
        why = service.Settings().showError;
    }
    if (!why.empty()) {
        // The failure is queued, so onShowFailed does not run inside the caller's Show.
        service.QueueShowFailure(*this, why);
        return false;
    }
    // Nothing resets shown_, so a second show needs a new ad object.
    shown_ = true;
    showing_ = true;
    service.OpenOverlay(*this);
    return true;
}

void FullScreenAd::OnLoadFinished(const std::string& error) {
    if (destroyed_) return;
    loadState_ = error.empty() ? AdLoadState::Loaded : AdLoadState::Failed;
    if (error.empty()) {
        if (Handler handler = onLoaded) handler();
    } else if (ErrorHandler handler = onLoadFailed) {
        handler(error);
    }
}

void FullScreenAd::OnOverlayClosed() {
    showing_ = false;
    if (Handler handler = onClosed) handler();
}

void FullScreenAd::OnShowFailed(const std::string& error) {
    if (destroyed_) return;
    if (ErrorHandler handler = onShowFailed) handler(error);
}

}  // namespace engine
