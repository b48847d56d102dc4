/*
 * Login keys are derived, not stored: each is an HMAC under the server's secret over the account,
 * the login's Hash and the time of issue, and the session table keeps only SHA-256 digests. Issue
 * writes the digest, Verify compares against it, and Reissue can make the same key again from the
 * row. An account has one row, holding the digests of its current and previous keys.
 */
#include "server/auth/Sessions.h"

#include <cctype>

#include "server/db/Database.h"
#include "server/util/Crypto.h"

namespace server {

namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kKeyBytes = 16;

std::string UpperHex(std::string_view bytes) {
    std::string hex = Crypto::ToHex(bytes);
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

}  // namespace

// The secret is kept in the database so that tags and keys survive a restart. A missing one, or
// one of the wrong length, is replaced; every login tag then changes, and accounts stored under
// old tags are no longer found.
Sessions::Sessions(Database& db) : db_(db) {
    if (auto secret = db_.Meta("server_secret"); secret && secret->size() == kSecretBytes) {
        secret_ = *secret;
        return;
    }
    secret_ = Crypto::RandomBytes(kSecretBytes);
    db_.SetMeta("server_secret", secret_);
}

// The cache is emptied whole when full, which costs only time, as the same id gives the same tag
// again.
std::string Sessions::LoginTag(std::string_view loginId) const {
    if (const auto found = tags_.find(loginId); found != tags_.end()) return found->second;
    if (tags_.size() >= kCachedTags) tags_.clear();
    return tags_.emplace(std::string(loginId), Crypto::HmacSha256(secret_, loginId)).first->second;
}

// The separators keep account 1 with hash "23" apart from account 12 with hash "3". The 16 bytes
// kept become 32 hex digits.
std::string Sessions::Derive(std::int64_t account, std::string_view hash, std::int64_t issuedMs) const {
    const std::string input =
        "login-key|" + std::to_string(account) + "|" + std::string(hash) + "|" + std::to_string(issuedMs);
    return UpperHex(Crypto::HmacSha256(secret_, input).substr(0, kKeyBytes));
}

// After logins A, B and C the row holds C as current and B as previous, so A is unknown. The
// update reads session.key_hash as it was before the change, which is how the old digest moves
// over.
std::string Sessions::Issue(std::int64_t account, std::int64_t nowMs, std::string_view clientVersion,
                            std::string_view hash) {
    const std::string key = Derive(account, hash, nowMs);
    Statement s = db_.Prepare(
        "INSERT INTO session (account_id, key_hash, prev_key_hash, issued_ms, last_seen_ms, client_version) "
        "VALUES (?, ?, NULL, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET prev_key_hash = "
        "session.key_hash, "
        "key_hash = excluded.key_hash, issued_ms = excluded.issued_ms, last_seen_ms = excluded.last_seen_ms, "
        "client_version = excluded.client_version");
    s.Bind(1, account)
        .BindBlob(2, Crypto::Sha256(key))
        .Bind(3, nowMs)
        .Bind(4, nowMs)
        .Bind(5, clientVersion)
        .Run();
    return key;
}

std::optional<std::string> Sessions::Reissue(std::int64_t account, std::string_view hash) {
    Statement s = db_.Prepare("SELECT key_hash, issued_ms FROM session WHERE account_id = ?");
    s.Bind(1, account);
    if (!s.Step()) return std::nullopt;
    std::string key = Derive(account, hash, s.Int64(1));
    // A hash from any login but the latest derives another key and fails here.
    if (Crypto::Sha256(key) != s.Blob(0)) return std::nullopt;
    return key;
}

// Reports Previous for the key that the latest login replaced, so the caller can tell a second
// device from a bad key.
SessionCheck Sessions::Verify(std::int64_t account, std::string_view loginKey, std::int64_t nowMs) {
    std::int64_t lastSeen = 0;
    {
        Statement s =
            db_.Prepare("SELECT key_hash, prev_key_hash, last_seen_ms FROM session WHERE account_id = ?");
        s.Bind(1, account);
        if (!s.Step() || loginKey.empty()) return SessionCheck::Unknown;
        // A player sends the same key with every command: its digest is kept, not made again.
        if (loginKey != lastKey_) {
            // Only the digest is cached; the row is still read every time, so a newer login counts
            // from the next command.
            lastKeyHash_ = Crypto::Sha256(loginKey);
            lastKey_ = std::string(loginKey);
        }
        const std::string& hash = lastKeyHash_;
        if (hash != s.Blob(0))
            return !s.IsNull(1) && hash == s.Blob(1) ? SessionCheck::Previous : SessionCheck::Unknown;
        lastSeen = s.Int64(2);
    }
    // To the minute: a row left as it is costs its command no page written.
    if (nowMs - lastSeen >= kSeenResolutionMs) {
        Statement seen = db_.Prepare("UPDATE session SET last_seen_ms = ? WHERE account_id = ?");
        seen.Bind(1, nowMs).Bind(2, account).Run();
    }
    return SessionCheck::Current;
}

// Lower case is refused, not folded: LoginTag would give the two spellings different tags.
bool Sessions::IsWellFormedLoginId(std::string_view id) {
    if (id.size() < 16 || id.size() > 64) return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Changes nothing for an account without a session row, so it has to follow Issue.
void Sessions::NotePeer(std::int64_t account, std::string_view peer) {
    Statement s = db_.Prepare("UPDATE session SET peer = ? WHERE account_id = ?");
    s.Bind(1, peer).Bind(2, account).Run();
}

// With an account, asks whether that account was last noted at this peer; without one, whether any
// was.
bool Sessions::HeldFrom(std::string_view peer, std::optional<std::int64_t> account) {
    Statement s = account ? db_.Prepare("SELECT 1 FROM session WHERE peer = ? AND account_id = ?")
                          : db_.Prepare("SELECT 1 FROM session WHERE peer = ? LIMIT 1");
    s.Bind(1, peer);
    if (account) s.Bind(2, *account);
    return s.Step();
}

std::string Sessions::NewPublicId() {
    static constexpr char kBase32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    const std::string bytes = Crypto::RandomBytes(11);
    std::string id = "P";
    // 256 is a multiple of 32, so each letter is equally likely: byte 33 gives index 1, "B". The
    // cast keeps the index from going negative. The id is 12 characters with its "P".
    for (const char b : bytes) id.push_back(kBase32[static_cast<unsigned char>(b) % 32]);
    return id;
}

}  // namespace server
