/*
 * Sizes banners and passes load results on as events until Destroy silences them.
 */
#include "engine/ads/BannerView.h"

#include <algorithm>

namespace engine {

AdSize AdSize::Adaptive(int width) {
    int w = std::max(width, 1);
    // Width 320 gives 48, raised to 50; 500 gives 75; 728 gives 109, cut to 90.
    return AdSize{w, std::clamp(w * 15 / 100, 50, 90)};
}

void BannerView::Destroy() {
    destroyed_ = true;
    wantsVisible_ = false;
    loadState_ = AdLoadState::None;
    onLoaded = nullptr;
    onLoadFailed = nullptr;
}

void BannerView::OnLoadFinished(const std::string& error) {
    if (destroyed_) return;
    loadState_ = error.empty() ? AdLoadState::Loaded : AdLoadState::Failed;
    if (error.empty()) {
        // Calls a copy, since the handler may destroy the banner and its members.
        if (Handler handler = onLoaded) handler();
    } else if (ErrorHandler handler = onLoadFailed) {
        handler(error);
    }
}

}  // namespace engine
