#pragma once
// ServerRandom gives the game's random choices (a stage's random key, card and chest draws): from the OS
// source normally, or, with a seed, from a generator keyed by what is drawn for, so a test run repeats
// exactly. Keys and secrets never come from here (they always use the OS source).
// Use: int key = random.RandomKey(accountId, stage, tryNo);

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
    std::optional<std::uint64_t> seed_;
};

}  // namespace server
