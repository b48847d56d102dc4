// The standalone server killed without warning between two commands: every command it had
// answered is still there when it starts again on the same database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("server-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string database = (folder / "state.sqlite").string();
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
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::test
