#pragma once
// FriendStore keeps the friendships: one row in each direction, so each side lists its friends
// and remembers the local day it last sent that friend a gift. Removing an account removes its
// rows on both sides.
// Use: FriendStore f(db); f.Befriend(a, b, now); for (std::int64_t id : f.List(a)) ...

#include <cstdint>
#include <optional>
#include <vector>

namespace server {

class Database;

class FriendStore {
  public:
    explicit FriendStore(Database& db) : db_(db) {}

    [[nodiscard]] bool AreFriends(std::int64_t a, std::int64_t b);
    // Both directions; nothing changes for a pair already friends.
    void Befriend(std::int64_t a, std::int64_t b, std::int64_t nowMs);
    // Both directions; nothing happens for a pair that is not.
    void Unfriend(std::int64_t a, std::int64_t b);
    // The friends of `account`, oldest friendship first.
    [[nodiscard]] std::vector<std::int64_t> List(std::int64_t account);
    [[nodiscard]] int Count(std::int64_t account);
    // The sender's local day of its last gift to `to`, if any.
    [[nodiscard]] std::optional<std::int64_t> LastGiftDay(std::int64_t from, std::int64_t to);
    void MarkGift(std::int64_t from, std::int64_t to, std::int64_t day, std::int64_t nowMs);

  private:
    Database& db_;
};

}  // namespace server
