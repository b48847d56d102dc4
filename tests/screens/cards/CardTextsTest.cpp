// Every text key the card, shop and reward screens use has a row in the English and in the Korean
// table: the keys their templates name, the literal keys in their code, and the keys they build
// from tabs and ball colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/define/DEFINE_GAME.h"
#include "core/values/EnumMembers.h"

namespace game::card_tests {
namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives an empty string, so a missing table shows up below as failed
// key checks.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the first capture group of each match, so a pattern must have one; the set drops
// repeats.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(CardTextsTest, EveryKeyTheScreensUseHasAnEnglishAndAKoreanRow) {
    const fs::path root = fs::path(GAME_RESOURCE_DIR).parent_path();
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(root / "resources/Prefabs/Menu/Cards"))
        for (const std::string& key : Matches(Read(entry.path()), std::regex(R"re("key":\s*"([^"]+)")re")))
            keys.insert(key);
    // A literal that ends in an underscore, such as Text_Gem_Name_, is only a prefix, so the loop
    // below skips it; the loops over tabs and balls add the finished keys.
    const std::regex literal(R"re("((?:TEXT|Text|Title)_[A-Za-z0-9_]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root / "screens/cards"))
        for (const std::string& key : Matches(Read(entry.path()), literal))
            if (!key.ends_with("_")) keys.insert(key);
    for (const char* tab : {"TAB_GEM", "TAB_ACHIEVEMENT", "TAB_FRIEND_INVITE"}) {
        keys.insert(std::string("Title_Menu_Reward_") + tab);
        keys.insert(std::string("Text_Reward_Desc_") + tab);
    }
    for (int ball = 0; ball < 7; ++ball) {
        const std::string colour(MemberName(static_cast<endPlayerBallType>(ball)));
        keys.insert("Text_Gem_Name_" + colour);
        keys.insert("Text_Gem_Desc_" + colour);
        keys.insert(std::string(DEFINE_GAME::MAGIC_BALL_INFO[static_cast<std::size_t>(ball)].PickDesc));
    }
    // Guards against scans that find nothing: the tabs give 6 keys and the balls at most 21, 27
    // together, so passing 40 needs at least 14 more from the files.
    ASSERT_GT(keys.size(), 40u);
    for (const char* language : {"ENG", "KOR"}) {
        const std::string table =
            Read(root / ("resources/XML/XML_Localization_" + std::string(language) + ".xml"));
        // The search includes the closing quote, so a key that is only the start of a longer one
        // does not count as found.
        for (const std::string& key : keys)
            EXPECT_NE(table.find("type=\"" + key + "\""), std::string::npos) << language << " lacks " << key;
    }
}

}  // namespace
}  // namespace game::card_tests
