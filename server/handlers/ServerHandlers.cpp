// The server commands: ping, terms, login, account removal, the client's log upload, notices.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "proto/IDAuthCode.h"
#include "proto/Utf8.h"
#include "server/auth/Sessions.h"
#include "server/content/ContentPack.h"
#include "server/content/NoticePictures.h"
#include "server/db/AccountStore.h"
#include "server/db/CardStore.h"
#include "server/db/CounterStore.h"
#include "server/db/Database.h"
#include "server/db/StaminaStore.h"
#include "server/handlers/Handlers.h"
#include "server/handlers/PlayerSetup.h"
#include "server/handlers/RoomSession.h"
#include "server/replies/ListReplies.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/AdLimits.h"
#include "server/rules/Friends.h"
#include "server/rules/NickRule.h"
#include "server/rules/Stamina.h"
#include "server/util/Logger.h"
#include "server/util/RateLimiter.h"
#include "server/util/Text.h"

namespace server {

namespace {

constexpr int kLoginsPerMinute = 10;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr int kMaxTimeZoneMinutes = 14 * 60;
constexpr std::size_t kLogBytesPerRequest = 64 * 1024;
constexpr std::int64_t kLogBytesPerDay = 256 * 1024;

// Dotted whole numbers ("1.0.10" -> {1, 0, 10}); nothing when a part is no number.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    for (const std::string_view part : Text::Split(text, '.')) {
        const auto value = Request::ParseInteger(part);
        if (!value || *value < 0 || *value > 1'000'000 || part.starts_with('-')) return std::nullopt;
        parts.push_back(static_cast<int>(*value));
    }
    return parts;
}

bool IsOlder(const std::vector<int>& version, const std::vector<int>& minimum) {
    const std::size_t n = std::max(version.size(), minimum.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i < version.size() ? version[i] : 0;
        const int b = i < minimum.size() ? minimum[i] : 0;
        if (a != b) return a < b;
    }
    return false;
}

// The number the client makes of its own version to compare with the reply's: every dot
// removed, read as a whole number.
int ClientVersionNumber(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (c != '.') digits.push_back(c);
    const auto value = Request::ParseInteger(digits);
    return value && *value >= 0 && *value < 2'000'000'000 ? static_cast<int>(*value) : 0;
}

