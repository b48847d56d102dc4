#include "server/replies/PlayerReplies.h"

#include "server/content/ContentPack.h"
#include "server/db/AchievementStore.h"
#include "server/db/ItemStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/StaminaStore.h"
#include "server/db/WalletStore.h"
#include "server/rules/Friends.h"

namespace server {

Json PlayerReplies::ServerStatus(std::int64_t nowMs) {
    return Json{{"StaticTime", std::to_string(nowMs)}};
}

JsonText PlayerReplies::Info(Context& ctx) {
    ProgressStore progress(ctx.db);
    const std::int64_t id = ctx.Player().id;
    const Progress p = progress.Get(id);
    std::string records;
    for (const StageRecord& r : progress.Records(id)) {
        if (r.bestStar < 1) continue;  // a stage never cleared has no record to show
        // The grade is the best stars (1 bronze to 3 gold); never outside 0 to 3, since one bad
        // grade makes the client drop every record.
        records += std::to_string(r.stage) + ":" + std::to_string(r.bestStar) + ":" +
                   std::to_string(r.bestStar) + "/";
    }
    JsonWriter info;
    info.Begin()
        .Field("StarAchievement", AchievementStore(ctx.db).StarTotal(id))
        .Field("StageRecord", records)
        .Field("World", p.world)
        .Field("Stage", p.stage)
        .End();
    return info.Take();
}

JsonText PlayerReplies::Status(Context& ctx) {
    const Account& a = ctx.Player();
    const Wallet w = WalletStore(ctx.db).Get(a.id);
    const StaminaState s = StaminaStore(ctx.db).Get(a.id);
    JsonWriter status;
    status.Begin()
        .Field("Diamond", w.diamond)
        .Field("Coin", w.coin)
        .Field("Star", ProgressStore(ctx.db).OwnedStars(a.id))
        .Field("UsedStar", w.usedStar)
        .Field("RedStar", w.redStar)
        .Field("Cloud", s.cloud)
        .Field("CloudMax", s.cloudMax)
        .Field("CloudTime", std::to_string(s.cloudTimeMs))
        .Field("CloudUnlimitedTime", std::to_string(s.unlimitedUntilMs))
        .Field("CloudRefillTime", s.refillMs)
        .Field("TryCount", a.games)
        .Field("InviteCount", a.inviteCount)
        .Field("RebateCount", a.rebateCount)
        .Field("IsAdsRemoved", a.adsRemoved)
        .Field("IsPurchased", a.isPurchased)
        .Field("Flag", a.flag)
        .Field("PurchaseFlag", a.purchaseFlag)
        .End();
    return status.Take();
}

JsonText PlayerReplies::Items(Context& ctx) {
    const auto items = ItemStore(ctx.db).All(ctx.Player().id);
    JsonWriter list;
    list.Begin().Field("TotalCount", items.size());
    int n = 0;
    for (const auto& [item, count] : items) {
        const ItemPropertyDef* property = ctx.content.ItemProperty(item);
        list.Key("i" + std::to_string(n++))
            .Begin()
            .Field("i", item)
            .Field("c", count)
            .Field("p", property ? property->param : 0)
            .End();
    }
    return list.End().Take();
}

JsonText PlayerReplies::Record(Context& ctx, int stage) {
    const std::vector<LeaderRow> rows = Friends::Leaderboard(ctx, stage);
    JsonWriter board;
    int mine = 0;
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (rows[n].account == ctx.Player().id) mine = static_cast<int>(n) + 1;
    board.Begin().Field("MyRank", mine);
    // The client makes exactly this many rows.
    board.Field("TotalCount", rows.size()).Field("StageIndex", stage);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const LeaderRow& r = rows[n];
        board.Key("Record_" + std::to_string(n + 1)).Begin();
        // The client finds its own row by the login id it sent; everyone else is a public id.
        board.Field("ID", r.account == ctx.Player().id ? ctx.request.TextOr("LoginID", "") : r.publicId);
        // The client never sends a score; this one orders rows by stars, then turns left.
        board.Field("Score", 1000 * r.star + 10 * r.turnLeft)
            .Field("Star", r.star)
            .Field("TryCount", r.tries)
            .Field("RankRate", -1.0)
            .Field("RankGrade", 0)
            .End();
    }
    return board.End().Take();
}

}  // namespace server
