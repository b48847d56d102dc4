/*
 * Appends audit findings and reads an account's findings back; nothing here changes or removes a
 * row.
 */
#include "server/db/AuditLog.h"

#include "server/db/Database.h"

namespace server {

void AuditLog::Write(std::int64_t account, std::int64_t nowMs, std::string_view command,
                     std::string_view rule, std::string_view detail) {
    Statement s =
        db_.Prepare("INSERT INTO audit (account_id, ms, command, rule, detail) VALUES (?, ?, ?, ?, ?)");
    s.Bind(1, account).Bind(2, nowMs).Bind(3, command).Bind(4, rule).Bind(5, detail).Run();
}

// Sorting by id rather than by time gives findings of the same millisecond a fixed order. The
// account and the time are not part of the returned rows.
std::vector<AuditRow> AuditLog::Rows(std::int64_t account) {
    Statement s = db_.Prepare("SELECT command, rule, detail FROM audit WHERE account_id = ? ORDER BY id");
    s.Bind(1, account);
    std::vector<AuditRow> rows;
    while (s.Step()) rows.push_back({s.Text(0), s.Text(1), s.Text(2)});
    return rows;
}

}  // namespace server
