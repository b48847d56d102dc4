#pragma once
// AdLimits bounds what a claimed advertisement may earn: nothing in the system can prove an ad
// was watched, so each ad slot has a minimum interval and a daily cap on the player's local
// day. A claim that passes is recorded in the command's transaction.
// Use: if (!AdLimits(db).TryClaim(id, AdSlot::World, "2", now, tzMinutes)) -> refuse.

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

class Database;

enum class AdSlot { Heart, Turn, World, ExtraBonus };

class AdLimits {
  public:
    explicit AdLimits(Database& db) : db_(db) {}
    // `part` narrows the daily cap to one thing (a world); the interval holds across the slot.
    [[nodiscard]] bool TryClaim(std::int64_t account, AdSlot slot, std::string_view part, std::int64_t now,
                                int tzOffsetMin);
    [[nodiscard]] static std::int64_t LocalDay(std::int64_t now, int tzOffsetMin);

  private:
    Database& db_;
};

}  // namespace server
