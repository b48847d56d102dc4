// `game --frame-stats` prints its frames at exit: the count and the slowest frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace game::app_tests {
namespace {

TEST(FrameStatsOptionTest, AHeadlessRunPrintsItsSlowestFramesAtExit) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("game-frame-stats-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The shell's cd comes first, so the relative data folder, out.txt and err.txt all land in the
    // scratch folder.
    const std::string command = "cd '" + dir.string() + "' && '" + GAME_APP_EXE +
                                "' --headless --frames 40 --data-dir data --frame-stats > out.txt 2> err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The output is already in memory, so the folder can go before the checks, whether they pass
    // or not.
    fs::remove_all(dir);
    // The count must match --frames 40, while timings vary by machine and are matched only by
    // shape.
    EXPECT_TRUE(
        std::regex_search(out, std::regex("frame stats: 40 frames, median [0-9.]+ ms, [0-9]+ over 16.7 ms "
                                          "outside scene switches\nslowest frames:\n")))
        << out;
    // One frame line is enough, with or without the scene switch mark.
    EXPECT_TRUE(std::regex_search(out, std::regex("\n  frame [0-9]+: [0-9.]+ ms( \\(scene switch\\))?\n")))
        << out;
}

}  // namespace
}  // namespace game::app_tests
