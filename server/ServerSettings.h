#pragma once
// ServerSettings are the switches of one running server that the command handlers read: the
// login group it serves and its command-path version, who may create an account, how replies
// are written, and the test and debugging switches. Set once from LocalServerConfig.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/wire/ReplyEncoder.h"

namespace server {

enum class NewAccounts {
    Open,    // any new login id gets an account
    Single,  // the first login id ever seen is the only player
    Closed,  // no new accounts
};

struct ServerSettings {
    std::string group = "LIVE";
    std::string serverVersion = "live_1004";
    NewAccounts newAccounts = NewAccounts::Open;
    bool trustClientCache = false;
    ReplyForm replyForm = ReplyForm::Twist;
    bool devUnlockAll = false;           // DEV group only: every stage may be started
    std::optional<std::uint64_t> seed;   // game randomness repeats exactly
    std::filesystem::path clientLogDir;  // where SERVER_LOG texts go; empty drops them
    bool maintenance = false;            // logins refused; the maintenance notices go out
    // Money products are granted for a receipt of the client's simulated store; off, they are
    // refused, since this server takes no real payment.
    bool sandboxMoney = false;
};

}  // namespace server
