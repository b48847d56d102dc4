/*
 * Reads and writes single rows of the account table through statements that Database prepares once
 * per SQL text and keeps. The finders share one column list and one row reader, so they differ
 * only in the column they search by. Each returned Account is a snapshot: later setters change the
 * row, not a copy already held. The setters are plain updates by id, so an unknown id changes
 * nothing and raises no error, while a failing statement throws DbError. No transaction is opened
 * here; grouping several calls is up to the caller.
 */
#include "server/db/AccountStore.h"

#include "server/db/Database.h"

namespace server {

namespace {

// The order here is a contract with Read, which fetches by position: a column added in the middle
// shifts every number after it, so add new ones at the end and extend Read to match.
constexpr const char* kColumns =
    "id, public_id, group_id, nick, created_ms, last_login_ms, tz_offset_min, flag, purchase_flag, "
    "is_purchased, "
    "ads_removed, rebate_count, invite_count, games, debug_log, is_bot, rebate_public_id";

// Expects a statement whose Step has just returned true and whose SELECT used kColumns. The values
// are copied out, so the Account outlives the statement.
Account Read(const Statement& s) {
    Account a;
    a.id = s.Int64(0);
    a.publicId = s.Text(1);
    a.groupId = s.Text(2);
    a.nick = s.Text(3);
    a.createdMs = s.Int64(4);
    a.lastLoginMs = s.Int64(5);
    a.tzOffsetMin = s.Int(6);
    a.flag = s.Int(7);
    a.purchaseFlag = s.Int(8);
    // SQLite has no boolean type, so flags are kept as integers and any nonzero value reads as
    // true.
    a.isPurchased = s.Int(9) != 0;
    a.adsRemoved = s.Int(10) != 0;
    a.rebateCount = s.Int(11);
    a.inviteCount = s.Int(12);
    a.games = s.Int(13);
    a.debugLog = s.Int(14) != 0;
    a.isBot = s.Int(15) != 0;
    a.rebatePublicId = s.Text(16);
    return a;
}

}  // namespace

// The tag is bound as a blob here, in HasTag and in Create alike. SQLite never treats a text value
// as equal to a blob, so binding it as text in just one of them would make existing accounts
// impossible to find.
std::optional<Account> AccountStore::FindByTag(std::string_view loginTag) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns + " FROM account WHERE login_tag = ?");
    s.BindBlob(1, loginTag);
    if (!s.Step()) return std::nullopt;
    return Read(s);
}

std::optional<Account> AccountStore::FindById(std::int64_t id) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns + " FROM account WHERE id = ?");
    s.Bind(1, id);
    if (!s.Step()) return std::nullopt;
    return Read(s);
}

std::optional<Account> AccountStore::FindByPublicId(std::string_view publicId) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns + " FROM account WHERE public_id = ?");
    s.Bind(1, publicId);
    if (!s.Step()) return std::nullopt;
    return Read(s);
}

// The key is bound as text, the same way CreateBot stores it.
std::optional<Account> AccountStore::FindByBotKey(std::string_view botKey) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns + " FROM account WHERE bot_key = ?");
    s.Bind(1, botKey);
    if (!s.Step()) return std::nullopt;
    return Read(s);
}

// The login tag is stored as NULL, and in SQL NULL equals nothing, so neither FindByTag nor HasTag
// can match a bot; FindByBotKey is the way back to it.
std::int64_t AccountStore::CreateBot(std::string_view botKey, std::string_view publicId,
                                     std::string_view nick, std::string_view group, std::int64_t nowMs) {
    Statement s = db_.Prepare(
        "INSERT INTO account (login_tag, bot_key, is_bot, public_id, nick, group_id, created_ms) "
        "VALUES (NULL, ?, 1, ?, ?, ?, ?)");
    s.Bind(1, botKey).Bind(2, publicId).Bind(3, nick).Bind(4, group).Bind(5, nowMs).Run();
    // Must be read before any other insert on this connection, since SQLite remembers only the
    // latest row id.
    return db_.LastInsertId();
}

// An account that does not exist answers false, just like one not marked yet.
bool AccountStore::BotsGiven(std::int64_t id) {
    Statement s = db_.Prepare("SELECT bots_given FROM account WHERE id = ?");
    s.Bind(1, id);
    return s.Step() && s.Int(0) != 0;
}

