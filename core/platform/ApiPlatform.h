#pragma once
// ApiPlatform is the seam through which the static helpers of API reach services that live
// above them or in the device layer: the language texts and the present language (the
// localisation manager), the platform's device identifier and the screen measures. The
// defaults answer as a headless desktop does (English, key as text, no device id, the design
// screen without insets); the app installs one that forwards to the real owners, tests a
// recording one. API does not own it; it must outlive its installation.
// Use: API::SetPlatform(&myPlatform); ... API::SetPlatform(nullptr);  // back to the defaults

#include <string>
#include <string_view>

namespace game {

class ApiPlatform {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    virtual ~ApiPlatform() = default;

    // The present language's table name: "ENG" or "KOR".
    [[nodiscard]] virtual std::string PresentLanguageName() const { return "ENG"; }
    // The present language's text of a key.
    [[nodiscard]] virtual std::string GetLanguageString(std::string_view key) const {
        return std::string(key);
    }
    // The platform's unique device identifier (may change between installs).
    [[nodiscard]] virtual std::string DeviceUniqueIdentifier() const;
    // Screen size in pixels and the safe area, its y measured from the bottom edge.
    [[nodiscard]] virtual int ScreenWidth() const;
    [[nodiscard]] virtual int ScreenHeight() const;
    [[nodiscard]] virtual Rect SafeArea() const;
};

}  // namespace game
