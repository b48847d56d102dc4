// The server's messages: for each scene and kind, which dialog opens over which menu, with which
// answer, what else changes (progress states, the loading overlay, the game-start request) and
// when the caller hears of an error; and the messages that fail.
#include <gtest/gtest.h>

#include "tests/net/reception/handlers/HandlerFixture.h"

namespace game::handler_tests {
namespace {

// The menus standing when a message arrives, which decide what its dialog is laid over. With
// LoadingOverGameEnd the loading overlay is the topmost menu, yet the expected dialogs name
// MenuGameEnd, so the overlay must never become a dialog's parent. With None, the room and the
// lobby show no dialog, while the title still shows a server error.
enum class Screens { None, Option, LoadingOverGameEnd, GemResult };

// One message together with the screens it meets and the result it must have. The kind is sent as
// text and may be a name or a number written as text. What str1 means depends on the kind: for
// SYSTEM and ERROR_MESSAGE it names the dialog and str2 fills it, while for ERROR it is itself the
// text shown in a fixed dialog.
struct Row {
    const char* scene;
    endSceneType type;
    Screens screens;
    const char* kind;
    const char* str1;
    const char* str2;
    std::vector<std::string> expected;  // the journal after the dispatch: "success" last, or "failure" alone
    // Left empty, it also asserts something: no shop tab may be recorded for that row.
    const char* answerLeadsTo = "";     // the shop tab a yes to the dialog opens
};

// Run builds the starting state from a Row and sends the message, but checks nothing. Each test
// judges the journal, the dialog's answer and the game-start flag afterwards, so a test that makes
// its own comparison can leave expected empty.
class MessageHandlerTest : public HandlerTest {
  protected:
    // The order matters: old scene and menus go first, then the new scene and its menus are set
    // up, and only then are the records cleared, so that the set-up leaves no trace in them. The
    // flags are handed on to Dispatch unchanged.
    void Run(const Row& row, F flags = F::NONE) {
        Scene::ResetForTests();
        Menu::CloseEverythingExcept({});
        // Set before every message, so that a test can see whether the message took the request
        // back.
        Main::SetFlag(Main::REQUESTED_GAME_START);
        Present(row.scene, row.type);
        // Both shops are made but not opened. They have to exist as targets for a yes to the
        // dialog, yet must not count as open menus, or the rows with Screens::None would have
        // something to lay a dialog over.
        MakeMenu("MenuShop");
        MakeMenu("MenuShopInGame");
        switch (row.screens) {
            case Screens::None:
                break;
            case Screens::Option:
                Open("MenuOption");
                break;
            case Screens::LoadingOverGameEnd:
                // The inner Open runs first and its result becomes the parent, which puts
                // MenuLoading on top of MenuGameEnd.
                Open("MenuLoading", Open("MenuGameEnd"));
                break;
            case Screens::GemResult:
                Open("MenuGemResult");
                break;
        }
        journal.clear();
        // The answer kept from the last dialog has to go as well. A row whose dialog asks nothing
        // would otherwise press the previous row's yes and report that row's shop tab.
        lastAnswer = {};
        answered.clear();
        Dispatch(C::MISC_MESSAGE,
                 {{"Message", row.kind},
                  {"ParamInt1", 0},
                  {"ParamInt2", 0},
                  {"ParamStr1", row.str1},
                  {"ParamStr2", row.str2}},
                 flags);
    }
};

// The outcome does not depend on whether a dialog was shown. ERROR and ERROR_MESSAGE end in
// "failure" even with no menu open, and a kind the scene has no dialog for, such as NO_RED_STAR in
// the room, is still a "success".
TEST_F(MessageHandlerTest, TheDialogOfEachKindInEachScene) {
    constexpr auto ROOM = endSceneType::ROOM_PRIVATE;
    constexpr auto LOBBY = endSceneType::LOBBY;
    constexpr auto TITLE = endSceneType::TITLE;
    const char* room = "SceneRoomPrivate";
    const char* lobby = "SceneLobby";
    const char* title = "SceneTitle";
    // Similar rows differ between scenes on purpose. For NO_CLOUD the room closes the loading
    // overlay after the dialog and the lobby before it. For NO_DIAMOND the room leads to
    // MenuShopInGame and the lobby to MenuShop. The kind "3" has to act like NO_COIN, with the
    // same dialog and the same shop tab, which covers kinds sent as numbers.
    const std::vector<Row> rows = {
        // ---- the room ----
        {room,
         ROOM,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_SYSTEM",
         "DIALOG_GAME_NO_ADS",
         "x",
         {"dialog DIALOG_GAME_NO_ADS over MenuOption [x]", "success"}},
        {room,
         ROOM,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_CLOUD",
         "DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING",
         "",
         {"dialog DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING over MenuOption with answer", "MenuLoading.Close",
          "success"},
         "MenuShop TAB_CLOUD"},
        {room,
         ROOM,
         Screens::LoadingOverGameEnd,
         "ACTION_STOC_MISC_MESSAGE_NO_DIAMOND",
         "",
         "",
         {"MenuGameEnd.State=0", "dialog REQUEST_NO_DIAMOND_GO_SHOP over MenuGameEnd with answer", "success"},
         "MenuShopInGame TAB_DIAMOND"},
        {room,
         ROOM,
         Screens::LoadingOverGameEnd,
         "3",
         "",
         "",
         {"MenuGameEnd.State=0", "dialog DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING over MenuGameEnd with answer",
          "MenuLoading.Close", "success"},
         "MenuShop TAB_COIN"},
        {room,
         ROOM,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_COIN",
         "",
         "",
         {"dialog DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING over MenuOption with answer", "MenuLoading.Close",
          "success"},
         "MenuShop TAB_COIN"},
        {room,
         ROOM,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_ERROR",
         "E-17",
         "",
         {"dialog DIALOG_GENERAL_SERVER_ERROR over MenuOption [E-17]", "failure"}},
        {room,
         ROOM,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE",
         "COUPON_ERROR",
         "why",
         {"dialog COUPON_ERROR over MenuOption [why]", "failure"}},
        {room, ROOM, Screens::Option, "ACTION_STOC_MISC_MESSAGE_NO_RED_STAR", "", "", {"success"}},
        {room, ROOM, Screens::None, "ACTION_STOC_MISC_MESSAGE_SYSTEM", "DIALOG_GAME_NO_ADS", "", {"success"}},
        {room, ROOM, Screens::None, "ACTION_STOC_MISC_MESSAGE_ERROR", "E-17", "", {"failure"}},
        // ---- the lobby ----
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_SYSTEM",
         "GACHA_CANNOT_START_NO_STAR",
         "",
         {"dialog GACHA_CANNOT_START_NO_STAR over MenuOption []",
          "MenuConfirm.OnReceiveMessage GACHA_CANNOT_START_NO_STAR", "success"}},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_CLOUD",
         "REQUEST_NO_CLOUD_GO_SHOP",
         "",
         {"MenuLoading.Close", "dialog REQUEST_NO_CLOUD_GO_SHOP over MenuOption with answer", "success"},
         "MenuShop TAB_CLOUD"},
        {lobby,
         LOBBY,
         Screens::GemResult,
         "ACTION_STOC_MISC_MESSAGE_NO_DIAMOND",
         "",
         "",
         {"MenuGemResult.ProgressState=0", "dialog REQUEST_NO_DIAMOND_GO_SHOP over MenuGemResult with answer",
          "success"},
         "MenuShop TAB_DIAMOND"},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_COIN",
         "",
         "",
         {"dialog DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING over MenuOption with answer", "MenuLoading.Close",
          "success"},
         "MenuShop TAB_COIN"},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_RED_STAR",
         "",
         "",
         {"dialog DIALOG_GAME_COLLECT_STAR_BONUS over MenuOption", "success"}},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_PURCHASE_ERROR",
         "P-3",
         "",
         {"dialog BUY_ERROR over MenuOption [P-3]", "success"}},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_EVENT_GIFT",
         "",
         "",
         {"dialog EVENT_GIFT over MenuOption", "success"}},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_REVIEW",
         "",
         "",
         {"dialog REVIEW_THANKS over MenuOption", "success"}},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_FRIEND_INVITE",
         "friend-7",
         "Ari",
         {"dialog FRIEND_INVITE_RECEIVE over MenuOption [Ari]", "dialog param [friend-7] [Ari]", "success"}},
        {lobby,
         LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_ERROR",
         "E-17",
         "",
         {"dialog DIALOG_GENERAL_SERVER_ERROR over MenuOption [E-17]", "failure"}},
        {lobby,
         LOBBY,
         Screens::LoadingOverGameEnd,
         "ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE",
         "COUPON_ERROR",
         "why",
         {"MenuLoading.Close", "dialog COUPON_ERROR over MenuGameEnd [why]", "failure"}},
        {lobby, LOBBY, Screens::Option, "ACTION_STOC_MISC_MESSAGE_FULL_ROOM", "", "", {"success"}},
        {lobby, LOBBY, Screens::None, "ACTION_STOC_MISC_MESSAGE_EVENT_GIFT", "", "", {"success"}},
        {lobby,
         LOBBY,
         Screens::None,
         "ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE",
         "COUPON_ERROR",
         "why",
         {"failure"}},
        // ---- any other scene ----
        {title,
         TITLE,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_SYSTEM",
         "DIALOG_GENERAL_SERVER_ERROR",
         "",
         {"dialog DIALOG_GENERAL_SERVER_ERROR over MenuOption []", "success"}},
        {title,
         TITLE,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE",
         "DIALOG_LOGIN_NOID",
         "",
         {"dialog DIALOG_LOGIN_NOID over MenuOption []", "failure"}},
        {title,
         TITLE,
         Screens::None,
         "ACTION_STOC_MISC_MESSAGE_ERROR",
         "E-1",
         "",
         {"dialog DIALOG_GENERAL_SERVER_ERROR over none [E-1]", "failure"}},
        {title,
         TITLE,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_CLOUD",
         "REQUEST_NO_CLOUD_GO_SHOP",
         "",
         {"success"}},
    };
    for (const Row& row : rows) {
        // Some rows share scene and kind and differ only in their screens or texts, so a failure
        // may need the printed journal as well to find its row.
        SCOPED_TRACE(std::string(row.scene) + " " + row.kind);
        Run(row);
        // Compared before the answer is pressed, so that nothing the answer sets off can mix into
        // the journal.
        EXPECT_EQ(journal, row.expected);
        // Only dialogs listed "with answer" leave something to call here, hence the check. The yes
        // is what should open the shop.
        if (lastAnswer) (void)lastAnswer(true, ConfirmTypes::endButtonType::YES);
        // front() may not be called on an empty vector, so no recorded answer is read as an empty
        // string, which matches the default of answerLeadsTo.
        EXPECT_EQ(answered.empty() ? std::string() : answered.front(), row.answerLeadsTo);
        // Running out of clouds is the one message that takes the game-start request back, and
        // only in the room and the lobby. The title row sends the same kind, shows nothing and
        // must leave the flag set.
        const bool noCloud =
            std::string(row.kind) == "ACTION_STOC_MISC_MESSAGE_NO_CLOUD" && row.type != TITLE;
        EXPECT_EQ(Main::IsSetFlag(Main::REQUESTED_GAME_START), !noCloud);
    }
}

