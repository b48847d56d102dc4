// The function, friend, achievement, ball and card entries: attendance by scene, coupons, the
// mailbox, achievement progress from the server, the magic-ball reel and the card reveals.
#include <gtest/gtest.h>

#include "net/comm/CommandAddress.h"
#include "tests/net/reception/handlers/HandlerFixture.h"

namespace game::handler_tests {
namespace {

using A = endAchievementType;

class FuncHandlersTest : public HandlerTest {
  protected:
    // Three posts (indexes 5, 7 and 9) in the mailbox.
    static void ThreePosts() {
        // Parsing this list again refills the mailbox: the test of taken posts calls it before
        // each round to get back to a count of three after earlier removals.
        Mine::Instance()->ParsePostList(JsonNode(
            engine::OrderedJson{{"UpdateTime", "100"},
                                {"P1", {{"IDX", "5"}, {"ProductID", "a"}, {"SendID", "s"}, {"Type", 40}}},
                                {"P2", {{"IDX", "7"}, {"ProductID", "b"}, {"SendID", "s"}, {"Type", 40}}},
                                {"P3", {{"IDX", "9"}, {"ProductID", "c"}, {"SendID", "s"}, {"Type", 40}}}},
            "FUNC_POST_LIST"));
    }
};

TEST_F(FuncHandlersTest, TheAttendanceBookOpensInTheLobbyAndWaitsForItElsewhere) {
    // The definition has to be in place before the first reply, because Points answers -1 for an
    // achievement without one.
    Achievements({{A::PLAY_ATTENDANCE, ""}});
    Present("SceneLobby", endSceneType::LOBBY);
    Dispatch(C::FUNC_ATTENDANCE, {{"AttendanceCount", 4}});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"MenuLobbyWorld.OnActiveMenuAttendanceBook repeating", "success"}));
    // The book could open at once, so no request is left pending; in the room below the flag stays
    // set instead, and no menu hook is called.
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_ATTENDANCE));
    EXPECT_EQ(Mine::Instance()->Information.AttendanceCount, 4);

    journal.clear();
    // Drops the lobby, so the room presented next is the scene the second reply finds.
    Scene::ResetForTests();
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    Dispatch(C::FUNC_ATTENDANCE, {{"AttendanceCount", 5}});
    EXPECT_EQ(journal, std::vector<std::string>{"success"});
    EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_ATTENDANCE));
    // Attendance is counted once per reply whatever the scene: one point from the lobby and one
    // from the room.
    EXPECT_EQ(Points(A::PLAY_ATTENDANCE), 2);
}

TEST_F(FuncHandlersTest, AClaimClosesTheBookAndThanksOnlyForTheExtraBonus) {
    Menu* lobby = Open("MenuLobbyWorld");
    // The book is opened over the lobby menu. Once it is closed the lobby menu is what remains,
    // and the thanks dialog below names that menu as its opener.
    Open("MenuAttendanceBook", lobby);
    Dispatch(C::FUNC_ATTENDANCE_CLAIM, {{"ExtraBonus", 0}});
    EXPECT_FALSE(Menu::IsActive("MenuAttendanceBook"));
    EXPECT_EQ(journal, std::vector<std::string>{"success"});
    // The first claim closed the book, so it is opened again to show that the bonus claim closes
    // it too.
    Open("MenuAttendanceBook", lobby);
    journal.clear();
    Dispatch(C::FUNC_ATTENDANCE_CLAIM, {{"ExtraBonus", 1}});
    EXPECT_FALSE(Menu::IsActive("MenuAttendanceBook"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"dialog DIALOG_ATTENDANCE_CLAIMED over MenuLobbyWorld", "success"}));
}

TEST_F(FuncHandlersTest, CouponResultsInTheLobbyOnly) {
    Present("SceneLobby", endSceneType::LOBBY);
    Open("MenuOption");
    // The first three results each have their own dialog. The "?" stands for a result the client
    // does not know, which must end in COUPON_ERROR and not in silence.
    const std::pair<const char*, const char*> cases[] = {{"SUCCESS", "COUPON_SUCCESS"},
                                                         {"USED", "COUPON_USED"},
                                                         {"ALREADY", "COUPON_ALREADY"},
                                                         {"?", "COUPON_ERROR"}};
    for (const auto& [result, dialog] : cases) {
        journal.clear();
        Dispatch(C::FUNC_COUPON, {{"Return", result}});
        EXPECT_EQ(journal, (std::vector<std::string>{"dialog " + std::string(dialog) + " over MenuOption",
                                                     "success"}));
    }
    Scene::ResetForTests();
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    journal.clear();
    // USED raised a dialog in the lobby a moment ago; here the same result leaves only the
    // exchange's own success line.
    Dispatch(C::FUNC_COUPON, {{"Return", "USED"}});
    EXPECT_EQ(journal, std::vector<std::string>{"success"});
}