void AccountStore::MarkBotsGiven(std::int64_t id) {
    Statement s = db_.Prepare("UPDATE account SET bots_given = 1 WHERE id = ?");
    s.Bind(1, id).Run();
}

// A missing account and a NULL column both come back as empty text, so the result cannot tell them
// apart.
std::string AccountStore::FriendsSent(std::int64_t id) {
    Statement s = db_.Prepare("SELECT friends_sent FROM account WHERE id = ?");
    s.Bind(1, id);
    return s.Step() ? s.Text(0) : std::string();
}

void AccountStore::SetFriendsSent(std::int64_t id, std::string_view text) {
    Statement s = db_.Prepare("UPDATE account SET friends_sent = ? WHERE id = ?");
    s.Bind(1, text).Bind(2, id).Run();
}

void AccountStore::SetRebate(std::int64_t id, std::string_view publicId) {
    Statement s = db_.Prepare("UPDATE account SET rebate_public_id = ? WHERE id = ?");
    s.Bind(1, publicId).Bind(2, id).Run();
}

// The addition happens inside SQL, so a count of 7 becomes 8 whatever an Account read earlier
// still says.
void AccountStore::AddRebateCount(std::int64_t id) {
    Statement s = db_.Prepare("UPDATE account SET rebate_count = rebate_count + 1 WHERE id = ?");
    s.Bind(1, id).Run();
}

// Bots share the table with players and are left out by is_bot.
std::int64_t AccountStore::CountPlayers() {
    Statement s = db_.Prepare("SELECT COUNT(*) FROM account WHERE is_bot = 0");
    return s.Step() ? s.Int64(0) : 0;
}

// Answers from the existence of a row alone, without reading the account.
bool AccountStore::HasTag(std::string_view loginTag) {
    Statement s = db_.Prepare("SELECT 1 FROM account WHERE login_tag = ?");
    s.BindBlob(1, loginTag);
    return s.Step();
}

// Sets only four columns; nick, flag and the others start at the defaults of the schema. Returns
// the new row's id, which the other methods take.
std::int64_t AccountStore::Create(std::string_view loginTag, std::string_view publicId,
                                  std::string_view group, std::int64_t nowMs) {
    Statement s =
        db_.Prepare("INSERT INTO account (login_tag, public_id, group_id, created_ms) VALUES (?, ?, ?, ?)");
    s.BindBlob(1, loginTag).Bind(2, publicId).Bind(3, group).Bind(4, nowMs).Run();
    return db_.LastInsertId();
}

// Overwrites the previous login's time, offset and debug choice together; a caller that needs the
// old last login must read the account first.
void AccountStore::RecordLogin(std::int64_t id, std::int64_t nowMs, int tzOffsetMin, bool debugLog) {
    Statement s =
        db_.Prepare("UPDATE account SET last_login_ms = ?, tz_offset_min = ?, debug_log = ? WHERE id = ?");
    s.Bind(1, nowMs).Bind(2, tzOffsetMin).Bind(3, debugLog ? 1 : 0).Bind(4, id).Run();
}

// The condition is part of the UPDATE, so test and write are one step: an account that already has
// a nick keeps it, and the caller is not told which case occurred.
void AccountStore::SetNickIfEmpty(std::int64_t id, std::string_view nick) {
    Statement s = db_.Prepare("UPDATE account SET nick = ? WHERE id = ? AND nick = ''");
    s.Bind(1, nick).Bind(2, id).Run();
}

void AccountStore::SetNick(std::int64_t id, std::string_view nick) {
    Statement s = db_.Prepare("UPDATE account SET nick = ? WHERE id = ?");
    s.Bind(1, nick).Bind(2, id).Run();
}

void AccountStore::SetFlag(std::int64_t id, int flag) {
    Statement s = db_.Prepare("UPDATE account SET flag = ? WHERE id = ?");
    s.Bind(1, flag).Bind(2, id).Run();
}

void AccountStore::AddGame(std::int64_t id) {
    Statement s = db_.Prepare("UPDATE account SET games = games + 1 WHERE id = ?");
    s.Bind(1, id).Run();
}

// Names only the account row. What happens to rows referring to it is decided by the schema's
// foreign keys, which Database switches on when it opens the file.
void AccountStore::Delete(std::int64_t id) {
    Statement s = db_.Prepare("DELETE FROM account WHERE id = ?");
    s.Bind(1, id).Run();
}

}  // namespace server
