// The lobby shell and its popups drawn offscreen at 768 x 1366 in English and in Korean: the
// shell over the map with its bars, the chat window opened on a whisper, the unfolded minimap,
// the world rank reward after its count
// and the world-open popup waiting on the clock and on stars. Each picture checks what a player
// must read; $GAME_TEST_SHOTS keeps them (tests/fixtures/screens/world holds the ones we
// looked at).

#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "data/shop/Shop.h"
#include "tests/screens/cards/CardScreenFixture.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

// Turns open lobby screens into one picture per language, after checking that chosen labels fit
// and are large enough. SetUp starts the renderer and fills the wallet; a test body then loads
// worlds, opens its screen once and loops over the languages on it. Each pass switches language,
// checks labels and shoots last, so the picture shows the texts just checked. kNow is the server
// time written into the world-ready replies, and the wait's start is counted back from it, so the
// span between them does not depend on the run's clock.
constexpr std::int64_t kNow = 1'767'225'600'000LL;

class LobbyShellScreenshotTest : public LobbyShellTest {
  protected:
    // The base SetUp has to come first because it sets `mine`, which the wallet lines write
    // through. The inherited TearDown closes the renderer.
    void SetUp() override {
        LobbyShellTest::SetUp();
        shots = StartRenderer();
        Wallet(120, 34500, 3, 42);
        // Must follow Wallet, which sets the clouds to 5 of 5 and would overwrite this 3.
        mine->Property.Cloud = 3;
        mine->Property.CloudTime = API::GetServerTime() - 1000;
        mine->Property.CloudRefillTime = 600'000;
    }
    // Set once in SetUp and read at the top of each test, so a machine without a renderer skips
    // instead of failing on its pictures.
    bool shots = false;
};

TEST_F(LobbyShellScreenshotTest, TheShellOverTheMap) {
    if (!shots) GTEST_SKIP() << "no SDL offscreen renderer";
    OpenLaidLobby(10, 1, 6);
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        for (const char* button :
             {"_btShop", "_btCard", "_btFriend", "_btMail", "_btAchievement", "_btHelp", "_btOption"})
            ExpectReadable(lobby->Owner()->Find(std::string("04. Bottom/") + button + "/_lbText"), button);
        // Checked apart from the loop above because the chest's label is named _lbText1, not
        // _lbText.
        ExpectReadable(lobby->Owner()->Find("04. Bottom/_btChest/_lbText1"), "chest");
        ExpectReadable(lobby->Owner()->Find("02. Top/_spCoin/_lbValue"), "coins");
        ExpectReadable(lobby->Owner()->Find("05. Chat/_pnChat/_obBottomDesc"), "chat hint");
        Shoot("lobby_shell_" + language + ".png");
    }
}

TEST_F(LobbyShellScreenshotTest, TheChatWindowOpenOnAWhisper) {
    if (!shots) GTEST_SKIP() << "no SDL offscreen renderer";
    OpenLaidLobby(10, 1, 6);
    // The whisper target is set while the window is still closed, so the click opens it with the
    // whisper already chosen.
    Shell()->SetWhisper("P-7", "Jun");
    ASSERT_TRUE(Click(lobby->Owner()->Find("05. Chat/_pnButton/_btWindow")));
    RunFrames(2);
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ExpectReadable(lobby->Owner()->Find("05. Chat/_pnChat/_obBottomWhisperDesc"), "whisper hint");
        Shoot("lobby_chat_open_" + language + ".png");
    }
}

TEST_F(LobbyShellScreenshotTest, TheMinimapUnfolded) {
    if (!shots) GTEST_SKIP() << "no SDL offscreen renderer";
    // Stages are numbered through all worlds, twenty to each, so stage 25 is the fifth of world 2
    // (21 to 40).
    OpenLaidLobby(10, 2, 25);
    Shell()->Minimap()->DisplayScroll(true);
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ExpectReadable(Shell()->Minimap()->Owner()->Find("_obScrollClose/_lbMap"), "map handle");
        Shoot("lobby_minimap_" + language + ".png");
    }
}

