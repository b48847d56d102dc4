// The local game server over loopback: a stage start and its result (ROOM_REQUEST then
// GAME_RESULT) against a bare cpp-httplib echo of the same two bodies in the same run, which is
// the floor any server on this socket stack pays; the login reply with the mini pack's list
// tables, built, stored for replay and encoded, alone and over loopback for a returning player
// and a new one; and a lobby's achievement upload. The server keeps a database file, as the
// game's does. Reports commands per second and the medians of the pair, of the echo and of the
// logins; the pair's ratio to the echo is their quotient. Decoding the pair's forms is timed alone too.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "proto/IDAuthCode.h"
#include "proto/TwistBase64.h"
#include "server/Dispatcher.h"
#include "server/LocalServer.h"
#include "server/content/ContentPack.h"
#include "server/db/Database.h"
#include "server/replies/ListReplies.h"
#include "server/rules/AchievementRules.h"
#include "server/util/Clock.h"
#include "server/wire/FormDecoder.h"
#include "server/wire/FormEncoder.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
constexpr const char* kLoginId = "0123456789ABCDEF0123456789ABCDEF";

std::string Form(const Fields& fields) {
    return server::FormEncoder::Encode(fields);
}

std::string NewHash() {
    static std::mt19937_64 random(42);
    return std::to_string(random() % 2147483647 * (random() % 2147483647));
}

Fields LoginFields(const std::string& loginId = kLoginId) {
    return {{"GroupID", "LIVE"},
            {"LoginID", loginId},
            {"ClientVersion", "0.1.0"},
            {"AchievementVersion", "0"},
            {"ProductVersion", "0"},
            {"WorldVersion", "0"},
            {"StageVersion", "0"},
            {"ReqKey", proto::IDAuthCode::Of(loginId)},
            {"Nick", ""},
            {"ServiceID", ""},
            {"DeviceName", "Bench"},
            {"DeviceModel", "Bench"},
            {"DeviceID", ""},
            {"AdID", ""},
            {"Portrait", ""},
            {"OS", "Linux"},
            {"Store", "10000"},
            {"DateType", ""},
            {"SkipInfoUpdate", "0"},
            {"Friend", ""},
            {"ClientTimeZone", "+00:00"},
            {"Hash", NewHash()}};
}

nlohmann::ordered_json Decode(const std::string& body) {
    return nlohmann::ordered_json::parse(proto::TwistBase64::Decode(body, true), nullptr, false);
}

// A database file of its own in the temporary folder, removed with its journal at the end.
class TempDatabase {
  public:
    TempDatabase()
        : folder_(std::filesystem::temp_directory_path() /
                  ("bench_server_" + std::to_string(::getpid()) + "_" + std::to_string(++count_))) {
        std::filesystem::create_directories(folder_);
    }
    ~TempDatabase() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;
    [[nodiscard]] std::string Path() const { return (folder_ / "localserver.sqlite").string(); }

  private:
    static inline int count_ = 0;
    std::filesystem::path folder_;
};

// A server on the mini pack with a manual clock and no log, listening or not, on a database
// file as the game's own server keeps (WAL, so each commit is a write to the journal) or in
// memory.
struct BenchServer {
    TempDatabase file;
    std::unique_ptr<server::LocalServer> local;
};

