/*
 * Carries out the changes to cards, balls and posts that command handlers and purchases share.
 * Each step reads its row through a store on the context's database, changes a copy and writes it
 * back, so the change belongs to the command's transaction. Prices and most permissions are the
 * caller's duty. Equipping is the exception: it checks its own input and throws a refusal.
 */
#include "server/handlers/FeatureActions.h"

#include <algorithm>

#include "server/content/ContentPack.h"
#include "server/db/BallStore.h"
#include "server/db/CardStore.h"
#include "server/db/CounterStore.h"
#include "server/rules/CardRules.h"
#include "server/util/Logger.h"
#include "server/util/ServerRandom.h"
#include "server/wire/WireNames.h"

namespace server {

// All slots are checked before anything is written, and the count is compared last, against the
// slots the player has opened. {3, 0, 7} uses two slots, so it needs maxEquip of at least 2.
void FeatureActions::EquipSlots(Context& ctx, const std::array<int, 3>& slots) {
    CardStore cards(ctx.db);
    const std::int64_t id = ctx.Player().id;
    CardState state = cards.State(id);
    int used = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int card = slots[i];
        // Zero is an empty slot; it is skipped before the duplicate test, so several empty slots
        // are allowed.
        if (card == 0) continue;
        const auto refuse = [&](const std::string& why) {
            return Refusal::Message(MiscKind::ERROR, "card", "card " + std::to_string(card) + " " + why);
        };
        if (!cards.Find(id, card)) throw refuse("is not owned");
        if (std::count(slots.begin(), slots.end(), card) > 1) throw refuse("is in two slots");
        ++used;
    }
    if (used > state.maxEquip)
        throw Refusal::Message(
            MiscKind::ERROR, "card",
            std::to_string(used) + " cards for " + std::to_string(state.maxEquip) + " slots");
    // Most starts keep the equipment: an unchanged row is not written again.
    if (state.slots == slots) return;
    state.slots = slots;
    cards.PutState(id, state);
}

// A bad report never refuses the command: unreadable text drops the whole report, while a bad
// piece drops only itself. Empty text is normal and is not logged.
bool FeatureActions::ApplyCardTurns(Context& ctx, std::string_view text) {
    if (text.empty()) return false;
    const auto turns = CardRules::ParseTurns(text);
    if (!turns) {
        ctx.log.Info(ctx.request.Id() + " CardTurn is not \"idx=turn/...\"; dropped");
        return false;
    }
    CardStore cards(ctx.db);
    bool changed = false;
    for (const CardTurn& t : *turns) {
        std::optional<CardRow> card = cards.Find(ctx.Player().id, t.card);
        // The limit is the card's own regenMax, both ends included: with regenMax 5, turns 0 to 5
        // are accepted and 6 is dropped.
        if (!card || t.turn < 0 || t.turn > card->regenMax) {
            ctx.log.Info(ctx.request.Id() + " CardTurn piece " + std::to_string(t.card) + "=" +
                         std::to_string(t.turn) + " names no owned card in range; dropped");
            continue;
        }
        if (card->regenTurn == t.turn) continue;
        card->regenTurn = t.turn;
        cards.Put(ctx.Player().id, *card);
        changed = true;
    }
    return changed;
}

// Sets the end time and duration but leaves the level alone; FinishBall raises it later. With now
// at 1000 and a duration of 60000 the end is 61000. `spin` is only passed on to the client, to
// tell a drawn ball from a chosen one.
Json FeatureActions::StartBall(Context& ctx, int type, bool spin) {
    BallStore balls(ctx.db);
    BallRow ball = balls.Get(ctx.Player().id, type);
    const BallLevelDef* next = ctx.content.BallLevel(ball.level + 1);
    // Without a next level the duration is 0, so the upgrade would end at once; callers rule this
    // out beforehand.
    const std::int64_t duration = next ? next->durationMs : 0;
    ball.upgradeEndMs = ctx.now + duration;
    ball.upgradeDurationMs = duration;
    balls.Put(ctx.Player().id, ball);
    Json made = Json::object();
    made["Spin"] = spin;
    made["BalIndex"] = type;  // the client reads the drawn ball under this name
    made["BallType"] = type;
    made["MakeTime"] = duration;
    return made;
}

// Does not check that the time has run out, since the paid finish calls it early. The level is
// capped at kBallMaxLevel, and clearing both times leaves no upgrade on the row.
void FeatureActions::FinishBall(Context& ctx, int type) {
    BallStore balls(ctx.db);
    BallRow ball = balls.Get(ctx.Player().id, type);
    ball.level = std::min(ball.level + 1, kBallMaxLevel);
    ball.upgradeEndMs = 0;
    ball.upgradeDurationMs = 0;
    balls.Put(ctx.Player().id, ball);
    CounterStore(ctx.db).Add(ctx.Player().id, "UPGRADE_BALL|" + std::to_string(type), 1);
}

std::int64_t FeatureActions::SendPost(Context& ctx, std::int64_t account, const std::string& reward, int type,
                                      const std::string& param) {
    // "item.a:5" gives product "item.a" with value 5. Without a colon the whole text is the
    // product and the value is 1.
    const std::size_t colon = reward.find(':');
    PostRow post;
    post.productId = reward.substr(0, colon);
    post.value = 1;
    if (colon != std::string::npos) {
        const auto count = Request::ParseInteger(reward.substr(colon + 1));
        // A count outside 1 to 999, or one that is no number, falls back to 1.
        post.value = count && *count > 0 && *count < 1000 ? static_cast<int>(*count) : 1;
    }
    post.type = type;
    post.param = param;
    return PostStore(ctx.db).Send(account, post, ctx.now);
}

GrantResult FeatureActions::TakePost(Context& ctx, const PostRow& post) {
    // Taking a friend request without accepting it declines it.
    if (post.type == post::kRequestFriend) return {};
    // An unknown product is logged and returns a result without `granted` set here, so the caller
    // can tell that nothing was given.
    const ProductDef* product = ctx.content.Product(post.productId);
    if (!product) {
        ctx.log.Error(ctx.request.Id() + " post " + std::to_string(post.id) + " holds \"" + post.productId +
                      "\", which is no product; kept");
        return {};
    }
    // A stored value below 1 is still granted once.
    GrantResult granted = ProductGrant::Grant(ctx, *product, std::max(post.value, 1));
    granted.granted = true;
    return granted;
}

// Each purpose has its own counter per player, so draws for "chest" do not shift those for "card".
// The number is read before the counter is raised: the first draw uses 0, the next 1.
std::uint64_t FeatureActions::NextDraw(Context& ctx, std::string_view purpose) {
    const std::string counter = "DRAW|" + std::string(purpose);
    CounterStore counters(ctx.db);
    const std::int64_t n = counters.Get(ctx.Player().id, counter);
    counters.Add(ctx.Player().id, counter, 1);
    return ctx.random.Draw(ctx.Player().id, purpose, static_cast<std::uint64_t>(n));
}

}  // namespace server
