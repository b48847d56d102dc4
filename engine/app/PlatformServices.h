#pragma once
// Brings the non-drawing platform services up in their order and plugs their per-frame work
// into the loop: the data folder first (the preference store and device id live there), then
// audio, then the HTTP poll and video updates, and the view that draws a shown simulated ad.
// Stop removes the simulated ad's and store's overlays, saves the preferences, closes audio.
// Use: StartPlatformServices({.dataDir = options.dataDir, .audio = !headless}); ... StopPlatformServices();

#include <string>

namespace engine {

struct PlatformSetup {
    std::string dataDir;  // empty: the default data folder
    bool audio = true;    // false: the silent backend
    // Each frame's poll waits (up to 5 s) for the requests in flight to end, so a replayed run
    // meets every reply on the same frame however loaded the machine is.
    bool settleNetwork = false;
};

void StartPlatformServices(const PlatformSetup& setup);
void StopPlatformServices();

}  // namespace engine
