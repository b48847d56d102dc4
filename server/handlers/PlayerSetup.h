#pragma once
// PlayerSetup gives a new account its starting state from the content pack's new-account
// settings (currencies, full stamina, the first world and stage, starting items), and answers
// the small questions several handlers ask about where the player is.
// Use: PlayerSetup::Create(ctx.db, ctx.content, accountId, now);

#include <cstdint>

#include "server/handlers/Context.h"

namespace server {

class ContentPack;
struct Room;

class PlayerSetup {
  public:
    static void Create(Database& db, const ContentPack& content, std::int64_t account, std::int64_t nowMs);
    // Whether the client is in the room scene: a game is being played or its result is shown.
    [[nodiscard]] static bool InRoom(Context& ctx);
    // A refusal the client recovers from wherever it is: in the room a server error (its failure
    // callback unblocks the screen), in the lobby a purchase error naming `text`.
    [[nodiscard]] static Refusal PurchaseRefusal(Context& ctx, const std::string& text, Reply before = {});
};

}  // namespace server
