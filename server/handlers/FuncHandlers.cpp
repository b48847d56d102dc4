// The function commands: the attendance claim, the mailbox, coupons, the nickname, the review
// question, and the three commands no screen sends.
#include <algorithm>

#include "server/content/ContentPack.h"
#include "server/db/AccountStore.h"
#include "server/db/AttendanceStore.h"
#include "server/db/CouponStore.h"
#include "server/db/PostStore.h"
#include "server/handlers/FeatureActions.h"
#include "server/handlers/Handlers.h"
#include "server/handlers/ProductGrant.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/AdLimits.h"
#include "server/rules/NickRule.h"
#include "server/util/Logger.h"
#include "server/util/RateLimiter.h"

namespace server {

namespace {

// Window for the coupon attempt limit, in milliseconds like ctx.now.
constexpr std::int64_t kHourMs = 3'600'000;
// Applies to the raw text before trimming, so padding counts: a 10-character code with 55 spaces
// around it is refused.
constexpr std::size_t kMaxCouponText = 64;

// Only builds the refusal; the caller must throw it for the transaction to roll back. The client
// gets the ERROR_PROCESS dialog, while `why` stays behind in what().
Refusal ProcessError(std::string why, Reply before = {}) {
    return Refusal::Message(MiscKind::ERROR_MESSAGE, "ERROR_PROCESS", std::move(why), std::move(before));
}

// Trimmed and upper-cased; a code is 4 to 24 of A-Z, 0-9 and "-".
std::optional<std::string> NormalizeCoupon(std::string_view raw) {
    if (raw.size() > kMaxCouponText) return std::nullopt;
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // At least one non-space exists by now, so the last one is found too. "  ab-12 " has first = 2
    // and last = 6, giving 5 characters, "ab-12", which the loop turns into "AB-12". Only outer
    // spaces go; a tab or an inner space fails the character test.
    std::string code(raw.substr(first, raw.find_last_not_of(' ') - first + 1));
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return std::nullopt;
    }
    if (code.size() < 4 || code.size() > 24) return std::nullopt;
    return code;
}

// The state entries a grant changed, in the order every reply sends them.
void AddGranted(Context& ctx, Reply& reply, const GrantResult& granted) {
    // Built from ctx at this moment, so call this after the grant and the other writes. The status
    // goes out even when nothing was granted.
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    if (granted.items) reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
}

}  // namespace

Reply HandleFuncAttendanceClaim(Context& ctx) {
    const bool extra = ctx.request.Bool("ExtraBonus");
    const std::int64_t id = ctx.Player().id;
    AttendanceStore store(ctx.db);
    Attendance a = store.Get(id);
    const auto& days = ctx.content.Attendance();
    // The count is 1-based: day 3 reads days[2]. The range test keeps that index inside the list,
    // also when the content has fewer days than the stored count.
    if (!a.Pending() || a.count < 1 || a.count > static_cast<int>(days.size()))
        throw ProcessError("no attendance day is waiting for its claim");
    // The advertisement claim is spent only once a day is known to be waiting. A plain claim never
    // touches it.
    if (extra && !AdLimits(ctx.db).TryClaim(id, AdSlot::ExtraBonus, "", ctx.now, ctx.Player().tzOffsetMin))
        throw ProcessError("advertisement beyond its limits");
    const GrantResult granted =
        ProductGrant::GrantItems(ctx, days[static_cast<std::size_t>(a.count - 1)], extra ? 2 : 1,
                                 "attendance day " + std::to_string(a.count));
    // Written in the same transaction as the grant, so the reward and the claimed mark stand or
    // fall together.
    a.claimedDay = a.lastDay;
    store.Put(id, a);
    Reply reply;
    reply.Add(STOC::FUNC_ATTENDANCE_CLAIM, Json{{"ExtraBonus", extra ? 1 : 0}});
    AddGranted(ctx, reply, granted);
    return reply;
}

Reply HandleFuncPostList(Context& ctx) {
    (void)ctx.request.Int64("UpdateTime");
    Reply reply;
    reply.Add(STOC::FUNC_POST_LIST, PlayerReplies::Posts(ctx));
    return reply;
}

Reply HandleFuncPostTake(Context& ctx) {
    const std::int64_t index = ctx.request.Int64("PostIndex");
    PostStore posts(ctx.db);
    GrantResult granted;
    // Stays true for a missing post and for a friend request; only a grant that did not go through
    // turns it false.
    bool taken = true;
    // A post that is gone (taken by an earlier send of this command) still leaves the list.
    if (const std::optional<PostRow> post = posts.Find(ctx.Player().id, index, ctx.now)) {
        // A friend request is removed without a grant. This is also how one leaves the mailbox
        // after HandleFriendGamerAccept, which marks it but keeps it.
        if (post->type != post::kRequestFriend) {
            granted = FeatureActions::TakePost(ctx, *post);
            taken = granted.granted;
        }
        // A post whose content was not granted stays in the mailbox, and the reply says Delete
        // false.
        if (taken) posts.Remove(ctx.Player().id, index);
    }
    Reply reply;
    reply.Add(STOC::FUNC_POST_TAKE, Json{{"Delete", taken}, {"PostIndex", std::to_string(index)}});
    AddGranted(ctx, reply, granted);
    return reply;
}

