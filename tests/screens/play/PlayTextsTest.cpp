// Every text key the play screens show has a row in the English and in the Korean table: the
// keys their templates name, the keys written in their sources, and the keys their tables build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/xml/XmlDocument.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/guides/MenuTutorialBeginner.h"

namespace game::play_tests {
namespace {

// Walks two levels up from the test data folder. A trailing slash in GAME_TEST_DATA_DIR would use
// up one of the two steps and leave the root one folder too deep.
const std::filesystem::path kRoot = std::filesystem::path(GAME_TEST_DATA_DIR).parent_path().parent_path();

// A file that cannot be opened gives an empty string and no error, so callers must notice missing
// content themselves.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the first capture group of each match in each file below the folder, so a pattern
// passed in needs exactly the wanted key in its first group. Repeated keys collapse in the set. A
// missing folder throws from the directory iterator instead of giving an empty set.
std::set<std::string> KeysOf(const std::filesystem::path& folder, const std::regex& pattern) {
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The text needs a named variable, because the regex iterators point into it for the whole
        // loop.
        const std::string text = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
             ++it)
            keys.insert((*it)[1].str());
    }
    return keys;
}

// Maps each row's type to its message. If a type occurs twice, the later row replaces the earlier
// one.
std::map<std::string, std::string> Table(const char* language) {
    std::map<std::string, std::string> rows;
    const auto file = kRoot / "resources/XML" / (std::string("XML_Localization_") + language + ".xml");
    engine::XmlDocument document;
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns a map.
    EXPECT_TRUE(document.Parse(ReadFile(file), file.string())) << file;
    for (const engine::XmlNode& row : document.SelectNodes("LocalizationSet/Localization"))
        rows[row.Attribute("type")] = row.ChildText("Message");
    return rows;
}

TEST(PlayTextsTest, EveryKeyOfThePlayScreensHasAnEnglishAndAKoreanRow) {
    std::set<std::string> keys =
        KeysOf(kRoot / "resources/Prefabs/Play", std::regex(R"re("key": "([^"]+)")re"));
    // The quotes belong to the pattern, so a literal counts only if the whole of it is a key. A
    // bare prefix such as "TEXT_SUBTITLE_" matches as well, which is why it is erased further
    // down.
    const std::set<std::string> code =
        KeysOf(kRoot / "screens/play", std::regex(R"re("((?:TEXT|Text)_[A-Za-z0-9_]+)")re"));
    keys.insert(code.begin(), code.end());
    // These keys come from the table at run time, so the source scan cannot be relied on to find
    // them. Blank entries are skipped because an empty key has no row to look up.
    for (const auto& property : MenuSubtitle::ArraySubtitleProperty()) {
        if (!property.Desc.empty()) keys.insert(property.Desc);
        if (!property.Title.empty()) keys.insert(property.Title);
    }
    for (const auto& page : MenuTutorialBeginner::TIP_LIST) keys.insert(std::string(page.Caption));
    // Stops a scan that found next to nothing from passing the loop below with hardly a key
    // checked.
    ASSERT_GT(keys.size(), 25u);
    // Keys that only prefix a built key are not keys themselves.
    keys.erase("TEXT_SUBTITLE_");

    const auto english = Table("ENG");
    const auto korean = Table("KOR");
    // Matches bytes, not characters: Hangul syllables take three bytes in UTF-8, for example EA B0
    // 80 for the first one. One such syllable is enough to tell a translated row from one left in
    // English.
    const std::regex hangul("[\xEA-\xED][\x80-\xBF][\x80-\xBF]");
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // The ASSERTs come first because at() throws on a missing key. They also end the test at
        // the first key without a row.
        ASSERT_TRUE(english.count(key)) << "no English row";
        ASSERT_TRUE(korean.count(key)) << "no Korean row";
        EXPECT_FALSE(english.at(key).empty());
        EXPECT_TRUE(std::regex_search(korean.at(key), hangul)) << korean.at(key);
    }
}

// A stage whose board gives no new unit after a move (in the first tutorial phase) must not have
// a tutorial that tells the player one comes after every move.
TEST(PlayTextsTest, NoTutorialPromisesANewDropOnAStageThatGivesNone) {
    std::set<int> withoutNewUnits;
    // A stage goes into the set only if its row for 0, 0 has both no unit and the position -1, -1.
    for (const auto& [key, row] : GameBoard::StaticNextUnit())
        if (key.Item2() == 0 && key.Item3() == 0 &&
            static_cast<endBoardUnitType>(row.Unit) == endBoardUnitType::BOARD_UNIT_TYPE_NONE &&
            row.X == -1 && row.Y == -1)
            withoutNewUnits.insert(key.Item1());
    // With an empty set the loop below would skip each step, so one known stage has to be in it.
    ASSERT_TRUE(withoutNewUnits.count(1));
    const std::regex promise[] = {std::regex("new drop (appears|comes) after every", std::regex::icase),
                                  std::regex("이동할 때마다 새")};
    int checked = 0;
    for (const char* language : {"ENG", "KOR"}) {
        const auto file = kRoot / "resources/XML" / (std::string("XML_Tutorial_") + language + ".xml");
        engine::XmlDocument document;
        ASSERT_TRUE(document.Parse(ReadFile(file), file.string())) << file;
        for (const engine::XmlNode& step : document.SelectNodes("TutorialSet/Tutorial")) {
            // atoi turns an empty or non-numeric stage into 0, so such a step is skipped unless
            // stage 0 is in the set.
            const int stage = std::atoi(step.ChildText("Stage").c_str());
            if (!withoutNewUnits.count(stage)) continue;
            const std::string message = step.ChildText("Message");
            ++checked;
            for (const std::regex& words : promise)
                EXPECT_FALSE(std::regex_search(message, words))
                    << language << " stage " << stage << ": " << message;
        }
    }
    // The count runs over both languages together, so at least five messages must have been
    // compared.
    EXPECT_GT(checked, 4);
}

}  // namespace
}  // namespace game::play_tests