TEST_F(MessageHandlerTest, WithNoOpenMenuNothingIsShownOrLogged) {
    // REVIEW has a dialog in the lobby, as the table above shows, so its absence here comes from
    // the missing menu alone. The last field stays empty because this test compares the journal
    // itself.
    Run({"SceneLobby", endSceneType::LOBBY, Screens::None, "ACTION_STOC_MISC_MESSAGE_REVIEW", "", "", {}});
    EXPECT_EQ(journal, std::vector<std::string>{"success"});
    EXPECT_FALSE(log.Contains("메시지 수신"));
}

// ALERT_ERROR is the only difference from the table's lobby row for the same error, and the
// expected journal is the same. The entry fails, but since the message has already put up its own
// dialog, the flag must not add a second one.
TEST_F(MessageHandlerTest, AServerErrorShowsOneDialogNotTheTransportsToo) {
    Run({"SceneLobby",
         endSceneType::LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_ERROR",
         "E-17",
         "",
         {}},
        F::ALERT_ERROR);
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog DIALOG_GENERAL_SERVER_ERROR over MenuOption [E-17]",
                                                 "failure"}));
}

TEST_F(MessageHandlerTest, AMessageNamingNoKindOrNoDialogFailsTheEntryAndShowsNothing) {
    // MenuOption is open in each row, so a missing dialog can only come from the unknown name. The
    // rows cover an unknown kind, an unknown dialog in a system message, and an unknown dialog in
    // a no-cloud message.
    const Row rows[] = {
        {"SceneLobby", endSceneType::LOBBY, Screens::Option, "ACTION_STOC_MISC_MESSAGE_NOPE", "", "", {}},
        {"SceneLobby",
         endSceneType::LOBBY,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_SYSTEM",
         "NOT_A_DIALOG",
         "",
         {}},
        {"SceneRoomPrivate",
         endSceneType::ROOM_PRIVATE,
         Screens::Option,
         "ACTION_STOC_MISC_MESSAGE_NO_CLOUD",
         "NOT_A_DIALOG",
         "",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Run(row);
        EXPECT_EQ(journal, (std::vector<std::string>{"failure"}));
        // The third row gives this check its weight: a valid no-cloud message in the room clears
        // the flag, so the dialog's name has to be resolved before anything is changed.
        EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
    }
    // The log gathers lines from all three rows, so this shows that the failure was reported at
    // least once, not once per row.
    EXPECT_TRUE(log.Contains("명령어 처리 불가 (Command : MISC_MESSAGE"));
}

}  // namespace
}  // namespace game::handler_tests
