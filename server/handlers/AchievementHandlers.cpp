// Achievement progress the client uploads, and the claim of an achievement's next star.
#include <nlohmann/json.hpp>

#include "server/content/ContentPack.h"
#include "server/db/AchievementStore.h"
#include "server/db/CounterStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/WalletStore.h"
#include "server/handlers/Handlers.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/AchievementRules.h"
#include "server/util/Logger.h"
#include "server/util/Text.h"

namespace server {

namespace {

constexpr std::size_t kMaxDataBytes = 64 * 1024;
constexpr std::size_t kMaxMembers = 512;
constexpr std::int64_t kMinuteMs = 60'000;

// How far a claim of this achievement may be believed, given its stored row.
std::int64_t CapOf(Context& ctx, const AchievementDef& def, const AchievementKind& kind,
                   const AchievementRow& row) {
    CounterStore counters(ctx.db);
    const std::int64_t id = ctx.Player().id;
    switch (kind.cap) {
        case ProgressCap::Counter:
            return counters.Get(id, AchievementRules::CounterName(def));
        case ProgressCap::OfClears:
            return counters.Get(id, "CLEAR_STAGE");
        case ProgressCap::Board:
            return row.point +
                   kind.factor * std::max<std::int64_t>(0, counters.Get(id, "TURNS_PLAYED") - row.mark);
        case ProgressCap::PlayTime: {
            const std::int64_t since = row.stored ? row.mark : ctx.Player().createdMs;
            return row.point + std::max<std::int64_t>(0, ctx.now - since) / kMinuteMs + 1;
        }
    }
    return row.point;
}

// The growth mark a row keeps after an accepted claim.
std::int64_t MarkOf(Context& ctx, const AchievementKind& kind, const AchievementRow& row) {
    switch (kind.cap) {
        case ProgressCap::Board:
            return CounterStore(ctx.db).Get(ctx.Player().id, "TURNS_PLAYED");
        case ProgressCap::PlayTime:
            return ctx.now;
        default:
            return row.mark;
    }
}

// Merges the client's uploaded counts; the "Update" entry echoes what was received, so the
// client drops its cached counts and shows the server's.
Json Merge(Context& ctx, const std::string& data) {
    Json update = Json::object();
    if (data.empty()) return update;
    if (data.size() > kMaxDataBytes) {
        ctx.log.Warning(ctx.request.Id() + " achievement data of " + std::to_string(data.size()) +
                        " bytes ignored");
        return update;
    }
    const nlohmann::json members = nlohmann::json::parse(data, nullptr, false);
    if (!members.is_object() || members.size() > kMaxMembers) {
        ctx.log.Warning(ctx.request.Id() + " achievement data is no object of at most 512 members; ignored");
        return update;
    }
    AchievementStore store(ctx.db);
    const std::int64_t id = ctx.Player().id;
    int refused = 0;
    for (const auto& [key, value] : members.items()) {
        const auto parts = Text::Split(key, '|');
        if (parts.size() != 2 || !value.is_string()) continue;
        const AchievementDef* def = ctx.content.Achievement(parts[0], parts[1]);
        const AchievementKind* kind = def ? AchievementRules::Kind(def->type) : nullptr;
        const auto count = AchievementRules::DecodeMasked(value.get<std::string>());
        if (!kind || !count) continue;
        update[key] = count->value;
        // The client never compares its two copies; a pair that disagrees was written by hand.
        if (!count->copiesAgree) {
            ++refused;
            continue;
        }
        AchievementRow row = store.Get(id, def->type, def->target);
        const std::int64_t accepted =
            AchievementRules::Accept(row.point, count->value, CapOf(ctx, *def, *kind, row));
        if (accepted == row.point) continue;
        row.mark = MarkOf(ctx, *kind, row);
        row.point = accepted;
        store.Put(id, row);
    }
    if (refused > 0)
        ctx.log.Warning(ctx.request.Id() + " " + std::to_string(refused) +
                        " achievement counts whose masked copies disagree were refused");
    return update;
}

// Whether the player may claim the definition's next star now.
bool Active(Context& ctx, const AchievementDef& def) {
    if (ProgressStore(ctx.db).Get(ctx.Player().id).stage < def.conditionStage) return false;
    if (def.condition.empty()) return true;
    const auto parts = Text::Split(def.condition, ' ');
    if (parts.size() != 3) return false;  // "#DISABLE#" never activates
    const AchievementRow needed =
        AchievementStore(ctx.db).Get(ctx.Player().id, std::string(parts[0]), std::string(parts[1]));
    return needed.star >= Request::ParseInteger(parts[2]).value_or(0);
}

}  // namespace

Reply HandleAchievementUpdate(Context& ctx) {
    const Json update = Merge(ctx, ctx.request.Text("Data"));
    Reply reply;
    reply.Add(STOC::ACHIEVEMENT_UPDATE, Json{{"Update", update}});
    reply.Add(STOC::PLAYER_MY_ACHIEVEMENT, PlayerReplies::Achievements(ctx));
    return reply;
}

Reply HandleAchievementReward(Context& ctx) {
    const std::string& type = ctx.request.Text("Type");
    const std::string& target = ctx.request.Text("Target");
    const std::string& data = ctx.request.Text("Data");
    Reply reply;
    if (!data.empty()) reply.Add(STOC::ACHIEVEMENT_UPDATE, Json{{"Update", Merge(ctx, data)}});

    const std::int64_t id = ctx.Player().id;
    const AchievementDef* def = ctx.content.Achievement(type, target);
    AchievementStore store(ctx.db);
    AchievementRow row = def ? store.Get(id, def->type, def->target) : AchievementRow{};
    const bool claimable = def && Active(ctx, *def) && row.star < def->MaxStar() &&
                           row.point >= def->points[static_cast<std::size_t>(row.star)];
    if (!claimable) {
        // A second click after the first claim, or a claim the progress does not reach: the
        // merge above stands, the star does not.
        ctx.log.Info(ctx.request.Id() + " achievement " + type + "|" + target + " cannot be claimed now");
        reply.Add(STOC::PLAYER_MY_ACHIEVEMENT, PlayerReplies::Achievements(ctx));
        reply.Add(STOC::MISC_MESSAGE, MiscMessage::Make(MiscKind::ERROR_MESSAGE, "ERROR_PROCESS"));
        return reply;
    }
    const int reward = def->rewards[static_cast<std::size_t>(row.star)];
    ++row.star;
    row.lastClaimedPoint = row.point;
    store.Put(id, row);
    if (reward > 0) WalletStore(ctx.db).Add(id, Currency::Diamond, reward);
    reply.Add(STOC::ACHIEVEMENT_REWARD, Json{{"Reward", reward}, {"Star", row.star}});
    // The player's info (its star total changed) before the progress, as in every reply.
    reply.Add(STOC::PLAYER_MY_INFO, PlayerReplies::Info(ctx));
    reply.Add(STOC::PLAYER_MY_ACHIEVEMENT, PlayerReplies::Achievements(ctx));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

}  // namespace server
