#pragma once
// BannerView is a simulated banner at the top or bottom of the screen with an adaptive size:
// load, show, hide, destroy, and the loaded and load-failed events. Showing before the load
// finishes makes it appear once loaded.
// Use: banner = std::make_unique<BannerView>(unitId, AdSize::Adaptive(width), AdPosition::Bottom);

#include <functional>
#include <string>

#include "engine/ads/AdUnit.h"

namespace engine {

struct AdSize {
    int width = 320;
    int height = 50;
    // Full width; height grows with the width within the usual banner band of 50 to 90.
    [[nodiscard]] static AdSize Adaptive(int width);
};

enum class AdPosition { Top, Bottom };

class BannerView final : public AdUnit {
  public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& error)>;

    BannerView(std::string unitId, AdSize size, AdPosition position)
        : AdUnit(std::move(unitId)), size_(size), position_(position) {}

    Handler onLoaded;
    ErrorHandler onLoadFailed;

    void Load() { RequestLoad(); }
    void Show() { wantsVisible_ = true; }
    void Hide() { wantsVisible_ = false; }
    void Destroy();

    // On screen: asked to show, loaded and not destroyed.
    [[nodiscard]] bool IsVisible() const { return wantsVisible_ && IsLoaded() && !destroyed_; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
    [[nodiscard]] AdSize Size() const { return size_; }
    [[nodiscard]] AdPosition Position() const { return position_; }

  private:
    void OnLoadFinished(const std::string& error) override;

    AdSize size_;
    AdPosition position_;
    bool wantsVisible_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
