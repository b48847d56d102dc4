/*
 * Wraps OpenSSL so that random bytes and digests come back as raw bytes in a std::string, not as
 * text; ToHex makes them printable. A failed OpenSSL call becomes an exception, so no caller goes
 * on with a half-filled buffer.
 */
#include "server/util/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string Crypto::RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes can report failure as 0 or -1, hence the comparison with 1 instead of a test for
    // zero.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the OS random source gave no bytes");
    return bytes;
}

std::string Crypto::Sha256(std::string_view data) {
    // Fetched once: looking the digest up by name on every call cost more than the hashing.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!sha256 || EVP_Digest(data.data(), data.size(), digest, &size, sha256, nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // The length is passed because a digest may hold zero bytes, which would cut a C string short.
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Crypto::HmacSha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size))
        throw std::runtime_error("HMAC-SHA256 failed");
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Crypto::ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char may be negative, and its shifted value would index before the table. As
        // unsigned, 0xA7 gives 10 and 7, so "a7".
        const auto b = static_cast<unsigned char>(c);
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

}  // namespace server
