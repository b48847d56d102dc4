#pragma once
// LocalServerFixture starts a LocalServer for one test: 127.0.0.1 on an ephemeral port (or no
// socket at all for rule tests), an in-memory database unless a file is asked for, the tiny
// content pack, a manual clock and a fixed seed, with its log lines captured. Fixtures run in
// parallel without clashing. Clients come from Client(): over HTTP, or straight into the
// dispatcher when the fixture does not listen.
// Use: class RoomTest : public LocalServerFixture {}; TEST_F(RoomTest, X) { auto c = Client(); c.Login(); }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/server/WireClient.h"

namespace server::test {

inline std::filesystem::path TinyPack() {
    return std::filesystem::path(GAME_TEST_DATA_DIR) / "server" / "packs" / "tiny";
}
inline std::filesystem::path MiniPack() {
    return std::filesystem::path(GAME_RESOURCE_DIR) / "server" / "mini";
}

struct FixtureOptions {
    bool listen = false;
    std::filesystem::path content = TinyPack();
    std::string database = ":memory:";
    NewAccounts newAccounts = NewAccounts::Open;
    std::string group = "LIVE";
    bool trustClientCache = false;
    bool maintenance = false;
    bool sandboxMoney = false;
    std::shared_ptr<const ContentPack> pack = {};  // a pack built in the test, in place of `content`
};

class LocalServerFixture : public ::testing::Test {
  protected:
    void TearDown() override { server_.reset(); }

    // Starts (or restarts, keeping the clock) the server; fails the test when it cannot start.
    void StartServer(FixtureOptions options = {}) {
        options_ = options;
        server_.reset();
        LocalServerConfig config;
        config.port = 0;
        config.listen = options.listen;
        config.database = options.database;
        config.content = options.content;
        config.pack = options.pack;
        config.clock = &clock;
        config.settings.group = options.group;
        config.settings.newAccounts = options.newAccounts;
        config.settings.trustClientCache = options.trustClientCache;
        config.settings.maintenance = options.maintenance;
        config.settings.sandboxMoney = options.sandboxMoney;
        config.settings.seed = 7;
        config.logSink = [this](LogLevel, std::string_view line) {
            std::lock_guard lock(logMutex_);
            logs.emplace_back(line);
        };
        server_ = std::make_unique<LocalServer>(std::move(config));
        ASSERT_TRUE(server_->Start()) << server_->Error();
    }

    [[nodiscard]] WireClient Client(std::string loginId = WireClient::kDefaultLoginId) {
        WireClient client = options_.listen
                                ? WireClient::Http(server_->Port(), std::move(loginId))
                                : WireClient::Direct(server_->GetDispatcher(), std::move(loginId));
        client.group = options_.group;
        client.serverVersion = options_.group == "DEV" ? "dev" : "live_1004";
        return client;
    }
    // A client that has logged in and holds its key.
    [[nodiscard]] WireClient LoggedIn(std::string loginId = WireClient::kDefaultLoginId) {
        WireClient client = Client(std::move(loginId));
        const WireReply reply = client.Login();
        EXPECT_TRUE(reply.Has("SERVER_LOGIN") && reply.At("SERVER_LOGIN").value("Active", false))
            << reply.json.dump();
        return client;
    }

    [[nodiscard]] Database& Db() { return server_->GetDatabase(); }
    [[nodiscard]] LocalServer& Server() { return *server_; }
    // One integer from the database.
    [[nodiscard]] std::int64_t Query(const std::string& sql) {
        Statement s = Db().Prepare(sql);
        return s.Step() ? s.Int64(0) : -1;
    }
    // Every row count of every table: "nothing changed" compares two of these.
    [[nodiscard]] std::string Snapshot() {
        std::string text;
        for (const char* table :
             {"account",    "session",    "wallet",       "stamina", "progress", "stage_record",
              "world_lock", "room",       "item",         "counter", "ad_claim", "replay",
              "audit",      "card",       "card_state",   "ball",    "post",     "achievement",
              "attendance", "coupon_use", "coupon_global"}) {
            Statement s = Db().Prepare(std::string("SELECT * FROM ") + table);
            int rows = 0;
            std::string values;
            while (s.Step()) {
                ++rows;
                for (int c = 0; c < s.ColumnCount(); ++c) values += s.Text(c) + ",";
            }
            text += std::string(table) + ":" + std::to_string(rows) + ":" +
                    std::to_string(std::hash<std::string>{}(values)) + " ";
        }
        return text;
    }
    [[nodiscard]] bool Logged(const std::string& part) {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    ManualClock clock{1'767'225'600'000LL};  // 2026-01-01 00:00 UTC
    std::vector<std::string> logs;

  private:
    FixtureOptions options_;
    std::unique_ptr<LocalServer> server_;
    std::mutex logMutex_;
};

}  // namespace server::test
