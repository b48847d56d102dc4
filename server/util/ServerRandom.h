#pragma once
// ServerRandom gives the game's random choices (a stage's random key, card and chest draws): from the OS
// source normally, or, with a seed, from a generator keyed by what is drawn for, so a test run repeats
// exactly. Keys and secrets never come from here (they always use the OS source). The OS source is
// drawn from in blocks, as each call to it costs far more than its few bytes; not thread-safe
// (the dispatcher draws under its lock).
// Use: int key = random.RandomKey(accountId, stage, tryNo);

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

class ServerRandom {
  public:
    explicit ServerRandom(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}
    // A stage's random key, 0 to 2^31 - 2.
    [[nodiscard]] int RandomKey(std::int64_t account, int stage, int tryNo) const;
    // The n-th draw of an account for a purpose ("card", "chest"): any 64-bit value.
    [[nodiscard]] std::uint64_t Draw(std::int64_t account, std::string_view purpose, std::uint64_t n) const;

  private:
    // The next value from the OS source, refilling the block when it is used up.
    [[nodiscard]] std::uint64_t Fresh() const;

    std::optional<std::uint64_t> seed_;
    mutable std::array<std::uint64_t, 32> block_{};
    mutable std::size_t used_ = block_.size();
};

}  // namespace server
