/*
 * Sells the products that change a player's features: heart capacity, worlds, the chest, cards,
 * balls and a stage's leaderboard row. Buy sorts the product id into a family, then a Purchase
 * made for this one request runs the matching method. Each method checks the player's state, takes
 * the payment, writes the change and builds the reply from the stores, so the reply shows the new
 * state. A refusal is thrown at any point and undoes what was written before it.
 */
#include "server/handlers/FeaturePurchases.h"

#include "server/content/ContentPack.h"
#include "server/db/BallStore.h"
#include "server/db/CardStore.h"
#include "server/db/CounterStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/StaminaStore.h"
#include "server/handlers/FeatureActions.h"
#include "server/handlers/Payment.h"
#include "server/handlers/PlayerSetup.h"
#include "server/handlers/ProductGrant.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/AdLimits.h"
#include "server/rules/BallRules.h"
#include "server/rules/CardRules.h"
#include "server/rules/Stamina.h"
#include "server/rules/WorldGate.h"
#include "server/util/Logger.h"

namespace server {

namespace {

constexpr int kCapacityBase = 5;      // hearts before any upgrade
constexpr int kCapacityCeiling = 10;  // no upgrade from here on
constexpr int kStarBonusAd = 2;       // "ParamInt" of the chest's advertisement bonus
// Counter used as a flag: 1 after a paid opening, 0 once the advertisement bonus has been taken.
constexpr const char* kChestOpen = "CHEST_BONUS_OPEN";

enum class Family {
    None,
    Capacity,
    World,
    Chest,
    ChestAd,
    CardDraw,
    CardSlot,
    CardStore,
    CardUpgrade,
    CardBonus,
    CardEvolution,
    BallPick,
    BallRemake,
    BallComplete,
    StageReset,
};

// Ids with numbered variants match by prefix, single products by their whole id. No prefix here
// begins another, so the order of the tests does not matter. An id that fits nothing gives None,
// which tells Buy that the product is not its concern.
Family FamilyOf(const std::string& id) {
    if (id.starts_with("function.upgradecloud.")) return Family::Capacity;
    if (id.starts_with("function.world.")) return Family::World;
    if (id == "function.starbonus.1") return Family::Chest;
    if (id == "ad.treasure.1") return Family::ChestAd;
    if (id.starts_with("card.pick.normal.") || id.starts_with("card.pick.premium.")) return Family::CardDraw;
    if (id == "card.slot.1") return Family::CardSlot;
    if (id == "card.inventory.1") return Family::CardStore;
    if (id.starts_with("card.upgrade.normal.") || id.starts_with("card.upgrade.premium."))
        return Family::CardUpgrade;
    if (id.starts_with("card.upgrade.bonus.")) return Family::CardBonus;
    if (id.starts_with("card.evolution.normal.") || id.starts_with("card.evolution.premium."))
        return Family::CardEvolution;
    if (id == "function.ballpick.1") return Family::BallPick;
    if (id == "function.ballremake.1") return Family::BallRemake;
    if (id == "function.ballcomplete.1") return Family::BallComplete;
    if (id == "function.stagereset.1") return Family::StageReset;
    return Family::None;
}

// The number after the last dot of a product id: the capacity step, the evolved grade.
std::optional<int> Suffix(const std::string& id) {
    // "function.upgradecloud.3" gives 3. Without a dot rfind returns npos, and adding 1 wraps to
    // 0, so the whole id is parsed. The bounds keep the cast to int in range.
    const auto value = Request::ParseInteger(id.substr(id.rfind('.') + 1));
    if (!value || *value < 0 || *value > 1000) return std::nullopt;
    return static_cast<int>(*value);
}

Reply CardReply(Context& ctx) {
    Reply reply;
    reply.Add(STOC::PLAYER_MY_CARD, PlayerReplies::Cards(ctx));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

// `made` is the entry for an upgrade that has just started; finishing one passes nullopt, so the
// client gets no BALL_MAKE.
Reply BallReply(Context& ctx, std::optional<Json> made) {
    Reply reply;
    if (made) reply.Add(STOC::BALL_MAKE, std::move(*made));
    reply.Add(STOC::PLAYER_MY_BALL, PlayerReplies::Balls(ctx));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

// The reveal of a card draw or the chest.
Json MadeEntry(int pickType, int count, const std::string& item, std::int64_t freeInMs) {
    Json made = Json::object();
    made["PickType"] = pickType;
    made["PickCount"] = count;
    made["PickItem"] = item;
    // The waiting time is sent as a string, unlike the numbers beside it.
    made["PickFreeTime"] = std::to_string(freeInMs);
    return made;
}

// One purchase by one player. It keeps references to the context and the product, so it must not
// outlive the Buy call that made it.
class Purchase {
  public:
    // ParamInt is read once here, and its meaning depends on the family: a world, a card, a ball,
    // a stage or the chest's bonus mark.
    Purchase(Context& ctx, const ProductDef& product)
        : ctx_(ctx), product_(product), id_(ctx.Player().id), paramInt_(ctx.request.Int("ParamInt")) {}

    // Capacity is sold in strict order, one step at a time, so the id's number must fit the
    // player's present maximum.
    Reply Capacity() {
        StaminaStore staminas(ctx_.db);
        StaminaState s = staminas.Get(id_);
        const auto step = Suffix(product_.id);
        if (s.cloudMax >= kCapacityCeiling) throw Refuse("the heart capacity is at its highest");
        // With a capacity of 5 the next step is 1, and with 7 it is 3. The lower bound of 0 makes
        // a capacity below the base start at step 1 too.
        if (!step || *step != std::max<std::int64_t>(0, s.cloudMax - kCapacityBase) + 1)
            throw Refuse("is not the next capacity step");
        Payment::Pay(ctx_, product_);
        // RaiseMax works on the copy in `s`; Put is what stores it.
        Stamina::RaiseMax(s, ctx_.now);
        staminas.Put(id_, s);
        CounterStore(ctx_.db).Add(id_, "EXTEND_CLOUD", 1);
        Reply reply;
        // 11 with 430 tells the shop it was an upgrade, so it stays open for the next one.
        reply.Add(STOC::ITEM_PURCHASE,
                  Json{{"Action", kPurchaseMaxCloud}, {"ItemIndex", item::kMaxCloudUpgrade}});
        reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx_));
        reply.Add(STOC::ITEM_REFRESH, Json{{"ParamInt", item::kMaxCloudUpgrade}});
        return reply;
    }

    // Opens the next world early for a price, but only once the player's stage already lies in it.
    Reply World() {
        ProgressStore progress(ctx_.db);
        Progress p = progress.Get(id_);
        const StageDef* frontier = ctx_.content.Stage(p.stage);
        // For a player in world 2, ParamInt must be 3, the content must have world 3, and the
        // player's current stage must belong to it. This stops a purchase from skipping worlds or
        // opening one not yet reached.
        if (paramInt_ != p.world + 1 || !ctx_.content.World(paramInt_) || !frontier ||
            frontier->world != paramInt_)
            throw Refuse("world " + std::to_string(paramInt_) + " is not the next one");
        Payment::Pay(ctx_, product_);
        p.world = paramInt_;
        progress.Put(id_, p);
        // The world is open now, so the lock kept for it is dropped together with the change of
        // progress.
        progress.DropLock(id_, paramInt_);
        Reply reply;
        reply.Add(STOC::ROOM_WORLD_OPEN,
                  Json{{"WorldIndex", paramInt_},
                       {"StageIndex", ctx_.content.StagesOfWorld(paramInt_).front()->index}});
        reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx_));
        return reply;
    }

