/*
 * Keeps a player's friends list populated, reported and ranked, and limits what passes between
 * friends. Bots are ordinary account rows with seeded progress, so the list and the leaderboard
 * read them through the same stores as people; the post code is where they are told apart. State
 * lives in the database: the last list sent, the last gift day and the daily counters decide what
 * a repeated call does. Days are the local days of the account concerned, taken from
 * AdLimits::LocalDay.
 */
#include "server/rules/Friends.h"

#include <algorithm>
#include <set>

#include "server/auth/Sessions.h"
#include "server/content/ContentPack.h"
#include "server/db/AccountStore.h"
#include "server/db/CounterStore.h"
#include "server/db/Database.h"
#include "server/db/FriendStore.h"
#include "server/db/PostStore.h"
#include "server/db/ProgressStore.h"
#include "server/rules/AdLimits.h"
#include "server/util/Logger.h"
#include "server/wire/Request.h"
#include "server/wire/WireNames.h"

namespace server {

namespace {

// Spreads the input over all 64 bits, so that neighbouring stage indexes give unrelated rolls.
// Changing a constant here or in KeyHash changes the records of bots created afterwards.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t KeyHash(std::string_view key) {
    std::uint64_t h = 1469598103934665603ULL;
    // The cast keeps the hash the same whether char is signed or not, which matters for bytes
    // above 127.
    for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

// A bot's records: every stage before its frontier cleared, the stars and turns left drawn from
// the roster's seed so that a fresh database gets the same bots.
void SeedBot(Database& db, const ContentPack& content, std::int64_t id, const BotDef& bot,
             std::int64_t nowMs) {
    ProgressStore progress(db);
    const auto& stages = content.Stages();
    int played = 0;
    int frontier = content.FirstStage();
    for (const auto& [index, stage] : stages) {
        frontier = index;
        // The frontier stage itself gets no record: a bot frontier of 5 leaves four cleared stages
        // and stops on the fifth. If the content has fewer stages, each one gets a record and the
        // last is the frontier.
        if (++played >= bot.frontier) break;
        const std::uint64_t h =
            Mix(content.BotSeed() ^ Mix(KeyHash(bot.key) + static_cast<std::uint64_t>(index)));
        const int roll = static_cast<int>(h % 100);
        // Skill is the percent chance of three stars, and two stars take half of the rest. With
        // skill 60, rolls 0 to 59 give 3, 60 to 79 give 2, and 80 to 99 give 1.
        const int stars = roll < bot.skill ? 3 : roll < bot.skill + (100 - bot.skill) / 2 ? 2 : 1;
        StageRecord r;
        r.stage = index;
        r.bestStar = stars;
        // Other bits of the same hash serve here and for the tries. The max keeps the divisor from
        // being 0 on a stage with a limit below 2.
        r.bestTurnLeft =
            static_cast<int>((h >> 8) % static_cast<std::uint64_t>(std::max(1, stage.limit / 2)));
        r.tries = 1 + static_cast<int>((h >> 16) % 3);
        r.clears = 1;
        // Clears are spaced an hour apart and end before now: with a frontier of 5 the first lies
        // four hours back and the fourth one hour.
        r.firstClearMs = nowMs - static_cast<std::int64_t>(bot.frontier - played) * 3'600'000;
        r.lastResultMs = r.firstClearMs;
        progress.PutRecord(id, r);
    }
    const StageDef* last = content.Stage(frontier);
    progress.Put(id, {last ? last->world : 1, frontier});
}

Json FriendEntry(int stage, int star, const std::string& nick) {
    Json entry = Json::object();
    entry["Type"] = Friends::kGameFriend;
    entry["Stage"] = stage;
    entry["Star"] = star;
    entry["Nick"] = nick;
    entry["Portrait"] = "";
    return entry;
}

}  // namespace

// Runs its body once per player, guarded by the mark set at the end. The loop goes through the
// whole roster even after enough friends are given, so that missing bots are still created. The
// mark is set even when the friend limit allowed fewer, so later calls add none.
void Friends::EnsureStartingBots(Context& ctx) {
    AccountStore accounts(ctx.db);
    const std::int64_t player = ctx.Player().id;
    if (accounts.BotsGiven(player)) return;
    FriendStore friends(ctx.db);
    int given = 0;
    for (const BotDef& bot : ctx.content.Bots()) {
        std::optional<Account> row = accounts.FindByBotKey(bot.key);
        if (!row) {
            const std::int64_t id =
                accounts.CreateBot(bot.key, Sessions::NewPublicId(), bot.nick, ctx.settings.group, ctx.now);
            SeedBot(ctx.db, ctx.content, id, bot, ctx.now);
            row = accounts.FindById(id);
        }
        if (given < ctx.content.Config().newAccountBots &&
            friends.Count(player) < ctx.content.Config().friendMax) {
            friends.Befriend(player, row->id, ctx.now);
            ++given;
        }
    }
    accounts.MarkBotsGiven(player);
}

// What is stored as sent is the current list without the removal entries, so each removal is
// reported once. If the last list held A and B and only A remains, the reply carries A plus B with
// stage 0, and just A is stored. The next call no longer mentions B.
std::optional<Json> Friends::List(Context& ctx, bool onlyWhenChanged) {
    AccountStore accounts(ctx.db);
    ProgressStore progress(ctx.db);
    const std::int64_t player = ctx.Player().id;
    Json current = Json::object();
    for (const std::int64_t id : FriendStore(ctx.db).List(player)) {
        const std::optional<Account> a = accounts.FindById(id);
        if (!a) continue;
        // A stage of 0 would remove the friend on the client: the frontier is 1 at least.
        current[a->publicId] =
            FriendEntry(std::max(1, progress.Get(id).stage), progress.OwnedStars(id), a->nick);
    }
    const std::string text = current.dump();
    const std::string sent = accounts.FriendsSent(player);
    Json entry = current;
    if (!sent.empty()) {
        // Parsing without exceptions turns unreadable stored text into a non-object, which simply
        // yields no removals.
        const Json before = Json::parse(sent, nullptr, false);
        if (before.is_object())
            for (const auto& [id, old] : before.items())
                if (!current.contains(id)) entry[id] = FriendEntry(0, 0, "");
    }
    // This must come before SetFriendsSent, and it compares the stored form, not the reply with
    // its removals.
    if (onlyWhenChanged && text == sent) return std::nullopt;
    accounts.SetFriendsSent(player, text);
    return entry;
}

std::vector<LeaderRow> Friends::Leaderboard(Context& ctx, int stage) {
    std::vector<LeaderRow> rows;
    if (!ctx.content.Stage(stage)) return rows;
    ProgressStore progress(ctx.db);
    AccountStore accounts(ctx.db);
    std::vector<std::int64_t> ids = FriendStore(ctx.db).List(ctx.Player().id);
    ids.insert(ids.begin(), ctx.Player().id);
    for (const std::int64_t id : ids) {
        const StageRecord r = progress.Record(id, stage);
        if (r.bestStar < 1 || r.boardHidden) continue;
        // The player's row is built from the account in the context instead of a fresh lookup.
        const std::optional<Account> a = id == ctx.Player().id ? ctx.account : accounts.FindById(id);
        if (!a) continue;
        rows.push_back({id, a->publicId, r.bestStar, r.bestTurnLeft, r.tries, r.firstClearMs});
    }
    // More stars win, then more turns left, then the earlier first clear. The account id settles
    // full ties, so the order is the same on each call.
    std::sort(rows.begin(), rows.end(), [](const LeaderRow& a, const LeaderRow& b) {
        if (a.star != b.star) return a.star > b.star;
        if (a.turnLeft != b.turnLeft) return a.turnLeft > b.turnLeft;
        if (a.firstClearMs != b.firstClearMs) return a.firstClearMs < b.firstClearMs;
        return a.account < b.account;
    });
    // Cutting after the sort keeps the best rows; the player's own row gets no exception.
    if (rows.size() > kMaxLeaderRows) rows.resize(kMaxLeaderRows);
    return rows;
}

bool Friends::SendFriendPost(Context& ctx, const Account& from, const Account& to, const std::string& reward,
                             int type) {
    // A bot counts as served, so callers need no special case for it.
    if (to.isBot) return true;
    PostStore posts(ctx.db);
    if (posts.Count(to.id, ctx.now) >= ctx.content.Config().mailboxMax) return false;
    // The reward is "product" or "product:amount". Without a colon, or with an amount that is
    // unreadable or below 1, the value is 1.
    const std::size_t colon = reward.find(':');
    PostRow post;
    post.productId = reward.substr(0, colon);
    post.value = 1;
    if (colon != std::string::npos)
        post.value = std::max<int>(1, Request::ParseInteger(reward.substr(colon + 1)).value_or(1));
    post.type = type;
    post.senderPublicId = from.publicId;
    post.senderAccount = from.id;
    // The stored nick passed the nick rule; no other client text reaches another player.
    post.param = from.nick;
    posts.Send(to.id, post, ctx.now);
    return true;
}

bool Friends::BotGifts(Context& ctx) {
    if (!ctx.content.Config().botGifts || ctx.content.Config().giftReward.empty()) return false;
    AccountStore accounts(ctx.db);
    FriendStore friends(ctx.db);
    const Account& player = ctx.Player();
    const std::int64_t today = AdLimits::LocalDay(ctx.now, player.tzOffsetMin);
    bool sent = false;
    for (const std::int64_t id : friends.List(player.id)) {
        const std::optional<Account> bot = accounts.FindById(id);
        if (!bot || !bot->isBot) continue;
        const auto last = friends.LastGiftDay(id, player.id);
        // Testing for today or later, not just equality, means a time zone change that moves the
        // local day back brings no second gift.
        if (last && *last >= today) continue;
        // A full mailbox would refuse the remaining bots too, so the loop ends. Their gifts are
        // not marked, so a later call on the same day can still deliver them.
        if (!SendFriendPost(ctx, *bot, player, ctx.content.Config().giftReward, post::kFriend)) break;
        friends.MarkGift(id, player.id, today, ctx.now);
        sent = true;
    }
    return sent;
}

// Looks in both mailboxes, because a request either way already links the two. Accepted requests
// no longer count.
bool Friends::RequestPending(Context& ctx, const Account& from, const Account& to) {
    PostStore posts(ctx.db);
    const auto waiting = [&](const Account& box, const Account& sender) {
        for (const PostRow& p : posts.List(box.id, ctx.now))
            if (p.type == post::kRequestFriend && !p.accepted && p.senderPublicId == sender.publicId)
                return true;
        return false;
    };
    return waiting(to, from) || waiting(from, to);
}

bool Friends::WithinDaily(Context& ctx, const std::string& what, int limit) {
    return WithinDaily(ctx, ctx.Player(), what, limit);
}

// A true answer has already used up one of the day's uses, so call it once per action and after
// the other checks. With limit 3 the first three calls pass and the fourth is refused without
// being counted. The day is part of the counter's name, so a new day starts from 0 without a
// reset.
bool Friends::WithinDaily(Context& ctx, const Account& whose, const std::string& what, int limit) {
    const std::string name = what + "|" + std::to_string(AdLimits::LocalDay(ctx.now, whose.tzOffsetMin));
    CounterStore counters(ctx.db);
    if (counters.Get(whose.id, name) >= limit) return false;
    counters.Add(whose.id, name, 1);
    return true;
}

}  // namespace server
