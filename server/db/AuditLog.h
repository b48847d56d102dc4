#pragma once
// AuditLog records what the plausibility checks found in a client's claim (a result that does
// not fit what was served, an ad claim beyond its limits): the rule and a short detail, never
// shown to players. Rows go with the command's transaction.
// Use: AuditLog(db).Write(id, now, "GAME_RESULT", "stars", "claimed 3, expected 2");

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class Database;

struct AuditRow {
    std::string command;
    std::string rule;
    std::string detail;
};

class AuditLog {
  public:
    explicit AuditLog(Database& db) : db_(db) {}
    void Write(std::int64_t account, std::int64_t nowMs, std::string_view command, std::string_view rule,
               std::string_view detail);
    [[nodiscard]] std::vector<AuditRow> Rows(std::int64_t account);

  private:
    Database& db_;
};

}  // namespace server
