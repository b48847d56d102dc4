/*
 * Handle settles what the path, method and body size alone can decide, then takes the lock,
 * decodes the form and passes the request to Run. Run opens the transaction, authenticates player
 * commands, tries the replay store and otherwise calls the row's handler. A refused or failed
 * command still leaves Run as HTTP 200 with its message inside the reply; the other status codes
 * come from Handle and Get. The replay store is told of each commit or rollback straight after the
 * database, so the two stay in step.
 */
#include "server/Dispatcher.h"

#include <chrono>
#include <utility>

#include "proto/Commands.h"
#include "server/content/ContentPack.h"
#include "server/content/NoticePictures.h"
#include "server/db/AccountStore.h"
#include "server/db/Database.h"
#include "server/handlers/CommandTable.h"
#include "server/handlers/Context.h"
#include "server/replay/ReplayStore.h"
#include "server/replay/StoredReply.h"
#include "server/replies/ListReplies.h"
#include "server/replies/PlayerReplies.h"
#include "server/util/Clock.h"
#include "server/util/Crypto.h"
#include "server/util/Logger.h"
#include "server/wire/FormDecoder.h"
#include "server/wire/ReplyEncoder.h"
#include "server/wire/Request.h"

namespace server {

namespace {

HttpAnswer Status(int status, std::string text) {
    return {status, std::move(text) + "\n", "text/plain; charset=utf-8"};
}

// "/cmd_{version}/ctos/{command}.kxd" -> the command name, when the version is ours.
std::optional<std::string_view> CommandName(std::string_view path, std::string_view version) {
    // With version "live_1004" the prefix is 20 characters, so
    // "/cmd_live_1004/ctos/server_ping.kxd" (35) leaves 35 - 20 - 4 = 11 characters,
    // "server_ping".
    const std::string prefix = "/cmd_" + std::string(version) + "/ctos/";
    if (!path.starts_with(prefix) || !path.ends_with(".kxd")) return std::nullopt;
    // The length cannot underflow: the prefix ends in '/', which ".kxd" does not contain, so the
    // two matched parts never overlap.
    const std::string_view name = path.substr(prefix.size(), path.size() - prefix.size() - 4);
    if (name.empty()) return std::nullopt;
    // Digits, capitals, dots and further slashes all make the path no command.
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || c == '_')) return std::nullopt;
    return name;
}

// Thrown inside Run when the login does not check out; carries the answer already chosen.
struct AuthFailure {
    std::string message;  // dialog name
    // Goes into the log line only; the client sees just the dialog.
    std::string reason;
};

// A re-played reply gets the time of now, so a late retry does not skew the client's offset
// to the server's clock.
void Restamp(Reply& reply, std::int64_t now) {
    if (Json* status = reply.Find(STOC::SERVER_STATUS)) *status = PlayerReplies::ServerStatus(now);
}

}  // namespace

// Members are initialised in the header's order, which matters twice: lists_ reads *content_, and
// random_ reads the seed from settings_ after the move. sessions_ reads or writes its secret at
// once, so the database must already be open.
Dispatcher::Dispatcher(Database& db, std::shared_ptr<const ContentPack> content, ServerSettings settings,
                       const Clock& clock, Logger& log)
    : db_(db),
      content_(std::move(content)),
      lists_(std::make_unique<ListReplies>(*content_)),
      settings_(std::move(settings)),
      clock_(clock),
      log_(log),
      sessions_(db),
      replays_(db),
      random_(settings_.seed) {}

// Defined here because the header only declares ListReplies, and unique_ptr needs the whole type
// to delete it.
Dispatcher::~Dispatcher() = default;

// Handle calls this before taking mutex_, so it must not use state that commands change under the
// lock. An empty result sends the path on to command routing.
std::optional<HttpAnswer> Dispatcher::Get(std::string_view path) {
    constexpr std::string_view kNotice = "/notice/";
    if (path.starts_with(kNotice) && path.ends_with(".txt")) {
        const std::string_view digits = path.substr(kNotice.size(), path.size() - kNotice.size() - 4);
        const auto index = Request::ParseInteger(digits);
        // The bound is tested before the cast to int, so 2147483648 is a 404 and not a wrapped
        // index.
        const std::string* text = index && !digits.starts_with('-') && *index <= INT32_MAX
                                      ? content_->NoticeText(static_cast<int>(*index))
                                      : nullptr;
        if (!text) return Status(404, "no such notice");
        return HttpAnswer{200, *text, "text/plain; charset=utf-8"};
    }
    if (const std::optional<int> index = NoticePictures::IndexOfPath(path)) {
        const std::string* picture = content_->NoticePicture(*index, NoticePictures::LanguageOfPath(path));
        if (!picture) return Status(404, "no such notice picture");
        return HttpAnswer{200, *picture, "image/png"};
    }
    // The source of the table snapshot the app is packaged with.
    if (path == "/cmd_" + settings_.serverVersion + "/ctos/database_cache.kxd")
        return HttpAnswer{200, ReplyEncoder::Encode(lists_->Snapshot(), settings_.replyForm)};
    return std::nullopt;
}

