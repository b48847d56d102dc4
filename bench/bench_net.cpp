// Costs of server communication: decoding and dispatching a 1 MB reply (a stage list of some
// 8,000 stages) through the reply queue to a handler, with logging off (a store build) and on
// (a developer build, short log); and one command's round trip through the transport against a
// loopback server, beside a bare HttpClient post of the same form bytes (the floor).

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/app/Main.h"
#include "core/define/DEFINE.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/app/EngineReset.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routines/RoutineScheduler.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"

namespace {

using game::Comm;
using game::CommCmdInstance;
using game::Reception;
using F = game::endCommCallFlag;
using S = game::endSTOCCommand;

// SetDevelopmentBuild comes last because Debug::ResetForTests before it would otherwise have the
// final word. The sink throws every line away, so with logs on the time holds the making of the
// log text but not its output.
void QuietSetUp(bool logs) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::HttpClient::ResetForTests();
    engine::ResetEngineState();
    Comm::ResetForTests();
    Reception::ResetForTests();
    game::Main::ResetForTests();
    game::Debug::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    game::Debug::SetDevelopmentBuild(logs);
}

// A stage list of about one megabyte, as the server words it.
std::string StageListReply() {
    std::string text = R"({"ROOM_STAGE_LIST":{"UseDatabaseCache":false,"UseLocalCache":false,"Version":3)";
    // The size is tested before each stage, so the text passes 1,000,000 characters by less than
    // one entry, plus the closing braces. The entry's format starts with a comma because the
    // header already holds three members.
    for (int i = 1; text.size() < 1'000'000; ++i) {
        char stage[320];
        // Stage 20 gives w 1, c 1, tn 26 and p "0 400 1 2 3 4"; stage 21 starts w 2 with c 0. The
        // buffer must stay longer than the longest entry, as snprintf would cut it short and break
        // the JSON.
        std::snprintf(stage, sizeof stage,
                      R"(,"s%05d":{"i":%d,"w":%d,"c":%d,"tn":%d,"ti":60,"p":"%d %d 1 2 3 4",)"
                      R"("hm1":"1 64 0 3","hm2":"2 0 0 5","hm3":"","t":0})",
                      i, i, (i - 1) / 20 + 1, i % 20 == 0 ? 1 : 0, 20 + i % 7, (i % 5) * 100, (i % 3) * 200);
        text += stage;
    }
    text += "}}";
    return game::API::EncodeBase64(text, true);
}

void BM_DecodeAndDispatchStageList(benchmark::State& state) {
    const bool logs = state.range(0) != 0;
    QuietSetUp(logs);
    const std::string body = StageListReply();
    std::size_t stages = 0;
    // The handler does next to nothing, so the time is that of decoding and dispatch. It holds a
    // reference to stages, which must outlive the loop.
    Reception::Instance()->SetFunction(
        S::ROOM_STAGE_LIST,
        [&stages](CommCmdInstance&, const engine::OrderedJson& data) { stages += data.size(); });
    // An exchange whose own request never moves: nothing polls the HTTP client here.
    game::CommandAddress::Set("http://127.0.0.1:9/");
    CommCmdInstance* exchange = Comm::Instance()->CallCommand(
        game::endCTOSCommand::SERVER_LOGIN, logs ? F::SHORT_LOG : F::NONE, {}, {}, {}, {}, {});
    // The same exchange takes the same body every time. Comm::OnUpdate is not called here, so its
    // cost is left out.
    for (auto _ : state) exchange->ProcessReply(body);
    benchmark::DoNotOptimize(stages);
    // Throughput counts the Base64 text, about a third longer than the JSON inside it.
    state.SetBytesProcessed(static_cast<int64_t>(body.size()) * state.iterations());
    state.SetLabel(logs ? "receive log on (short)" : "logs off");
    QuietSetUp(false);
}
BENCHMARK(BM_DecodeAndDispatchStageList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The loopback server and the form both round trips send.
struct LoopbackFixture {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::vector<std::string> args;

    LoopbackFixture() {
        // Without this, Nagle's algorithm together with delayed acknowledgements can hold back
        // small packets for milliseconds, which would drown a round trip measured in microseconds.
        server.set_tcp_nodelay(true);
        const std::string ok = game::API::EncodeBase64(R"({"SERVER_OK":{}})", true);
        // Takes a POST to any path. The reply text is captured by copy because the handler runs on
        // the server thread after the constructor has returned.
        server.Post(".*", [ok](const httplib::Request&, httplib::Response& res) {
            res.set_content(ok, "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so it is known at once. The constructor then
        // waits until the server runs, so that no request and no stop() comes too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        // Names and values alternate, five pairs in all. The count must stay even, since
        // BM_BareRequestSameSize reads two at a time.
        args = {"GroupID",          "LIVE",     "LoginID",
                "0123456789ABCDEF", "LoginKey", "00112233445566778899AABBCCDDEEFF",
                "StageIndex",       "17",       "Hash",
                "1234567890123"};
    }
    // The client lets go of its requests before the server stops. stop() ends listen_after_bind,
    // without which join would wait forever, and a thread still joinable at its destruction would
    // end the program.
    ~LoopbackFixture() {
        engine::HttpClient::ResetForTests();
        server.stop();
        thread.join();
    }
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
};

void BM_CommandRoundTrip(benchmark::State& state) {
    QuietSetUp(false);
    LoopbackFixture loopback;
    game::CommandAddress::Set(loopback.Base());
    Reception::Instance()->SetFunction(S::SERVER_OK, [](CommCmdInstance&, const engine::OrderedJson&) {});
    Comm& comm = *Comm::Instance();
    for (auto _ : state) {
        // The callback writes to this local by reference. That holds because the loop below does
        // not leave the iteration until the callback has run.
        bool done = false;
        comm.CallCommand(
            game::endCTOSCommand::SERVER_PING, F::NONE,
            [&done](game::CommWWWInstance&, const std::any&) -> engine::Routine {
                done = true;
                return {};
            },
            {}, {}, {}, loopback.args);
        while (!done) engine::HttpClient::Instance().Poll();
        // Clears up after the finished command within the timed loop; otherwise ended exchanges
        // and routines would pile up from one iteration to the next.
        comm.OnUpdate();
        engine::RoutineScheduler::Main().RunFrame();
    }
    state.SetLabel("CallCommand: framing, post, decode, dispatch, reap");
    QuietSetUp(false);
}
// Wall time is used because part of the round trip is spent on the server's thread, which this
// thread's CPU time would miss.
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareRequestSameSize(benchmark::State& state) {
    QuietSetUp(false);
    LoopbackFixture loopback;
    engine::HttpForm form;
    // The form is encoded once, outside the loop, so the floor holds only the post and the reply.
    // What BM_CommandRoundTrip takes beyond it is roughly the cost of the command layer.
    for (std::size_t i = 0; i < loopback.args.size(); i += 2)
        form.emplace_back(game::API::EncodeBase64(loopback.args[i], true),
                          game::API::EncodeBase64(loopback.args[i + 1], true));
    const std::string url = loopback.Base() + "cmd_live_1004/ctos/server_ping.kxd";
    for (auto _ : state) {
        auto request = engine::HttpClient::Instance().PostForm(url, form);
        while (!request->IsDone()) engine::HttpClient::Instance().Poll();
        benchmark::DoNotOptimize(request->ResponseText().size());
    }
    state.SetLabel("HttpClient::PostForm of the same bytes (floor)");
    QuietSetUp(false);
}
BENCHMARK(BM_BareRequestSameSize)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
