#pragma once
// BallStore keeps an account's seven magic balls: each one's level and its running upgrade (the
// time it ends and how long it takes; 0 when none runs). A colour without a row reads as level
// 0 with nothing running.
// Use: BallRow red = BallStore(db).Get(id, 0);

#include <array>
#include <cstdint>

namespace server {

class Database;

struct BallRow {
    int type = 0;
    int level = 0;
    std::int64_t upgradeEndMs = 0;
    std::int64_t upgradeDurationMs = 0;
    int usedStar = 0;

    [[nodiscard]] bool Upgrading() const { return upgradeEndMs != 0; }
};

class BallStore {
  public:
    explicit BallStore(Database& db) : db_(db) {}
    [[nodiscard]] BallRow Get(std::int64_t account, int type);
    [[nodiscard]] std::array<BallRow, 7> All(std::int64_t account);
    void Put(std::int64_t account, const BallRow& ball);

  private:
    Database& db_;
};

}  // namespace server
