#pragma once
// AchievementStore keeps an account's accepted progress per achievement ("KIND", target): the
// points believed, the stars claimed, and the mark the next claim's growth is measured from
// (turns played, or the time of the last acceptance, by the kind's cap).
// Use: AchievementRow row = AchievementStore(db).Get(id, "CLEAR_STAGE", "");

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Database;

struct AchievementRow {
    std::string kind;
    std::string target;
    std::int64_t point = 0;
    int star = 0;
    std::int64_t lastClaimedPoint = 0;
    std::int64_t mark = 0;
    bool stored = false;  // false: no row yet
};

class AchievementStore {
  public:
    explicit AchievementStore(Database& db) : db_(db) {}
    [[nodiscard]] AchievementRow Get(std::int64_t account, const std::string& kind,
                                     const std::string& target);
    // Every row, by kind and target.
    [[nodiscard]] std::vector<AchievementRow> All(std::int64_t account);
    void Put(std::int64_t account, const AchievementRow& row);
    // The stars claimed over all achievements.
    [[nodiscard]] int StarTotal(std::int64_t account);

  private:
    Database& db_;
};

}  // namespace server