TEST_F(FuncHandlersTest, TakenPostsLeaveTheMailboxWhenTheServerDeletesThem) {
    ThreePosts();
    // Without Delete the reply is only an acknowledgement, so post 5 stays and the count remains
    // 3.
    Dispatch(C::FUNC_POST_TAKE, {{"Delete", false}, {"PostIndex", "5"}});
    EXPECT_EQ(Mine::Instance()->GetPostCount(), 3);
    Dispatch(C::FUNC_POST_TAKE, {{"Delete", true}, {"PostIndex", "5"}});
    EXPECT_EQ(Mine::Instance()->GetPostCount(), 2);

    ThreePosts();
    // The indexes come as text and as a number in one list. All three must be matched to their
    // posts, taking the count from 3 to 0.
    Dispatch(C::FUNC_POST_TAKE_ALL, {{"Delete", true}, {"PostIndex", {"5", 7, "9"}}});
    EXPECT_EQ(Mine::Instance()->GetPostCount(), 0);

    ThreePosts();
    // The first index is readable and names an existing post, the second is an object. Removal
    // must wait until the whole list has been read, otherwise post 5 would go and the count would
    // be 2. The logged key ends in the zero-based position of the bad index, 1.
    Dispatch(C::FUNC_POST_TAKE_ALL, {{"Delete", true}, {"PostIndex", {"5", {{"x", 1}}}}});
    EXPECT_EQ(Mine::Instance()->GetPostCount(), 3) << "one unreadable index keeps the whole list";
    EXPECT_TRUE(log.Contains("(Command : FUNC_POST_TAKE_ALL, Key : PostIndex/1)"));
}

TEST_F(FuncHandlersTest, AnAcceptedFriendTakesItsPostAndCountsTheFriends) {
    // Accepting a friend makes the handler send a request of its own, so a command address is set
    // first; it points at the local machine.
    CommandAddress::Set("http://127.0.0.1:9/");
    Achievements({{A::MAKE_GAME_FRIEND, ""}});
    Dispatch(C::FRIEND_GAMER_ACCEPT, {{"PostIndex", "9000000001"}, {"FriendCount", 3}});
    // The exchange is looked for among all active ones, and only the end of its URL is compared,
    // so its position and the path before the file name do not matter.
    bool sent = false;
    for (const CommWWWInstance* exchange : Comm::Instance()->ActiveInstances())
        sent = sent || exchange->GetURL().ends_with("func_post_take.kxd");
    EXPECT_TRUE(sent);
    // The progress is the reply's FriendCount, 3, and not one point for the one accepted friend.
    EXPECT_EQ(Points(A::MAKE_GAME_FRIEND), 3);
}

TEST_F(FuncHandlersTest, AchievementProgressFromTheServer) {
    Achievements({{A::CLEAR_STAGE, ""}, {A::USE_ITEM, "330"}});
    // A kind may come as a name or as a number, and points as a number or as text: the third
    // entry's 9 and "4" give USE_ITEM 4 points. The unknown kind is passed over without stopping
    // the entries after it, and the last entry, whose points are an object, leaves CLEAR_STAGE at
    // 2.
    Dispatch(C::ACHIEVEMENT_REQUEST, {{"Achievement",
                                       {{{"Type", "CLEAR_STAGE"}, {"Target", ""}, {"Point", 2}},
                                        {{"Type", "NOT_A_KIND"}, {"Target", ""}, {"Point", 5}},
                                        {{"Type", 9}, {"Target", "330"}, {"Point", "4"}},
                                        {{"Type", "CLEAR_STAGE"}, {"Point", {{"x", 1}}}}}}});
    EXPECT_EQ(Points(A::CLEAR_STAGE), 2);
    EXPECT_EQ(Points(A::USE_ITEM, "330"), 4);

    // Each key joins the kind and the target with a bar, and the bar stays when the target is
    // empty. CLEAR_STAGE holds 2 and the server confirms 2, so it is dropped; USE_ITEM holds 4
    // against a confirmed 3 and keeps the full 4, not the difference of 1.
    Dispatch(C::ACHIEVEMENT_UPDATE, {{"Update", {{"CLEAR_STAGE|", 2}, {"USE_ITEM|330", 3}}}});
    EXPECT_EQ(Points(A::CLEAR_STAGE), 0) << "synchronised progress leaves the local cache";
    EXPECT_EQ(Points(A::USE_ITEM, "330"), 4) << "more was counted since: it stays";

    Open("MenuOption");
    Dispatch(C::ACHIEVEMENT_REWARD, {{"Reward", {{"Coin", 10}}}, {"Star", 1}});
    EXPECT_TRUE(Has(R"(MenuReward.Show over MenuOption tab 1 {"Coin":10})"));
}

