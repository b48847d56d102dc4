#include "engine/app/PlatformServices.h"

#include <chrono>
#include <thread>

#include "engine/ads/AdOverlayView.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioService.h"
#include "engine/http/HttpClient.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/store/SimulatedStore.h"
#include "engine/video/VideoService.h"

namespace engine {

void StartPlatformServices(const PlatformSetup& setup) {
    if (!setup.dataDir.empty()) DataFolder::Set(setup.dataDir);
    AudioService::Instance().Initialize(setup.audio ? AudioBackendChoice::Auto : AudioBackendChoice::Null);
    Application& app = Application::Main();
    app.AddPhaseHook(FramePhase::HttpPoll, [settle = setup.settleNetwork] {
        HttpClient& http = HttpClient::Instance();
        http.Poll();
        if (!settle) return;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http.ActiveCount() > 0 && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            http.Poll();
        }
    });
    // The ad service is pumped by the game's ads manager, which owns every ad.
    app.AddPhaseHook(FramePhase::Updates, [] { VideoService::Instance().Update(); });
    // A shown ad is drawn over every screen until it ends or the player closes it.
    AdOverlayView::Install();
}

void StopPlatformServices() {
    AdOverlayView::Uninstall();
    SimulatedStore::Shutdown();
    PreferenceStore::Main().Save();
    AudioService::Instance().Shutdown();
}

}  // namespace engine