Reply HandleFuncPostTakeAll(Context& ctx) {
    PostStore posts(ctx.db);
    Json taken = Json::array();
    bool items = false;
    for (const PostRow& post : posts.List(ctx.Player().id, ctx.now)) {
        // A friend request waits for its answer.
        if (post.type == post::kRequestFriend) continue;
        const GrantResult granted = FeatureActions::TakePost(ctx, post);
        // The post stays and is left out of the reply. With post 5 granted, 6 a friend request and
        // 7 not granted, PostIndex is ["5"].
        if (!granted.granted) continue;
        items = items || granted.items;
        posts.Remove(ctx.Player().id, post.id);
        taken.push_back(std::to_string(post.id));
    }
    Reply reply;
    reply.Add(STOC::FUNC_POST_TAKE_ALL, Json{{"Delete", true}, {"PostIndex", std::move(taken)}});
    // One merged result for the whole run: the item entry is sent once if at least one post
    // changed items.
    GrantResult all;
    all.items = items;
    AddGranted(ctx, reply, all);
    return reply;
}

Reply HandleFuncCoupon(Context& ctx) {
    const std::int64_t id = ctx.Player().id;
    // Failures are returned, not thrown, so the client gets a FUNC_COUPON result instead of an
    // error dialog.
    const auto answer = [&](const char* result, const char* why) {
        ctx.log.Info(ctx.request.Id() + " coupon " + result + ": " + why);
        Reply reply;
        reply.Add(STOC::FUNC_COUPON, Json{{"Return", result}});
        return reply;
    };
    // Attempts are counted before anything is looked up, so codes cannot be tried in bulk.
    if (!ctx.rates.Allow("coupon:" + std::to_string(id), ctx.now, ctx.content.Config().couponAttemptsPerHour,
                         kHourMs))
        return answer("ERROR", "too many attempts in an hour");
    const std::optional<std::string> code = NormalizeCoupon(ctx.request.Text("Coupon"));
    if (!code) return answer("ERROR", "not a coupon code");
    const CouponDef* coupon = ctx.content.Coupon(*code);
    if (!coupon) return answer("ERROR", "no such coupon");
    CouponStore uses(ctx.db);
    // Tested before the limits, so a player who used a code that has since expired hears ALREADY,
    // not USED.
    if (uses.UsedBy(id, coupon->code)) return answer("ALREADY", "used by this player before");
    // Zero means no limit for both fields. With maxUses 100 the 100th use passes and the next is
    // refused; a coupon is already expired at the exact millisecond of expiresMs.
    if ((coupon->maxUses > 0 && uses.Uses(coupon->code) >= coupon->maxUses) ||
        (coupon->expiresMs != 0 && coupon->expiresMs <= ctx.now))
        return answer("USED", "used up or expired");
    // Noted before the reward is given; if granting throws, the rollback takes the use back as
    // well.
    uses.Use(id, coupon->code, ctx.now);
    GrantResult granted;
    if (coupon->byMail)
        FeatureActions::SendPost(ctx, id, coupon->reward, post::kEvent, "");
    else
        granted = ProductGrant::Grant(ctx, coupon->reward);
    Reply reply = answer("SUCCESS", "granted");
    AddGranted(ctx, reply, granted);
    // A mailed reward shows up as a post, so the fresh list goes along.
    if (coupon->byMail) reply.Add(STOC::FUNC_POST_LIST, PlayerReplies::Posts(ctx));
    return reply;
}

Reply HandleFuncNick(Context& ctx) {
    const std::optional<std::string> nick = NickRule::Sanitize(ctx.request.Text("Nick"));
    if (!nick) throw ProcessError("the nickname cannot be shown to others");
    // The sanitized nick is both stored and echoed, so the client shows the same name that
    // HandleFriendInfo gives others. ctx.account still holds the old one here.
    AccountStore(ctx.db).SetNick(ctx.Player().id, *nick);
    Reply reply;
    reply.Add(STOC::FUNC_NICK, Json{{"Nick", *nick}});
    return reply;
}

Reply HandleFuncReview(Context& ctx) {
    const bool yes = ctx.request.Bool("Answer");
    const Account& account = ctx.Player();
    // Must be read before the flag is set: `account` refers to ctx.account, which the reload below
    // overwrites.
    const bool asked = (account.flag & kFlagAskedReview) != 0;
    bool mailed = false;
    // Asked once per account: a second answer only repeats the first's reply.
    if (!asked) {
        AccountStore(ctx.db).SetFlag(account.id, account.flag | kFlagAskedReview);
        // Reloaded so that the status entry is built from the account with its new flag.
        ctx.account = AccountStore(ctx.db).FindById(account.id);
        const std::string& reward = ctx.content.Config().reviewReward;
        // A first answer of no sets the flag too, so a later yes mails nothing.
        if (yes && !reward.empty()) {
            FeatureActions::SendPost(ctx, account.id, reward, post::kEvent, "");
            mailed = true;
        }
    }
    Reply reply;
    // Echoes the answer of this request, even when an earlier one was different.
    reply.Add(STOC::FUNC_REVIEW, Json{{"Answer", yes ? 1 : 0}});
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    if (mailed) reply.Add(STOC::FUNC_POST_LIST, PlayerReplies::Posts(ctx));
    return reply;
}

Reply HandleFuncWorldRank(Context& /*ctx*/) {
    // A world-rank entry would open its popup with rows this server has none of.
    Reply reply;
    reply.Add(STOC::SERVER_OK, Json::object());
    return reply;
}

// The id is neither stored nor logged, so repeating the command changes nothing.
Reply HandleFuncDeviceCloudId(Context& ctx) {
    (void)ctx.request.TextOr("DeviceID", "");  // a push address; nothing here sends pushes
    Reply reply;
    reply.Add(STOC::SERVER_OK, Json::object());
    return reply;
}

}  // namespace server
