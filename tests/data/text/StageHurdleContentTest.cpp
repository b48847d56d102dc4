/*
 * Checks the sentence Stage::GetHurdleContent builds for a goal from its kind, counts, values and
 * flags. The fixture loads the goal table before each case, because the sentence is a table format
 * with its slots filled in. Cases come from one list, kCases, partly written out and partly added
 * in a loop, and a single parameterized test compares each with its exact text. A last test on the
 * plain DataTest fixture covers the state without a table.
 */
#include <gtest/gtest.h>

#include "data/stage/Stage.h"
#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

using H = endRoomStageHurdle;

// The fixture tables show what a sentence was built from: the game form is "[{4}] [{5}] [{6}]"
// (what, detail, progress), the lobby form lists the numbers, the progress suffix is "<{2}>",
// and every language text echoes its key.
struct GoalCase {
    // Used as the test name, so it has to be unique and made of ASCII letters, digits and
    // underscores.
    const char* name;
    H kind;
    // In the remove goals this is the number still left, so 3 reads as TEXT_TARGET_LEFT(3) and
    // zero or less reads as completed.
    int present = 0;
    // Decides between singular and plural: with present 3 and total 1 the word is
    // "text_game_mana", with present 0 and total 3 it is "text_game_stars".
    int total = 0;
    int value1 = 0;
    int value2 = 0;
    // The current sum or count, shown in the first slot by the keep and sum goals.
    int now1 = 0;
    int now2 = 0;
    bool lobby = false;
    // Forces the completed text even while present is above zero, as in the case with 2 of 2.
    bool complete = false;
    bool progress = false;
    const char* expected = "";
};

// Lets GoogleTest name the case in a failure message instead of dumping its bytes.
void PrintTo(const GoalCase& c, std::ostream* out) {
    *out << c.name;
}

// Shortens the common case: the game form with both current values at 0 and the three flags off. A
// case that needs one of those is written out in full.
GoalCase Game(const char* name, H kind, int present, int total, int value1, int value2,
              const char* expected) {
    return {name, kind, present, total, value1, value2, 0, 0, false, false, false, expected};
}

class StageHurdleContentTest : public DataTest, public ::testing::WithParamInterface<GoalCase> {
  protected:
    // The base setup runs first, then the tables are chosen, then Initialize reads them; the
    // sentence would be empty without the loaded rows.
    void SetUp() override {
        DataTest::SetUp();
        UseFixtureTables("texts");
        Hurdle::Instance()->Initialize();
    }
};

TEST_P(StageHurdleContentTest, TheSentenceHasTheWordsOfItsKind) {
    const GoalCase& c = GetParam();
    EXPECT_EQ(Stage::GetHurdleContent(endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN, c.kind,
                                      c.present, c.total, c.value1, c.value2, c.now1, c.now2, c.lobby,
                                      c.complete, c.progress),
              c.expected);
}

