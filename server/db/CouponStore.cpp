/*
 * Tracks coupon use in two tables, one row per account and code and one total per code, which Use
 * advances together.
 */
#include "server/db/CouponStore.h"

#include "server/db/Database.h"

namespace server {

bool CouponStore::UsedBy(std::int64_t account, std::string_view code) {
    Statement s = db_.Prepare("SELECT 1 FROM coupon_use WHERE account_id = ? AND code = ?");
    s.Bind(1, account).Bind(2, code);
    return s.Step();
}

int CouponStore::Uses(std::string_view code) {
    Statement s = db_.Prepare("SELECT uses FROM coupon_global WHERE code = ?");
    s.Bind(1, code);
    return s.Step() ? s.Int(0) : 0;
}

// Checks no limit itself; UsedBy and Uses supply the answers to decide on beforehand. Both writes
// belong in one transaction, so the total matches the single uses.
void CouponStore::Use(std::int64_t account, std::string_view code, std::int64_t nowMs) {
    Statement use = db_.Prepare("INSERT INTO coupon_use (account_id, code, used_ms) VALUES (?, ?, ?)");
    use.Bind(1, account).Bind(2, code).Bind(3, nowMs).Run();
    // The first use of a code creates its total at 1, the next raises it to 2.
    Statement global = db_.Prepare(
        "INSERT INTO coupon_global (code, uses) VALUES (?, 1) ON CONFLICT(code) DO UPDATE SET uses = uses + "
        "1");
    global.Bind(1, code).Run();
}

}  // namespace server
