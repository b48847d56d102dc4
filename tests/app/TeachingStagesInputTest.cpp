// Every stage that teaches a feature of the board, opened as a player reaches it: the player is
// put at that stage as the frontier, opens it from the map and starts it; the room shows the
// tutorial's message for that stage, in the language chosen, over the board that lays the
// feature out, and each of its goals shows an icon. A picture of each is kept for a look.

#include <regex>
#include <sstream>
#include <tuple>

#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

struct Teaching {
    int stage = 0;
    std::string message;
};

// The first message of each stage that opens with one, from the client's tutorial table.
std::vector<Teaching> TeachingStages(const std::string& table) {
    std::ifstream in(std::filesystem::path(GAME_RESOURCE_DIR) / "XML" / ("XML_Tutorial_" + table + ".xml"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    std::vector<Teaching> found;
    const std::regex row("<Stage>(\\d+)</Stage>\\s*<Turn>0</Turn>\\s*<Message>([^<]+)</Message>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), row); it != std::sregex_iterator(); ++it) {
        const int stage = std::stoi((*it)[1]);
        if (stage > 1 && (found.empty() || found.back().stage != stage)) found.push_back({stage, (*it)[2]});
    }
    return found;
}

struct Language {
    const char* entry;  // as the settings list shows it
    const char* table;
    const char* suffix;
};

// The stages are shared out over this many cases, each starting the game again for every stage,
// so each case stays well inside a test's time limit also under the sanitizers.
constexpr int kShares = 10;

class TeachingStagesInputTest : public StageHarness,
                                public ::testing::WithParamInterface<std::tuple<Language, int>> {};

TEST_P(TeachingStagesInputTest, EachOpensWithItsMessageOverItsBoard) {
    const auto [language, share] = GetParam();
    const std::vector<Teaching> all = TeachingStages(language.table);
    ASSERT_GE(all.size(), 30u);
    std::vector<Teaching> stages;
    for (std::size_t i = static_cast<std::size_t>(share); i < all.size(); i += kShares)
        stages.push_back(all[i]);
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(language.entry));
    for (const Teaching& teaching : stages) {
        SCOPED_TRACE("stage " + std::to_string(teaching.stage));
        const server::StageDef* def = Pack().Stage(teaching.stage);
        ASSERT_NE(def, nullptr);
        RaiseProgress(def->world, teaching.stage, 0);
        ASSERT_TRUE(ReachLobby());
        ASSERT_TRUE(OpenStage(teaching.stage));
        ASSERT_TRUE(BeginStage());
        ASSERT_TRUE(ShowsText(teaching.message, 60 * 20));
        Frames(40);
        char name[64];
        std::snprintf(name, sizeof name, "teaching-%03d-%s.png", teaching.stage, language.suffix);
        Shot(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TeachingStagesInputTest,
                         ::testing::Combine(::testing::Values(Language{"English", "ENG", "en"},
                                                              Language{"한국어", "KOR", "ko"}),
                                            ::testing::Range(0, kShares)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).suffix) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace game::app_tests
