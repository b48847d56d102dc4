#pragma once
// PlayerReplies builds the entries that carry a player's state: the server time, progress and
// stage records, currencies and stamina, items, the player's own leaderboard row, and (in
// PlayerFeatureReplies.cpp) cards, magic balls, achievement progress and the mailbox. Each one
// always carries every key it means, in the types the client reads (times and 64-bit indexes
// as decimal text).
// Use: reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));

#include <cstdint>

#include "server/handlers/Context.h"

namespace server {

class PlayerReplies {
  public:
    [[nodiscard]] static Json ServerStatus(std::int64_t nowMs);
    [[nodiscard]] static JsonText Info(Context& ctx);
    [[nodiscard]] static JsonText Status(Context& ctx);
    [[nodiscard]] static JsonText Items(Context& ctx);
    // The stage's leaderboard as far as this server keeps one: the player's own row, carrying
    // the login id of this very request so the client knows it as its own.
    [[nodiscard]] static JsonText Record(Context& ctx, int stage);

    [[nodiscard]] static Json Cards(Context& ctx);
    [[nodiscard]] static Json Balls(Context& ctx);
    [[nodiscard]] static Json Achievements(Context& ctx);
    // The mailbox; sending it marks every post in it as listed.
    [[nodiscard]] static Json Posts(Context& ctx);
};

}  // namespace server
