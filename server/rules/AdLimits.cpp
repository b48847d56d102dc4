/*
 * Decides whether a claimed ad counts and, if it does, writes it to ad_claim. The slot picks a
 * rule, and the claim is tested first against the newest claim of the whole slot, then against the
 * day's count for its own key. The row is written only after both tests pass, so a refused claim
 * neither uses up the day nor restarts the interval.
 */
#include "server/rules/AdLimits.h"

#include "server/db/Database.h"

namespace server {

namespace {

struct Rule {
    const char* name;
    std::int64_t intervalMs;
    int perDay;  // 0: no daily cap
};

Rule RuleOf(AdSlot slot) {
    switch (slot) {
        case AdSlot::Heart:
            return {"REWARDED_HEART", 180'000, 10};
        case AdSlot::Turn:
            return {"REWARDED_TURN", 300'000, 0};
        case AdSlot::World:
            return {"REWARDED_WORLD", 900'000, 1};
        case AdSlot::ExtraBonus:
            // Once per chest and once per attendance day, which the callers hold to.
            return {"REWARDED_EXTRA_BONUS", 180'000, 0};
    }
    return {"REWARDED_HEART", 180'000, 10};
}

}  // namespace

std::int64_t AdLimits::LocalDay(std::int64_t now, int tzOffsetMin) {
    const std::int64_t local = now + static_cast<std::int64_t>(tzOffsetMin) * 60'000;
    // Integer division rounds towards zero, so a negative time is shifted first to round down:
    // local -1 gives day -1, not 0.
    return local >= 0 ? local / 86'400'000 : (local - 86'399'999) / 86'400'000;
}

bool AdLimits::TryClaim(std::int64_t account, AdSlot slot, std::string_view part, std::int64_t now,
                        int tzOffsetMin) {
    const Rule rule = RuleOf(slot);
    const std::string family = rule.name;
    const std::string key = part.empty() ? family : family + ":" + std::string(part);
    const std::int64_t day = LocalDay(now, tzOffsetMin);

    // Rows are keyed by the family alone or by "family:part", and both forms count here. The
    // prefix is compared with substr because an underscore in a LIKE pattern would match any
    // character.
    Statement last = db_.Prepare(
        "SELECT MAX(last_ms) FROM ad_claim WHERE account_id = ? AND (slot = ? OR substr(slot, 1, ?) = ?)");
    last.Bind(1, account).Bind(2, family).Bind(3, static_cast<int>(family.size() + 1)).Bind(4, family + ":");
    // MAX over no rows still yields one row holding NULL, so the null test lets a first claim
    // through.
    if (last.Step() && !last.IsNull(0) && now - last.Int64(0) < rule.intervalMs) return false;

    Statement count = db_.Prepare("SELECT count FROM ad_claim WHERE account_id = ? AND slot = ? AND day = ?");
    count.Bind(1, account).Bind(2, key).Bind(3, day);
    const int claimed = count.Step() ? count.Int(0) : 0;
    if (rule.perDay > 0 && claimed >= rule.perDay) return false;

    Statement put = db_.Prepare(
        "INSERT INTO ad_claim (account_id, slot, day, count, last_ms) VALUES (?, ?, ?, 1, ?) "
        "ON CONFLICT(account_id, slot, day) DO UPDATE SET count = count + 1, last_ms = excluded.last_ms");
    put.Bind(1, account).Bind(2, key).Bind(3, day).Bind(4, now).Run();
    return true;
}

}  // namespace server
