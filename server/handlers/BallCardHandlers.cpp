// The magic-ball and card commands: making and finishing a ball's level, a card used on the
// board, a card sold, and the three equip slots set at once.
#include <algorithm>
#include <array>

#include "server/content/ContentPack.h"
#include "server/db/BallStore.h"
#include "server/db/CardStore.h"
#include "server/db/CounterStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/RoomStore.h"
#include "server/db/WalletStore.h"
#include "server/handlers/FeatureActions.h"
#include "server/handlers/Handlers.h"
#include "server/replies/PlayerReplies.h"
#include "server/util/Text.h"

namespace server {

namespace {

constexpr int kSellCheckGrade = 3;  // cards of this grade and above are kept

// The range covers the ball indexes 0 to kBallTypes - 1, since the value goes straight to the ball
// store as part of the row's key.
int BallType(const Context& ctx) {
    return ctx.request.IntIn("BallType", 0, kBallTypes - 1);
}

// Builds the refusal without throwing it, so callers write "throw CardError(...)". The throw is
// what rolls back anything the handler has already stored.
Refusal CardError(const std::string& why) {
    return Refusal::Message(MiscKind::ERROR, "card", why);
}

// Reads three slots from text such as "3|0|7", which gives {3, 0, 7}. A missing or non-numeric
// piece stays 0, the value for an empty slot, so "3|x" gives {3, 0, 0}. Pieces after the third are
// ignored.
std::array<int, 3> SlotsOf(const std::string& text) {
    std::array<int, 3> slots{0, 0, 0};
    const auto parts = Text::Split(text, '|');
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
        slots[i] = static_cast<int>(Request::ParseInteger(parts[i]).value_or(0));
    return slots;
}

}  // namespace

Reply HandleBallMake(Context& ctx) {
    const int type = BallType(ctx);
    const std::int64_t id = ctx.Player().id;
    const int usable = ctx.content.Config().ballUsableStage;
    if (ProgressStore(ctx.db).Get(id).stage < usable)
        throw Refusal::Message(MiscKind::ERROR_MESSAGE, "GACHA_CANNOT_START_LEVEL",
                               "balls are made from stage " + std::to_string(usable), {});
    const BallRow ball = BallStore(ctx.db).Get(id, type);
    const BallLevelDef* next = ctx.content.BallLevel(ball.level + 1);
    // StartBall does not repeat this test, so it has to pass before the price is taken. `next` is
    // null when the content has no level above the current one, and its coin price is read just
    // below.
    if (ball.Upgrading() || !next)
        throw Refusal::Message(MiscKind::ERROR_MESSAGE, "ERROR_PROCESS", "the ball cannot start an upgrade");
    // A failed debit is refused together with the player's status, so the client gets its real
    // balance along with the message.
    if (!WalletStore(ctx.db).Debit(id, Currency::Coin, next->coin)) {
        Reply before;
        before.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
        throw Refusal::Message(MiscKind::NO_COIN, "", "not enough coins for the ball", std::move(before));
    }
    Reply reply;
    // StartBall stores the running upgrade, so it comes before the ball list is built; the list
    // then shows the ball as busy.
    reply.Add(STOC::BALL_MAKE, FeatureActions::StartBall(ctx, type, false));
    reply.Add(STOC::PLAYER_MY_BALL, PlayerReplies::Balls(ctx));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

Reply HandleBallComplete(Context& ctx) {
    const int type = BallType(ctx);
    const BallRow ball = BallStore(ctx.db).Get(ctx.Player().id, type);
    // An upgrade that ends exactly now counts as ended: with an end of 5000, a request at 4999 is
    // refused and one at 5000 passes. The refusal carries the ball list, so the client can correct
    // its timer.
    if (!ball.Upgrading() || ball.upgradeEndMs > ctx.now) {
        Reply before;
        before.Add(STOC::PLAYER_MY_BALL, PlayerReplies::Balls(ctx));
        throw Refusal::Message(MiscKind::ERROR_MESSAGE, "ERROR_PROCESS", "the ball's upgrade has not ended",
                               std::move(before));
    }
    FeatureActions::FinishBall(ctx, type);
    Reply reply;
    reply.Add(STOC::BALL_COMPLETE, Json{{"BallType", type}});
    reply.Add(STOC::PLAYER_MY_BALL, PlayerReplies::Balls(ctx));
    return reply;
}

Reply HandleCardUse(Context& ctx) {
    const Request& r = ctx.request;
    const int slot = r.IntIn("SlotIndex", 0, 2);
    const int index = r.Int("CardIndex");
    const std::string& turns = r.Text("CardTurn");
    const int x = r.IntIn("ItemX", 0, 4);
    const int y = r.IntIn("ItemY", 0, 4);
    const std::int64_t id = ctx.Player().id;
    RoomStore rooms(ctx.db);
    std::optional<Room> room = rooms.Get(id);
    if (!room || room->state != RoomState::Playing) throw CardError("no game is being played");
    // The slots compared are the ones stored in the room, not the player's current equipment.
    // Index 0 is ruled out first, because an empty slot also holds 0 and would match it.
    if (index == 0 || SlotsOf(room->cardSlots)[static_cast<std::size_t>(slot)] != index)
        throw CardError("card " + std::to_string(index) + " is not in slot " + std::to_string(slot));
    // The reported turns are stored before the card is read, so a card whose recharge the same
    // request reports as 0 can be used at once. If a later check refuses, the rollback undoes
    // these turns too.
    FeatureActions::ApplyCardTurns(ctx, turns);
    CardStore cards(ctx.db);
    std::optional<CardRow> card = cards.Find(id, index);
    if (!card) throw CardError("card " + std::to_string(index) + " is not owned");
    if (card->regenTurn > 0) throw CardError("card " + std::to_string(index) + " is still recharging");
    // Using the card starts its recharge from the full count; later turn reports bring it down.
    card->regenTurn = card->regenMax;
    cards.Put(id, *card);
    room->touched = true;
    rooms.Put(id, *room);
    Reply reply;
    // The target cell is only range-checked and echoed; no board state changes here.
    reply.Add(STOC::CARD_USE, Json{{"SlotIndex", slot}, {"CardIndex", index}, {"ItemX", x}, {"ItemY", y}});
    return reply;
}

Reply HandleCardSell(Context& ctx) {
    const int index = ctx.request.Int("CardIndex");
    const std::int64_t id = ctx.Player().id;
    CardStore cards(ctx.db);
    // An index of 0 or less skips the lookup and is refused as not owned.
    const std::optional<CardRow> card = index > 0 ? cards.Find(id, index) : std::nullopt;
    if (!card) throw CardError("card " + std::to_string(index) + " is not owned");
    const CardState state = cards.State(id);
    // An equipped card must leave its slot first, or the stored equipment would name a card that
    // is gone.
    if (std::find(state.slots.begin(), state.slots.end(), index) != state.slots.end())
        throw CardError("card " + std::to_string(index) + " is equipped");
    if (card->grade >= kSellCheckGrade) throw CardError("cards of grade 3 and above are kept");
    // `card` is a copy in memory, so its grade and level still select the price after the row is
    // removed. A card of grade 2 and level 3 reads sellMana[1][2], as both tables count from 0.
    cards.Remove(id, index);
    // The card tables' sale price is paid in coins, as the sale's dialog shows it.
    const int price =
        ctx.content.Cards()
            .sellMana[static_cast<std::size_t>(card->grade - 1)][static_cast<std::size_t>(card->level - 1)];
    CounterStore(ctx.db).Add(id, "GET_MANA", price);
    WalletStore(ctx.db).Add(id, Currency::Coin, price);
    Reply reply;
    reply.Add(STOC::CARD_SELL, Json::object());
    reply.Add(STOC::PLAYER_MY_CARD, PlayerReplies::Cards(ctx));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

Reply HandleCardEquipment(Context& ctx) {
    const std::array<int, 3> slots = {ctx.request.Int("CardSlot1"), ctx.request.Int("CardSlot2"),
                                      ctx.request.Int("CardSlot3")};
    // The raw slot values are checked inside EquipSlots, which throws on a bad set, so the echo
    // below is reached only with accepted slots.
    FeatureActions::EquipSlots(ctx, slots);
    Reply reply;
    reply.Add(STOC::CARD_EQUIPMENT,
              Json{{"CardSlot1", slots[0]}, {"CardSlot2", slots[1]}, {"CardSlot3", slots[2]}});
    return reply;
}

}  // namespace server
