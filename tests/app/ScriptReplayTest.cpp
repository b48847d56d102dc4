// The recorded whole game (tests/fixtures/app/scripts, written by WholeGameTest with
// GAME_RECORD_SCRIPTS set) replayed by the game program as a player would run it:
// `game --headless --data-dir D --seed N --script whole-game-1.txt`, then the same data with
// the second run's script. Each run must play its script to the end, and the second one must
// find the progress the first one made.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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
    std::string Log(const std::string& name) const {
        std::ifstream in(dir / (name + ".log"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
    }
    fs::path dir;
};

TEST_F(ScriptReplayTest, TheRecordedWholeGameReplaysInTheGameProgram) {
    ASSERT_EQ(Replay("whole-game-1"), 0) << Log("whole-game-1");
    ASSERT_EQ(Replay("whole-game-2"), 0) << Log("whole-game-2");
    std::ifstream in(dir / "whole-game-2.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_array()) << "no widget dump after the second run";
    // What the first run won is on the map the second one opens.
    const auto* star = Widget(dump, "_obStage/Stage_01/_btButton/_obStar3");
    ASSERT_TRUE(star) << Log("whole-game-2");
    EXPECT_EQ(star->value("sprite", ""), "Image_Stage_Star_3");
    EXPECT_TRUE(Widget(dump, "_obStage/Stage_02/_btButton/_spFlag")) << "stage 2 is not the next to play";
    // Every picture the runs take is written.
    for (const char* shot : {"whole-game-stage-1-result.png", "whole-game-simulated-store.png",
                             "whole-game-after-restart.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

}  // namespace
}  // namespace game::app_tests
