#pragma once
// Crypto wraps the few OpenSSL calls the server needs: random bytes from the OS generator for
// keys and secrets, SHA-256 for stored key hashes and replay fingerprints, and HMAC-SHA256 for
// the login tag (so a copied database holds no login id). Stateless; safe from any thread.
// Use: std::string tag = server::Crypto::HmacSha256(secret, loginId);

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

class Crypto {
  public:
    // `count` bytes from the OS random source; throws std::runtime_error when none can be had.
    [[nodiscard]] static std::string RandomBytes(std::size_t count);
    [[nodiscard]] static std::string Sha256(std::string_view data);
    [[nodiscard]] static std::string HmacSha256(std::string_view key, std::string_view data);
    [[nodiscard]] static std::string ToHex(std::string_view bytes);
};

}  // namespace server
