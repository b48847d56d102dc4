// The game result: credited as far as it fits what was served, always answered with its entry.
#include <algorithm>

#include "server/content/ContentPack.h"
#include "server/db/AuditLog.h"
#include "server/db/CardStore.h"
#include "server/db/CounterStore.h"
#include "server/db/Database.h"
#include "server/db/ItemStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/RoomStore.h"
#include "server/db/StaminaStore.h"
#include "server/db/WalletStore.h"
#include "server/handlers/Handlers.h"
#include "server/handlers/ProductGrant.h"
#include "server/replay/StoredReply.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/ResultJudge.h"
#include "server/rules/Stamina.h"
#include "server/util/Logger.h"
#include "server/util/Text.h"
#include "server/wire/ReplyEncoder.h"

namespace server {

namespace {

// A field of the result as a number, or 0: the safe answer must come even for a bent form.
int Lenient(const Request& r, std::string_view name) {
    // The range test comes before the cast, so a number too large for an int becomes 0 rather than
    // a different number: 3000000000 reads as 0.
    const auto value = Request::ParseInteger(r.TextOr(name, ""));
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<int>(*value) : 0;
}

// Copies the client's figures as sent and weighs none of them. HandleGameResult passes them to
// ResultJudge and takes the stage it credits from the room, so the claimed stage index reaches a
// reply only when no game is being played.
ResultClaim ReadClaim(const Request& r) {
    ResultClaim c;
    c.reason = r.Int("Reason");
    (void)r.Bool("AlreadyClear");  // recomputed by the server, never believed
    c.clear = r.Int("Clear");
    c.stageScore = r.Int("StageScore");
    c.stageIndex = r.Int("StageIndex");
    c.stageVersion = r.Int64("StageVersion");
    c.stageStar = r.Int("StageStar");
    c.stageCloud = r.Int("StageCloud");
    c.stageTry = r.Int("StageTry");
    c.stageGivenTurn = r.Int("StageGivenTurn");
    c.stageTurnUse = r.Int("StageTurnUse");
    c.stageTurnLeft = r.Int("StageTurnLeft");
    (void)r.Bool("StageNewClear");
    c.goalTurnLeft = {r.Int("Goal1TurnLeft"), r.Int("Goal2TurnLeft"), r.Int("Goal3TurnLeft")};
    return c;
}

// Collects what ResultEntry writes out. The defaults stand for a result that earned nothing, so a
// path without credit fills in only the stage, the claimed reason and clear, and the record's
// counts.
struct Outcome {
    int stage = 0;
    int reason = 0;
    int clear = 0;
    int stars = 0;
    int tries = 0;
    int fails = 0;
    int returnedCloud = 0;
    std::string rewardProduct;
    bool rewardRedStar = false;
    bool newRecord = false;
    double cardBonus = 0;
};

JsonText ResultEntry(const Outcome& o) {
    JsonWriter e;
    e.Begin()
        .Field("StageIndex", o.stage)
        .Field("Reason", o.reason)
        .Field("Clear", o.clear)
        .Field("TryCount", o.tries)
        .Field("FailCount", o.fails)
        // The client shows its own board's score, and never sends one.
        .Field("TotalScore", 0)
        .Field("StageScore", 0)
        .Field("TryBonus", 0)
        .Field("StarBonus", 0)
        .Field("CardBonus", o.cardBonus)
        .Field("CountStar", o.stars)
        .Field("StageStar", o.stars)
        .Field("ReturnedCloud", o.returnedCloud)
        .Field("RewardProduct", o.rewardProduct)
        .Field("RewardRedStar", o.rewardRedStar)
        .Field("NewStageRecord", o.newRecord ? 1 : 0)
        .End();
    return e.Take();
}

// The entries after the first describe the player's state at the time of the call, so a handler
// stores its record, wallet and stamina changes before calling this.
Reply ResultReply(Context& ctx, const Outcome& o, bool itemsRewarded) {
    Reply reply;
    // The result screen hosts the leaderboard the record fills, so the result comes first.
    reply.Add(STOC::GAME_RESULT, ResultEntry(o));
    reply.Add(STOC::ROOM_RECORD, PlayerReplies::Record(ctx, o.stage));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    reply.Add(STOC::PLAYER_MY_INFO, PlayerReplies::Info(ctx));
    if (itemsRewarded) reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
    return reply;
}

// The claimed reason and clear are echoed, but stars and rewards keep their zero defaults. The try
// and fail counts are looked up only with an account and a stage the content knows; otherwise they
// stay 0.
Outcome Uncredited(Context& ctx, int stage, int reason, int clear) {
    Outcome o;
    o.stage = stage;
    o.reason = reason;
    o.clear = clear;
    if (ctx.account && ctx.content.Stage(stage)) {
        const StageRecord r = ProgressStore(ctx.db).Record(ctx.Player().id, stage);
        o.tries = r.tries;
        o.fails = r.fails;
    }
    return o;
}

}  // namespace

Reply SafeGameResult(Context& ctx) {
    const Request& r = ctx.request;
    Outcome o = Uncredited(ctx, Lenient(r, "StageIndex"), Lenient(r, "Reason"), Lenient(r, "Clear"));
    // The other entries all describe a player, so without an account the result entry goes out
    // alone.
    if (!ctx.account) {
        Reply reply;
        reply.Add(STOC::GAME_RESULT, ResultEntry(o));
        return reply;
    }
    return ResultReply(ctx, o, false);
}

// Answers a repeated result from the stored reply, answers a result without a running game
// uncredited, and otherwise lets ResultJudge decide what counts. Only then are the record,
// progress and rewards written, the room ended and the reply kept for a repeat.
Reply HandleGameResult(Context& ctx) {
    const std::int64_t id = ctx.Player().id;
    const ResultClaim claim = ReadClaim(ctx.request);
    AuditLog audit(ctx.db);
    RoomStore rooms(ctx.db);
    std::optional<Room> room = rooms.Get(id);

    // Must come before the check for a game being played: an ended room fails that one too, and
    // the repeat would then show an uncredited entry instead of the first answer.
    if (room && room->state == RoomState::Ended && !room->lastResultReply.empty()) {
        // A second result for the same play: the first one stands, credited once.
        audit.Write(id, ctx.now, "GAME_RESULT", "duplicate", "a result after the first of this play");
        return Reply(StoredReply::Unpack(room->lastResultReply, ctx.request.TextOr("LoginID", "")));
    }
    // The stage is the one the room was opened for, not the one in the claim.
    const StageDef* stage = room ? ctx.content.Stage(room->stage) : nullptr;
    if (!room || room->state != RoomState::Playing || !stage) {
        audit.Write(id, ctx.now, "GAME_RESULT", "session", "a result without a game being played");
        return ResultReply(ctx, Uncredited(ctx, claim.stageIndex, claim.reason, claim.clear), false);
    }

    // Findings are written to the audit log whatever the verdict. The two flags used below are
    // separate: consistent admits the turn and fail counts, creditedClear admits the clear and its
    // rewards.
    const ResultVerdict verdict = ResultJudge::Judge(*room, *stage, claim, ctx.now, ctx.content.Config());
    for (const ResultFinding& f : verdict.findings) audit.Write(id, ctx.now, "GAME_RESULT", f.rule, f.detail);

    ProgressStore progress(ctx.db);
    StageRecord record = progress.Record(id, room->stage);
    Outcome o;  // its counts are the record's, once written
    o.stage = room->stage;
    o.reason = claim.reason;
    o.clear = claim.clear;
    bool itemsRewarded = false;
    CounterStore counters(ctx.db);
    if (verdict.consistent) {
        // The turns of the game bound what the board's achievement counts may grow by.
        const int bound = room->clearLimit + room->grantedExtra + ctx.content.Config().turnBonusAllowance;
        // With a limit of 20 turns, 5 granted and an allowance of 3, the bound is 28: a claim of
        // 40 counts as 28, and a negative one as 0.
        counters.Add(id, "TURNS_PLAYED", std::clamp(claim.stageTurnUse, 0, bound));
    }
    // The bonus is summed whether or not a clear is credited. A slot that is no number counts as
    // empty, and a card the player does not have adds nothing: "12|0|7" sums cards 12 and 7.
    for (const std::string_view slot : Text::Split(room->cardSlots, '|')) {
        const int index = static_cast<int>(Request::ParseInteger(slot).value_or(0));
        if (index <= 0) continue;  // an empty slot
        if (const auto card = CardStore(ctx.db).Find(id, index)) o.cardBonus += card->scoreBonus;
    }
    if (verdict.creditedClear) {
        // Read before the clear count goes up. The first-clear time, product and red star below
        // all hang on it, so moving it after the increment would stop them.
        const bool firstClear = record.clears == 0;
        o.clear = 1;
        o.stars = verdict.stars;
        // Compared before bestStar is raised, or it could never be true. With a best of 2, a
        // 3-star clear is a record; a second 3-star clear is not.
        o.newRecord = verdict.stars > record.bestStar;
        record.bestStar = std::max(record.bestStar, verdict.stars);
        record.bestTurnLeft = std::max(record.bestTurnLeft, claim.stageTurnLeft);
        ++record.clears;
        record.boardHidden = false;  // a new clear puts the row back on the leaderboard
        if (firstClear) record.firstClearMs = ctx.now;
        counters.Add(id, "CLEAR_STAGE", 1);
        counters.Add(id, "KILL_MONSTER|" + std::to_string(stage->figure), 1);

        Progress p = progress.Get(id);
        // Only a clear of the frontier stage moves the player on; replaying an earlier stage
        // leaves progress alone, and a next stage of 0 means there is none. An existing world lock
        // is kept, so its wait does not start over.
        if (room->stage == p.stage) {
            const int next = ctx.content.NextStage(room->stage);
            if (next != 0) {
                p.stage = next;
                progress.Put(id, p);
                const StageDef* nextStage = ctx.content.Stage(next);
                // The frontier reached a locked world: its wait starts now.
                if (nextStage->world > p.world && !progress.Lock(id, nextStage->world))
                    progress.PutLock(id, {nextStage->world, ctx.now, false});
            }
        }
        WalletStore wallet(ctx.db);
        // Coins are paid for each credited clear, the product and the red star only for the first.
        if (stage->rewardCoins > 0) wallet.Add(id, Currency::Coin, stage->rewardCoins);
        if (firstClear && !stage->firstClearProduct.empty()) {
            const GrantResult grant = ProductGrant::Grant(ctx, stage->firstClearProduct);
            itemsRewarded = grant.items;
            o.rewardProduct = stage->firstClearProduct;
        }
        if (firstClear && stage->boss && stage->firstClearRedStar) {
            wallet.Add(id, Currency::RedStar, 1);
            o.rewardRedStar = true;
        }
        // The refund never exceeds what this game cost: a setting of 5 with 3 spent returns 3, and
        // a game that cost nothing returns nothing.
        const int refund = std::min(ctx.content.Config().clearRefundCloud, room->usedCloud);
        if (refund > 0) {
            StaminaStore staminas(ctx.db);
            StaminaState s = staminas.Get(id);
            Stamina::Gift(s, refund, ctx.now);
            staminas.Put(id, s);
            o.returnedCloud = refund;
        }
    } else if (verdict.consistent && claim.reason != 0) {
        // A claim that is inconsistent, or that gives reason 0, is not counted as a fail.
        ++record.fails;
        counters.Add(id, "FAIL_STAGE", 1);
    }
    // The record is stored for uncredited results too, and its final counts are then copied into
    // the outcome.
    record.lastResultMs = ctx.now;
    progress.PutRecord(id, record);
    o.tries = record.tries;
    o.fails = record.fails;

    // From here a repeat is answered from the stored reply. HandleItemPurchase reads lastReason to
    // decide whether a turn, revert or continue may reopen the game.
    room->state = RoomState::Ended;
    room->lastReason = claim.reason;
    room->touched = true;
    ++room->results;
    room->lastResultMs = ctx.now;
    Reply reply = ResultReply(ctx, o, itemsRewarded);
    // The reply has to be built and packed before the room is stored, since the room carries it.
    // Unpacking takes the LoginID of the request that asks again.
    room->lastResultReply = StoredReply::PackText(reply.Text(), ctx.request.TextOr("LoginID", ""));
    rooms.Put(id, *room);
    ctx.log.Info(ctx.request.Id() + " result of stage " + std::to_string(room->stage) + ": reason " +
                 std::to_string(claim.reason) +
                 (verdict.creditedClear ? ", clear credited with " + std::to_string(verdict.stars) + " stars"
                                        : ", no clear credited"));
    return reply;
}

}  // namespace server
