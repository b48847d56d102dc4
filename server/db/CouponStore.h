#pragma once
// CouponStore records which account used which coupon, and how often each coupon was used over
// all accounts (for its global limit).
// Use: if (CouponStore(db).UsedBy(id, "WELCOME")) -> "ALREADY".

#include <cstdint>
#include <string_view>

namespace server {

class Database;

class CouponStore {
  public:
    explicit CouponStore(Database& db) : db_(db) {}
    [[nodiscard]] bool UsedBy(std::int64_t account, std::string_view code);
    [[nodiscard]] int Uses(std::string_view code);
    void Use(std::int64_t account, std::string_view code, std::int64_t nowMs);

  private:
    Database& db_;
};

}  // namespace server
