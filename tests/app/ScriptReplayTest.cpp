// The recorded whole game (tests/fixtures/app/scripts, written by WholeGameTest with
// GAME_RECORD_SCRIPTS set) replayed by the game program as a player would run it:
// `game --headless --data-dir D --seed N --script whole-game-1.txt`, then the same data with
// the second run's script. Each run must play its script to the end, and the second one must
// find the progress the first one made. The program also quits promptly.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

namespace fs = std::filesystem;

class ScriptReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Runs the game on one script; its console goes to `<name>.log` beside it.
    int Replay(const std::string& name) {
        const fs::path script = fs::path(GAME_TEST_DATA_DIR) / "app" / "scripts" / (name + ".txt");
        const std::string command = "cd '" + dir.string() + "' && '" + GAME_APP_EXE +
                                    "' --headless --data-dir data --seed " + std::to_string(kRecordedSeed) +
                                    " --script '" + script.string() + "' > '" + name + ".log' 2>&1";
        return std::system(command.c_str());
    }
    // The widget of the dump whose path ends with `tail`, or null.
    static const nlohmann::json* Widget(const nlohmann::json& dump, const std::string& tail) {
        for (const auto& w : dump) {
            const std::string path = w.value("path", "");
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return &w;
        }
        return nullptr;
    }
    // The calendar day here and in UTC, so a change of either shows.
    static std::string Today() {
        const std::time_t now = std::time(nullptr);
        std::tm local{}, utc{};
        localtime_r(&now, &local);
        gmtime_r(&now, &utc);
        char text[32];
        std::snprintf(text, sizeof text, "%d-%d-%d/%d", local.tm_year, local.tm_mon, local.tm_mday,
                      utc.tm_mday);
        return text;
    }
    std::string Log(const std::string& name) const {
        std::ifstream in(dir / (name + ".log"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
    }
    fs::path dir;
};

TEST_F(ScriptReplayTest, TheRecordedWholeGameReplaysInTheGameProgram) {
    // The game reads the wall clock: the recording expects both runs on one day, and a second
    // run on the next day meets the lobby's notice again, which its script doesn't close. Such
    // a pair is played once more, afresh.
    for (int attempt = 0;; ++attempt) {
        const std::string began = Today();
        const int first = Replay("whole-game-1");
        const int second = first == 0 ? Replay("whole-game-2") : -1;
        if (Today() == began || attempt == 1) {
            ASSERT_EQ(first, 0) << Log("whole-game-1");
            ASSERT_EQ(second, 0) << Log("whole-game-2");
            break;
        }
        std::printf("the runs crossed midnight: played again\n");
        SetUp();
    }
    std::ifstream in(dir / "whole-game-2.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_array()) << "no widget dump after the second run";
    // What the first run won is on the map the second one opens: the stars of stages 1 to 5,
    // stage 6 the next to play, and the name typed, in the profile.
    const auto* star = Widget(dump, "_obStage/Stage_01/_btButton/_obStar3");
    ASSERT_TRUE(star) << Log("whole-game-2");
    EXPECT_EQ(star->value("sprite", ""), "Image_Stage_Star_3");
    for (const char* stage : {"Stage_02", "Stage_03", "Stage_04", "Stage_05"}) {
        int stars = 0;
        for (const char* grade : {"1", "2", "3"})
            if (Widget(dump, std::string("_obStage/") + stage + "/_btButton/_obStar" + grade)) ++stars;
        EXPECT_EQ(stars, 1) << stage << " shows no stars (or more than one row of them)";
    }
    EXPECT_TRUE(Widget(dump, "_obStage/Stage_06/_btButton/_spFlag")) << "stage 6 is not the next to play";
    const auto* nick = Widget(dump, "Menu_Profile/02. Contents/_spProfileFrame/_lbNick");
    ASSERT_TRUE(nick) << "no profile in the last dump";
    EXPECT_EQ(nick->value("text", ""), "Mia");
    // Every picture the runs take is written.
    for (const char* shot :
         {"whole-game-stage-1-result.png", "whole-game-stage-5-result.png", "whole-game-simulated-store.png",
          "whole-game-card-detail.png", "whole-game-nickname-profile.png", "whole-game-after-restart.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

// The game program's quit, from the line it logs as its loop ends to the process gone: it
// delivers what the quit sends, lets go of its kept connection and stops its embedded server,
// which then has no idle connection to wait for.
TEST_F(ScriptReplayTest, TheGameProgramIsGoneSoonAfterItsLastFrame) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        const std::string data = (dir / "data").string();
        execl(GAME_APP_EXE, GAME_APP_EXE, "--headless", "--frames", "600", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    std::string log;
    std::optional<std::chrono::steady_clock::time_point> quit;
    char line[1024];
    while (lines && std::fgets(line, sizeof line, lines)) {
        log += line;
        if (!quit && std::string_view(line).find("OnApplicationQuit") != std::string_view::npos)
            quit = std::chrono::steady_clock::now();
    }
    if (lines) std::fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    const auto gone = std::chrono::steady_clock::now();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    ASSERT_TRUE(quit) << log;
    EXPECT_NE(log.find("SERVER_PING ok"), std::string::npos) << "no command kept a connection\n" << log;
    // Not a measure of speed (a loaded machine may take a moment): a server that waited out the
    // game's kept connection would hold the process for its whole keep-alive, about 5 s.
    EXPECT_LT(gone - *quit, std::chrono::seconds(3)) << log;
}

}  // namespace
}  // namespace game::app_tests
