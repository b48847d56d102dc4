#pragma once
// ClientVersion decides whether this app is older than the version a login reply requires. A
// required version given with dots ("1.1.0") is compared part by part as numbers, so 1.0.10 is
// older than 1.1.0; one given as a plain number (105) is the server's dotless form and is
// compared with the app's version written the same way (1.0.4 gives 104). Static operations.
// Use: if (ClientVersion::IsOlder(engine::Device::AppVersion(), entry.Text("ClientVersion"))) ...

#include <cstdint>
#include <string_view>

namespace game {

class ClientVersion {
  public:
    [[nodiscard]] static bool IsOlder(std::string_view stAppVersion, std::string_view stRequired);
    // The version with every "." removed, read as a number; 0 when that is no number.
    [[nodiscard]] static std::int64_t DotlessNumber(std::string_view stVersion);
};

}  // namespace game
