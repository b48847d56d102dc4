/*
 * Stores posts as rows and reads them back through one shared column list and one shared expiry
 * test. Send creates a post as OPEN; MarkAccepted and Remove then act on it by id, and both do
 * nothing when the id belongs to another account. HasUnlisted and MarkListed compare post ids with
 * a mark kept in the account row.
 */
#include "server/db/PostStore.h"

#include "server/db/Database.h"

namespace server {

namespace {

// ReadPost reads these by position, so a change of order here must be made there too.
constexpr const char* kColumns =
    "id, product_id, value, type, sender_public_id, sender_account_id, param, expires_ms, state";
// A post expiring at 1000 is live at 999 and gone at 1000. The placeholder stands last in each
// query that uses it, so nowMs is bound last.
constexpr const char* kLive = "(expires_ms = 0 OR expires_ms > ?)";

PostRow ReadPost(const Statement& s) {
    PostRow p;
    p.id = s.Int64(0);
    p.productId = s.Text(1);
    p.value = s.Int(2);
    p.type = s.Int(3);
    p.senderPublicId = s.Text(4);
    // The column turns NULL when the sender's account is removed, while sender_public_id stays.
    if (!s.IsNull(5)) p.senderAccount = s.Int64(5);
    p.param = s.Text(6);
    p.expiresMs = s.Int64(7);
    p.accepted = s.Text(8) == "ACCEPTED";
    return p;
}

}  // namespace

std::int64_t PostStore::Send(std::int64_t account, const PostRow& p, std::int64_t nowMs) {
    Statement s = db_.Prepare(
        "INSERT INTO post (account_id, product_id, value, type, sender_account_id, sender_public_id, param, "
        "created_ms, expires_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, account).Bind(2, p.productId).Bind(3, p.value).Bind(4, p.type);
    if (p.senderAccount)
        s.Bind(5, *p.senderAccount);
    else
        s.BindNull(5);
    s.Bind(6, p.senderPublicId).Bind(7, p.param).Bind(8, nowMs).Bind(9, p.expiresMs).Run();
    return db_.LastInsertId();
}

std::vector<PostRow> PostStore::List(std::int64_t account, std::int64_t nowMs) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns + " FROM post WHERE account_id = ? AND " +
                              kLive + " ORDER BY id");
    s.Bind(1, account).Bind(2, nowMs);
    std::vector<PostRow> posts;
    while (s.Step()) posts.push_back(ReadPost(s));
    return posts;
}

std::optional<PostRow> PostStore::Find(std::int64_t account, std::int64_t id, std::int64_t nowMs) {
    Statement s = db_.Prepare(std::string("SELECT ") + kColumns +
                              " FROM post WHERE account_id = ? AND id = ? AND " + kLive);
    s.Bind(1, account).Bind(2, id).Bind(3, nowMs);
    if (!s.Step()) return std::nullopt;
    return ReadPost(s);
}

int PostStore::Count(std::int64_t account, std::int64_t nowMs) {
    Statement s = db_.Prepare(std::string("SELECT COUNT(*) FROM post WHERE account_id = ? AND ") + kLive);
    s.Bind(1, account).Bind(2, nowMs);
    return s.Step() ? s.Int(0) : 0;
}

void PostStore::Remove(std::int64_t account, std::int64_t id) {
    Statement s = db_.Prepare("DELETE FROM post WHERE account_id = ? AND id = ?");
    s.Bind(1, account).Bind(2, id).Run();
}

void PostStore::MarkAccepted(std::int64_t account, std::int64_t id) {
    Statement s = db_.Prepare("UPDATE post SET state = 'ACCEPTED' WHERE account_id = ? AND id = ?");
    s.Bind(1, account).Bind(2, id).Run();
}

// Expiry is not looked at here. Ids are never reused, so with a mark of 7 the next post is above 7
// even if post 7 was removed.
bool PostStore::HasUnlisted(std::int64_t account) {
    Statement s = db_.Prepare(
        "SELECT EXISTS (SELECT 1 FROM post p JOIN account a ON a.id = p.account_id WHERE p.account_id = ? "
        "AND "
        "p.id > a.mail_listed_id)");
    s.Bind(1, account);
    return s.Step() && s.Int(0) == 1;
}

// Marks whatever is stored now, so it belongs right after List, before another Send. COALESCE
// gives an empty mailbox 0, as the column refuses NULL.
void PostStore::MarkListed(std::int64_t account) {
    Statement s = db_.Prepare(
        "UPDATE account SET mail_listed_id = (SELECT COALESCE(MAX(id), 0) FROM post WHERE account_id = ?) "
        "WHERE id = ?");
    s.Bind(1, account).Bind(2, account).Run();
}

}  // namespace server
