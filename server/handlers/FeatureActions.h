#pragma once
// FeatureActions holds the steps that several commands take on cards, magic balls and the
// mailbox: checking and storing equip slots, applying the recharge turns the client reports,
// starting and finishing a ball's upgrade, sending a post and granting what a post holds, and
// the numbered random draws of an account.
// Use: FeatureActions::EquipSlots(ctx, {3, 0, 0}); Json made = FeatureActions::StartBall(ctx, 2, false);

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/db/PostStore.h"
#include "server/handlers/Context.h"
#include "server/handlers/ProductGrant.h"

namespace server {

class FeatureActions {
  public:
    // Each slot 0 or an owned card, no card twice, no more cards than open slots; otherwise a
    // server error naming the card. Then they are the equipment, written when they changed.
    static void EquipSlots(Context& ctx, const std::array<int, 3>& slots);
    // "idx=turn/...": each piece naming an owned card with 0 <= turn <= its recharge turns sets
    // that card's turns; other pieces are dropped and logged. True when a card changed.
    static bool ApplyCardTurns(Context& ctx, std::string_view text);

    // Starts the next level of a ball (the caller checked it may and took the price); the
    // BALL_MAKE entry the gem screens read.
    static Json StartBall(Context& ctx, int type, bool spin);
    // The running upgrade ends: one level up.
    static void FinishBall(Context& ctx, int type);

    // A post for `account` holding "product.id:count"; the post index.
    static std::int64_t SendPost(Context& ctx, std::int64_t account, const std::string& reward, int type,
                                 const std::string& param);
    // What a post holds goes to the player; nothing for a friend request.
    static GrantResult TakePost(Context& ctx, const PostRow& post);

    // The next random value of the player's draws for `purpose`, numbered so a seeded server
    // repeats them.
    static std::uint64_t NextDraw(Context& ctx, std::string_view purpose);
};

}  // namespace server
