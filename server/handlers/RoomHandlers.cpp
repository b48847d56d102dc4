// The room commands: the lobby, world gates, the leaderboard, starting and closing a stage.
#include <algorithm>
#include <array>
#include <sstream>

#include "server/content/ContentPack.h"
#include "server/db/AccountStore.h"
#include "server/db/AttendanceStore.h"
#include "server/db/CardStore.h"
#include "server/db/CounterStore.h"
#include "server/db/Database.h"
#include "server/db/ItemStore.h"
#include "server/db/PostStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/RoomStore.h"
#include "server/db/StaminaStore.h"
#include "server/handlers/FeatureActions.h"
#include "server/handlers/Handlers.h"
#include "server/handlers/PlayerSetup.h"
#include "server/handlers/RoomSession.h"
#include "server/replies/PlayerReplies.h"
#include "server/replies/StageReplies.h"
#include "server/rules/AdLimits.h"
#include "server/rules/Friends.h"
#include "server/rules/Stamina.h"
#include "server/rules/WorldGate.h"
#include "server/util/Logger.h"
#include "server/util/ServerRandom.h"
#include "server/util/Text.h"

namespace server {

namespace {

constexpr int kRequestNew = 0;
constexpr int kRequestRestart = 1;
constexpr std::size_t kMaxBoosters = 4;

GateInput GateFor(Context& ctx, int world) {
    ProgressStore progress(ctx.db);
    const std::int64_t id = ctx.Player().id;
    const Progress p = progress.Get(id);
    const StageDef* frontier = ctx.content.Stage(p.stage);
    GateInput in;
    in.world = ctx.content.World(world);
    in.highestOpenWorld = p.world;
    in.frontierWorld = frontier ? frontier->world : 0;
    in.ownedStars = progress.OwnedStars(id);
    in.lock = progress.Lock(id, world);
    in.nowMs = ctx.now;
    in.waitMs = ctx.content.Config().worldWaitMs;
    return in;
}

// "210|230": boosters 200 to 230, each once; nothing when the text is malformed.
std::optional<std::vector<int>> ParseBoosters(const std::string& text) {
    std::vector<int> boosters;
    if (text.empty()) return boosters;
    for (const std::string_view piece : Text::Split(text, '|')) {
        const auto value = Request::ParseInteger(piece);
        if (!value || piece.starts_with('-') || !item::IsBooster(static_cast<int>(*value)))
            return std::nullopt;
        if (std::find(boosters.begin(), boosters.end(), *value) != boosters.end()) return std::nullopt;
        boosters.push_back(static_cast<int>(*value));
        if (boosters.size() > kMaxBoosters) return std::nullopt;
    }
    return boosters;
}

std::string JoinBoosters(const std::vector<int>& boosters) {
    std::string text;
    for (const int b : boosters) text += (text.empty() ? "" : "|") + std::to_string(b);
    return text;
}

Reply StageStartReply(Context& ctx, const Room& room, const StageDef& stage, bool restartInRoom) {
    Reply reply;
    reply.Add(
        STOC::ROOM_REQUEST,
        JsonWriter().Begin().Field("UsedCloud", room.usedCloud).Field("PreItem", room.preItems).End().Take());
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
    // The lobby holds the queue at ROOM_OPEN until the room is active, so the stage lands there.
    reply.Add(STOC::ROOM_OPEN, StageReplies::RoomOpen(room, stage));
    // Inside the room the stage alone would meet a monster still marked by the last game; the
    // restart action re-seats the room first.
    if (restartInRoom)
        reply.Add(STOC::ROOM_ACTION,
                  Json{{"Action", std::string(kRoomActionRestart)}, {"Param", stage.index}});
    reply.Add(STOC::GAME_STAGE, StageReplies::GameStage(room, stage, ctx.content));
    return reply;
}

}  // namespace

Reply HandleRoomLobby(Context& ctx) {
    const std::int64_t id = ctx.Player().id;
    // The lobby is entered with no room open on the client. Only a session older than this
    // login is stale: a stage start of this login may overtake the lobby entry on the wire.
    RoomSession::CloseStale(ctx, ctx.Player().lastLoginMs);
    Reply reply;
    reply.Add(STOC::SERVER_OK, Json::object());
    // A new local day moves the attendance book on; its claim waits until it is taken, and the
    // lobby keeps opening the book until then.
    if (!ctx.content.Attendance().empty()) {
        AttendanceStore store(ctx.db);
        Attendance a = store.Get(id);
        const std::int64_t today = AdLimits::LocalDay(ctx.now, ctx.Player().tzOffsetMin);
        if (!a.lastDay || today > *a.lastDay) {
            a.count = a.count % kAttendanceDays + 1;
            a.lastDay = today;
            store.Put(id, a);
            CounterStore(ctx.db).Add(id, "PLAY_ATTENDANCE", 1);
        }
        if (a.Pending()) reply.Add(STOC::FUNC_ATTENDANCE, Json{{"AttendanceCount", a.count}});
    }
    Friends::BotGifts(ctx);
    if (PostStore(ctx.db).HasUnlisted(id)) reply.Add(STOC::FUNC_POST_LIST, PlayerReplies::Posts(ctx));
    if (auto friends = Friends::List(ctx, true)) reply.Add(STOC::PLAYER_MY_FRIEND, std::move(*friends));
    return reply;
}

Reply HandleRoomReady(Context& /*ctx*/) {
    Reply reply;
    reply.Add(STOC::ROOM_READY, Json::object());
    return reply;
}

Reply HandleRoomRecord(Context& ctx) {
    Reply reply;
    reply.Add(STOC::ROOM_RECORD, PlayerReplies::Record(ctx, ctx.request.Int("StageIndex")));
    return reply;
}

Reply HandleRoomWorldReady(Context& ctx) {
    const int world = ctx.request.Int("WorldIndex");
    const bool byAd = ctx.request.Bool("ForceOpenByAds");
    GateInput in = GateFor(ctx, world);
    GateState gate = WorldGate::Evaluate(in);
    ProgressStore progress(ctx.db);
    if (gate.atGate && !in.lock) {
        // The wait of a timed world counts from when the frontier reached it.
        progress.PutLock(ctx.Player().id, {world, ctx.now, false});
        in.lock = progress.Lock(ctx.Player().id, world);
        gate = WorldGate::Evaluate(in);
    }
    if (byAd && gate.atGate && !gate.ready) {
        if (AdLimits(ctx.db).TryClaim(ctx.Player().id, AdSlot::World, std::to_string(world), ctx.now,
                                      ctx.Player().tzOffsetMin)) {
            WorldLock lock = *in.lock;
            lock.adOverride = true;
            progress.PutLock(ctx.Player().id, lock);
            in.lock = lock;
            gate = WorldGate::Evaluate(in);
        } else {
            ctx.log.Info(ctx.request.Id() + " world " + std::to_string(world) +
                         " advertisement beyond its limits");
        }
    }
    Reply reply;
    Json ready = Json::object();
    ready["WorldIndex"] = world;
    // The client compares only this with "-1"; star worlds it also judges by its own star count.
    ready["CooperatorID1"] = gate.serverReady ? "-1" : "";
    ready["CooperatorID2"] = "";
    ready["CooperatorID3"] = "";
    ready["CooperationTime"] = std::to_string(gate.waitStartedMs);
    ready["ServerCurrentTime"] = std::to_string(ctx.now);
    reply.Add(STOC::ROOM_WORLD_READY, std::move(ready));
    return reply;
}

Reply HandleRoomWorldOpen(Context& ctx) {
    ProgressStore progress(ctx.db);
    Progress p = progress.Get(ctx.Player().id);
    const int world = p.world + 1;
    const GateState gate = WorldGate::Evaluate(GateFor(ctx, world));
    if (!gate.atGate || !gate.ready)
        throw Refusal::Message(MiscKind::ERROR_MESSAGE, "REQUEST_UNLOCK_WORLD_YET",
                               "world " + std::to_string(world) + " may not open yet");
    p.world = world;
    progress.Put(ctx.Player().id, p);
    progress.DropLock(ctx.Player().id, world);
    const auto stages = ctx.content.StagesOfWorld(world);
    Reply reply;
    // Its handler sets the world and starts the unlock animation itself; a player info before it
    // would only redraw the lobby.
    reply.Add(STOC::ROOM_WORLD_OPEN, Json{{"WorldIndex", world}, {"StageIndex", stages.front()->index}});
    return reply;
}

Reply HandleRoomRequest(Context& ctx) {
    const Request& r = ctx.request;
    const std::int64_t id = ctx.Player().id;
    const int type = r.IntIn("RequestType", kRequestNew, kRequestRestart);
    const int stageIndex = r.Int("StageIndex");
    const std::string& preText = r.Text("PreItem");
    // "0" for a stage that takes no extra turns: the bonus-moves booster then adds none.
    const bool extraTurn = r.Bool("ExtraTurn");
    (void)r.Bool("CardSlotUpdate");
    const std::array<int, 3> slots = {r.Int("CardSlot1"), r.Int("CardSlot2"), r.Int("CardSlot3")};

    const StageDef* stage = ctx.content.Stage(stageIndex);
    ProgressStore progress(ctx.db);
    const Progress p = progress.Get(id);
    const bool unlockAll = ctx.settings.devUnlockAll && ctx.settings.group == "DEV";
    if (!stage || (!unlockAll && (stageIndex > p.stage || stage->world > p.world)))
        throw Refusal::Message(MiscKind::ERROR_MESSAGE, "REQUEST_UNLOCK_WORLD_YET",
                               "stage " + std::to_string(stageIndex) + " is locked");

    const auto boosters = ParseBoosters(preText);
    if (!boosters)
        throw Refusal::Message(MiscKind::ERROR, "booster", "PreItem \"" + preText + "\" is malformed");

    RoomStore rooms(ctx.db);
    std::optional<Room> old = rooms.Get(id);
    const std::string boosterText = JoinBoosters(*boosters);
    // A stage start is re-sent with a new Hash when the client drops an earlier exchange; the
    // earlier one may have been applied. A second start of the same thing soon after, before
    // anything was played, is that same start.
    if (type == kRequestNew && old && old->state == RoomState::Playing && !old->touched &&
        old->stage == stageIndex && old->preItems == boosterText &&
        ctx.now - old->openedMs <= ctx.content.Config().coalesceMs) {
        ctx.log.Info(r.Id() + " stage start coalesced with the session just opened");
        return StageStartReply(ctx, *old, *stage, false);
    }

    StaminaStore staminas(ctx.db);
    StaminaState stamina = staminas.Get(id);
    const bool unlimited = Stamina::IsUnlimited(stamina, ctx.now);
    if (!unlimited && Stamina::Current(stamina, ctx.now) < 1) {
        Reply before;
        before.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
        throw Refusal::Message(MiscKind::NO_CLOUD, "DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING", "no stamina",
                               std::move(before));
    }

    ItemStore items(ctx.db);
    for (const int booster : *boosters) {
        const ItemPropertyDef* property = ctx.content.ItemProperty(booster);
        // Opened by the frontier, as the start popup opens its slots.
        if (items.Count(id, booster) < 1 || !property || property->useStage > p.stage)
            throw Refusal::Message(MiscKind::ERROR, "booster",
                                   "booster " + std::to_string(booster) + " is not owned or not open yet");
    }
    // The equip screens send nothing: the slots of a stage start are the equipment.
    FeatureActions::EquipSlots(ctx, slots);
    FeatureActions::ApplyCardTurns(ctx, r.Text("CardTurn"));

    const bool restartInRoom =
        type == kRequestRestart && old && old->state != RoomState::Closed && old->stage == stageIndex;
    // The new session's row replaces the old one below.
    if (old && old->state != RoomState::Closed) RoomSession::Settle(ctx, *old);

    int usedCloud = 0;
    if (!unlimited) {
        Stamina::Spend(stamina, 1, ctx.now);
        staminas.Put(id, stamina);
        usedCloud = 1;
        CounterStore(ctx.db).Add(id, "USE_CLOUD", 1);
    }
    int easier = 0;
    int bonusTurns = 0;
    // The client plays the limit it is served, so the bonus moves are part of it (and of the
    // given turns its result reports); a time stage, or one without extra turns, has no moves
    // to add, and there the booster stays with the player.
    const bool movesAdded = extraTurn && stage->clearType == 0;
    for (const int booster : *boosters) {
        if (booster == item::kBonusTurn && !movesAdded) {
            ctx.log.Info(r.Id() +
                         " bonus moves booster on a stage without extra turns: kept, no moves added");
            continue;
        }
        if (!items.Take(id, booster, 1)) throw std::runtime_error("booster vanished during the command");
        CounterStore(ctx.db).Add(id, "USE_ITEM|" + std::to_string(booster), 1);
        if (booster == item::kEasierStar) easier = ctx.content.ItemProperty(booster)->param;
        if (booster == item::kBonusTurn) bonusTurns = ctx.content.ItemProperty(booster)->param;
    }
    // An equipped card that adds turns (or, on a time stage, seconds) gives them at the start,
    // as its bonus text says; the limit served carries them like the booster's moves.
    int cardTurns = 0;
    CardStore cards(ctx.db);
    for (const int index : slots) {
        const std::optional<CardRow> card = index > 0 ? cards.Find(id, index) : std::nullopt;
        if (card && card->ability == (stage->clearType == 0 ? "TURN_ADD" : "TIME_ADD"))
            cardTurns += std::max(card->ax, 0);
    }
    StageRecord record = progress.Record(id, stageIndex);
    ++record.tries;
    progress.PutRecord(id, record);
    AccountStore(ctx.db).AddGame(id);

    Room room;
    room.roomId = (old ? old->roomId : 0) + 1;
    room.stage = stageIndex;
    room.stageVersion = ctx.content.Version();
    room.state = RoomState::Playing;
    room.tryNo = record.tries;
    room.usedCloud = usedCloud;
    room.preItems = boosterText;
    room.easierStarParam = easier;
    room.cardSlots =
        std::to_string(slots[0]) + "|" + std::to_string(slots[1]) + "|" + std::to_string(slots[2]);
    room.randomKey = ctx.random.RandomKey(id, stageIndex, record.tries);
    room.clearType = stage->clearType;
    room.clearLimit = stage->limit + std::max(bonusTurns, 0) + cardTurns;
    room.openedMs = ctx.now;
    room.stageSentMs = ctx.now;
    rooms.Put(id, room);
    return StageStartReply(ctx, room, *stage, restartInRoom);
}

Reply HandleRoomClose(Context& ctx) {
    const bool cardsChanged = FeatureActions::ApplyCardTurns(ctx, ctx.request.Text("CardTurn"));
    RoomStore rooms(ctx.db);
    if (std::optional<Room> room = rooms.Get(ctx.Player().id); room && room->state != RoomState::Closed)
        RoomSession::Close(ctx, *room);
    // Always answered with the entry: the client waits for it under its loading overlay.
    Reply reply;
    reply.Add(STOC::ROOM_CLOSE, Json::object());
    // These wait for the lobby, where they are harmless.
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    if (cardsChanged) reply.Add(STOC::PLAYER_MY_CARD, PlayerReplies::Cards(ctx));
    if (PostStore(ctx.db).HasUnlisted(ctx.Player().id))
        reply.Add(STOC::FUNC_POST_LIST, PlayerReplies::Posts(ctx));
    return reply;
}

}  // namespace server
