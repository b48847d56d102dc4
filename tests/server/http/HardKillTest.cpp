// The standalone server killed without warning between two commands: every command it had
// answered is still there when it starts again on the same database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/services/ScratchFolder.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Runs game-server on the database; its port comes from the line it prints once it serves.
class ServerProcess {
  public:
    explicit ServerProcess(const std::string& database) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            const std::string content = TinyPack().string();
            execl(GAME_SERVER_EXE, GAME_SERVER_EXE, "--db", database.c_str(), "--content", content.c_str(),
                  "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char line[512];
        if (lines && std::fgets(line, sizeof line, lines))
            std::sscanf(line, "game-server: listening on port %d", &port_);
        if (lines) std::fclose(lines);
    }
    ~ServerProcess() { Kill(); }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    [[nodiscard]] int Port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(HardKillTest, NoAnsweredCommandIsLostWhenTheServerIsKilled) {
    const engine::service_tests::ScratchFolder folder;
    const std::string database = (folder.Path() / "state.sqlite").string();
    {
        ServerProcess first(database);
        ASSERT_GT(first.Port(), 0) << "game-server did not start";
        WireClient c = WireClient::Http(first.Port());
        ASSERT_EQ(c.Login().At("SERVER_LOGIN")["Active"], true);
        ASSERT_EQ(c.Purchase("item.350.1").At("PLAYER_MY_STATUS")["Coin"], 300);
        ASSERT_EQ(c.Purchase("item.300.1").At("PLAYER_MY_STATUS")["Coin"], 180);
        first.Kill();  // SIGKILL: no shutdown, no checkpoint
    }
    ServerProcess second(database);
    ASSERT_GT(second.Port(), 0);
    WireClient again = WireClient::Http(second.Port());
    const WireReply login = again.Login();
    EXPECT_EQ(login.At("PLAYER_MY_STATUS")["Coin"], 180);
    Json items = Json::object();
    for (int i = 0; i < login.At("PLAYER_MY_ITEM")["TotalCount"].get<int>(); ++i) {
        const Json& item = login.At("PLAYER_MY_ITEM")["i" + std::to_string(i)];
        items[std::to_string(item["i"].get<int>())] = item["c"];
    }
    EXPECT_EQ(items, (Json{{"200", 1}, {"300", 1}, {"350", 3}}));
    second.Kill();
}

TEST(HardKillTest, NothingAnsweredIsLostWhenTheServerIsKilledUnderLoad) {
    const engine::service_tests::ScratchFolder folder;
    const std::string database = (folder.Path() / "state.sqlite").string();
    constexpr int kPlayers = 4;
    const auto loginId = [](int player) { return std::string(31, 'A') + std::to_string(player); };
    std::vector<int> answered(kPlayers, -1);  // the last nickname each player saw confirmed
    {
        ServerProcess first(database);
        ASSERT_GT(first.Port(), 0) << "game-server did not start";
        std::atomic<bool> killed{false};
        std::vector<std::thread> players;
        for (int p = 0; p < kPlayers; ++p)
            players.emplace_back([&, p] {
                WireClient c = WireClient::Http(first.Port(), loginId(p));
                if (!c.Login().Has("SERVER_LOGIN")) return;
                for (int n = 0; !killed; ++n) {
                    const std::string nick = "P" + std::to_string(p) + "n" + std::to_string(n);
                    const WireReply r = c.Nick(nick);
                    if (r.Has("FUNC_NICK") && r.At("FUNC_NICK")["Nick"] == nick)
                        answered[static_cast<std::size_t>(p)] = n;
                    else
                        break;
                }
            });
        // Long enough for the journal to be checkpointed into the file at least once.
        std::this_thread::sleep_for(std::chrono::milliseconds(1'500));
        first.Kill();
        killed = true;
        for (std::thread& t : players) t.join();
    }
    // Opened as a restarted server opens it.
    Database db(database);
    for (int p = 0; p < kPlayers; ++p) {
        const int n = answered[static_cast<std::size_t>(p)];
        ASSERT_GT(n, 10) << "player " << p << " hardly played";
        Statement s = db.Prepare("SELECT nick FROM account WHERE nick LIKE ?");
        s.Bind(1, "P" + std::to_string(p) + "n%");
        ASSERT_TRUE(s.Step()) << "player " << p;
        const std::string kept = s.Text(0);
        const std::string told = "P" + std::to_string(p) + "n";
        // The one in flight at the kill may or may not have been kept; every answered one was.
        EXPECT_TRUE(kept == told + std::to_string(n) || kept == told + std::to_string(n + 1))
            << "player " << p << " was told " << told << n << ", the file kept " << kept;
    }
}

}  // namespace
}  // namespace server::test
