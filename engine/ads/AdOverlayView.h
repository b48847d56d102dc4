#pragma once
// AdOverlayView draws the ad the simulated ad service shows: while AdService has an overlay
// open, a ModalOverlay says it is a simulated ad, counts down its length (the time after which
// it pays, AdSettings::rewardAfterSeconds) with a bar, and offers Close at any time. Closing
// early (the button or Escape) earns nothing; an ad that plays to its end pays and closes by
// itself, as a real one ends on its own. Installed once by the start-up; it follows the
// service every frame after the updates, so it never owns an ad.
// Use: AdOverlayView::Install();   (engine::StartPlatformServices does it)

namespace engine {

class ModalOverlay;

class AdOverlayView {
  public:
    static constexpr const char* kObjectName = "SimulatedAd";
    static constexpr const char* kCloseButton = "_btClose";

    static void Install();
    static void Uninstall();
    // Follows the service now: opens, updates or removes the drawn ad (the phase hook runs it).
    static void Sync();
    // The drawn ad, or nullptr when none is open.
    [[nodiscard]] static ModalOverlay* Current();
};

}  // namespace engine