// "+09:00" as minutes, within +-14 h; nothing when malformed.
std::optional<int> ParseTimeZone(std::string_view text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    for (const std::size_t i : {1u, 2u, 4u, 5u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (minutes >= 60) return std::nullopt;
    const int total = (hours * 60 + minutes) * (text[0] == '-' ? -1 : 1);
    return std::clamp(total, -kMaxTimeZoneMinutes, kMaxTimeZoneMinutes);
}

bool IsLoopback(std::string_view address) {
    return address.starts_with("127.") || address.starts_with("::ffff:127.") || address == "::1";
}

Json LoginEntry(bool active, int clientVersion, const std::string& key, bool debugLog) {
    Json entry = Json::object();
    entry["DebugLog"] = debugLog;
    entry["Active"] = active;
    entry["ClientVersion"] = clientVersion;
    entry["LoginKey"] = key;
    return entry;
}

Refusal RefuseLogin(Context& ctx, const std::string& why) {
    Reply reply;
    reply.Add(STOC::SERVER_LOGIN, LoginEntry(false, 0, "", false));
    reply.Add(STOC::MISC_MESSAGE, MiscMessage::Make(MiscKind::SYSTEM, "DIALOG_LOGIN_NOID"));
    ctx.log.Warning(ctx.request.Id() + " login refused: " + why);
    return Refusal(std::move(reply), "login refused: " + why);
}

// The notice lines as the client reads them, joined with no trailing line feed (an empty last
// line would read as an image notice that never loads). Maintenance notices go out only during
// maintenance; a text or picture notice with no address of its own points at its page or
// picture on this server.
std::string NoticeLines(Context& ctx) {
    std::string lines;
    for (const std::string& line : ctx.content.Notices()) {
        std::vector<std::string_view> parts = Text::Split(line, '|');
        if ((parts[2] == "INSPECTION") != ctx.settings.maintenance) continue;
        std::string url(parts[3]);
        const auto index = Request::ParseInteger(parts[0]);
        const std::string here =
            "http://" + (ctx.request.Host().empty() ? std::string("127.0.0.1") : ctx.request.Host());
        if (url.empty() && index && ctx.content.NoticeText(static_cast<int>(*index)))
            url = here + "/notice/" + std::string(parts[0]) + ".txt";
        if (url.empty() && index && ctx.content.NoticePicture(static_cast<int>(*index)))
            url = here + NoticePictures::PathOf(parts[0]);
        lines += (lines.empty() ? "" : "\n") + std::string(parts[0]) + "|" + std::string(parts[1]) + "|" +
                 std::string(parts[2]) + "|" + url + "|" + std::string(parts[4]);
    }
    return lines;
}

}  // namespace

Reply HandleServerPing(Context& ctx) {
    Reply reply;
    reply.Add(STOC::SERVER_STATUS, PlayerReplies::ServerStatus(ctx.now));
    // The title shows notices before it logs in, and the client keeps the first copy of each:
    // notices go out once per run, here.
    if (ctx.request.TextOr("GroupID", "") != ctx.settings.group) {
        ctx.log.Warning(ctx.request.Id() + " ping from the group \"" + ctx.request.TextOr("GroupID", "") +
                        "\", which this server does not serve");
    } else if (const std::string lines = NoticeLines(ctx); !lines.empty()) {
        reply.Add(STOC::SERVER_NOTICE, Json{{"Notice", lines}});
    }
    return reply;
}

Reply HandleServerNotice(Context& ctx) {
    Reply reply;
    // An empty notice text would read as one image notice the lobby waits on for ever.
    const std::string lines = NoticeLines(ctx);
    if (lines.empty()) return reply;
    reply.Add(STOC::SERVER_NOTICE, Json{{"Notice", lines}});
    return reply;
}

Reply HandleServerTerms(Context& ctx) {
    Reply reply;
    reply.Add(STOC::SERVER_TERMS, Json{{"Service", ctx.content.Config().termsService},
                                       {"Privacy", ctx.content.Config().termsPrivacy}});
    return reply;
}

Reply HandleServerLogin(Context& ctx) {
    const Request& r = ctx.request;
    const std::string& loginId = r.Text("LoginID");
    if (r.Text("GroupID") != ctx.settings.group) throw RefuseLogin(ctx, "the group is not served here");
    if (ctx.settings.maintenance) throw RefuseLogin(ctx, "the server is under maintenance");
    if (!Sessions::IsWellFormedLoginId(loginId))
        throw RefuseLogin(ctx, "the login id is not 16 to 64 of 0-9, A-Z");
    // The auth code proves nothing (anyone can compute it); it catches a mangled form or a
    // client built with other constants.
    if (r.Text("ReqKey") != proto::IDAuthCode::Of(loginId))
        throw RefuseLogin(ctx, "ReqKey does not fit the login id");
    if (r.Int("Store") != kStoreType)
        throw RefuseLogin(ctx, "the store type is not " + std::to_string(kStoreType));
    const std::string tag = ctx.sessions.LoginTag(loginId);
    // Every program on this machine comes from a loopback address, so there the address is no
    // one's own: each account counts its logins from it apart.
    const std::string peer = IsLoopback(r.Peer()) ? r.Peer() + "|" + tag : r.Peer();
    if (!ctx.rates.Allow("login-id:" + tag, ctx.now, kLoginsPerMinute, kMinuteMs) ||
        !ctx.rates.Allow("login-peer:" + peer, ctx.now, kLoginsPerMinute, kMinuteMs))
        throw RefuseLogin(ctx, "too many logins in a minute");

    const std::string& clientVersion = r.Text("ClientVersion");
    const auto version = ParseVersion(clientVersion);
    const auto minimum = ParseVersion(ctx.content.Config().minClientVersion);
    if (!version || (minimum && IsOlder(*version, *minimum))) {
        // One more than the client's own dot-stripped number, so its comparison fires and it
        // offers the update; inactive, so a second login in the same run cannot skip it.
        Reply reply;
        reply.Add(STOC::SERVER_LOGIN, LoginEntry(false, ClientVersionNumber(clientVersion) + 1, "", false));
        ctx.log.Info(r.Id() + " login of an outdated client " + clientVersion);
        return reply;
    }

    AccountStore accounts(ctx.db);
    std::optional<Account> account = accounts.FindByTag(tag);
    if (!account) {
        const bool allowed =
            ctx.settings.newAccounts == NewAccounts::Open ||
            (ctx.settings.newAccounts == NewAccounts::Single && accounts.CountPlayers() == 0);
        if (!allowed) throw RefuseLogin(ctx, "no account for this login id, and new accounts are closed");
        const std::int64_t id = accounts.Create(tag, Sessions::NewPublicId(), ctx.settings.group, ctx.now);
        PlayerSetup::Create(ctx.db, ctx.content, id, ctx.now);
        account = accounts.FindById(id);
        ctx.log.Info(r.Id() + " new account " + account->publicId);
    }

    const std::optional<int> tz = ParseTimeZone(r.TextOr("ClientTimeZone", ""));
    if (!tz)
        ctx.log.Warning(r.Id() + " ClientTimeZone \"" + r.TextOr("ClientTimeZone", "") +
                        "\" unreadable; UTC used");
    const int tzMinutes = tz.value_or(0);
    const bool debugLog = ctx.content.Config().debugLog;
    const bool newDay =
        account->lastLoginMs == 0 || AdLimits::LocalDay(account->lastLoginMs, account->tzOffsetMin) !=
                                         AdLimits::LocalDay(ctx.now, tzMinutes);
    accounts.RecordLogin(account->id, ctx.now, tzMinutes, debugLog);
    if (newDay) CounterStore(ctx.db).Add(account->id, "PLAY_LOGIN", 1);
    if (const auto nick = NickRule::Sanitize(r.TextOr("Nick", "")); nick)
        accounts.SetNickIfEmpty(account->id, *nick);
    // Accounts made before the card store existed get theirs now.
    CardStore(ctx.db).CreateState(account->id, ctx.content.Config().cardStartMax,
                                  ctx.content.Config().cardStartEquip);
    StaminaStore staminas(ctx.db);
    StaminaState stamina = staminas.Get(account->id);
    Stamina::Normalize(stamina, ctx.now);
    staminas.Put(account->id, stamina);
    const std::string key = ctx.sessions.Issue(account->id, ctx.now, clientVersion, r.TextOr("Hash", ""));
    ctx.sessions.NotePeer(account->id, r.Peer());
    ctx.account = accounts.FindById(account->id);
    // A client that quit mid-stage logs in again from its title: that stage is over.
    RoomSession::CloseStale(ctx, ctx.now + 1);
    Friends::EnsureStartingBots(ctx);

    Reply reply;
    reply.Add(STOC::SERVER_STATUS, PlayerReplies::ServerStatus(ctx.now));
    // Worlds before stages (stages of unknown worlds drop out), worlds before the player's
    // info (its world is capped by the list), the info before anything keyed by the frontier.
    reply.Add(STOC::ROOM_WORLD_LIST,
              ctx.lists.Table(STOC::ROOM_WORLD_LIST, r.Int64("WorldVersion"), ctx.settings.trustClientCache));
    reply.Add(STOC::ROOM_STAGE_LIST,
              ctx.lists.Table(STOC::ROOM_STAGE_LIST, r.Int64("StageVersion"), ctx.settings.trustClientCache));
    reply.Add(STOC::ITEM_PRODUCT_LIST, ctx.lists.Table(STOC::ITEM_PRODUCT_LIST, r.Int64("ProductVersion"),
                                                       ctx.settings.trustClientCache));
    reply.Add(STOC::ITEM_PROPERTY_LIST, ctx.lists.Table(STOC::ITEM_PROPERTY_LIST, 0, false));
    reply.Add(STOC::CARD_DEFINITION, ctx.lists.Table(STOC::CARD_DEFINITION, 0, false));
    reply.Add(STOC::PLAYER_MY_INFO, PlayerReplies::Info(ctx));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
    reply.Add(STOC::PLAYER_MY_BALL, PlayerReplies::Balls(ctx));
    // After the player's info: the card views and the achievement order need its frontier.
    reply.Add(STOC::PLAYER_MY_CARD, PlayerReplies::Cards(ctx));
    reply.Add(STOC::PLAYER_MY_FRIEND, *Friends::List(ctx, false));
    // The definitions before the progress, which lands on them.
    reply.Add(STOC::ACHIEVEMENT_LIST, ctx.lists.Table(STOC::ACHIEVEMENT_LIST, r.Int64("AchievementVersion"),
                                                      ctx.settings.trustClientCache));
    reply.Add(STOC::PLAYER_MY_ACHIEVEMENT, PlayerReplies::Achievements(ctx));
    reply.Add(STOC::FUNC_POST_LIST, PlayerReplies::Posts(ctx));
    // Last: its handler starts the switch to the lobby, which must find the whole state in place.
    reply.Add(STOC::SERVER_LOGIN, LoginEntry(true, 0, key, debugLog));
    return reply;
}

Reply HandleServerSecession(Context& ctx) {
    AccountStore(ctx.db).Delete(ctx.Player().id);
    ctx.log.Info(ctx.request.Id() + " account " + ctx.Player().publicId + " removed");
    Reply reply;
    reply.Add(STOC::SERVER_SECESSION, Json::object());
    return reply;
}

Reply HandleServerLog(Context& ctx) {
    Reply reply;
    const std::string& loginId = ctx.request.TextOr("LoginID", "");
    if (ctx.settings.clientLogDir.empty() || !Sessions::IsWellFormedLoginId(loginId)) return reply;
    // Without a login key this command proves nothing, so it is taken only from an account
    // whose last login switched the client's log upload on, and only so much a day.
    const auto account = AccountStore(ctx.db).FindByTag(ctx.sessions.LoginTag(loginId));
    if (!account || !account->debugLog) return reply;
    std::string text = ctx.request.TextOr("Logs", "");
    if (text.size() > kLogBytesPerRequest) text.resize(kLogBytesPerRequest);
    const std::string day = "LOG_BYTES|" + std::to_string(AdLimits::LocalDay(ctx.now, 0));
    CounterStore counters(ctx.db);
    if (counters.Get(account->id, day) + static_cast<std::int64_t>(text.size()) > kLogBytesPerDay)
        return reply;
    counters.Add(account->id, day, static_cast<std::int64_t>(text.size()));
    std::error_code ignored;
    std::filesystem::create_directories(ctx.settings.clientLogDir, ignored);
    std::ofstream out(ctx.settings.clientLogDir / ("client-" + account->publicId + ".log"), std::ios::app);
    // The client writes its own login id into its log; it stays out of ours.
    text = proto::Utf8::Sanitize(text);
    for (std::size_t at = text.find(loginId); at != std::string::npos; at = text.find(loginId, at + 3))
        text.replace(at, loginId.size(), "***");
    out << "--- " << ctx.now << " version " << ctx.request.TextOr("Version", "") << "\n" << text << "\n";
    return reply;
}

}  // namespace server