// The order of the checks picks the status: a GET for a known command falls through Get and ends
// as 405, while any method on an unknown path gives 404. An oversized body is turned away before
// it waits for the lock or is decoded.
HttpAnswer Dispatcher::Handle(std::string_view method, std::string_view path, std::string_view body,
                              std::string_view peer, std::string_view host) {
    if (stopping_) return Status(503, "the server is stopping");
    if (method == "GET")
        if (std::optional<HttpAnswer> answer = Get(path)) return *answer;
    const auto name = CommandName(path, settings_.serverVersion);
    const auto command = name ? proto::ParseCTOSName(*name) : std::nullopt;
    const CommandSpec* row = command ? CommandTable::Find(*command) : nullptr;
    if (!row) return Status(404, "no such command");
    if (method != "POST") return Status(405, "commands are posted");
    if (body.size() > kMaxBodyBytes) return Status(413, "the request is too large");

    // Held until Run returns, since the request counter, the session caches and the one open
    // transaction are shared by all commands.
    std::lock_guard lock(mutex_);
    // Ids run "r1", "r2" and so on for each Dispatcher; the same id appears in the log and in the
    // "server error" text, so a player's report can be matched to its log line.
    const std::string id = "r" + std::to_string(nextRequest_++);
    FormDecodeResult form = FormDecoder::Decode(body);
    if (!form.error.empty()) {
        log_.Warning(id + " " + std::string(proto::MemberName(*command)) +
                     " refused: the form is malformed: " + form.error);
        return Status(400, "malformed form");
    }
    Request request(*command, std::move(form.fields), std::string(peer), id);
    request.SetHost(std::string(host));
    // Run dereferences this field without a test, so a request without it must stop here.
    const std::string* hash = request.Find("Hash");
    if (!hash || !Request::ParseInteger(*hash)) {
        log_.Warning(id + " " + std::string(proto::MemberName(*command)) +
                     " refused: no well-formed \"Hash\"");
        return Status(400, "malformed form");
    }
    return Run(*row, request);
}

// Returns only for the current key and throws AuthFailure otherwise; on return ctx.account is set
// for the handler. It runs inside Run's transaction because Verify may update the session row.
void Dispatcher::Authenticate(Context& ctx) {
    const Request& r = ctx.request;
    const std::string* group = r.Find("GroupID");
    const std::string* loginId = r.Find("LoginID");
    const std::string* key = r.Find("LoginKey");
    if (!group || !loginId || !key) throw AuthFailure{"DISCONNECTED_NETWORK", "the login fields are missing"};
    if (*group != settings_.group) throw AuthFailure{"DISCONNECTED_NETWORK", "the group is not served here"};
    // Tested before LoginTag, so malformed ids are neither hashed nor put in its cache.
    if (!Sessions::IsWellFormedLoginId(*loginId))
        throw AuthFailure{"DISCONNECTED_NETWORK", "the login id is malformed"};
    ctx.account = AccountStore(db_).FindByTag(sessions_.LoginTag(*loginId));
    if (!ctx.account) throw AuthFailure{"DISCONNECTED_NETWORK", "no account for this login id"};
    switch (sessions_.Verify(ctx.account->id, *key, ctx.now)) {
        case SessionCheck::Current:
            return;
        case SessionCheck::Previous:
            throw AuthFailure{"CANNOT_CONNECTED_ALREADY", "a newer login replaced this key"};
        case SessionCheck::Unknown:
            throw AuthFailure{"DISCONNECTED_NETWORK", "the login key is unknown"};
    }
}

// Names whose replays a request may see: account 7 gives "a:7". A login command has not been
// authenticated, so it is scoped by the tag of its login id under "t:" instead. An empty scope
// makes Run skip both the lookup and the store. For a player command, Authenticate must have run
// first.
std::string Dispatcher::ReplayScope(const CommandSpec& row, Context& ctx) const {
    if (row.access == Access::Player) return "a:" + std::to_string(ctx.Player().id);
    if (row.access == Access::Login) {
        const std::string* loginId = ctx.request.Find("LoginID");
        if (loginId && Sessions::IsWellFormedLoginId(*loginId))
            return "t:" + Crypto::ToHex(sessions_.LoginTag(*loginId));
    }
    return {};
}

