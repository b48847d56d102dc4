#pragma once
// SettingsCommands are the server commands the settings screen sends: a coupon and leaving the
// service. They start out calling the command builders; tests put recording ones in their place.
// Class-wide, for the whole run.
// Use: SettingsCommands::Main().SendCoupon(code);

#include <functional>
#include <string>

namespace game {

struct SettingsCommands {
    std::function<void(const std::string& stCoupon)> SendCoupon;
    std::function<void()> SendSecession;

    // The members calling the command builders.
    [[nodiscard]] static SettingsCommands Builders();
    static SettingsCommands& Main();
    static void ResetForTests() { Main() = Builders(); }
};

}  // namespace game
