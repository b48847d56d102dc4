#pragma once
// PostStore is the mailbox: the posts an account was sent (a product and its count, a kind, the
// sender's public id and a text), in the order they came. A post whose expiry has passed is
// gone to every reader. The account's row remembers the newest post already listed to the
// client, so a reply need carry the list only when something new came.
// Use: std::int64_t idx = PostStore(db).Send(id, {.productId = "reward.coin.1", .value = 100, ...}, now);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Database;

struct PostRow {
    std::int64_t id = 0;
    std::string productId;
    int value = 1;
    int type = 40;
    std::string senderPublicId;  // "" for the game itself
    std::optional<std::int64_t> senderAccount;
    std::string param;
    std::int64_t expiresMs = 0;  // 0: never
    bool accepted = false;
};

class PostStore {
  public:
    explicit PostStore(Database& db) : db_(db) {}
    std::int64_t Send(std::int64_t account, const PostRow& post, std::int64_t nowMs);
    // The posts not expired at `now`, oldest first.
    [[nodiscard]] std::vector<PostRow> List(std::int64_t account, std::int64_t nowMs);
    [[nodiscard]] std::optional<PostRow> Find(std::int64_t account, std::int64_t id, std::int64_t nowMs);
    [[nodiscard]] int Count(std::int64_t account, std::int64_t nowMs);
    void Remove(std::int64_t account, std::int64_t id);
    void MarkAccepted(std::int64_t account, std::int64_t id);
    // Whether a post came after the last list, and noting a list sent.
    [[nodiscard]] bool HasUnlisted(std::int64_t account);
    void MarkListed(std::int64_t account);

  private:
    Database& db_;
};

}  // namespace server
