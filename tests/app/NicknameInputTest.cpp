// A nickname typed in the shipped start-up: the achievement screen's name button opens the name
// dialog, the field is touched and the name typed as a keyboard types it (Latin, then Hangul),
// yes sends it; the server's answer shows the name on the player's panel, in the profile and on
// the player's own row of the friends' ranking. Run in English and in Korean. A guest who never
// chose a name is named on that row all the same.

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

struct NicknameCase {
    const char* language;  // the language list's entry
    const char* shot;      // the screenshots' suffix
};

class NicknameGuestTest : public GameHarness {
  protected:
    // The friends' ranking scrolled down to the player's own row (the one with the player's own
    // alert button); the name shown on it.
    std::string OwnRankingName() {
        for (int drag = 0; drag < 6; ++drag) {
            for (const auto& w : Visible())
                if (const auto at = w.path.find("/_obButton/_bt_MINE_CLOUD_"); at != std::string::npos)
                    if (const auto name = FindWithin(w.path.substr(0, at) + "/_obProfile/_lbID"))
                        return name->text;
            Drag({384, 1100}, {384, 300});
            Frames(60);
        }
        return "(no own row)";
    }
};

class NicknameInputTest : public NicknameGuestTest, public ::testing::WithParamInterface<NicknameCase> {};

constexpr const char* kPanelNick = "Menu_Achievement/02. Content/_spPlayer/_lbNick";
constexpr const char* kTyped = "Mia 하늘";

TEST_F(NicknameGuestTest, AGuestWithoutANameIsNamedOnTheOwnRankingRow) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btFriend"));
    ASSERT_TRUE(ShowsName("_lbID", 300));
    EXPECT_EQ(OwnRankingName(), "Player");
    Shot("nickname-guest-ranking.png");
}

TEST_P(NicknameInputTest, ANameTypedInLatinAndHangulShowsOnThePanelTheProfileAndTheOwnRankingRow) {
    const NicknameCase& c = GetParam();
    const std::string suffix = std::string("-") + c.shot + ".png";
    ASSERT_TRUE(ReachLobby());
    if (std::string(c.language) != "English") {
        ASSERT_TRUE(ChooseLanguage(c.language));
    }
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btAchievement"));
    ASSERT_TRUE(ClickWithin("Menu_Achievement/02. Content/_spPlayer/_btChangeNick"));
    ASSERT_TRUE(ClickWithin("Menu_Confirm/04. Content/_obInput"));
    Type("Mia ");
    Type("하늘");
    ASSERT_TRUE(
        RunUntil([] { return FindWithin("Menu_Confirm/04. Content/_obInput/_lbInput")->text == kTyped; }, 30,
                 "the typed name in the field"));
    Shot("nickname-typed" + suffix);
    ASSERT_TRUE(AnswerDialog(true));

    // The answer comes back: the panel names the player and the screen takes clicks again.
    ASSERT_TRUE(RunUntil(
        [] {
            return FindWithin(kPanelNick)->text == kTyped &&
                   ClickableWithin("Menu_Achievement/02. Content/_spPlayer/_btProfile").has_value();
        },
        600, "the new name on the panel, its buttons taking clicks"));
    Shot("nickname-panel" + suffix);
    ASSERT_TRUE(ClickWithin("Menu_Achievement/02. Content/_spPlayer/_btProfile"));
    ASSERT_TRUE(RunUntil(
        [] {
            const auto nick = FindWithin("Menu_Profile/02. Contents/_spProfileFrame/_lbNick");
            return nick && nick->text == kTyped;
        },
        600, "the new name in the profile"));
    ASSERT_TRUE(ClickWithin("Menu_Profile/01. Title/_btClose"));
    ASSERT_TRUE(ClickWithin("Menu_Achievement/01. Title/_btClose"));

    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btFriend"));
    ASSERT_TRUE(ShowsName("_lbID", 300));
    EXPECT_EQ(OwnRankingName(), kTyped);
    Frames(60);
    Shot("nickname-ranking" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Languages, NicknameInputTest,
                         ::testing::Values(NicknameCase{"English", "en"}, NicknameCase{"한국어", "ko"}),
                         [](const auto& info) { return std::string(info.param.shot); });

}  // namespace
}  // namespace game::app_tests
