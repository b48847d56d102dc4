// libFuzzer target for the local server's request path: the form decoder on raw bodies, and the
// dispatcher (in-memory database, the tiny content pack, a logged-in player) on raw bodies to
// every command and on well-framed forms whose fields the fuzzer chooses.
// Input: byte 0 picks the command; byte 1 picks raw (even) or framed (odd); the rest is the
// body, or for a framed form "name\0value\0..." pairs that are encoded as the client encodes
// them behind the player's login fields.
// Built by the fuzz build with the server library (see fuzz/README.md).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "proto/Commands.h"
#include "proto/IDAuthCode.h"
#include "proto/TwistBase64.h"
#include "server/Dispatcher.h"
#include "server/content/ContentPack.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "server/util/Logger.h"
#include "server/wire/FormDecoder.h"
#include "server/wire/FormEncoder.h"

#ifndef GAME_FUZZ_CONTENT_DIR
#define GAME_FUZZ_CONTENT_DIR "tests/fixtures/server/packs/tiny"
#endif

namespace {

constexpr const char* kLoginId = "0123456789ABCDEF0123456789ABCDEF";

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    return server::FormEncoder::Encode(fields);
}

struct Harness {
    server::ManualClock clock;
    server::Logger log;
    std::unique_ptr<server::Database> db;
    std::unique_ptr<server::Dispatcher> dispatcher;
    std::string key;
    std::vector<std::string> paths;
    std::uint64_t hash = 1;

    Harness() {
        log.SetSink([](server::LogLevel, std::string_view) {});
        auto loaded = server::ContentPack::Load(GAME_FUZZ_CONTENT_DIR);
        if (!loaded.pack) {
            std::fprintf(stderr, "fuzz_server_form: the content pack %s does not load\n",
                         GAME_FUZZ_CONTENT_DIR);
            std::abort();
        }
        db = std::make_unique<server::Database>(":memory:");
        server::ServerSettings settings;
        settings.seed = 1;
        dispatcher = std::make_unique<server::Dispatcher>(*db, loaded.pack, settings, clock, log);
        for (int value = 0; value <= 48; ++value) {
            const std::string name(proto::MemberName(static_cast<proto::endCTOSCommand>(value)));
            if (!name.empty())
                paths.push_back("/cmd_live_1004/ctos/" +
                                proto::CommandPathName(static_cast<proto::endCTOSCommand>(value)) + ".kxd");
        }
        const server::HttpAnswer login = dispatcher->Handle("POST", "/cmd_live_1004/ctos/server_login.kxd",
                                                            Form({{"GroupID", "LIVE"},
                                                                  {"LoginID", kLoginId},
                                                                  {"ClientVersion", "0.1.0"},
                                                                  {"AchievementVersion", "0"},
                                                                  {"ProductVersion", "0"},
                                                                  {"WorldVersion", "0"},
                                                                  {"StageVersion", "0"},
                                                                  {"ReqKey", proto::IDAuthCode::Of(kLoginId)},
                                                                  {"Store", "10000"},
                                                                  {"ClientTimeZone", "+09:00"},
                                                                  {"Hash", "1"}}),
                                                            "127.0.0.1");
        const auto reply =
            nlohmann::ordered_json::parse(proto::TwistBase64::Decode(login.body, true), nullptr, false);
        key = reply.is_object() && reply.contains("SERVER_LOGIN")
                  ? reply["SERVER_LOGIN"].value("LoginKey", "")
                  : "";
        if (key.empty()) {
            std::fprintf(stderr, "fuzz_server_form: the harness could not log in\n");
            std::abort();
        }
    }
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = TheHarness();
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The decoder alone: a form it accepts has only named, distinct fields.
    const server::FormDecodeResult form = server::FormDecoder::Decode(input);
    if (form.error.empty()) {
        std::unordered_set<std::string> names;
        for (const server::FormField& field : form.fields)
            if (field.name.empty() || !names.insert(field.name).second) std::abort();
    } else if (!form.fields.empty()) {
        std::abort();
    }

    if (size < 2) return 0;
    const std::string& path = h.paths[data[0] % h.paths.size()];
    std::string body = input.substr(2);
    if (data[1] % 2 == 1) {
        std::vector<std::pair<std::string, std::string>> fields = {
            {"GroupID", "LIVE"}, {"LoginID", kLoginId}, {"LoginKey", h.key}};
        std::size_t at = 0;
        while (at < body.size() && fields.size() < 40) {
            const std::size_t nameEnd = body.find('\0', at);
            if (nameEnd == std::string::npos) break;
            const std::size_t valueEnd = body.find('\0', nameEnd + 1);
            fields.emplace_back(
                body.substr(at, nameEnd - at),
                body.substr(nameEnd + 1,
                            valueEnd == std::string::npos ? std::string::npos : valueEnd - nameEnd - 1));
            if (valueEnd == std::string::npos) break;
            at = valueEnd + 1;
        }
        fields.emplace_back("Hash", std::to_string(h.hash++));
        body = Form(fields);
    }
    h.clock.Advance(1'500);
    const server::HttpAnswer answer = h.dispatcher->Handle("POST", path, body, "127.0.0.1");
    if (answer.status == 200 && !path.ends_with("/server_terms.kxd")) {
        // Every answered command is a non-empty JSON object in the Base64 variant.
        const auto reply =
            nlohmann::ordered_json::parse(proto::TwistBase64::Decode(answer.body, true), nullptr, false);
        if (!reply.is_object() || reply.empty()) std::abort();
    }
    return 0;
}