    // Both ways of opening share the same weighted draw. They differ in the payment and in the
    // flag: a paid opening sets it, and the advertisement opening needs it and clears it.
    Reply Chest(bool byAd) {
        CounterStore counters(ctx_.db);
        const auto& chest = ctx_.content.Config().chest;
        // The draw below uses the last entry as its fallback and divides by the total weight, so
        // there must be at least one entry.
        if (chest.empty()) throw Refuse("there is no chest");
        if (byAd) {
            // Tested before the advertisement limit, so a request with no chest open does not use
            // up a claim.
            if (paramInt_ != kStarBonusAd || counters.Get(id_, kChestOpen) < 1)
                throw Refuse("no chest is open for its bonus");
            if (!AdLimits(ctx_.db).TryClaim(id_, AdSlot::ExtraBonus, "", ctx_.now, ctx_.Player().tzOffsetMin))
                throw Refuse("advertisement beyond its limits");
            Payment::Pay(ctx_, product_, true);
            // Adding the negated value sets the counter to exactly 0. The paid branch adds 1 minus
            // the value in the same way, so two paid openings in a row still leave a single bonus,
            // not two.
            counters.Add(id_, kChestOpen, -counters.Get(id_, kChestOpen));
        } else {
            Payment::Pay(ctx_, product_);
            // One advertisement bonus may follow this opening.
            counters.Add(id_, kChestOpen, 1 - counters.Get(id_, kChestOpen));
        }
        std::vector<int> weights;
        for (const ChestEntry& e : chest) weights.push_back(e.weight);
        // Summed in 64 bits, so large weights cannot overflow an int.
        std::uint64_t total = 0;
        for (const int w : weights) total += static_cast<std::uint64_t>(w);
        std::uint64_t roll = FeatureActions::NextDraw(ctx_, "chest") % total;
        const ChestEntry* won = &chest.back();
        // Walks the entries, taking each weight off the roll until it falls inside one. With
        // weights 50, 30 and 20 and a roll of 85, the first leaves 35, the second leaves 5, and 5
        // is below 20, so the third wins. Each entry thus wins in proportion to its weight.
        for (const ChestEntry& e : chest) {
            if (roll < static_cast<std::uint64_t>(e.weight)) {
                won = &e;
                break;
            }
            roll -= static_cast<std::uint64_t>(e.weight);
        }
        ProductGrant::Grant(ctx_, won->reward);
        Reply reply;
        // PickType is 1 for the paid opening and 0 for the advertisement bonus.
        reply.Add(STOC::CARD_MAKE, MadeEntry(byAd ? 0 : 1, 0, won->reward, 0));
        reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx_));
        reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx_));
        return reply;
    }

    // Draws one or several cards, paid or free. Room for the whole batch is checked before
    // payment, so a draw never stops halfway for lack of space.
    Reply CardDraw() {
        const CardContent& content = ctx_.content.Cards();
        if (content.Empty()) throw Refuse("no cards are offered");
        const bool premium = product_.id.starts_with("card.pick.premium.");
        // A product without a count is sold as a single card.
        const int count = std::max(product_.itemParam1, 1);
        CardStore cards(ctx_.db);
        CardState state = cards.State(id_);
        // With 95 cards owned and room for 100, a draw of 5 passes and a draw of 10 is refused.
        if (cards.Count(id_) + count > state.maxCard)
            throw Refusal::Message(MiscKind::ERROR_MESSAGE, "CARD_FAILURE_MAX_COUNT_ALREADY",
                                   "the card store is full");
        const bool free = ctx_.request.TextOr("ParamStr", "") == "FREE";
        if (free) {
            if (product_.id != "card.pick.normal.1") throw Refuse("only the single normal draw is ever free");
            // A player who has never made a card gets the free draw whatever the stored time says.
            // After that it opens again once freePickMs has been reached.
            if (state.totalMade != 0 && state.freePickMs > ctx_.now)
                throw Refuse("the free draw is not open yet");
            // The next free draw is counted from now, not from when this one opened, so unused
            // free draws do not add up. This branch replaces the payment entirely.
            state.freePickMs = ctx_.now + ctx_.content.Config().cardFreePickMs;
            cards.PutState(id_, state);
        } else {
            Payment::Pay(ctx_, product_);
        }
        CounterStore counters(ctx_.db);
        // Hands the card rules as many random numbers as they ask for, each the next of the
        // player's "card" series. The ability draw in CardChange takes from the same series, so
        // the order of purchases affects both.
        const CardRules::Next next = [this] { return FeatureActions::NextDraw(ctx_, "card"); };
        for (int i = 0; i < count; ++i) {
            const CardRow card = CardRules::Draw(content, premium, next);
            cards.Add(id_, card, ctx_.now);
            // Every card counts twice: once in the total and once for its grade.
            counters.Add(id_, "GET_CARD", 1);
            counters.Add(id_, "GET_CARD|" + std::to_string(card.grade), 1);
        }
        // Raised by the number of cards, not by one per purchase.
        counters.Add(id_, premium ? "PICK_PREMIUM_CARD" : "PICK_NORMAL_CARD", count);
        const std::string& bonus = premium ? content.premiumPickBonus : content.normalPickBonus;
        if (!bonus.empty()) ProductGrant::Grant(ctx_, bonus);
        // Read again after the adds, so the waiting time comes from the stored state and not from
        // the copy taken before them. A time already past is reported as 0 below.
        state = cards.State(id_);
        Reply reply;
        reply.Add(STOC::CARD_MAKE,
                  MadeEntry(0, count, bonus, std::max<std::int64_t>(0, state.freePickMs - ctx_.now)));
        reply.Add(STOC::PLAYER_MY_CARD, PlayerReplies::Cards(ctx_));
        reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx_));
        return reply;
    }

    // `slot` selects an equip slot, of which there are at most 3; otherwise the card store grows,
    // up to the configured limit. Both limits are tested before payment, so nobody pays for an
    // increase that cannot happen.
    Reply CardCapacity(bool slot) {
        CardStore cards(ctx_.db);
        CardState state = cards.State(id_);
        if (slot ? state.maxEquip >= 3 : state.maxCard >= ctx_.content.Config().cardCapMax)
            throw Refusal::Message(MiscKind::ERROR_MESSAGE,
                                   slot ? "CARD_FAILURE_MAX_SLOT_ALREADY" : "CARD_FAILURE_MAX_COUNT_ALREADY",
                                   slot ? "every equip slot is open" : "the card store is at its largest");
        Payment::Pay(ctx_, product_);
        // A slot purchase adds exactly one. A store purchase adds the product's amount but stops
        // at the limit: 95 plus 10 with a limit of 100 gives 100.
        if (slot)
            ++state.maxEquip;
        else
            state.maxCard =
                std::min(state.maxCard + std::max(product_.itemParam1, 1), ctx_.content.Config().cardCapMax);
        cards.PutState(id_, state);
        Reply reply = CardReply(ctx_);
        reply.Add(STOC::MISC_MESSAGE,
                  MiscMessage::Make(MiscKind::SYSTEM, slot ? "CARD_SUCCESS_INCREASE_MAX_SLOT"
                                                           : "CARD_SUCCESS_INCREASE_MAX_COUNT"));
        return reply;
    }

    // Upgrade, ability redraw and evolution all change a copy of one owned card and meet at the
    // end, where it is refreshed and stored. Each case does its own checks before it takes the
    // payment.
    Reply CardChange(Family family) {
        const CardContent& content = ctx_.content.Cards();
        CardStore cards(ctx_.db);
        std::optional<CardRow> card = paramInt_ > 0 ? cards.Find(id_, paramInt_) : std::nullopt;
        if (!card || content.Empty()) throw Refuse("card " + std::to_string(paramInt_) + " is not owned");
        CounterStore counters(ctx_.db);
        switch (family) {
            case Family::CardUpgrade:
                // Also keeps the price lookup below in the range of levels that have a next one. A
                // card of grade 2 and level 3 costs upgradeMana[1][2].
                if (card->level >= kCardLevels) throw Refuse("the card is at its highest level");
                // The plain level-up costs what the card tables ask for the card's grade and
                // level, the price its screens show; the premium one its product price.
                if (product_.id.starts_with("card.upgrade.normal."))
                    Payment::PayPrice(ctx_, product_,
                                      content.upgradeMana[static_cast<std::size_t>(card->grade - 1)]
                                                         [static_cast<std::size_t>(card->level - 1)]);
                else
                    Payment::Pay(ctx_, product_);
                ++card->level;
                counters.Add(id_, "UPGRADE_CARD", 1);
                break;
            case Family::CardBonus:
                Payment::Pay(ctx_, product_);
                // Changes the card in place, leaving its level and its grade to the other cases.
                CardRules::DrawAbility(content, *card,
                                       [this] { return FeatureActions::NextDraw(ctx_, "card"); });
                break;
            // Buy sends only three families here, so this case is the evolution.
            default: {
                const auto grade = Suffix(product_.id);
                // The number in the id is the grade the card has now, not the one it will reach:
                // "card.evolution.normal.2" takes a card of grade 2.
                if (!grade || *grade != card->grade) throw Refuse("evolves cards of another grade");
                if (card->level < kCardLevels) throw Refuse("the card is not at its highest level");
                // Has to come before the chance is looked up, which uses the grade as an index.
                if (card->grade >= kCardGrades) throw Refuse("the card is at its highest grade");
                Payment::Pay(ctx_, product_);
                const bool premium = product_.id.starts_with("card.evolution.premium.");
                // The roll is 0 to 99, so a chance of 30 succeeds on 0 to 29. It is drawn for the
                // premium evolution as well, though its result is not needed there, so the
                // player's "evolution" series moves on by one either way.
                const std::uint64_t roll = FeatureActions::NextDraw(ctx_, "evolution") % 100;
                if (premium || roll < static_cast<std::uint64_t>(content.evolutionPercent[card->grade - 1])) {
                    // An evolved card starts its new grade at level 1.
                    ++card->grade;
                    card->level = 1;
                    counters.Add(id_, "EVOLVE_CARD", 1);
                } else {
                    // A failed evolution is not a refusal: the payment stands, grade and level
                    // stay, and the usual card reply follows without an error.
                    ctx_.log.Info(ctx_.request.Id() + " card " + std::to_string(card->index) +
                                  " did not evolve");
                }
            }
        }
        // Runs once the level, grade or ability is settled and before Put, so that whatever it
        // updates on the card is stored too.
        CardRules::Refresh(content, *card);
        cards.Put(id_, *card);
        return CardReply(ctx_);
    }

    // Handles three products. Finishing a running upgrade takes the ball from ParamStr; starting a
    // chosen ball takes it from ParamInt; the remake lets the server pick one at random.
    Reply Ball(Family family) {
        BallStore balls(ctx_.db);
        if (family == Family::BallComplete) {
            const auto type = Request::ParseInteger(ctx_.request.TextOr("ParamStr", ""));
            if (!type || *type < 0 || *type >= kBallTypes) throw Refuse("names no ball");
            const BallRow ball = balls.Get(id_, static_cast<int>(*type));
            // The level being worked towards, one above the stored level, since the level only
            // rises when the upgrade is finished.
            const BallLevelDef* level = ctx_.content.BallLevel(ball.level + 1);
            if (!ball.Upgrading() || !level) throw Refuse("no upgrade of this ball is running");
            // The price the client showed came from the same rule; the one it sends is not read.
            Payment::PayPrice(ctx_, product_,
                              BallRules::FinishNowDiamond(level->diamond, ball.upgradeEndMs,
                                                          ball.upgradeDurationMs, ctx_.now));
            // The price has been paid, so the upgrade is finished before its end time.
            FeatureActions::FinishBall(ctx_, ball.type);
            return BallReply(ctx_, std::nullopt);
        }
        // The balls that may start an upgrade: not busy, below the highest level, and with a next
        // level in the content. StartBall relies on this having been checked.
        std::vector<int> idle;
        for (const BallRow& b : balls.All(id_))
            if (!b.Upgrading() && b.level < kBallMaxLevel && ctx_.content.BallLevel(b.level + 1))
                idle.push_back(b.type);
        int type = paramInt_;
        if (family == Family::BallRemake) {
            // The draw below divides by the number of idle balls, so an empty list must be refused
            // first.
            if (idle.empty()) throw Refuse("every ball is busy or at its highest level");
            // With balls 1, 3 and 4 idle, a draw of 7 gives 7 % 3 = 1 and picks ball 3. ParamInt
            // is ignored for this product.
            type = idle[FeatureActions::NextDraw(ctx_, "ball") % idle.size()];
        } else if (std::find(idle.begin(), idle.end(), type) == idle.end()) {
            throw Refuse("ball " + std::to_string(type) + " cannot start an upgrade");
        }
        Payment::Pay(ctx_, product_);
        // StartBall runs while the arguments are prepared, so the row is stored before BallReply
        // reads the ball list.
        return BallReply(ctx_, FeatureActions::StartBall(ctx_, type, family == Family::BallRemake));
    }

    // Hides the player's record for one stage from the leaderboard. Only the flag changes; the
    // stars stay, so progress is not lost.
    Reply StageReset() {
        ProgressStore progress(ctx_.db);
        StageRecord record = progress.Record(id_, paramInt_);
        // A record without a star, or one already hidden, is refused, so the same reset cannot be
        // paid for twice while the flag is set.
        if (!ctx_.content.Stage(paramInt_) || record.bestStar < 1 || record.boardHidden)
            throw Refuse("stage " + std::to_string(paramInt_) + " has no leaderboard row");
        Payment::Pay(ctx_, product_);
        record.boardHidden = true;
        progress.PutRecord(id_, record);
        Reply reply;
        reply.Add(STOC::ROOM_RECORD_RESET, Json::object());
        reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx_));
        reply.Add(STOC::MISC_MESSAGE, MiscMessage::Make(MiscKind::SYSTEM, "RESETED_RANKING_STAGE_RECORD"));
        return reply;
    }

  private:
    // Puts the product id in front of the reason and returns the refusal for the caller to throw.
    Refusal Refuse(const std::string& why) {
        return PlayerSetup::PurchaseRefusal(ctx_, product_.id + ": " + why);
    }

    Context& ctx_;
    const ProductDef& product_;
    std::int64_t id_;
    int paramInt_;
};

}  // namespace

