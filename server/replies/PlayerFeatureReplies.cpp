// The player entries of the account features: cards, magic balls, achievement progress, mail.
#include "server/content/ContentPack.h"
#include "server/db/AchievementStore.h"
#include "server/db/BallStore.h"
#include "server/db/CardStore.h"
#include "server/db/PostStore.h"
#include "server/replies/PlayerReplies.h"

namespace server {

Json PlayerReplies::Cards(Context& ctx) {
    CardStore store(ctx.db);
    const std::int64_t id = ctx.Player().id;
    const CardState state = store.State(id);
    Json entry = Json::object();
    entry["FreeTime"] = std::to_string(state.freePickMs);
    // Cards ever made: 0 tells the client the first draw is free.
    entry["TotalCard"] = state.totalMade;
    entry["MaxCard"] = state.maxCard;
    entry["MaxEquipment"] = state.maxEquip;
    Json cards = Json::object();
    for (const CardRow& c : store.All(id)) {
        Json card = Json::object();
        card["t"] = c.type;
        card["g"] = c.grade;
        card["c"] = c.cardClass;
        card["l"] = c.level;
        // The key is left out for a card without an ability, so "NONE" itself is never sent.
        if (c.ability != "NONE") card["a"] = c.ability;
        card["ax"] = c.ax;
        card["ay"] = c.ay;
        card["az"] = c.az;
        card["rt"] = c.regenTurn;
        card["rm"] = c.regenMax;
        card["s"] = c.scoreBonus;
        // Cards are named by their own index, not numbered in sequence, so gaps are possible and
        // the index must be unique per player.
        cards[std::to_string(c.index)] = std::move(card);
    }
    entry["Card"] = std::move(cards);
    // The key counts from 1 and the slot from 0: slots[0] becomes Equipment1 and slots[2] becomes
    // Equipment3.
    for (std::size_t i = 0; i < 3; ++i) entry["Equipment" + std::to_string(i + 1)] = state.slots[i];
    return entry;
}

Json PlayerReplies::Balls(Context& ctx) {
    Json entry = Json::object();
    for (const BallRow& b : BallStore(ctx.db).All(ctx.Player().id)) {
        // While an upgrade runs, its own level's values; otherwise those of the next level.
        const BallLevelDef* next = ctx.content.BallLevel(b.level + 1);
        Json ball = Json::object();
        ball["Level"] = b.level;
        ball["UpgradeTime"] = std::to_string(b.upgradeEndMs);
        // A running upgrade shows the duration kept in its row, so a changed content pack does not
        // alter it. An idle ball at level 4 shows the duration defined for level 5. Without a next
        // level the pointer is null and the duration is 0.
        const std::int64_t duration = b.Upgrading() ? b.upgradeDurationMs : next ? next->durationMs : 0;
        ball["UpgradeTotalTime"] = std::to_string(duration);
        ball["UpgradeDuration"] = std::to_string(duration);
        // The costs come from the next level's definition whether or not an upgrade is running,
        // and are 0 when there is none.
        ball["UpgradeNeedCoin"] = next ? next->coin : 0;
        ball["UpgradeNeedDiamond"] = next ? next->diamond : 0;
        ball["MaxLevel"] = kBallMaxLevel;
        ball["UsedStar"] = b.usedStar;
        entry["Ball_" + std::to_string(b.type)] = std::move(ball);
    }
    return entry;
}

Json PlayerReplies::Achievements(Context& ctx) {
    Json record = Json::object();
    for (const AchievementRow& row : AchievementStore(ctx.db).All(ctx.Player().id)) {
        // Progress whose definition is not in the current pack is left out of the reply; its row
        // is not touched here.
        if (!ctx.content.Achievement(row.kind, row.target)) continue;
        // The bar is written even when the target is empty, giving "USE_CLOUD|", whereas
        // AchievementRules::CounterName drops it. The two forms of name cannot be exchanged.
        record[row.kind + "|" + row.target] = Json{{"s", row.star}, {"p", row.point}};
    }
    // The client reads the record as a text holding JSON.
    return Json{{"Record", record.dump()}};
}

// Unlike the other entries here, building this one also writes to the database, so call it only
// for a reply that carries the mailbox to the client.
Json PlayerReplies::Posts(Context& ctx) {
    PostStore store(ctx.db);
    const std::int64_t id = ctx.Player().id;
    Json entry = Json::object();
    entry["Cache"] = false;
    entry["UpdateTime"] = std::to_string(ctx.now);
    for (const PostRow& p : store.List(id, ctx.now)) {
        Json post = Json::object();
        post["IDX"] = std::to_string(p.id);
        post["ProductID"] = p.productId;
        post["SendID"] = p.senderPublicId;
        post["Param"] = p.param;
        post["Type"] = p.type;
        post["Value"] = p.value;
        entry[std::to_string(p.id)] = std::move(post);
    }
    // Marking comes after the list has been read and copied, so the entry shows the posts as they
    // stood before this reply.
    store.MarkListed(id);
    return entry;
}

}  // namespace server
