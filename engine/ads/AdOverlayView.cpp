/*
 * Mirrors AdService's overlay on screen, frame by frame. Sync compares the service's state with
 * the drawn View and opens, refreshes or drops the window, while closing by hand goes through
 * CloseAd, which informs the service first. The drawn state sits in the one View behind Shown, and
 * replacing that View removes the window.
 */
#include "engine/ads/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ads/AdService.h"
#include "engine/app/Application.h"
#include "engine/objects/Handle.h"
#include "engine/ui/ModalOverlay.h"
#include "engine/ui/OverlayTexts.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {

struct View {
    std::unique_ptr<ModalOverlay> overlay;
    double openedAt = -1;  // which opening of the service's overlay is drawn
    Handle<UILabel> countdown;
    Handle<UISprite> bar;
    bool rewarded = false;
};

View& Shown() {
    // Never destroyed: a drawn ad left at exit must not reach for an object world already gone.
    static View* view = new View;
    return *view;
}

int g_hook = 0;

void CloseAd() {
    // The service must close too, or the next Sync would find its overlay still open and draw the
    // ad again. The Exists test keeps Instance from creating a service just to close nothing.
    if (AdService::Exists()) AdService::Instance().CloseOverlay();
    Shown() = View{};
}

std::string CountdownText(bool rewarded, double remaining) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is over; a late
    // frame's negative rest is held at 0.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(remaining, 0.0))));
    return rewarded ? OverlayTexts::Get("TEXT_SIMULATED_AD_REWARD_IN", "Reward in {0} s", seconds)
                    : OverlayTexts::Get("TEXT_SIMULATED_AD_ENDS_IN", "Ends in {0} s", seconds);
}

void Open(const AdOverlay& ad) {
    View& view = Shown();
    // Drops the earlier window before a new one is built under the same object name.
    view = View{};
    view.openedAt = ad.openedAt;
    view.rewarded = ad.kind == AdKind::Rewarded;
    view.overlay = std::make_unique<ModalOverlay>(AdOverlayView::kObjectName, Vec2{620, 520}, &CloseAd);
    ModalOverlay& o = *view.overlay;
    o.AddLabel("_lbTitle", OverlayTexts::Get("TEXT_SIMULATED_AD_TITLE", "Simulated ad"), 170, 46,
               Color{0.95f, 0.76f, 0.31f, 1});
    o.AddLabel("_lbInfo",
               view.rewarded
                   ? OverlayTexts::Get("TEXT_SIMULATED_AD_REWARD_INFO", "Watch to the end for the reward.")
                   : OverlayTexts::Get("TEXT_SIMULATED_AD_INFO", "No real advertisement is shown."),
               80, 30, Color{1, 1, 1, 1});
    // Stays empty only until Sync, which called Open, sets the text further down.
    view.countdown = Handle<UILabel>(o.AddLabel("_lbCountdown", "", 0, 34, Color{1, 1, 1, 1}));
    view.bar = Handle<UISprite>(o.AddBar("_spProgress", -60, {500, 28}));
    o.AddButton(AdOverlayView::kCloseButton, OverlayTexts::Get("TEXT_SIMULATED_AD_CLOSE", "Close"), {0, -170},
                {260, 90}, false, &CloseAd);
}

}  // namespace

void AdOverlayView::Install() {
    // Makes a repeated Install harmless: there is never more than one hook.
    Uninstall();
    g_hook = Application::Main().AddPhaseHook(FramePhase::LateUpdates, &AdOverlayView::Sync);
}

void AdOverlayView::Uninstall() {
    if (g_hook) Application::Main().RemovePhaseHook(g_hook);
    g_hook = 0;
    Shown() = View{};
}

ModalOverlay* AdOverlayView::Current() {
    return Shown().overlay.get();
}

void AdOverlayView::Sync() {
    View& view = Shown();
    const std::optional<AdOverlay>* ad = AdService::Exists() ? &AdService::Instance().Overlay() : nullptr;
    if (!ad || !ad->has_value()) {
        if (view.overlay) view = View{};
        return;
    }
    // A different opening time means another ad replaced the drawn one between two frames. Open
    // refills the same View, so the reference stays valid.
    if (!view.overlay || view.openedAt != (*ad)->openedAt) Open(**ad);
    const double length = AdService::Instance().Settings().rewardAfterSeconds;
    if ((*ad)->rewardEarned) {
        // Played to its end: it has paid, and it ends as a real ad does.
        CloseAd();
        // CloseAd has emptied the optional that ad points to, so nothing below may read it.
        return;
    }
    const double elapsed = (*ad)->elapsed;
    if (UILabel* countdown = view.countdown.Get())
        countdown->SetText(CountdownText(view.rewarded, length - elapsed));
    // After 2 of 5 seconds the fill is 0.4; a length of 0 shows a full bar instead of dividing by
    // zero.
    if (UISprite* bar = view.bar.Get())
        bar->SetFillAmount(length > 0 ? static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0)) : 1.0f);
}

}  // namespace engine
