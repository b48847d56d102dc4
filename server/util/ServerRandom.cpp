/*
 * Chooses its source on each call: with a seed, a hash of the arguments alone, so the order of
 * calls does not matter; without one, the next word of a buffered block.
 */
#include "server/util/ServerRandom.h"

#include <cstring>

#include "server/util/Crypto.h"

namespace server {

namespace {

// Every step can be undone, so different inputs never give the same output; 0 stays 0.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

}  // namespace

std::uint64_t ServerRandom::Fresh() const {
    // used_ starts at the block's size, so the first call fills it.
    if (used_ == block_.size()) {
        const std::string bytes = Crypto::RandomBytes(sizeof block_);
        std::memcpy(block_.data(), bytes.data(), sizeof block_);
        used_ = 0;
    }
    return block_[used_++];
}

int ServerRandom::RandomKey(std::int64_t account, int stage, int tryNo) const {
    std::uint64_t value = 0;
    if (seed_) {
        // The stage takes the upper 32 bits and the try the lower; the 32-bit cast keeps a
        // negative try from spreading into the stage.
        value =
            Mix(*seed_ ^ Mix(static_cast<std::uint64_t>(account) * 0x9E3779B97F4A7C15ull ^
                             (static_cast<std::uint64_t>(stage) << 32) ^ static_cast<std::uint32_t>(tryNo)));
    } else {
        value = Fresh();
    }
    return static_cast<int>(value % 2147483647ull);
}

std::uint64_t ServerRandom::Draw(std::int64_t account, std::string_view purpose, std::uint64_t n) const {
    if (!seed_) return Fresh();
    std::uint64_t tag = 0xCBF29CE484222325ull;  // FNV-1a of the purpose
    for (const char c : purpose) tag = (tag ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    // Since Mix(0) is 0, n + 1 lets draw 0 alter the tag too.
    return Mix(*seed_ ^ Mix(static_cast<std::uint64_t>(account) * 0x9E3779B97F4A7C15ull ^ tag ^ Mix(n + 1)));
}

}  // namespace server
