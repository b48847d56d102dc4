/*
 * Makes and verifies the check code that ties a simulated purchase's order id to its product.
 * IsValid recomputes the code through KeyOf instead of looking anything up, so both sides must
 * hash the same bytes in the same order.
 */
#include "proto/SandboxReceipt.h"

#include <cstdint>
#include <cstdio>

namespace proto {
namespace {

constexpr std::size_t kOrderDigits = 16;

// Accepts lowercase only and passes an empty text, so IsValid compares the length with
// kOrderDigits first.
bool IsHexDigits(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string SandboxReceipt::KeyOf(std::string_view orderId, std::string_view productId) {
    // FNV-1a over "order|product": the same on both sides, no key to keep.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::string_view text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    mix(orderId);
    // The separator makes the split count: "AB" with "C" hashes AB|C, while "A" with "BC" hashes
    // A|BC.
    mix("|");
    mix(productId);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

bool SandboxReceipt::IsValid(std::string_view orderId, std::string_view productId, std::string_view payload,
                             std::string_view securityKey) {
    if (!orderId.starts_with(kOrderPrefix)) return false;
    const std::string_view digits = orderId.substr(kOrderPrefix.size());
    return digits.size() == kOrderDigits && IsHexDigits(digits) && !productId.empty() &&
           payload == productId && securityKey == KeyOf(orderId, productId);
}

}  // namespace proto
