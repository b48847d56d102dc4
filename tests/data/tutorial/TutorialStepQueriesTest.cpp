/*
 * Checks what a tutorial step answers about itself: which object asked for a click, whether a
 * click is one it processes, and whether its ExecuteValue describes a gem or card step that should
 * run now. ExecuteValue is text, split into parts by ':' and each part into pieces by '|', the
 * first piece naming the kind. The player's state reaches a step through the functions given to
 * Tutorial::SetServices, so the tests that need it install fakes before asking.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

using K = endTutorialHighlightType;

TEST_F(DataTest, TheEventRequesterIsTheEarlierTargetOfTheLastHighlightOnTheClickedButton) {
    engine::GameObject* button = engine::GameObject::Create("_btItem");
    engine::GameObject* other = engine::GameObject::Create("_btOther");
    engine::GameObject* shop = engine::GameObject::Create("MenuShop");
    engine::GameObject* room = engine::GameObject::Create("MenuRoomPrivate");
    srdTutorialElement step;
    step.ArrayHighlightElement.resize(3);
    step.ArrayHighlightElement[0].Object_Event = engine::Handle<engine::GameObject>(button);
    step.ArrayHighlightElement[0].Object_Event_Target = engine::Handle<engine::GameObject>(shop);
    step.ArrayHighlightElement[1].Object_Highlight_Target = engine::Handle<engine::GameObject>(other);
    step.ArrayHighlightElement[2].Object_Event = engine::Handle<engine::GameObject>(button);
    step.ArrayHighlightElement[2].Object_Event_Target = engine::Handle<engine::GameObject>(room);

    // The button is the Object_Event of elements 0 and 2. The later element decides, so the answer
    // is room and not shop.
    EXPECT_EQ(step.GetEventRequester(button), room);
    EXPECT_EQ(step.GetEventRequester(other), nullptr);
    EXPECT_EQ(step.GetEventRequester(nullptr), nullptr);
    // An Object_Highlight_Target makes a click one the step processes but names no requester; an
    // Object_Event does the reverse.
    EXPECT_TRUE(step.IsProcessClickEvent(other));
    EXPECT_FALSE(step.IsProcessClickEvent(button));

    // The handle in element 2 does not keep room alive. Once room is gone the answer is null, with
    // no fallback to shop in element 0.
    engine::World::Main().Destroy(room);
    EXPECT_EQ(step.GetEventRequester(button), nullptr) << "a destroyed target is no requester";
}

TEST(TutorialExecuteTest, GemAndCardStepsAreKnownByTheirExecuteData) {
    srdTutorialElement step;
    // The GEM part is found although another part stands before it. The kind is read from the text
    // alone, so no services are set.
    step.ExecuteValue = "CHANGE_PHASE|1:GEM|PLAYER_BALL_TYPE_RED|1|false";
    EXPECT_TRUE(step.IsGemTutorial());
    EXPECT_FALSE(step.IsCardTutorial());
    step.ExecuteValue = "CARD|10";
    EXPECT_TRUE(step.IsCardTutorial());
    EXPECT_FALSE(step.IsGemTutorial());
}

struct GemCase {
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    const char* execute;
    std::optional<srdTutorialBall> ball;  // the player's ball of the named colour
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const GemCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialGemTest : public DataTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(TutorialGemTest, TheGemStepRunsWhenTheNamedBallIsWhereItExpects) {
    Tutorial::srdServices services;
    services.GetBall = [&](endPlayerBallType colour) {
        // Colours other than red have no ball, which the case with a blue part relies on.
        return colour == endPlayerBallType::PLAYER_BALL_TYPE_RED ? GetParam().ball : std::nullopt;
    };
    Tutorial::SetServices(services);
    srdTutorialElement step;
    step.ExecuteValue = GetParam().execute;
    EXPECT_EQ(step.IsProcessGemTutorial(), GetParam().expected);
}

// The third piece is compared with the ball's first value: 2 matches a ball of 2 and not one of 3.
// The fourth is a flag that changes which upgrade times qualify.
constexpr const char* kRedAtTwo = "GEM|PLAYER_BALL_TYPE_RED|2|false";
constexpr const char* kRedAtTwoTrue = "GEM|PLAYER_BALL_TYPE_RED|2|true";

// With 5000 left, an upgrade time of 9999 passes with the flag false and fails with it true. In
// the case of several parts, "GEM|x" is passed over for its two pieces, then the blue part
// decides: there is no blue ball, so the answer is false although the red part after it would
// match.
INSTANTIATE_TEST_SUITE_P(
    Balls, TutorialGemTest,
    ::testing::Values(
        GemCase{"upgrade_running", kRedAtTwo, srdTutorialBall{2, 5000, 9999}, true},
        GemCase{"upgrade_running_but_flag_set", kRedAtTwoTrue, srdTutorialBall{2, 5000, 9999}, false},
        GemCase{"flag_set_and_no_upgrade_time", kRedAtTwoTrue, srdTutorialBall{2, 5000, 0}, true},
        GemCase{"overdue_without_upgrade_time", kRedAtTwo, srdTutorialBall{2, -5, 0}, true},
        GemCase{"overdue_with_upgrade_time", kRedAtTwo, srdTutorialBall{2, -5, 9999}, false},
        GemCase{"nothing_left", kRedAtTwo, srdTutorialBall{2, 0, 0}, false},
        GemCase{"other_level", kRedAtTwo, srdTutorialBall{3, 5000, 9999}, false},
        GemCase{"no_ball", kRedAtTwo, std::nullopt, false},
        GemCase{"three_pieces_do_not_qualify", "GEM|PLAYER_BALL_TYPE_RED|2", srdTutorialBall{2, 5000, 0},
                false},
        GemCase{"the_first_qualifying_part_counts",
                "GEM|x:GEM|PLAYER_BALL_TYPE_BLUE|2|false:"
                "GEM|PLAYER_BALL_TYPE_RED|2|false",
                srdTutorialBall{2, 5000, 9999}, false},
        GemCase{"colour_that_names_nothing", "GEM|PINK|2|false", srdTutorialBall{2, 5000, 9999}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataTest, WithoutThePlayerStateNoGemOrCardStepRuns) {
    srdTutorialElement step;
    // The level and the limit named are both 0, so a missing player state that was read as zero
    // would wrongly match.
    step.ExecuteValue = "GEM|PLAYER_BALL_TYPE_RED|0|false:CARD|0";
    EXPECT_FALSE(step.IsProcessGemTutorial());
    EXPECT_FALSE(step.IsProcessCardTutorial());
}

TEST_F(DataTest, TheCardStepRunsWhenTheCardLimitIsTheOneNamed) {
    int limit = 10;
    Tutorial::srdServices services;
    // The limit is captured by reference, so changing it below alters the next answer without
    // setting the services again.
    services.GetCardTotalMax = [&] { return limit; };
    Tutorial::SetServices(services);
    srdTutorialElement step;
    step.ExecuteValue = "GEM|PLAYER_BALL_TYPE_RED|1|false:CARD|10";
    EXPECT_TRUE(step.IsProcessCardTutorial());
    limit = 12;
    EXPECT_FALSE(step.IsProcessCardTutorial());
    // "CARD|12|x" has three pieces and is passed over; "CARD_LIMIT|12" has two and is used, so the
    // kind need not be exactly CARD.
    step.ExecuteValue = "CARD|12|x:CARD_LIMIT|12";
    EXPECT_TRUE(step.IsProcessCardTutorial()) << "the first part with two pieces";
    step.ExecuteValue = "CARD|12|x";
    EXPECT_FALSE(step.IsProcessCardTutorial());
}

}  // namespace
}  // namespace game::data_tests
