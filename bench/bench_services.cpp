// Costs of the engine services the game leans on every frame: preference writes and reads
// (10,000 keys, file-backed and in memory) and one HTTP request through HttpClient against a
// loopback server, beside a plain cpp-httplib client as the floor.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

constexpr int kKeys = 10'000;

// Builds the distinct keys "Achievement:0" to "Achievement:9999". Both preference benchmarks call
// it before their timed loop, so the string building is not part of the result.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Achievement:" + std::to_string(i));
    return keys;
}

// The process id in the folder name keeps two runs at the same time from sharing a file. Each call
// also creates the folder, so calling this during cleanup is valid even for a run that kept its
// store in memory.
std::filesystem::path BenchFile() {
    auto folder = std::filesystem::temp_directory_path() / ("bench-services-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder / engine::PreferenceStore::kFileName;
}

std::unique_ptr<engine::PreferenceStore> OpenStore(bool onDisk) {
    return onDisk ? engine::PreferenceStore::OpenFile(BenchFile()) : engine::PreferenceStore::OpenInMemory();
}

void BM_Prefs10kWrites(benchmark::State& state) {
    auto keys = Keys();
    auto store = OpenStore(state.range(0) != 0);
    int round = 0;
    for (auto _ : state) {
        // All keys get the round number, so the stored values change from one iteration to the
        // next. Save sits inside the timed loop, so one iteration is 10,000 sets plus one save.
        for (const std::string& key : keys) store->SetInt(key, round);
        store->Save();
        ++round;
    }
    // kIsRate divides the total by the elapsed time, which UseRealTime makes wall-clock time: 50
    // iterations in 2 seconds give 10,000 * 50 / 2 = 250,000 writes/s.
    state.counters["writes/s"] =
        benchmark::Counter(static_cast<double>(kKeys) * state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "file" : "memory");
    // The store is released before its folder is deleted, so no open store is left pointing at a
    // removed file.
    store.reset();
    std::filesystem::remove_all(BenchFile().parent_path());
}
BENCHMARK(BM_Prefs10kWrites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Prefs10kReads(benchmark::State& state) {
    auto keys = Keys();
    auto store = OpenStore(state.range(0) != 0);
    // The store is filled and saved once, outside the timed loop, so the loop measures lookups of
    // keys that exist.
    for (const std::string& key : keys) store->SetInt(key, 7);
    store->Save();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& key : keys) sum += store->GetInt(key);
        // Without a use of the sum the compiler could drop the reads as dead code.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads/s"] =
        benchmark::Counter(static_cast<double>(kKeys) * state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "file" : "memory");
    store.reset();
    std::filesystem::remove_all(BenchFile().parent_path());
}
BENCHMARK(BM_Prefs10kReads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// An HTTP server on its own thread for the lifetime of one benchmark. Once the constructor
// returns, the port is known and the server is running, so callers can send at once.
class Loopback {
  public:
    Loopback() {
        // Turns off Nagle's algorithm, so small replies are not held back and the timings show the
        // client's cost.
        server_.set_tcp_nodelay(true);
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("pong", "text/plain");
        });
        server_.Post("/cmd", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes at most the first 16 bytes; a shorter or empty body is returned whole, since
            // position 0 is valid for any string.
            res.set_content(req.body.substr(0, 16), "text/plain");
        });
        // Binding happens before the thread starts, so port_ is set before anything else can read
        // it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Loopback() {
        // The shared client is reset while the server still answers. Then stop() makes
        // listen_after_bind return, which is what lets join() finish.
        engine::HttpClient::ResetForTests();
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string Url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] int Port() const { return port_; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Polls without sleeping, so no sleep interval is added to the measured latency. It blocks the
// calling thread until the request reports that it is done.
void Drive(engine::HttpRequest& request) {
    while (!request.IsDone()) engine::HttpClient::Instance().Poll();
}

void BM_HttpClientGet(benchmark::State& state) {
    Loopback server;
    std::string url = server.Url("/ping");
    for (auto _ : state) {
        auto request = engine::HttpClient::Instance().Get(url);
        Drive(*request);
        if (request->Result() != engine::HttpResult::Success) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_HttpClientGet)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HttpClientPostForm(benchmark::State& state) {
    Loopback server;
    std::string url = server.Url("/cmd");
    engine::HttpForm form;
    for (int i = 0; i < 8; ++i)
        form.emplace_back("RmllbGQ" + std::to_string(i), "VmFsdWUrLz0=" + std::to_string(i));
    for (auto _ : state) {
        auto request = engine::HttpClient::Instance().PostForm(url, form);
        Drive(*request);
        if (request->Result() != engine::HttpResult::Success) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_HttpClientPostForm)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the same GET through a blocking client that keeps its connection.
void BM_PlainClientGet(benchmark::State& state) {
    Loopback server;
    httplib::Client client("127.0.0.1", server.Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto result = client.Get("/ping");
        // The result is false only when no response arrived; a reply with an error status would
        // still count as a result.
        if (!result) state.SkipWithError("request failed");
    }
}
BENCHMARK(BM_PlainClientGet)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Raised before any benchmark runs, so messages below Warning do not add their cost to the
    // timings.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
