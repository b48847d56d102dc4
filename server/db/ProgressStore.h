#pragma once
// ProgressStore holds how far a player has come: the highest open world and the frontier (the
// next stage to play), one record per played stage (best stars, best turns left, tries, clears,
// fails), and the lock of the next world while the frontier waits at its gate.
// Use: ProgressStore p(db); Progress now = p.Get(id); p.PutRecord(id, record);

#include <cstdint>
#include <optional>
#include <vector>

namespace server {

class Database;

struct Progress {
    int world = 1;
    int stage = 1;
};

struct StageRecord {
    int stage = 0;
    int bestStar = 0;
    int bestTurnLeft = 0;
    int tries = 0;
    int clears = 0;
    int fails = 0;
    std::int64_t firstClearMs = 0;
    std::int64_t lastResultMs = 0;
    bool boardHidden = false;  // the player reset the stage's leaderboard row
};

struct WorldLock {
    int world = 0;
    std::int64_t waitStartedMs = 0;
    bool adOverride = false;
};

class ProgressStore {
  public:
    explicit ProgressStore(Database& db) : db_(db) {}

    [[nodiscard]] Progress Get(std::int64_t account);
    void Put(std::int64_t account, const Progress& progress);

    [[nodiscard]] StageRecord Record(std::int64_t account, int stage);
    void PutRecord(std::int64_t account, const StageRecord& record);
    // Records by stage, rising.
    [[nodiscard]] std::vector<StageRecord> Records(std::int64_t account);
    // The stars a player owns: the sum of best stars.
    [[nodiscard]] int OwnedStars(std::int64_t account);

    [[nodiscard]] std::optional<WorldLock> Lock(std::int64_t account, int world);
    void PutLock(std::int64_t account, const WorldLock& lock);
    void DropLock(std::int64_t account, int world);

  private:
    Database& db_;
};

}  // namespace server
