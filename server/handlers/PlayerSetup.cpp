/*
 * Writes the rows a new account starts with, one store after another, and tells handlers how to
 * word a purchase refusal for where the player is. That place is read from the stored room at each
 * call, so a room change not yet stored does not count.
 */
#include "server/handlers/PlayerSetup.h"

#include "server/content/ContentPack.h"
#include "server/db/CardStore.h"
#include "server/db/ItemStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/RoomStore.h"
#include "server/db/StaminaStore.h"
#include "server/db/WalletStore.h"

namespace server {

void PlayerSetup::Create(Database& db, const ContentPack& content, std::int64_t account,
                         std::int64_t /*nowMs*/) {
    const EconomyConfig& c = content.Config();
    WalletStore(db).Create(account, {c.newCoin, c.newDiamond, c.newRedStar, 0});
    StaminaState stamina;
    stamina.cloud = c.staminaMax;
    stamina.cloudMax = c.staminaMax;
    stamina.cloudTimeMs = 0;  // full: nothing regenerates until the first spend
    stamina.refillMs = c.staminaRefillMs;
    StaminaStore(db).Put(account, stamina);
    // World 1, with the content's first stage as the frontier.
    ProgressStore(db).Put(account, {1, content.FirstStage()});
    CardStore(db).CreateState(account, c.cardStartMax, c.cardStartEquip);
    ItemStore items(db);
    for (const auto& [item, count] : c.newItems)
        if (count > 0) items.Add(account, item, count);
}

bool PlayerSetup::InRoom(Context& ctx) {
    const auto room = RoomStore(ctx.db).Get(ctx.Player().id);
    // An ended room still counts, since its result is being shown; only a missing or closed one
    // means the lobby.
    return room && room->state != RoomState::Closed;
}

Refusal PlayerSetup::PurchaseRefusal(Context& ctx, const std::string& text, Reply before) {
    return Refusal::Message(InRoom(ctx) ? MiscKind::ERROR : MiscKind::PURCHASE_ERROR, text, text,
                            std::move(before));
}

}  // namespace server
