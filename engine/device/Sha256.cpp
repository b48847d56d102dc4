/*
 * Wraps OpenSSL's one-shot SHA-256 and HMAC calls and spells bytes as lowercase hex.
 */
#include "engine/device/Sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {

Sha256::Digest Sha256::Hash(std::span<const uint8_t> data) {
    Digest out{};
    unsigned int length = 0;
    // SHA-256 writes exactly the 32 bytes a Digest holds, so length is not needed afterwards.
    EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr);
    return out;
}

Sha256::Digest Sha256::Hmac(std::span<const uint8_t> key, std::span<const uint8_t> message) {
    Digest out{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), out.data(),
         &length);
    return out;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first, so 0x5a becomes "5a"; empty input gives the empty text.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace engine