TEST_F(LobbyShellScreenshotTest, TheWorldRankReward) {
    if (!shots) GTEST_SKIP() << "no SDL offscreen renderer";
    OpenLaidLobby(10, 1, 6);
    // The grades' coins are row totals, not coins per item: 300 + 300 + 1000 gives the 1600 of
    // TotalCoin, whatever the counts are.
    MenuWorldRankReward* popup = MenuWorldRankReward::Show(
        lobby, JsonNode::Parse(R"({"TotalCoin":1600,"Grade_1":{"Count":3,"Coin":300},)"
                               R"("Grade_2":{"Count":2,"Coin":300},"Grade_3":{"Count":1,"Coin":1000}})",
                               "FUNC_WORLD_RANK"));
    ASSERT_NE(popup, nullptr);
    // After the count: the total's dialog closed, the rows show their values.
    Advance(3.0);
    ASSERT_TRUE(DialogIs(endConfirmType::WORLD_RANK_REWARD_DESC));
    Answer(MenuConfirm::endButtonType::OK);
    // Slots count from 0, so Slot_2 is the row of Grade_3, and its 1000 is printed with a
    // thousands separator.
    ASSERT_EQ(LabelText(popup->Owner(), "_obContentsPanel/02. Contents/Slot_2/_wgReward/_lbValue"), "1,000");
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ExpectReadable(popup->Owner()->Find("00. BG/_spTitle/_lbTitle"), "title");
        ExpectReadable(popup->Owner()->Find("_obContentsPanel/03. Desc/_lbValue"), "description");
        Shoot("world_rank_reward_" + language + ".png");
    }
}

TEST_F(LobbyShellScreenshotTest, TheWorldOpenPopup) {
    if (!shots) GTEST_SKIP() << "no SDL offscreen renderer";
    Load(4, 1, 21);
    // Has to follow Load, whose world list gives every world condition 11, and precede OpenLobby.
    // OpenLaidLobby would leave no room between the two.
    Conditions(11, 12, 21);
    Shop::Instance()->ParseProductList(JsonNode(card_tests::PackCatalogue()));
    OpenLobby();
    // Inside this test the name hides the fixture's Shot method; pictures still go through Shoot,
    // which is not affected.
    struct Shot {
        const char* name;
        int world;
        const char* desc;
    };
    // World 4 has condition 21 and shows the time body, world 3 has condition 12 and shows the
    // star body. World 3 asks for 35 * 2 = 70 stars and the wallet holds 42, hence the "Not" text.
    for (const Shot& shot : {Shot{"unlock_world_time", 4, "_spBodyTime/_lbDescNot"},
                             Shot{"unlock_world_star", 3, "_spBodyStar/_lbDescNot"}}) {
        SCOPED_TRACE(shot.name);
        MenuUnlockWorld* popup =
            MenuUnlockWorld::Show(lobby, ReadyReply(shot.world, "", kNow - 5'025'000, kNow));
        ASSERT_NE(popup, nullptr);
        RunFrames(1);
        for (const std::string language : {"ENG", "KOR"}) {
            SCOPED_TRACE(language);
            UseLanguage(language);
            ExpectReadable(popup->Owner()->Find(std::string("02. Body/_spBackground/") + shot.desc),
                           "description");
            ExpectReadable(popup->Owner()->Find("02. Body/_spBackground/_spTitle/_lbTitle"), "title");
            if (shot.world == 3) {
                EXPECT_NE(LabelText(popup->Owner(),
                                    "03. Footer/_spFooter/_btButton_buy/_spButtonImage/_lbCoinCount"),
                          "0")
                    << "the catalogue's price";
            }
            Shoot(std::string(shot.name) + "_" + language + ".png");
        }
        // Hides this popup before the next pass shows one for another world, so the first does not
        // linger in the second's pictures.
        popup->SetActive(false, false);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace game::world_tests
