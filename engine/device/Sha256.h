#pragma once
// Sha256 and its HMAC, used to derive the app's device id from the machine id so the raw id
// never leaves the machine. A thin wrapper over OpenSSL.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Sha256 {
  public:
    using Digest = std::array<uint8_t, 32>;

    [[nodiscard]] static Digest Hash(std::span<const uint8_t> data);
    [[nodiscard]] static Digest Hmac(std::span<const uint8_t> key, std::span<const uint8_t> message);
    [[nodiscard]] static std::string Hex(std::span<const uint8_t> bytes);
};

}  // namespace engine
