#pragma once
// StaminaStore keeps the stored stamina tuple exactly as the status reply sends it, so that the
// client's display rule reproduces the server's count (rules/Stamina does the arithmetic).
// Use: StaminaState s = StaminaStore(db).Get(id); Stamina::Spend(s, 1, now); StaminaStore(db).Put(id, s);

#include <cstdint>

namespace server {

class Database;

struct StaminaState {
    std::int64_t cloud = 0;             // C, the base count
    std::int64_t cloudMax = 5;          // M
    std::int64_t cloudTimeMs = 0;       // T, regeneration counts from here; 0 = none
    std::int64_t refillMs = 1'800'000;  // R, ms per point
    std::int64_t unlimitedUntilMs = 0;  // U
    friend bool operator==(const StaminaState&, const StaminaState&) = default;
};

class StaminaStore {
  public:
    explicit StaminaStore(Database& db) : db_(db) {}
    [[nodiscard]] StaminaState Get(std::int64_t account);
    void Put(std::int64_t account, const StaminaState& state);

  private:
    Database& db_;
};

}  // namespace server
