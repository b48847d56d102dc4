#pragma once
// InterstitialAd is a simulated full-screen ad between screens: load, can-show, show, closed.
// The owner holds it by unique_ptr and may destroy it inside its own handlers.
// Use: ad = std::make_unique<InterstitialAd>(unitId); ad->onLoaded = ...; ad->Load(); ... ad->Show();

#include "engine/ads/FullScreenAd.h"

namespace engine {

class InterstitialAd final : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId), AdKind::Interstitial) {}
    // Opens the overlay; false (and onShowFailed on the next update) when it cannot.
    bool Show() { return BeginShow(); }
};

}  // namespace engine
