/*
 * Builds a server configuration by setting defaults and then overwriting them option by option.
 * The loop condition tests error, so the first bad argument ends the walk even in branches that
 * don't break. A refused value may already be stored by then, so config is meant for use only
 * while error is empty. The rule that joins two options is checked after the loop, once both are
 * known.
 */
#include "app/ServerOptions.h"

#include <cstdlib>

const char* const kServerUsage =
    "usage: game-server [--bind HOST] [--port N] [--db FILE] [--content DIR] [--group LIVE|DEV]\n"
    "                   [--tls-cert FILE --tls-key FILE] [--new-accounts open|single|closed]\n"
    "                   [--trust-client-cache] [--readable-replies] [--dev-unlock-all] [--seed N]\n"
    "                   [--client-log-dir DIR] [--maintenance] [--validate-content]\n"
    "                   [--export-database-cache DIR] [--sandbox-money]\n"
    "A bind address other than 127.0.0.1 needs --tls-cert and --tls-key.\n";

ServerOptions ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptions o;
    server::LocalServerConfig& c = o.config;
    c.content = GAME_SERVER_CONTENT_DIR;
    // A relative path, so without --db the database belongs to the folder the program is run from.
    c.database = "localserver.sqlite";
    c.settings.newAccounts = server::NewAccounts::Open;
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        // Branches that store the text directly can ignore the result, because the loop condition
        // sees error. Those that go on to interpret v leave at once: with no value, --new-accounts
        // would otherwise replace "missing value" with a complaint about an empty word.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = "missing value after " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--bind") {
            value(c.bind);
        } else if (a == "--port") {
            if (!value(v)) break;
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            // The range is tested while the number is still a long, before it is narrowed to int.
            // 70000 is refused for its size and "80a" because end stops on the a.
            if (*end != '\0' || port < 0 || port > 65535)
                o.error = "--port needs 0 to 65535, got '" + v + "'";
            c.port = static_cast<int>(port);
        } else if (a == "--db") {
            value(c.database);
        } else if (a == "--content") {
            // Read through v because value fills a std::string, and content is a path.
            if (value(v)) c.content = v;
        } else if (a == "--group") {
            // When the value is missing the comparisons are skipped, so the first message stands.
            if (value(v) && v != "LIVE" && v != "DEV") o.error = "--group is LIVE or DEV, got '" + v + "'";
            c.settings.group = v;
        } else if (a == "--tls-cert") {
            value(c.tlsCert);
        } else if (a == "--tls-key") {
            value(c.tlsKey);
        } else if (a == "--new-accounts") {
            if (!value(v)) break;
            if (v == "open")
                c.settings.newAccounts = server::NewAccounts::Open;
            else if (v == "single")
                c.settings.newAccounts = server::NewAccounts::Single;
            else if (v == "closed")
                c.settings.newAccounts = server::NewAccounts::Closed;
            else
                o.error = "--new-accounts is open, single or closed, got '" + v + "'";
        } else if (a == "--trust-client-cache") {
            c.settings.trustClientCache = true;
        } else if (a == "--readable-replies") {
            c.settings.replyForm = server::ReplyForm::Readable;
        } else if (a == "--dev-unlock-all") {
            c.settings.devUnlockAll = true;
        } else if (a == "--seed") {
            if (!value(v)) break;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // The empty text needs its own test: strtoull leaves end at its start, which is
            // already the terminator, so the check on end alone would let it pass as 0.
            if (*end != '\0' || v.empty()) o.error = "--seed needs a whole number, got '" + v + "'";
            c.settings.seed = seed;
        } else if (a == "--client-log-dir") {
            if (value(v)) c.settings.clientLogDir = v;
        } else if (a == "--maintenance") {
            c.settings.maintenance = true;
        } else if (a == "--sandbox-money") {
            c.settings.sandboxMoney = true;
        } else if (a == "--export-database-cache") {
            value(o.exportDatabaseCache);
        } else if (a == "--validate-content") {
            o.validateOnly = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "unknown option '" + a + "'";
        }
    }
    // Checked here so that the order of the two options doesn't matter: "--dev-unlock-all --group
    // DEV" passes just as the reverse does. An earlier error is kept rather than overwritten.
    if (o.error.empty() && c.settings.devUnlockAll && c.settings.group != "DEV")
        o.error = "--dev-unlock-all is for the DEV group only";
    return o;
}
