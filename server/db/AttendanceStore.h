#pragma once
// AttendanceStore keeps an account's attendance book: the day count (1 to 20, wrapping), the
// player-local day it last moved on, and the day whose reward was last claimed. An account that
// never attended has count 0 and no days.
// Use: Attendance a = AttendanceStore(db).Get(id);

#include <cstdint>
#include <optional>

namespace server {

class Database;

struct Attendance {
    int count = 0;
    std::optional<std::int64_t> lastDay;
    std::optional<std::int64_t> claimedDay;

    // The day it last moved on is not claimed yet.
    [[nodiscard]] bool Pending() const { return lastDay && claimedDay != lastDay; }
};

class AttendanceStore {
  public:
    explicit AttendanceStore(Database& db) : db_(db) {}
    [[nodiscard]] Attendance Get(std::int64_t account);
    void Put(std::int64_t account, const Attendance& attendance);

  private:
    Database& db_;
};

}  // namespace server
