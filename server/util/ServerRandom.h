#pragma once
// ServerRandom gives the game's random choices (a stage's random key): from the OS source
// normally, or, with a seed, from a generator keyed by what is drawn for, so a test run repeats
// exactly. Keys and secrets never come from here (they always use the OS source).
// Use: int key = random.RandomKey(accountId, stage, tryNo);

#include <cstdint>
#include <optional>

namespace server {

class ServerRandom {
  public:
    explicit ServerRandom(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}
    // A stage's random key, 0 to 2^31 - 2.
    [[nodiscard]] int RandomKey(std::int64_t account, int stage, int tryNo) const;

  private:
    std::optional<std::uint64_t> seed_;
};

}  // namespace server
