// The friend commands: profiles, stamina gifts, friend requests and their answers, leaving, the
// recommender, boasts. Every id another player is shown is a public id; the server believes
// neither the friend kind nor the nick the client sends, only its own friendships.
#include <array>

#include "proto/IDAuthCode.h"
#include "server/auth/Sessions.h"
#include "server/content/ContentPack.h"
#include "server/db/AccountStore.h"
#include "server/db/AchievementStore.h"
#include "server/db/CounterStore.h"
#include "server/db/Database.h"
#include "server/db/FriendStore.h"
#include "server/db/PostStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/WalletStore.h"
#include "server/handlers/FeatureActions.h"
#include "server/handlers/Handlers.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/AdLimits.h"
#include "server/rules/Friends.h"
#include "server/util/Logger.h"
#include "server/util/RateLimiter.h"

namespace server {

namespace {

constexpr int kProfileReadsPerMinute = 60;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr int kMaxFriendSlot = 999;

Refusal Named(Context& ctx, std::string_view dialog, const std::string& why, Reply before = {}) {
    ctx.log.Info(ctx.request.Id() + " " + std::string(proto::MemberName(ctx.request.Command())) +
                 " refused: " + why);
    return Refusal::Message(MiscKind::ERROR_MESSAGE, dialog, why, std::move(before));
}

// Another player named by the public id in `field`; never the player.
std::optional<Account> Other(Context& ctx, const char* field) {
    const std::string& id = ctx.request.TextOr(field, "");
    if (id.empty() || id == ctx.Player().publicId) return std::nullopt;
    return AccountStore(ctx.db).FindByPublicId(id);
}

// The friend slot goes back as it came, for the client to redraw that row; a slot that is no
// number or out of range goes back as -1, which the client leaves alone.
int EchoSlot(Context& ctx) {
    const auto slot = Request::ParseInteger(ctx.request.TextOr("FriendSlot", ""));
    return slot && *slot >= 0 && *slot <= kMaxFriendSlot ? static_cast<int>(*slot) : -1;
}

Json Trophies(Context& ctx, std::int64_t account) {
    std::array<int, 3> counts{0, 0, 0};
    for (const StageRecord& r : ProgressStore(ctx.db).Records(account))
        if (r.bestStar >= 1 && r.bestStar <= 3) ++counts[static_cast<std::size_t>(r.bestStar - 1)];
    return Json{{"1", counts[0]}, {"2", counts[1]}, {"3", counts[2]}};
}

}  // namespace

Reply HandleFriendInfo(Context& ctx) {
    const Request& r = ctx.request;
    const std::string& id = r.TextOr("RequestID", "");
    if (r.TextOr("GroupID", "") != ctx.settings.group)
        throw Named(ctx, "DISCONNECTED_NETWORK", "the group is not served here");
    // The request key proves nothing (anyone can compute it); it catches a mangled form.
    if (r.TextOr("RequestKey", "") != proto::IDAuthCode::Of(id))
        throw Named(ctx, "FRIEND_INVITE_NOT_FOUND", "RequestKey does not fit the id");
    if (!ctx.rates.Allow("friend-info:" + r.Peer(), ctx.now, kProfileReadsPerMinute, kMinuteMs))
        throw Named(ctx, "FRIEND_INVITE_NOT_FOUND", "too many profile reads in a minute");
    AccountStore accounts(ctx.db);
    std::optional<Account> shown = accounts.FindByPublicId(id);
    bool own = false;
    if (!shown && Sessions::IsWellFormedLoginId(id)) {
        // The player's own profile is asked for by its login id.
        shown = accounts.FindByTag(ctx.sessions.LoginTag(id));
        own = shown.has_value();
    }
    // The command carries no login key: it is served only to an address that holds a login,
    // and a profile by login id only to that very login.
    if (!ctx.sessions.HeldFrom(r.Peer(), own ? std::optional(shown->id) : std::nullopt))
        throw Named(ctx, "DISCONNECTED_NETWORK", "no login session is held from this address");
    if (!shown) throw Named(ctx, "FRIEND_INVITE_NOT_FOUND", "no player has this id");
    ProgressStore progress(ctx.db);
    Json info = Json::object();
    info["Portrait"] = "";
    info["ID"] = id;  // as asked, so the client knows its own profile
    info["Nick"] = shown->nick;
    info["Stage"] = std::max(1, progress.Get(shown->id).stage);
    info["Star"] = progress.OwnedStars(shown->id);
    info["StarAchievement"] = AchievementStore(ctx.db).StarTotal(shown->id);
    info["Trophy"] = Trophies(ctx, shown->id);
    Reply reply;
    reply.Add(STOC::FRIEND_INFO, std::move(info));
    return reply;
}

Reply HandleFriendCloud(Context& ctx) {
    const Request& r = ctx.request;
    const Account& player = ctx.Player();
    const std::string friendId = r.TextOr("FriendID", "");
    Reply reply;
    const auto answer = [&](bool success, const std::string& why) {
        if (!success) ctx.log.Info(r.Id() + " FRIEND_CLOUD to " + friendId + " not sent: " + why);
        reply.Add(STOC::FRIEND_CLOUD, Json{{"FriendID", friendId},
                                           {"FriendType", r.TextOr("FriendType", "")},
                                           {"FriendSlot", EchoSlot(ctx)},
                                           {"Success", success}});
        return reply;
    };
    if (r.TextOr("RequestKey", "") != proto::IDAuthCode::Of(friendId))
        return answer(false, "RequestKey does not fit the id");
    const std::optional<Account> to = Other(ctx, "FriendID");
    FriendStore friends(ctx.db);
    if (!to || !friends.AreFriends(player.id, to->id)) return answer(false, "not a friend");
    // One gift to each friend a day, by the sender's local day as the client counts it.
    const std::int64_t today = AdLimits::LocalDay(ctx.now, player.tzOffsetMin);
    if (const auto last = friends.LastGiftDay(player.id, to->id); last && *last >= today)
        return answer(false, "already sent today");
    if (!to->isBot && PostStore(ctx.db).Count(to->id, ctx.now) >= ctx.content.Config().mailboxMax)
        return answer(false, "the friend's mailbox is full");
    if (!Friends::WithinDaily(ctx, "GIFT_SENT", ctx.content.Config().giftsPerDay))
        return answer(false, "the day's gifts are all sent");
    if (!Friends::SendFriendPost(ctx, player, *to, ctx.content.Config().giftReward, post::kFriend))
        return answer(false, "the friend's mailbox is full");
    friends.MarkGift(player.id, to->id, today, ctx.now);
    CounterStore(ctx.db).Add(player.id, "SEND_CLOUD", 1);
    return answer(true, "");
}

Reply HandleFriendGamerInvite(Context& ctx) {
    const Account& player = ctx.Player();
    const std::optional<Account> to = Other(ctx, "FriendID");
    if (!to) throw Named(ctx, "FRIEND_INVITE_NOT_FOUND", "no other player has this id");
    FriendStore friends(ctx.db);
    if (friends.AreFriends(player.id, to->id) || Friends::RequestPending(ctx, player, *to))
        throw Named(ctx, "FRIEND_INVITE_ALREADY", "already friends or a request is waiting");
    const int cap = ctx.content.Config().friendMax;
    if (friends.Count(player.id) >= cap)
        throw Named(ctx, "FRIEND_INVITE_MAX", "the player has all the friends");
    if (friends.Count(to->id) >= cap)
        throw Named(ctx, "FRIEND_INVITE_TARGET_MAX", "the other player has all the friends");
    if (!Friends::WithinDaily(ctx, "INVITE_SENT", ctx.content.Config().invitesPerDay))
        throw Named(ctx, "FRIEND_INVITE_MAX", "the day's friend requests are all sent");
    Reply reply;
    reply.Add(STOC::FRIEND_GAMER_INVITE, Json::object());
    if (to->isBot) {
        // Bots say yes at once.
        friends.Befriend(player.id, to->id, ctx.now);
        CounterStore(ctx.db).Add(player.id, "MAKE_GAME_FRIEND", 1);
        if (auto list = Friends::List(ctx, true)) reply.Add(STOC::PLAYER_MY_FRIEND, std::move(*list));
    } else if (!Friends::SendFriendPost(ctx, player, *to, "", post::kRequestFriend)) {
        throw Named(ctx, "FRIEND_INVITE_TARGET_MAX", "the other player's mailbox is full");
    }
    CounterStore(ctx.db).Add(player.id, "INVITE_FRIEND", 1);
    reply.Add(STOC::MISC_MESSAGE, MiscMessage::Make(MiscKind::SYSTEM, "FRIEND_INVITE_SUCCESS"));
    return reply;
}

Reply HandleFriendGamerAccept(Context& ctx) {
    const Account& player = ctx.Player();
    const std::int64_t index = ctx.request.Int64("PostIndex");
    const std::string& senderId = ctx.request.Text("FriendID");
    PostStore posts(ctx.db);
    FriendStore friends(ctx.db);
    const std::optional<PostRow> post = posts.Find(player.id, index, ctx.now);
    const std::optional<Account> sender = Other(ctx, "FriendID");
    if (!post) {
        // An answer sent again after it went through: the friendship stands.
        if (!sender || !friends.AreFriends(player.id, sender->id))
            throw Named(ctx, "ERROR_PROCESS", "no such friend request");
    } else {
        if (post->type != post::kRequestFriend || post->senderPublicId != senderId)
            throw Named(ctx, "ERROR_PROCESS", "the post is no friend request from " + senderId);
        if (!sender) throw Named(ctx, "FRIEND_INVITE_NOT_FOUND", "the sender is gone");
        if (!friends.AreFriends(player.id, sender->id)) {
            const int cap = ctx.content.Config().friendMax;
            if (friends.Count(player.id) >= cap)
                throw Named(ctx, "FRIEND_INVITE_MAX", "the player has all the friends");
            if (friends.Count(sender->id) >= cap)
                throw Named(ctx, "FRIEND_INVITE_TARGET_MAX", "the sender has all the friends");
            friends.Befriend(player.id, sender->id, ctx.now);
            CounterStore counters(ctx.db);
            counters.Add(player.id, "MAKE_GAME_FRIEND", 1);
            counters.Add(sender->id, "MAKE_GAME_FRIEND", 1);
        }
        // Kept: the client takes the post next.
        posts.MarkAccepted(player.id, index);
    }
    Reply reply;
    reply.Add(STOC::FRIEND_GAMER_ACCEPT,
              Json{{"PostIndex", std::to_string(index)}, {"FriendCount", friends.Count(player.id)}});
    reply.Add(STOC::PLAYER_MY_FRIEND, *Friends::List(ctx, false));
    return reply;
}

Reply HandleFriendGamerLeave(Context& ctx) {
    if (const std::optional<Account> other = Other(ctx, "FriendID"))
        FriendStore(ctx.db).Unfriend(ctx.Player().id, other->id);
    Reply reply;
    reply.Add(STOC::FRIEND_GAMER_LEAVE, Json{{"FriendID", ctx.request.TextOr("FriendID", "")}});
    return reply;
}

Reply HandleFriendRebateId(Context& ctx) {
    const Account& player = ctx.Player();
    const std::string& chosen = ctx.request.TextOr("RebateID", "");
    AccountStore accounts(ctx.db);
    // Chosen once; a later choice changes nothing.
    if (!player.rebatePublicId.empty()) {
        ctx.log.Info(ctx.request.Id() + " recommender already chosen");
    } else if (chosen.empty()) {
        accounts.SetRebate(player.id, kRebateDeclined);
    } else if (const std::optional<Account> recommender = Other(ctx, "RebateID"); !recommender) {
        ctx.log.Info(ctx.request.Id() + " recommender " + chosen + " is no other player; nothing noted");
    } else {
        accounts.SetRebate(player.id, recommender->publicId);
        accounts.AddRebateCount(recommender->id);
        const std::string& reward = ctx.content.Config().rebateReward;
        if (!reward.empty()) {
            FeatureActions::SendPost(ctx, player.id, reward, post::kEvent, "");
            // New accounts cost nothing, so naming one player from many would farm their reward.
            if (recommender->isBot) {
                // A bot never reads its mail.
            } else if (Friends::WithinDaily(ctx, *recommender, "REBATE_REWARD",
                                            ctx.content.Config().rebateRewardsPerDay)) {
                FeatureActions::SendPost(ctx, recommender->id, reward, post::kEvent, "");
            } else {
                ctx.log.Info(ctx.request.Id() + " recommender " + recommender->publicId +
                             " has had the day's rewards");
            }
        }
    }
    Reply reply;
    reply.Add(STOC::SERVER_OK, Json::object());
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

Reply HandleFriendBoast(Context& ctx) {
    // The client names its own price; the price is the content's.
    const int price = ctx.content.Config().boastCoin;
    if (price > 0 && !WalletStore(ctx.db).Debit(ctx.Player().id, Currency::Coin, price)) {
        Reply before;
        before.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
        throw Refusal::Message(MiscKind::NO_COIN, "", "a boast costs " + std::to_string(price) + " coins",
                               std::move(before));
    }
    Reply reply;
    reply.Add(STOC::FRIEND_BOAST, Json::object());
    if (price > 0) reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    return reply;
}

Reply HandleFriendCooperation(Context& /*ctx*/) {
    Reply reply;
    reply.Add(STOC::SERVER_OK, Json::object());
    return reply;
}

}  // namespace server
