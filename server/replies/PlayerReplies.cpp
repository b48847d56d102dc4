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

Json PlayerReplies::Info(Context& ctx) {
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
    Json info = Json::object();
    info["StarAchievement"] = AchievementStore(ctx.db).StarTotal(id);
    info["StageRecord"] = records;
    info["World"] = p.world;
    info["Stage"] = p.stage;
    return info;
}

Json PlayerReplies::Status(Context& ctx) {
    const Account& a = ctx.Player();
    const Wallet w = WalletStore(ctx.db).Get(a.id);
    const StaminaState s = StaminaStore(ctx.db).Get(a.id);
    Json status = Json::object();
    status["Diamond"] = w.diamond;
    status["Coin"] = w.coin;
    status["Star"] = ProgressStore(ctx.db).OwnedStars(a.id);
    status["UsedStar"] = w.usedStar;
    status["RedStar"] = w.redStar;
    status["Cloud"] = s.cloud;
    status["CloudMax"] = s.cloudMax;
    status["CloudTime"] = std::to_string(s.cloudTimeMs);
    status["CloudUnlimitedTime"] = std::to_string(s.unlimitedUntilMs);
    status["CloudRefillTime"] = s.refillMs;
    status["TryCount"] = a.games;
    status["InviteCount"] = a.inviteCount;
    status["RebateCount"] = a.rebateCount;
    status["IsAdsRemoved"] = a.adsRemoved;
    status["IsPurchased"] = a.isPurchased;
    status["Flag"] = a.flag;
    status["PurchaseFlag"] = a.purchaseFlag;
    return status;
}

Json PlayerReplies::Items(Context& ctx) {
    const auto items = ItemStore(ctx.db).All(ctx.Player().id);
    Json list = Json::object();
    list["TotalCount"] = items.size();
    int n = 0;
    for (const auto& [item, count] : items) {
        const ItemPropertyDef* property = ctx.content.ItemProperty(item);
        list["i" + std::to_string(n++)] =
            Json{{"i", item}, {"c", count}, {"p", property ? property->param : 0}};
    }
    return list;
}

Json PlayerReplies::Record(Context& ctx, int stage) {
    const std::vector<LeaderRow> rows = Friends::Leaderboard(ctx, stage);
    Json board = Json::object();
    int mine = 0;
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (rows[n].account == ctx.Player().id) mine = static_cast<int>(n) + 1;
    board["MyRank"] = mine;
    // The client makes exactly this many rows.
    board["TotalCount"] = rows.size();
    board["StageIndex"] = stage;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const LeaderRow& r = rows[n];
        Json row = Json::object();
        // The client finds its own row by the login id it sent; everyone else is a public id.
        row["ID"] = r.account == ctx.Player().id ? ctx.request.TextOr("LoginID", "") : r.publicId;
        // The client never sends a score; this one orders rows by stars, then turns left.
        row["Score"] = 1000 * r.star + 10 * r.turnLeft;
        row["Star"] = r.star;
        row["TryCount"] = r.tries;
        row["RankRate"] = -1.0;
        row["RankGrade"] = 0;
        board["Record_" + std::to_string(n + 1)] = std::move(row);
    }
    return board;
}

}  // namespace server
