#pragma once
// Context is what a command handler may use: the database inside the command's transaction,
// the content and its list replies, the settings, the time of the command, the request and,
// for commands that carry a login, the authenticated account. Handlers know nothing of HTTP.
// A handler refuses by throwing Refusal with the reply to send; the transaction is then rolled
// back, so a refused command changes nothing.
// Use: Reply HandleRoomLobby(Context& ctx) { ... ctx.Player().id ... }

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "server/ServerSettings.h"
#include "server/db/AccountStore.h"
#include "server/wire/MiscMessage.h"
#include "server/wire/Reply.h"
#include "server/wire/Request.h"

namespace server {

class Database;
class ContentPack;
class ListReplies;
class Logger;
class Sessions;
class RateLimiter;
class ServerRandom;

struct Context {
    Database& db;
    const ContentPack& content;
    const ListReplies& lists;
    const ServerSettings& settings;
    Logger& log;
    Sessions& sessions;
    RateLimiter& rates;
    const ServerRandom& random;
    const Request& request;
    std::int64_t now = 0;
    std::optional<Account> account;

    [[nodiscard]] const Account& Player() const { return *account; }
};

class Refusal : public std::exception {
  public:
    Refusal(Reply reply, std::string reason) : reply_(std::move(reply)), reason_(std::move(reason)) {}
    // A refusal of one message, with any state entries already in `before`.
    static Refusal Message(MiscKind kind, std::string_view paramStr1, std::string reason, Reply before = {}) {
        before.Add(STOC::MISC_MESSAGE, MiscMessage::Make(kind, paramStr1));
        return Refusal(std::move(before), std::move(reason));
    }
    [[nodiscard]] const char* what() const noexcept override { return reason_.c_str(); }
    [[nodiscard]] Reply& TakeReply() { return reply_; }

  private:
    Reply reply_;
    std::string reason_;
};

}  // namespace server
