/*
 * Loads the language, item, goal and tutorial tables that ship with the game and checks that they
 * are complete and agree with the code that reads them. The parameterised fixture runs its cases
 * once in English and once in Korean: it resets the singletons, picks the language, and then loads
 * the tables that depend on it. Helper functions list the text keys and product codes that must
 * have words, and the tests look each one up. The last test loads both languages in turn and
 * compares their tutorial steps field by field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/BoardEnums.h"
#include "core/define/DEFINE_CARD.h"
#include "core/define/DEFINE_GAME.h"
#include "core/define/DEFINE_ITEM.h"
#include "core/text/TextFormat.h"
#include "data/stage/Stage.h"
#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

using H = endRoomStageHurdle;

// Every language key a goal sentence can ask for.
std::vector<std::string> GoalTextKeys() {
    // These keys are written out by hand; the loops below build the rest from the enums, so a new
    // obstacle or land type is asked for without a change here.
    std::vector<std::string> keys = {
        "TEXT_TARGET_COMPLETED", "TEXT_TARGET_LEFT",   "TEXT_GAME_DOUBLE",    "TEXT_GAME_TRIPLE",
        "TEXT_GAME_QUADRUPLE",   "TEXT_GAME_PENTUPLE", "TEXT_GAME_MANA",      "TEXT_GAME_MANAS",
        "TEXT_GAME_STAR",        "TEXT_GAME_STARS",    "TEXT_GAME_RED_STAR",  "TEXT_GAME_RED_STARS",
        "Text_Word_Star",        "Text_Word_Division", "Text_Word_WaterDrop", "Text_Word_Black",
        "Text_Word_Helmet",      "Text_Word_Biscuit",  "Text_Word_Step",      "Text_Word_Stone"};
    // The first and last markers of the enum are not obstacles and have no word, so they are left
    // out, as in the land loop below.
    for (const auto& [member, name] : EnumMembers<endBoardObstacleType>::kList)
        if (member != endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE &&
            member != endBoardObstacleType::MAX_COUNT_BOARD_OBSTACLE)
            keys.push_back("Text_Word_Obstacle_BOARD_TYPE_OBSTACLE_" + std::string(name));
    for (const auto& [member, name] : EnumMembers<endBoardLandType>::kList)
        if (member != endBoardLandType::BOARD_LAND_TYPE_NONE &&
            member != endBoardLandType::MAX_COUNT_BOARD_LAND)
            keys.push_back("Text_Word_Obstacle_BOARD_TYPE_LAND_" + std::string(name));
    // Only these three unit types are asked for, so they are listed instead of walking a whole
    // enum.
    for (const char* ghost :
         {"BOARD_UNIT_TYPE_GHOST_FOG", "BOARD_UNIT_TYPE_GHOST_ICE", "BOARD_UNIT_TYPE_GHOST_WEB"})
        keys.push_back(std::string("Text_Word_Obstacle_BOARD_TYPE_UNIT_") + ghost);
    // Number words cover 1 to 20, for sentences that spell a count out, such as "Make three 128
    // drops".
    for (int n = 1; n <= 20; ++n) keys.push_back("TEXT_NUMBER_" + std::to_string(n));
    return keys;
}

// Every product code whose name a screen shows: the catalogue the server sells and the
// reward codes of mail and reward rows.
std::vector<std::string> ProductCodes() {
    std::vector<std::string> codes;
    // Both ends are included: series("cloud.", 0, 4) adds the five codes cloud.0 to cloud.4.
    const auto series = [&](const std::string& prefix, int first, int last) {
        for (int n = first; n <= last; ++n) codes.push_back(prefix + std::to_string(n));
    };
    series("diamond.sale.", 1, 10);
    series("coin.sale.", 1, 10);
    series("cloud.", 0, 4);
    // Each item adds six codes. Item 300, for example, gives item.300.1 to item.300.5 and
    // reward.item.300.
    for (const auto& [item, information] : Item::ITEM_INFORMATION()) {
        series("item." + std::to_string(static_cast<int>(item)) + ".", 1, 5);
        codes.push_back("reward.item." + std::to_string(static_cast<int>(item)));
    }
    series("function.upgradecloud.", 1, 5);
    for (const char* code : {"function.turn.1",
                             "function.revert.1",
                             "function.continue.1",
                             "function.world.1",
                             "function.stagereset.1",
                             "function.starbonus.1",
                             "function.ballpick.1",
                             "function.ballremake.1",
                             "function.ballcomplete.1",
                             "card.slot.1",
                             "card.inventory.1",
                             "card.pick.normal.1",
                             "card.pick.normal.2",
                             "card.pick.premium.1",
                             "card.pick.premium.2",
                             "card.upgrade.normal.1",
                             "card.upgrade.premium.1",
                             "card.upgrade.bonus.1",
                             "ad.cloud.1",
                             "ad.treasure.1",
                             "ad.turn.1",
                             "reward.cloud.1",
                             "reward.coin.1"})
        codes.push_back(code);
    series("card.evolution.normal.", 1, 5);
    series("card.evolution.premium.", 1, 5);
    // A code that is already in the list does no harm here; it is just looked up twice.
    for (const auto& [code, icon] : DEFINE_ITEM::ICON_INFORMATION) codes.push_back(std::string(code));
    return codes;
}

// The parameter is the language. No resource root is set, so the tables come from the packaged
// resources and not from a fixture folder.
class PackagedDataTablesTest : public DataTest, public ::testing::WithParamInterface<endLanguageType> {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        // Has to come after the base SetUp, which resets the localisation state, and before the
        // tables below, which load in the language chosen here.
        UseLanguage(GetParam());
        ASSERT_EQ(DepotLocalization::GetLanguageType(), GetParam());
        // Asks for the file of this very language, such as XML/XML_Item_KOR, so a table loaded
        // from another language cannot stand in for a missing one. A fatal failure here also keeps
        // the test body from running.
        for (const char* table : {"XML_Item", "XML_Hurdle", "XML_Tutorial"})
            ASSERT_TRUE(engine::Resources::Instance().Exists(
                engine::ResourceKind::Text, std::string("XML/") + table + "_" + EnumText::Name(GetParam())))
                << table << " of this language itself";
        // The tutorial table names menu classes, so the lookup has to be in place before that
        // table loads.
        KnowTheMenuClasses();
        Item::Instance()->Initialize();
        Hurdle::Instance()->Initialize();
        // Cleared right before the tutorial load, so the error and warning counts checked later
        // belong to that load alone. Keep the tutorial last.
        logs_.Clear();
        Tutorial::Instance()->Initialize();
    }
    [[nodiscard]] bool IsEnglish() const { return GetParam() == endLanguageType::ENG; }
};

TEST_P(PackagedDataTablesTest, EveryGoalKindHasFormatsWhosePlaceholdersGetArguments) {
    const Hurdle* goals = Hurdle::Instance();
    for (const auto& [kind, name] : EnumMembers<endRoomStageHurdle>::kList) {
        if (kind == H::ROOM_STAGE_HURDLE_NONE) continue;
        EXPECT_FALSE(goals->GetDesc_Lobby(kind).empty()) << name;
        EXPECT_FALSE(goals->GetDesc_Game(kind).empty()) << name;
        // The highest placeholder a format may use is {10}, which means at most eleven arguments;
        // a table row with {11} fails here.
        EXPECT_LE(TextFormat::MaxPlaceholderIndex(goals->GetDesc_Game_Prog(kind)), 10) << name;
        EXPECT_LE(TextFormat::MaxPlaceholderIndex(goals->GetDesc_Lobby(kind)), 10) << name;
    }
    // NONE has no row, hence one less than the number of members. This also catches a surplus row,
    // which the loop above would not see.
    EXPECT_EQ(goals->GetHurdleElementCount(), MemberCount<endRoomStageHurdle>() - 1);
}

TEST_P(PackagedDataTablesTest, EveryWordAGoalSentenceUsesHasAText) {
    DepotLocalization* depot = DepotLocalization::Instance();
    for (const std::string& key : GoalTextKeys()) {
        const cldLocalizationElement* row = depot->GetLanguageElement(key);
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(row, nullptr) << key;
        EXPECT_FALSE(row->Message.empty()) << key;
        // The answer is -1 for a text without placeholders and 0 for one that uses {0} alone. Only
        // the "left" text takes a value, the number in "(2 left)"; a placeholder in another word
        // would reach the screen unfilled.
        EXPECT_EQ(TextFormat::MaxPlaceholderIndex(row->Message), key == "TEXT_TARGET_LEFT" ? 0 : -1) << key;
    }
}

TEST_P(PackagedDataTablesTest, GoalSentencesReadAsThePlayerSeesThem) {
    // Hides the arguments that stay the same in these cases. The present value counts what is
    // still to do, not what is done: 2 of 3 reads "(2 left)" and 0 reads "(done)".
    const auto sentence = [](H kind, int present, int total, int value1, bool lobby, bool progress) {
        return Stage::GetHurdleContent(endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN, kind,
                                       present, total, value1, 0, 0, 0, lobby, false, progress);
    };
    // The coloured form of unit 108 is taken from Hurdle, so the test does not depend on its
    // markup. Only the in-game sentence uses it; the lobby shows the plain 128.
    const auto colour = Hurdle::GetPompomTextWithColor(108);
    if (IsEnglish()) {
        // The lobby spells the count out and follows it with the plural, so a total of 3 gives
        // "three 128 drops" and a total of 1 gives "one 128 drop".
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 0, 3, 108, true, false), "Make three 128 drops");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 1, 1, 108, true, false), "Make one 128 drop");
        // In the game the count is a digit after the noun, and the progress flag adds the part in
        // brackets.
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 2, 3, 108, false, true),
                  "Make " + colour + " drops ×3 (2 left)");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 3, 5, 0, false, true),
                  "Melt all the ice (3 left)");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 5, 0, false, true),
                  "Melt all the ice (done)");
        // For a score goal the number shown is value1, 5000, and not the total of 1.
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_SCORE, 1, 1, 5000, true, false), "Reach 5000 points");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 2, 3, 311, false, false),
                  "Remove black drop ×3");
    } else {
        // Korean keeps the same split, a number word in the lobby and a digit in the game, but
        // puts the count after the noun and needs no plural form.
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 0, 3, 108, true, false),
                  "128 물방울 세 개 만들기");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 2, 3, 108, false, true),
                  colour + " 물방울 3개 만들기 (2개 남음)");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 3, 5, 0, false, true),
                  "얼음 모두 녹이기 (3개 남음)");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 5, 0, false, true),
                  "얼음 모두 녹이기 (완료)");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_SCORE, 1, 1, 5000, true, false), "5000점 달성하기");
        EXPECT_EQ(sentence(H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 2, 3, 311, false, false),
                  "검은 물방울 3개 없애기");
    }
}

TEST_P(PackagedDataTablesTest, EveryItemAndShownProductHasANameAndADescription) {
    const Item* items = Item::Instance();
    for (const std::string& code : ProductCodes()) {
        EXPECT_FALSE(items->GetName(code).empty()) << code;
        EXPECT_FALSE(items->GetDesc(code).empty()) << code;
    }
    for (const auto& [item, information] : Item::ITEM_INFORMATION()) {
        // Items numbered below 300 must have a selection text and no use text; from 300 on it is
        // the other way round. EXPECT_NE on two bools states this in one line: for a booster,
        // empty() must be false for the selection text and, through !booster, true for the use
        // text.
        const bool booster = static_cast<int>(item) < 300;
        EXPECT_NE(items->GetDescSelect(information.ProductID).empty(), booster) << information.ProductID;
        EXPECT_NE(items->GetDescUse(information.ProductID).empty(), !booster) << information.ProductID;
    }
    // One literal name per language shows that the texts are the right ones and not merely
    // present.
    EXPECT_EQ(items->GetName("item.300.1"), IsEnglish() ? "Undo" : "되돌리기");
}

TEST_P(PackagedDataTablesTest, EveryTutorialStepLoadsWithoutAFault) {
    const Tutorial* tutorial = Tutorial::Instance();
    // The load itself ran in SetUp, just after the log was cleared, so these counts cover the
    // tutorial table only.
    EXPECT_EQ(logs_.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), 0);
    const auto& steps = tutorial->TutorialList();
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const srdTutorialElement& step = steps[i];
        // Indexes start at 1, so the step at position 0 has index 1; a gap or a swapped pair of
        // rows fails here.
        EXPECT_EQ(step.Index, static_cast<int>(i) + 1) << "indexes run in table order";
        // Either a message or a subtitle is enough; only a step with neither fails.
        EXPECT_FALSE(step.Message.empty() && step.MessageSubTitle.empty())
            << step.Index << " shows something";
        for (const srdTutorialHeighlight& light : step.ArrayHighlightElement)
            EXPECT_NE(light.TypeHighlight, endTutorialHighlightType::NONE) << step.Index;
        // The key is what a once-only step is remembered by, so such a step must have one.
        if (step.IsOnceRun) {
            EXPECT_FALSE(step.OnceRunKey.empty()) << step.Index;
        }
    }
}

TEST_P(PackagedDataTablesTest, TheLobbyGemAndCardTutorialsAreThereWhereTheScreensLookForThem) {
    // A menu and stage without any list gives an empty vector, so a missing entry fails an
    // expectation below instead of being read through an empty optional. The list is returned by
    // value and stays alive for the whole of a range-for over it.
    const auto steps = [](std::string_view menu, int stage) {
        return Tutorial::Instance()
            ->GetTutorialElementList(menu, stage)
            .value_or(std::vector<srdTutorialElement>{});
    };
    EXPECT_FALSE(steps("MenuRoomPrivate", 1).empty());
    EXPECT_FALSE(steps("MenuLobbyWorld", 1).empty());
    bool chest = false;
    // One matching step is enough, but it has to meet all three conditions itself: the red-star
    // condition, the once-only flag and the key.
    for (const auto& step : steps("MenuLobbyWorld", -1))
        chest = chest || (step.TypeCondition == endTutorialConditionType::RED_STAR_BONUS && step.IsOnceRun &&
                          step.OnceRunKey == "CHEST");
    EXPECT_TRUE(chest) << "the lobby's chest glow waits for the once-key CHEST";
    // No button opens the magic-ball screens, so no step may announce them or point into them.
    for (const auto& step : steps("MenuLobbyWorld", DEFINE_GAME::PLAYER_BALL_USABLE_STAGE)) {
        EXPECT_FALSE(step.IsGemTutorial()) << step.Index;
        for (const srdTutorialHeighlight& light : step.ArrayHighlightElement) {
            // Relies on the gem highlights standing together in the enum between these two
            // members. A new gem highlight declared outside that range would slip past this check.
            const int type = static_cast<int>(light.TypeHighlight);
            EXPECT_FALSE(type >= static_cast<int>(endTutorialHighlightType::GEM_SLOT) &&
                         type <= static_cast<int>(endTutorialHighlightType::GEM_INCREASE_POCKET))
                << step.Index;
        }
    }
    EXPECT_FALSE(steps("MenuCardInfo", DEFINE_CARD::PLAYER_CARD_USABLE_STAGE).empty());
    EXPECT_FALSE(steps("MenuCardSelection_Equip", DEFINE_CARD::PLAYER_CARD_USABLE_STAGE).empty());
}

// Each TEST_P above runs once per language, and the generated name ends in ENG or KOR, so a
// failure shows which tables are at fault. A further language needs an entry here and its own
// expected sentences, since any language but English is compared with the Korean ones.
INSTANTIATE_TEST_SUITE_P(Languages, PackagedDataTablesTest,
                         ::testing::Values(endLanguageType::ENG, endLanguageType::KOR),
                         [](const auto& info) { return EnumText::Name(info.param); });

TEST_F(DataTest, BothLanguagesHaveTheSameTutorialStepsAndDifferOnlyInWords) {
    KnowTheMenuClasses();
    UseLanguage(endLanguageType::ENG);
    Tutorial* tutorial = Tutorial::Instance();
    tutorial->Initialize();
    // A copy, because the same Tutorial object loads its list again for Korean below.
    const std::vector<srdTutorialElement> english = tutorial->TutorialList();
    UseLanguage(endLanguageType::KOR);
    // Changing the language does not reload the tutorial in this fixture, so it is initialised
    // again by hand.
    tutorial->Initialize();
    const std::vector<srdTutorialElement> korean = tutorial->TutorialList();
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(english.size(), korean.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        srdTutorialElement words = korean[i];
        if (!words.Message.empty()) {
            // An identical message would mean a text left untranslated. Empty messages are
            // skipped, and subtitles may be the same in both languages.
            EXPECT_NE(words.Message, english[i].Message) << english[i].Index;
        }
        EXPECT_EQ(words.Message.empty(), english[i].Message.empty()) << english[i].Index;
        EXPECT_EQ(words.MessageSubTitle.empty(), english[i].MessageSubTitle.empty()) << english[i].Index;
        // With the English words copied over the Korean ones, the full comparison below can fail
        // only on the other fields, such as conditions, highlights or once-keys.
        words.Message = english[i].Message;
        words.MessageSubTitle = english[i].MessageSubTitle;
        EXPECT_EQ(words, english[i]) << "step " << english[i].Index << " differs beyond its words";
    }
}

}  // namespace
}  // namespace game::data_tests
