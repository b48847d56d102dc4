#pragma once
// IDAuthCode is the short decimal code that travels with an identity in the login and friend
// commands ("ReqKey", "RequestKey"), checked by the game server with the same rule. It shows
// the id was not typed by hand; it proves nothing, since anyone can compute it.
// Use: std::string code = proto::IDAuthCode::Of(loginId);

#include <cstdint>
#include <string>
#include <string_view>

namespace proto {

class IDAuthCode {
  public:
    // Always positive, at most nine digits, the same for the same id.
    [[nodiscard]] static std::uint32_t Value(std::string_view id);
    [[nodiscard]] static std::string Of(std::string_view id) { return std::to_string(Value(id)); }
};

}  // namespace proto