HttpAnswer Dispatcher::Run(const CommandSpec& row, Request& request) {
    const auto started = std::chrono::steady_clock::now();
    // The clock is read once here, so the session check, the replay lookup and the handler all
    // work with the same time.
    Context ctx{db_,    *content_, *lists_, settings_,      log_,        sessions_,
                rates_, random_,   request, clock_.NowMs(), std::nullopt};
    const std::string commandName(proto::MemberName(row.command));
    const ReplyForm form = row.plainReply ? ReplyForm::Plain : settings_.replyForm;
    const std::string& hash = *request.Find("Hash");
    std::string outcome = "ok";
    Reply reply;
    std::string replyText;  // the reply written out once, when the handler's reply stands

    // Builds the answer for a command that was rolled back. A row with its own safe reply uses
    // that and ignores kind and param; if the safe reply throws as well, the client gets an empty
    // reply rather than no answer.
    const auto safeOr = [&](MiscKind kind, const std::string& param) {
        if (row.safe) {
            try {
                return row.safe(ctx);
            } catch (const std::exception& e) {
                log_.Error(request.Id() + " " + commandName + " safe reply failed: " + e.what());
                return Reply();
            }
        }
        Reply refusal;
        refusal.Add(STOC::MISC_MESSAGE, MiscMessage::Make(kind, param));
        return refusal;
    };

    try {
        db_.Begin();
        if (row.access == Access::Player) Authenticate(ctx);
        const std::string scope = ReplayScope(row, ctx);
        const std::string fingerprint = scope.empty() ? std::string() : request.Fingerprint();
        bool replayed = false;
        if (!scope.empty()) {
            ReplayLookup found =
                replays_.Find(scope, static_cast<int>(row.command), hash, fingerprint, ctx.now);
            if (found.replyJson) {
                reply = Reply(StoredReply::Unpack(*found.replyJson, request.TextOr("LoginID", "")));
                Restamp(reply, ctx.now);
                if (row.command == proto::endCTOSCommand::SERVER_LOGIN) {
                    // The stored reply holds no key; the same one is derived again.
                    Json* entry = reply.Find(STOC::SERVER_LOGIN);
                    // A stored login that was not active is replayed as it stands, without a key.
                    if (entry && entry->is_object() && entry->value("Active", false)) {
                        Json& login = *entry;
                        const auto account =
                            AccountStore(db_).FindByTag(sessions_.LoginTag(request.Text("LoginID")));
                        // Reissue succeeds only while this login is still the account's latest. If
                        // a login with another Hash came in between, the retry gets an empty
                        // LoginKey.
                        const auto key = account ? sessions_.Reissue(account->id, hash) : std::nullopt;
                        login["LoginKey"] = key.value_or("");
                    }
                }
                replayed = true;
                outcome = "replayed";
            } else if (found.collision) {
                log_.Warning(request.Id() + " " + commandName +
                             " reuses a Hash with other fields; run as new");
            }
        }
        if (!replayed) {
            reply = row.handle(ctx);
            replyText = reply.Text();
            if (!scope.empty()) {
                // A login's key is never kept: a replay derives it again.
                std::string key;
                if (row.command == proto::endCTOSCommand::SERVER_LOGIN)
                    if (const Json* login = reply.Find(STOC::SERVER_LOGIN); login && login->is_object())
                        key = login->value("LoginKey", "");
                // Stored before the commit: if the row were written afterwards, a failure in
                // between would keep the handler's changes but let a retry run them a second time.
                replays_.Store(scope, static_cast<int>(row.command), hash, fingerprint,
                               StoredReply::PackText(replyText, request.TextOr("LoginID", ""), key), ctx.now);
            }
        }
        db_.Commit();
        // Reached only when Commit did not throw; otherwise a catch below reports RolledBack
        // instead.
        replays_.Committed();
    } catch (const AuthFailure& failure) {
        db_.Rollback();
        replays_.RolledBack();
        replyText.clear();
        outcome = "refused (" + failure.reason + ")";
        // The login was not proved, so the safe reply must not act for this account, and the log
        // shows "-" in its place.
        ctx.account.reset();
        reply = safeOr(MiscKind::ERROR_MESSAGE, failure.message);
    } catch (Refusal& refusal) {
        db_.Rollback();
        replays_.RolledBack();
        replyText.clear();
        outcome = std::string("refused (") + refusal.what() + ")";
        // A refusal brings its own reply, which is sent unless the row has a safe one.
        reply = row.safe ? safeOr(MiscKind::ERROR, "") : std::move(refusal.TakeReply());
    } catch (const FieldError& e) {
        db_.Rollback();
        replays_.RolledBack();
        replyText.clear();
        outcome = std::string("refused (") + e.what() + ")";
        reply = safeOr(MiscKind::ERROR, "bad request: " + e.Field());
    } catch (const std::exception& e) {
        db_.Rollback();
        replays_.RolledBack();
        // Store or Commit can throw after the handler's reply was written out; without this the
        // client would be sent the result of a command that was undone.
        replyText.clear();
        outcome = std::string("failed (") + e.what() + ")";
        log_.Error(request.Id() + " " + commandName + " failed and changed nothing: " + e.what());
        // The client learns only the request id; the exception's text stays in the log.
        reply = safeOr(MiscKind::ERROR, "server error " + request.Id());
    }
    reply.Finish();
    const auto ms =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count() /
        1000.0;
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f ms", ms);
    log_.Info(request.Id() + " " + (ctx.account ? ctx.account->publicId : std::string("-")) + " " +
              commandName + " " + outcome + " " + elapsed);
    // Replays and refusals are written out here; a fresh reply reuses the text made right after
    // its handler ran.
    if (replyText.empty()) replyText = reply.Text();
    return {200, ReplyEncoder::EncodeText(replyText, form),
            form == ReplyForm::Plain ? "application/json; charset=utf-8" : "text/plain; charset=utf-8"};
}

}  // namespace server