// Returns a reply when the product is one of these families and nullopt when it is not, so the
// caller can handle other products itself. The family test comes before the room test, so those
// products are not refused here during a game.
std::optional<Reply> FeaturePurchases::Buy(Context& ctx, const ProductDef& product) {
    const Family family = FamilyOf(product.id);
    if (family == Family::None) return std::nullopt;
    // These screens live in the lobby; a game in the room shows none of them, except the
    // leaderboard on the result screen.
    if (family != Family::StageReset && PlayerSetup::InRoom(ctx))
        throw PlayerSetup::PurchaseRefusal(ctx, product.id + ": not sold during a game");
    Purchase purchase(ctx, product);
    switch (family) {
        case Family::Capacity:
            return purchase.Capacity();
        case Family::World:
            return purchase.World();
        case Family::Chest:
        case Family::ChestAd:
            return purchase.Chest(family == Family::ChestAd);
        case Family::CardDraw:
            return purchase.CardDraw();
        case Family::CardSlot:
        case Family::CardStore:
            return purchase.CardCapacity(family == Family::CardSlot);
        case Family::CardUpgrade:
        case Family::CardBonus:
        case Family::CardEvolution:
            return purchase.CardChange(family);
        case Family::BallPick:
        case Family::BallRemake:
        case Family::BallComplete:
            return purchase.Ball(family);
        case Family::StageReset:
            return purchase.StageReset();
        // None has already returned above; it is listed so that the switch names every family.
        case Family::None:
            break;
    }
    return std::nullopt;
}

}  // namespace server
