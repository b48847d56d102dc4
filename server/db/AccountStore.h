#pragma once
// AccountStore reads and writes the account rows: found by the login tag (the keyed hash of the
// login id, which itself is never stored) or by the row id, created with a public id that is
// all other players ever see, and removed with everything that hangs off it.
// Use: std::optional<Account> a = AccountStore(db).FindByTag(tag);

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Database;

struct Account {
    std::int64_t id = 0;
    std::string publicId;
    std::string groupId;
    std::string nick;
    std::int64_t createdMs = 0;
    std::int64_t lastLoginMs = 0;
    int tzOffsetMin = 0;
    int flag = 0;
    int purchaseFlag = 0;
    bool isPurchased = false;
    bool adsRemoved = false;
    int rebateCount = 0;
    int inviteCount = 0;
    int games = 0;
    bool debugLog = false;
    bool isBot = false;
    std::string rebatePublicId;  // "" while the player has not chosen; kRebateDeclined after a no
};

inline constexpr const char* kRebateDeclined = "-";

class AccountStore {
  public:
    explicit AccountStore(Database& db) : db_(db) {}

    [[nodiscard]] std::optional<Account> FindByTag(std::string_view loginTag);
    [[nodiscard]] std::optional<Account> FindById(std::int64_t id);
    [[nodiscard]] std::optional<Account> FindByPublicId(std::string_view publicId);
    [[nodiscard]] std::optional<Account> FindByBotKey(std::string_view botKey);
    std::int64_t CreateBot(std::string_view botKey, std::string_view publicId, std::string_view nick,
                           std::string_view group, std::int64_t nowMs);
    // Whether the account got its starting bot friends; marking it so.
    [[nodiscard]] bool BotsGiven(std::int64_t id);
    void MarkBotsGiven(std::int64_t id);
    // The friend list last sent to the player, as the JSON text of its ids.
    [[nodiscard]] std::string FriendsSent(std::int64_t id);
    void SetFriendsSent(std::int64_t id, std::string_view text);
    void SetRebate(std::int64_t id, std::string_view publicId);
    void AddRebateCount(std::int64_t id);
    [[nodiscard]] std::int64_t CountPlayers();
    [[nodiscard]] bool HasTag(std::string_view loginTag);
    std::int64_t Create(std::string_view loginTag, std::string_view publicId, std::string_view group,
                        std::int64_t nowMs);
    void RecordLogin(std::int64_t id, std::int64_t nowMs, int tzOffsetMin, bool debugLog);
    void SetNickIfEmpty(std::int64_t id, std::string_view nick);
    void SetNick(std::int64_t id, std::string_view nick);
    void SetFlag(std::int64_t id, int flag);
    void AddGame(std::int64_t id);
    void Delete(std::int64_t id);

  private:
    Database& db_;
};

}  // namespace server
