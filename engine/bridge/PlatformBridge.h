#pragma once
// PlatformBridge stands for the phone platform's own services that the game reaches beyond the
// engine. On the desktop there is no advertising id, so it is always the empty text.
// Use: std::string adId = engine::PlatformBridge::AdvertisingId();

#include <string>

namespace engine {

class PlatformBridge {
  public:
    [[nodiscard]] static std::string AdvertisingId() { return {}; }
};

}  // namespace engine