std::unique_ptr<BenchServer> MiniServer(server::ManualClock& clock, bool listen, bool onFile = true) {
    auto bench = std::make_unique<BenchServer>();
    server::LocalServerConfig config;
    config.content = std::string(GAME_RESOURCE_DIR) + "/server/mini";
    config.database = onFile ? bench->file.Path() : ":memory:";
    config.clock = &clock;
    config.listen = listen;
    config.logSink = [](server::LogLevel, std::string_view) {};
    bench->local = std::make_unique<server::LocalServer>(std::move(config));
    if (!bench->local->Start()) return nullptr;
    return bench;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct PairBodies {
    std::string start;
    std::string result;
};

// One stage start and its winning result, as the client frames them after a login.
PairBodies MakePair(const std::string& key, const nlohmann::ordered_json& stage) {
    const Fields prefix = {{"GroupID", "LIVE"}, {"LoginID", kLoginId}, {"LoginKey", key}};
    Fields start = prefix;
    start.insert(start.end(), {{"RequestType", "0"},
                               {"StageIndex", "1"},
                               {"ExtraTurn", "1"},
                               {"CardTurn", ""},
                               {"CardSlotUpdate", "0"},
                               {"CardSlot1", "0"},
                               {"CardSlot2", "0"},
                               {"CardSlot3", "0"},
                               {"PreItem", ""},
                               {"Hash", NewHash()}});
    Fields result = prefix;
    result.insert(result.end(), {{"Reason", "0"},
                                 {"AlreadyClear", "0"},
                                 {"Clear", "1"},
                                 {"StageScore", "0"},
                                 {"StageIndex", "1"},
                                 {"StageVersion", std::to_string(stage.value("StageVersion", 0LL))},
                                 {"StageStar", "3"},
                                 {"StageCloud", "0"},
                                 {"StageTry", std::to_string(stage.value("TryCount", 0))},
                                 {"StageGivenTurn", std::to_string(stage.value("ClearLimit", 0))},
                                 {"StageTurnUse", "5"},
                                 {"StageTurnLeft", "10"},
                                 {"StageNewClear", "1"},
                                 {"Goal1TurnLeft", "10"},
                                 {"Goal2TurnLeft", "0"},
                                 {"Goal3TurnLeft", "0"},
                                 {"Hash", NewHash()}});
    return {Form(start), Form(result)};
}

void BM_StageStartAndResult(benchmark::State& state) {
    server::ManualClock clock;
    const auto owned = MiniServer(clock, true, state.range(0) == 1);
    if (!owned) return state.SkipWithError("the server did not start");
    server::LocalServer& local = *owned->local;
    httplib::Client client("127.0.0.1", local.Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as the game's HTTP client does
    const std::string root = "/cmd_live_1004/ctos/";
    auto login = client.Post((root + "server_login.kxd").c_str(), Form(LoginFields()),
                             "application/x-www-form-urlencoded");
    if (!login) return state.SkipWithError("no login answer");
    const std::string key = Decode(login->body)["SERVER_LOGIN"].value("LoginKey", "");
    // Unlimited stamina, so every iteration may start the stage.
    local.GetDatabase().Exec("UPDATE stamina SET unlimited_until_ms = 9000000000000");

    std::vector<double> pairs;
    std::string stageVersionProbe = MakePair(key, nlohmann::ordered_json::object()).start;
    auto probe = client.Post((root + "room_request.kxd").c_str(), stageVersionProbe,
                             "application/x-www-form-urlencoded");
    nlohmann::ordered_json stage =
        probe ? Decode(probe->body)["GAME_STAGE"] : nlohmann::ordered_json::object();
    clock.Advance(20'000);  // past the window in which a second start is taken for the same one
    std::size_t bodyBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage["TryCount"] = stage.value("TryCount", 0) + 1;
        const PairBodies bodies = MakePair(key, stage);
        bodyBytes = bodies.start.size() + bodies.result.size();
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        auto started = client.Post((root + "room_request.kxd").c_str(), bodies.start,
                                   "application/x-www-form-urlencoded");
        clock.Advance(20'000);  // the game itself: the result must come after a plausible play
        auto ended = client.Post((root + "game_result.kxd").c_str(), bodies.result,
                                 "application/x-www-form-urlencoded");
        pairs.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        if (!started || !ended) return state.SkipWithError("a command got no answer");
        benchmark::DoNotOptimize(ended->body);
    }
    const auto result = Decode(client
                                   .Post((root + "room_record.kxd").c_str(),
                                         Form({{"GroupID", "LIVE"},
                                               {"LoginID", kLoginId},
                                               {"LoginKey", key},
                                               {"StageIndex", "1"},
                                               {"Hash", NewHash()}}),
                                         "application/x-www-form-urlencoded")
                                   ->body);
    if (result["ROOM_RECORD"].value("TotalCount", 0) != 1)
        state.SkipWithError("the results were not credited");
    state.counters["commands_per_second"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pair_median_us"] = Median(pairs);
    state.counters["pair_body_bytes"] = static_cast<double>(bodyBytes);
}
// On the database file the game's server keeps (1), and in memory (0): the file's share is
// the journal written at each commit.
BENCHMARK(BM_StageStartAndResult)
    ->ArgName("db_file")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same pair straight into the dispatcher: the server's own share of the pair's time, on the
// file and in memory.
void BM_StageStartAndResultWithoutSocket(benchmark::State& state) {
    server::ManualClock clock;
    const auto owned = MiniServer(clock, false, state.range(0) == 1);
    if (!owned) return state.SkipWithError("the server did not start");
    server::LocalServer& local = *owned->local;
    server::Dispatcher& dispatcher = local.GetDispatcher();
    const std::string root = "/cmd_live_1004/ctos/";
    const server::HttpAnswer login =
        dispatcher.Handle("POST", root + "server_login.kxd", Form(LoginFields()), "127.0.0.1");
    const std::string key = Decode(login.body)["SERVER_LOGIN"].value("LoginKey", "");
    local.GetDatabase().Exec("UPDATE stamina SET unlimited_until_ms = 9000000000000");
    nlohmann::ordered_json stage =
        Decode(dispatcher
                   .Handle("POST", root + "room_request.kxd",
                           MakePair(key, nlohmann::ordered_json::object()).start, "127.0.0.1")
                   .body)["GAME_STAGE"];
    clock.Advance(20'000);
    std::vector<double> pairs;
    for (auto _ : state) {
        state.PauseTiming();
        stage["TryCount"] = stage.value("TryCount", 0) + 1;
        const PairBodies bodies = MakePair(key, stage);
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            dispatcher.Handle("POST", root + "room_request.kxd", bodies.start, "127.0.0.1"));
        clock.Advance(20'000);
        benchmark::DoNotOptimize(
            dispatcher.Handle("POST", root + "game_result.kxd", bodies.result, "127.0.0.1"));
        pairs.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
    }
    state.counters["commands_per_second"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pair_median_us"] = Median(pairs);
}
BENCHMARK(BM_StageStartAndResultWithoutSocket)
    ->ArgName("db_file")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The same two bodies to a server that only echoes them: the socket, parsing and thread costs.
void BM_EchoFloor(benchmark::State& state) {
    httplib::Server echo;
    echo.set_tcp_nodelay(true);  // as the local server's listener does
    echo.Post(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "text/plain");
    });
    const int port = echo.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { echo.listen_after_bind(); });
    while (!echo.is_running()) std::this_thread::yield();
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    nlohmann::ordered_json stage = {{"StageVersion", 2026010201}, {"TryCount", 1}, {"ClearLimit", 16}};
    const PairBodies bodies = MakePair("00112233445566778899AABBCCDDEEFF", stage);
    std::vector<double> pairs;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        auto a = client.Post("/cmd_live_1004/ctos/room_request.kxd", bodies.start,
                             "application/x-www-form-urlencoded");
        auto b = client.Post("/cmd_live_1004/ctos/game_result.kxd", bodies.result,
                             "application/x-www-form-urlencoded");
        pairs.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        if (!a || !b) {
            state.SkipWithError("the echo got no answer");
            break;
        }
    }
    echo.stop();
    serving.join();
    state.counters["requests_per_second"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pair_median_us"] = Median(pairs);
    state.counters["pair_body_bytes"] = static_cast<double>(bodies.start.size() + bodies.result.size());
}
BENCHMARK(BM_EchoFloor)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Decoding the pair's two forms, the first step of every command.
void BM_PairFormsDecoded(benchmark::State& state) {
    nlohmann::ordered_json stage = {{"StageVersion", 2026010201}, {"TryCount", 1}, {"ClearLimit", 16}};
    const PairBodies bodies = MakePair("00112233445566778899AABBCCDDEEFF", stage);
    for (auto _ : state) {
        benchmark::DoNotOptimize(server::FormDecoder::Decode(bodies.start));
        benchmark::DoNotOptimize(server::FormDecoder::Decode(bodies.result));
    }
}
BENCHMARK(BM_PairFormsDecoded)->Unit(benchmark::kMicrosecond);

// The login reply with the mini pack's tables: the dispatcher's whole path without a socket
// (decode, find the account, issue the key, build, keep for replay, commit, encode).
void BM_LoginReply(benchmark::State& state) {
    server::ManualClock clock;
    const auto owned = MiniServer(clock, false);
    if (!owned) return state.SkipWithError("the server did not start");
    server::LocalServer& local = *owned->local;
    std::size_t replyBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clock.Advance(7'000);  // below the login rate limit
        const std::string body = Form(LoginFields());
        state.ResumeTiming();
        const server::HttpAnswer answer =
            local.GetDispatcher().Handle("POST", "/cmd_live_1004/ctos/server_login.kxd", body, "127.0.0.1");
        replyBytes = answer.body.size();
        benchmark::DoNotOptimize(answer.body);
    }
    state.counters["reply_bytes"] = static_cast<double>(replyBytes);
}
BENCHMARK(BM_LoginReply)->Iterations(300)->Unit(benchmark::kMillisecond);

// A login over loopback as the game's title sends it, answered with the mini pack's tables:
// the same player again and again (argument 0), or a new account each time (argument 1).
void BM_LoginOverLoopback(benchmark::State& state) {
    const bool fresh = state.range(0) == 1;
    server::ManualClock clock;
    const auto owned = MiniServer(clock, true);
    if (!owned) return state.SkipWithError("the server did not start");
    httplib::Client client("127.0.0.1", owned->local->Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const auto post = [&](const std::string& body) {
        return client.Post("/cmd_live_1004/ctos/server_login.kxd", body, "application/x-www-form-urlencoded");
    };
    if (!fresh && !post(Form(LoginFields()))) return state.SkipWithError("no login answer");
    int made = 0;
    std::vector<double> logins;
    for (auto _ : state) {
        state.PauseTiming();
        clock.Advance(7'000);  // below the login rate limit
        char loginId[33];
        std::snprintf(loginId, sizeof loginId, "%032X", 0xB000 + ++made);
        const std::string body = Form(LoginFields(fresh ? loginId : kLoginId));
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        const auto answer = post(body);
        logins.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        if (!answer || Decode(answer->body)["SERVER_LOGIN"].value("LoginKey", "").empty())
            return state.SkipWithError("a login was not answered with a key");
    }
    state.counters["login_median_us"] = Median(logins);
}
BENCHMARK(BM_LoginOverLoopback)
    ->ArgName("new_account")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The achievement upload a lobby sends: every definition of the mini pack in the masked hex
// form, merged against the server's counters and answered with the echo and the progress.
void BM_AchievementUpload(benchmark::State& state) {
    server::ManualClock clock;
    const auto owned = MiniServer(clock, false);
    if (!owned) return state.SkipWithError("the server did not start");
    server::Dispatcher& dispatcher = owned->local->GetDispatcher();
    const server::HttpAnswer login =
        dispatcher.Handle("POST", "/cmd_live_1004/ctos/server_login.kxd", Form(LoginFields()), "127.0.0.1");
    const auto reply = nlohmann::ordered_json::parse(proto::TwistBase64::Decode(login.body, true));
    const std::string key = reply["SERVER_LOGIN"]["LoginKey"];
    nlohmann::json data = nlohmann::json::object();
    for (const server::AchievementDef& a : owned->local->Content().Achievements())
        data[a.Key()] = server::AchievementRules::EncodeMasked(3);
    const std::string text = data.dump();
    for (auto _ : state) {
        state.PauseTiming();
        clock.Advance(1'000);
        const std::string body = Form({{"GroupID", "LIVE"},
                                       {"LoginID", kLoginId},
                                       {"LoginKey", key},
                                       {"Data", text},
                                       {"Hash", NewHash()}});
        state.ResumeTiming();
        const server::HttpAnswer answer =
            dispatcher.Handle("POST", "/cmd_live_1004/ctos/achievement_update.kxd", body, "127.0.0.1");
        benchmark::DoNotOptimize(answer.body);
    }
    state.counters["members"] = static_cast<double>(data.size());
}
BENCHMARK(BM_AchievementUpload)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