// A lambda called on the spot builds the list, so a loop can add cases while the finished vector
// stays const.
const std::vector<GoalCase> kCases = [] {
    // Unit codes carry both family and size. 108 is the number 2^7 = 128, 207 the star x128 as
    // 2^(207-200), and 213 the red star x8 as 2^(213-210). Code 208 is past the last star, so it
    // takes the number word with a value of 0. The keep goals word red stars as a division
    // instead: 212 gives "Text_Word_Division 4". A code or count without a word, such as a combo
    // of six, leaves its slot empty and the rest of the sentence stands.
    std::vector<GoalCase> cases = {
        // combines in one turn
        Game("combo_of_two", H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 1, 1, 2, 0, "[TEXT_GAME_DOUBLE] [] []"),
        Game("combo_of_five", H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 1, 1, 5, 0,
             "[TEXT_GAME_PENTUPLE] [] []"),
        Game("combo_of_six_has_no_word", H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 1, 1, 6, 0, "[] [] []"),
        // unit words with progress
        Game("remove_one_kind_of_number", H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 3, 1, 108, 0,
             "[text_game_mana] [128] [TEXT_TARGET_LEFT(3)]"),
        Game("remove_done_when_none_left", H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN, 0, 3, 201, 0,
             "[text_game_stars] [x2] [TEXT_TARGET_COMPLETED]"),
        {"remove_done_when_complete", H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 2, 2, 102, 0, 0, 0, false,
         true, false, "[text_game_manas] [2] [TEXT_TARGET_COMPLETED]"},
        // unit words without progress, by unit
        Game("one_number", H::ROOM_STAGE_HURDLE_MAKE_UNIT, 1, 1, 108, 0, "[text_game_mana] [128] []"),
        Game("three_numbers", H::ROOM_STAGE_HURDLE_MAKE_UNIT, 3, 3, 108, 0, "[text_game_manas] [128] []"),
        Game("one_star", H::ROOM_STAGE_HURDLE_MAKE_STAR, 1, 1, 207, 0, "[text_game_star] [x128] []"),
        Game("stars_beyond_128_count_as_numbers", H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR, 1, 1, 208, 0,
             "[text_game_mana] [0] []"),
        Game("red_stars", H::ROOM_STAGE_HURDLE_MAKE_RED_STAR, 2, 2, 213, 0, "[text_game_red_stars] [x8] []"),
        Game("one_red_star", H::ROOM_STAGE_HURDLE_MAKE_RED_STAR, 1, 1, 217, 0,
             "[text_game_red_star] [x128] []"),
        Game("small_red_star", H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UNDER, 1, 1, 211, 0,
             "[Text_Word_Star] [Text_Word_Division 2] []"),
        Game("red_star_of_four", H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER, 1, 1, 212, 0,
             "[Text_Word_Star] [Text_Word_Division 4] []"),
        Game("black_drop", H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT, 1, 1, 311, 0,
             "[Text_Word_WaterDrop] [Text_Word_Black] []"),
        Game("helmet_drop", H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER, 1, 1, 312, 0,
             "[Text_Word_WaterDrop] [Text_Word_Helmet] []"),
        Game("cookie_of_two_layers", H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER, 1, 1, 452, 0,
             "[Text_Word_Biscuit] [2 Text_Word_Step] []"),
        Game("ghost", H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER, 1, 1, 522, 0,
             "[Text_Word_Obstacle_BOARD_TYPE_UNIT_BOARD_UNIT_TYPE_GHOST_ICE] [] []"),
        Game("ghost_without_a_text", H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER, 1, 1, 521, 0, "[] [] []"),
        // stones, obstacles, holes
        Game("stone", H::ROOM_STAGE_HURDLE_REMOVE_TARGET_STONE, 1, 2, 403, 0,
             "[Text_Word_Stone] [4] [TEXT_TARGET_LEFT(1)]"),
        Game("obstacle", H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER, 1, 1, 201, 3,
             "[Text_Word_Obstacle_BOARD_TYPE_OBSTACLE_BOARD_OBSTACLE_TYPE_WEB] [] []"),
        Game("obstacle_code_that_names_nothing", H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER, 1, 1, 999,
             3, "[] [] []"),
        Game("hole", H::ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE, 2, 2, 301, 0,
             "[Text_Word_Obstacle_BOARD_TYPE_LAND_BOARD_LAND_TYPE_HOLE_RED] [] [TEXT_TARGET_LEFT(2)]"),
        // stars on numbers
        Game("star_on_a_number", H::ROOM_STAGE_HURDLE_COMBINE_STAR, 1, 1, 202, 105, "[x4] [16] []"),
        Game("red_star_on_a_number", H::ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH, 1, 1, 213, 104,
             "[Text_Word_Division 8] [8] []"),
        // progress only
        Game("ice_left", H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 3, 5, 0, 0, "[] [] [TEXT_TARGET_LEFT(3)]"),
        Game("ice_gone", H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 5, 0, 0, "[] [] [TEXT_TARGET_COMPLETED]"),
        Game("black_bombs", H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK, 1, 1, 0, 0,
             "[] [] [TEXT_TARGET_LEFT(1)]"),
        Game("negative_count_is_done", H::ROOM_STAGE_HURDLE_REMOVE_ALL_DISTURB, -4, 1, 0, 0,
             "[] [] [TEXT_TARGET_COMPLETED]"),
        // no words at all
        Game("mud_shows_no_progress", H::ROOM_STAGE_HURDLE_REMOVE_ALL_MUD, 3, 3, 0, 0, "[] [] []"),
        Game("score", H::ROOM_STAGE_HURDLE_SCORE, 1, 1, 5000, 0, "[] [] []"),
        Game("combo_chain", H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 1, 1, 3, 0, "[] [] []"),
        Game("kind_without_a_row", static_cast<H>(999), 1, 1, 108, 0, ""),
    };
    // the present sum or count of the keep and sum goals
    for (const H kind : {H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER,
                         H::ROOM_STAGE_HURDLE_SUM, H::ROOM_STAGE_HURDLE_SUM_UNDER,
                         H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER}) {
        // The value 500 and the current 70 differ so that the expected "[70]" proves which one is
        // shown. The case stores just the pointer to the member name, so those characters must
        // outlive the list.
        GoalCase c{MemberName(kind).data(), kind, 1, 1, 500, 0, 70, 0, false, false, false, "[70] [] []"};
        cases.push_back(c);
    }
    // The slots are value1, value2, present, total, now2, the words for total and now2, and the
    // coloured unit. Total 3 gives "three" and now2 5 gives "fİve"; 1000 is far beyond the unit
    // numbers, so the last slot is 0. Progress is on, yet the lobby form gets no suffix.
    cases.push_back({"lobby_form_lists_the_numbers", H::ROOM_STAGE_HURDLE_SCORE, 2, 3, 1000, 0, 0, 5, true,
                     false, true, "1000|0|2|3|5|three|fİve|0"});
    // Neither 4 nor 7 has a word in the table, so both appear as digits, and unit 104 becomes a
    // coloured 2^3 = 8.
    cases.push_back({"lobby_form_colours_the_unit", H::ROOM_STAGE_HURDLE_MAKE_UNIT, 4, 4, 104, 0, 0, 7, true,
                     false, false, "104|0|4|4|7|4|7|[FF5C66FF]8[FFFFFF]"});
    // The suffix slot {2} takes present, which is 2 here, not the total of 4.
    cases.push_back({"progress_suffix", H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 2, 4, 0, 0, 0, 0, false, false,
                     true, "[] [] [TEXT_TARGET_LEFT(2)] <2>"});
    // Joining an empty suffix leaves one blank at the end; runs of blanks are reduced to one but
    // not trimmed away.
    cases.push_back({"progress_suffix_missing", H::ROOM_STAGE_HURDLE_ALIVE, 1, 1, 9, 0, 0, 0, false, false,
                     true, "Survive 9 "});
    // A missing lobby text gives an empty sentence and does not fall back to the game form.
    cases.push_back(
        {"lobby_form_missing", H::ROOM_STAGE_HURDLE_ALIVE, 1, 1, 9, 0, 0, 0, true, false, false, ""});
    cases.push_back({"double_blanks_become_one", H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 1, 1, 3, 0, 0, 0,
                     true, false, false, "Make TEXT_GAME_TRIPLE combos"});
    return cases;
}();

INSTANTIATE_TEST_SUITE_P(Goals, StageHurdleContentTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses DataTest directly because the setup of StageHurdleContentTest would load the goal table.
// Progress is on to show that not even the joining blank is left when there is no format.
TEST_F(DataTest, WithoutAGoalTableEverySentenceIsEmpty) {
    UseNoTables();
    EXPECT_EQ(Stage::GetHurdleContent(endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN,
                                      H::ROOM_STAGE_HURDLE_SCORE, 1, 1, 100, 0, 0, 0, false, false, true),
              "");
}

}  // namespace
}  // namespace game::data_tests
