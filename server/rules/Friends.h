#pragma once
// Friends holds the rules of the friends graph that several commands share: the bots that give
// a lone player friends (created once from the content's roster, with records generated from
// its seed), the friend list reply with the friends that went away since the last one, the
// stage leaderboard across friends, and the posts friends send each other. Ids shown to other
// players are always public ids; only the player's own row carries the login id it sent.
// Use: Friends::EnsureStartingBots(ctx); reply.Add(STOC::PLAYER_MY_FRIEND, *Friends::List(ctx, false));

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/handlers/Context.h"

namespace server {

struct StageDef;

struct LeaderRow {
    std::int64_t account = 0;
    std::string publicId;
    int star = 0;
    int turnLeft = 0;
    int tries = 0;
    std::int64_t firstClearMs = 0;
};

class Friends {
  public:
    static constexpr int kGameFriend = 2;
    static constexpr std::size_t kMaxLeaderRows = 50;

    // The roster's bots exist, and a player who never got them has the configured number as
    // friends.
    static void EnsureStartingBots(Context& ctx);
    // The PLAYER_MY_FRIEND entry: every friend, and each friend gone since the last list with
    // "Stage" 0 (which removes it on the client). With `onlyWhenChanged`, nothing when it would
    // repeat the last list. Noted as sent.
    [[nodiscard]] static std::optional<Json> List(Context& ctx, bool onlyWhenChanged);
    // The player and their friends with a shown record on `stage`, best first.
    [[nodiscard]] static std::vector<LeaderRow> Leaderboard(Context& ctx, int stage);
    // A post from `from` to `to`, sender named by public id and sanitised nick; nothing is kept
    // for a bot, which never reads its mail. False when the mailbox is full.
    static bool SendFriendPost(Context& ctx, const Account& from, const Account& to,
                               const std::string& reward, int type);
    // Once per local day each bot friend sends the player a gift post; true when any came.
    static bool BotGifts(Context& ctx);
    // The player's friend request to `to` still waiting in its mailbox, or from `to` in the player's.
    [[nodiscard]] static bool RequestPending(Context& ctx, const Account& from, const Account& to);
    // Counts the player's "what" of the local day and says whether it stays within `limit`.
    [[nodiscard]] static bool WithinDaily(Context& ctx, const std::string& what, int limit);
    // The same for another account, over that account's own local day.
    [[nodiscard]] static bool WithinDaily(Context& ctx, const Account& whose, const std::string& what,
                                          int limit);
};

}  // namespace server
