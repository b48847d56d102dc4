/*
 * Answers the device identifier and the screen measures straight from the engine's device
 * singleton, asked anew at each call, so a subclass that overrides none of these still reports the
 * device's values.
 */
#include "core/platform/ApiPlatform.h"

#include "engine/device/Device.h"

namespace game {

std::string ApiPlatform::DeviceUniqueIdentifier() const {
    return engine::Device::Instance().UniqueId();
}

int ApiPlatform::ScreenWidth() const {
    return engine::Device::Instance().ScreenWidth();
}

int ApiPlatform::ScreenHeight() const {
    return engine::Device::Instance().ScreenHeight();
}

ApiPlatform::Rect ApiPlatform::SafeArea() const {
    const engine::ScreenRect area = engine::Device::Instance().SafeArea();
    return {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
            static_cast<float>(area.height)};
}

}  // namespace game
