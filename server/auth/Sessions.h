#pragma once
// Sessions issues and checks login keys. The login id is the player's bearer secret (anyone who
// knows it can compute its auth code), so it is never stored: accounts are found by its keyed
// hash, the login tag, under a server secret kept in the database's meta table. Each login
// issues a fresh 128-bit key, handed out once and stored only as a hash, and replaces the
// previous one, which is remembered to tell "logged in elsewhere" from "unknown". The key is
// derived from the server secret, the account, the login's "Hash" and its time, so a re-sent
// login can be answered with the same key without the key itself ever being stored.
// Not thread-safe: the Dispatcher uses it under its lock.
// Use: Sessions s(db); std::string key = s.Issue(accountId, now, "1.0.4"); s.Verify(accountId, key, now);

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Database;

enum class SessionCheck { Current, Previous, Unknown };

class Sessions {
  public:
    // Reads the server secret, creating it on first use.
    explicit Sessions(Database& db);

    [[nodiscard]] std::string LoginTag(std::string_view loginId) const;
    std::string Issue(std::int64_t account, std::int64_t nowMs, std::string_view clientVersion,
                      std::string_view hash);
    // The key the login with this "Hash" was given, while it is the account's latest login.
    [[nodiscard]] std::optional<std::string> Reissue(std::int64_t account, std::string_view hash);
    // How the key stands; with the current one, the account is noted as seen now, to the minute.
    [[nodiscard]] SessionCheck Verify(std::int64_t account, std::string_view loginKey, std::int64_t nowMs);
    // The address the account's current login came from.
    void NotePeer(std::int64_t account, std::string_view peer);
    // Whether a login session is held from `peer` (by `account`, when given).
    [[nodiscard]] bool HeldFrom(std::string_view peer, std::optional<std::int64_t> account = std::nullopt);

    // 16 to 64 characters of 0-9 and A-Z: anything shorter is guessable, anything else is not
    // what the client makes of its device id.
    [[nodiscard]] static bool IsWellFormedLoginId(std::string_view id);
    // "P" and 11 characters of base 32: never a well-formed login id, so the two cannot be confused.
    [[nodiscard]] static std::string NewPublicId();

  private:
    static constexpr std::int64_t kSeenResolutionMs = 60'000;
    static constexpr std::size_t kCachedTags = 64;

    [[nodiscard]] std::string Derive(std::int64_t account, std::string_view hash,
                                     std::int64_t issuedMs) const;

    Database& db_;
    std::string secret_;
    // The tags of the login ids seen lately, in memory only: every command of a player needs its
    // tag, and a keyed hash each time was a good part of a command's cost.
    mutable std::map<std::string, std::string, std::less<>> tags_;
    // The last login key checked and its digest.
    std::string lastKey_;
    std::string lastKeyHash_;
};

}  // namespace server