TEST_F(FuncHandlersTest, TheBallReelFollowsTheOpenBallScreens) {
    struct Case {
        const char* name;
        bool spin;
        std::vector<std::string> menus;
        std::vector<std::string> expected;
    };
    // The expected lines also fix the order: the reel's state is set before its start. With the
    // result screen open as well, the reel gets neither call.
    const std::vector<Case> cases = {
        {"a draw on the reel",
         true,
         {"MenuGemGacha"},
         {"MenuGemGacha.ProgressState=2", "MenuGemGacha.OnStartGacha 4", "success"}},
        {"a draw while the result shows replays the result only",
         true,
         {"MenuGemGacha", "MenuGemResult"},
         {"MenuGemResult.OnStartGacha 4", "success"}},
        {"a chosen ball", false, {"MenuGemChoice"}, {"MenuGemChoice.OnStartGacha 4", "success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ResetForTests();
        // Menus left open by the case before would change which screen the reply reaches, so each
        // case starts with none.
        Menu::CloseEverythingExcept({});
        Present("SceneLobby", endSceneType::LOBBY);
        for (const std::string& menu : c.menus) Open(menu);
        journal.clear();
        Dispatch(C::BALL_MAKE, {{"Spin", c.spin}, {"BalIndex", 4}, {"BallType", 2}, {"MakeTime", 60000}});
        EXPECT_EQ(journal, c.expected);
    }
    // Only the last case sends Spin false, so this line comes from it; the ball type 2 is logged
    // by its name.
    EXPECT_TRUE(log.Contains("마법구슬 만들기 수신 (Type PLAYER_BALL_TYPE_YELLOW, Spin False)"));

    // A colour of none of the seven gems reaches no screen; the draw screen is free again.
    for (const int colour : {-1, 7}) {
        // The two values lie just outside the valid range of 0 to 6, one on each side.
        SCOPED_TRACE(colour);
        Scene::ResetForTests();
        Menu::CloseEverythingExcept({});
        Present("SceneLobby", endSceneType::LOBBY);
        // All three screens are open, so a start call on any of them would show up in the journal.
        for (const char* menu : {"MenuGemGacha", "MenuGemResult", "MenuGemChoice"}) Open(menu);
        journal.clear();
        Dispatch(C::BALL_MAKE, {{"Spin", true}, {"BalIndex", colour}, {"BallType", 2}, {"MakeTime", 60000}});
        EXPECT_EQ(journal, (std::vector<std::string>{"MenuGemGacha.ProgressState=0", "success"}));
    }
}

TEST_F(FuncHandlersTest, CardRevealsAndTheCardPopupsTheyClose) {
    Present("SceneLobby", endSceneType::LOBBY);
    Open("MenuCardEvolve");
    Dispatch(C::CARD_EVOLUTION, {{"Card", 1}});
    EXPECT_FALSE(Menu::IsActive("MenuCardEvolve"));
    // The journal is not cleared between the two replies, so the comparison below covers both
    // reveals and their order.
    Dispatch(C::CARD_MAKE, {{"PickFreeTime", 0}});
    EXPECT_EQ(journal, (std::vector<std::string>{"MenuCardReward.Show EVOLUTION", "success",
                                                 "MenuCardReward.Show MAKE", "success"}));
}

TEST_F(FuncHandlersTest, ProfilesAndWorldRankRewardsOpenFromTheirEntries) {
    Open("MenuOption");
    Dispatch(C::FRIEND_INFO, {{"Nick", "Ari"}});
    Dispatch(C::FUNC_WORLD_RANK, {{"Rank", 3}});
    Dispatch(C::FUNC_REVIEW, {{"Answer", 1}});
    // The profile line carries the reply's data and no opener, while the reward and the thanks
    // dialog are both placed over the open menu.
    EXPECT_EQ(journal,
              (std::vector<std::string>{R"(MenuProfile.Show {"Nick":"Ari"})", "success",
                                        "MenuWorldRankReward.Show over MenuOption", "success",
                                        "dialog DIALOG_GAME_THANK_TO_REVIEW over MenuOption", "success"}));
}

}  // namespace
}  // namespace game::handler_tests
