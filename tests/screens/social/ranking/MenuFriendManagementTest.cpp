// The friend ranking screen from its real template: the rows in ranking order with the player's
// own, each row's state by the gift and invitation times, the clicks and what they send, the
// replies that redraw a row, the empty list, scrolling a long list, and the screenshots.

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UIScrollView.h"
#include "screens/social/invite/MenuFriendInvite.h"
#include "screens/social/ranking/MenuFriendManagement.h"
#include "screens/social/ranking/PrefabSlotRanking.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Button = PrefabSlotRanking::endButtonType;
using Desc = PrefabSlotRanking::endDescType;

// Drives the friend ranking screen through a small pool of rows that is reused over a friend list
// of any length. The tests put entries into the friend list first, open the screen over the
// backdrop, and then read the rows by friend ID or by display order. Clicks go through confirm
// dialogs, and the resulting commands are collected as text in the fixture's sent list. Server
// replies are played by calling the friend list directly with JSON. The time marks of gifts and
// invitations follow the fixture's clock, so tests that need a certain age set the clock, mark,
// and then move it on.
class MenuFriendManagementTest : public SocialTest {
  protected:
    // Opens the screen and runs one frame, so a test looks at it after its first update rather
    // than halfway through opening.
    MenuFriendManagement* Open() {
        auto* screen = Menu::OpenMenu<MenuFriendManagement>(backdrop, 9);
        RunFrames(1);
        return screen;
    }
    // The pool row that shows the friend, or none.
    static PrefabSlotRanking* RowOf(MenuFriendManagement* screen, const std::string& id) {
        // A pool index says nothing about the ranking, so the search goes by the friend's ID.
        // Inactive rows are skipped because a hidden row shows no entry. Several callers use the
        // result without a null check, so their friend has to be among the rows on show.
        for (int i = 0; i < screen->Data_Slot_Count; ++i) {
            PrefabSlotRanking* row = screen->Slot(i);
            if (row->Owner()->ActiveSelf() && row->Data_FriendInformation.ID == id) return row;
        }
        return nullptr;
    }
    // The names come out in the order of the enum, whatever order the buttons have on screen.
    // Expected lists are compared as whole vectors and must therefore be written in enum order, as
    // in CLOUD_SEND before SHOW_PROFILE.
    static std::vector<std::string> ShownButtons(PrefabSlotRanking* row) {
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(Button::MAX_COUNT); ++i)
            if (Shown(row->ButtonObject(static_cast<Button>(i))))
                shown.emplace_back(MemberName(static_cast<Button>(i)));
        return shown;
    }
    // After type, ID and nickname each row gives the stage, the stars and, where needed, whether
    // the friend can receive messages. Me and Jun are equal in both numbers to force a tie, and
    // Quiet cannot receive. Six entries leave one of the seven pool rows unused. Tests count on
    // these numbers, so a change here moves the expected ranks.
    void StoreSmallList() {
        Store({{FriendType::MINE, "me-1", "Me", 12, 30},
               {FriendType::APP_FRIEND, "a-1", "Mina", 20, 41},
               {FriendType::GAME_FRIEND, "g-1", "Jun", 12, 30},
               {FriendType::APP_FRIEND, "a-2", "Sora", 9, 18},
               {FriendType::APP_FRIEND, "a-3", "Quiet", 8, 10, false},
               {FriendType::NO_ACCEPT_FRIEND, "n-1", "Haneul", 0, 0}});
    }
};

TEST_F(MenuFriendManagementTest, TheListShowsEveryEntryInRankingOrderWithThePlayersOwn) {
    StoreSmallList();
    MenuFriendManagement* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The pool has its own fixed size: seven rows for six entries, so one row is left over and is
    // checked at the end.
    EXPECT_EQ(screen->Data_Slot_Count, 7);
    EXPECT_EQ(screen->Data_FriendCount, 6);
    EXPECT_FALSE(Shown(screen->Object_None_Friend.Get()));

    // A shared rank uses up the places behind it: stars of 41, 30, 30, 18 and 10 give 1, 2, 2, 4
    // and 5, with no 3. An entry without a rank shows a dash instead of a number.
    struct Expected {
        std::string id, nick, rank;
        bool trophy;
        std::vector<std::string> buttons;
        Desc desc;
    };
    // Equal stars and stage share a rank; the friend who has not accepted comes last.
    const Expected expected[] = {
        {"a-1", "Mina", "1", true, {"CLOUD_SEND", "SHOW_PROFILE"}, Desc::NORMAL},
        {"g-1", "Jun", "2", true, {"CLOUD_SEND", "SHOW_PROFILE"}, Desc::NORMAL},
        {"me-1", "Me", "2", true, {"MINE_CLOUD_ON", "SHOW_PROFILE"}, Desc::NORMAL},
        {"a-2", "Sora", "4", false, {"CLOUD_SEND", "SHOW_PROFILE"}, Desc::NORMAL},
        {"a-3", "Quiet", "5", false, {"CLOUD_OFF", "SHOW_PROFILE"}, Desc::NORMAL},
        {"n-1", "Haneul", "-", false, {"INVITE_SEND"}, Desc::INVITE},
    };
    // Display order holds pool indexes from the front row to the back row. Its size is asserted
    // before the loop because the loop uses the same index into the expected array, which has six
    // elements.
    const std::vector<int> order = screen->List().DisplayOrder();
    ASSERT_EQ(order.size(), 6u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        PrefabSlotRanking* row = screen->Slot(order[i]);
        EXPECT_EQ(row->Data_FriendInformation.ID, expected[i].id);
        EXPECT_EQ(row->Data_Friend_Order_Index, static_cast<int>(i));
        EXPECT_EQ(row->Label_ID->Text(), expected[i].nick);
        // The rank text is filled in even where a trophy hides it, so Mina's label reads 1 though
        // it is not on show. The next two checks make sure that exactly one of trophy and number
        // is visible.
        EXPECT_EQ(row->Label_Ranking->Text(), expected[i].rank);
        EXPECT_EQ(Shown(row->Sprite_Ranking->Owner()), expected[i].trophy);
        EXPECT_EQ(Shown(row->Label_Ranking->Owner()), !expected[i].trophy);
        EXPECT_EQ(ShownButtons(row), expected[i].buttons);
        EXPECT_EQ(row->Data_DescType, expected[i].desc);
        EXPECT_EQ(Shown(row->Array_Object_Desc[0].Get()), expected[i].desc == Desc::NORMAL);
        EXPECT_EQ(Shown(row->Array_Object_Desc[1].Get()), expected[i].desc == Desc::INVITE);
        // Only the back row carries the underline.
        EXPECT_EQ(Shown(row->Object_UnderDottedLine.Get()), i + 1 == order.size());
    }
    PrefabSlotRanking* first = screen->Slot(order[0]);
    EXPECT_EQ(first->Sprite_Ranking->SpriteName(), "Image_Trophy_01");
    // The trophy goes by the rank and its sprite name carries it: Jun, in the shared second place,
    // gets number two.
    EXPECT_EQ(screen->Slot(order[1])->Sprite_Ranking->SpriteName(), "Image_Trophy_02");
    EXPECT_EQ(first->Label_Star->Text(), "41");
    EXPECT_EQ(first->Label_Stage->Text(), "20");
    EXPECT_TRUE(screen->Slot(order[2])->IsMineSlot());
    // The seventh row has no entry and stays hidden.
    EXPECT_FALSE(screen->Slot(6)->Owner()->ActiveSelf());
}

// The row's state is worked out by a static function from the entry, the alarm switch and the
// stored times, so this table needs no screen.
TEST_F(MenuFriendManagementTest, TheRowStateFollowsTheGiftAndInvitationTimes) {
    // Each case uses the ID x-1, since the gift and invitation marks are made and found by the
    // friend's ID.
    const auto entry = [](FriendType type, bool receivable, bool supported) {
        Friend::srdFriend f;
        f.Active = true;
        f.Type = type;
        f.ID = "x-1";
        f.IsMessageReceivable = receivable;
        f.IsSupportDevice = supported;
        return f;
    };
    struct Case {
        const char* name;
        FriendType type;
        bool receivable, supported;
        int giftMinutesAgo, inviteMinutesAgo;  // -1: never
        bool alarm;
        Button button;
    };
    // Both waits include their last minute. A gift blocks the next one through minute 1440, which
    // is one day, and opens at 1441; an invitation blocks through minute 44640, which is 31 days
    // of 1440 minutes, and opens at 44641. The alarm varies for the player's own entry alone.
    const Case cases[] = {
        {"own entry, alarm on", FriendType::MINE, true, true, -1, -1, true, Button::MINE_CLOUD_ON},
        {"own entry, alarm off", FriendType::MINE, true, true, -1, -1, false, Button::MINE_CLOUD_OFF},
        {"never given", FriendType::APP_FRIEND, true, true, -1, -1, true, Button::CLOUD_SEND},
        {"1440 minutes after a gift", FriendType::APP_FRIEND, true, true, 1440, -1, true, Button::CLOUD_SENT},
        {"1441 minutes after a gift", FriendType::GAME_FRIEND, true, true, 1441, -1, true,
         Button::CLOUD_SEND},
        {"cannot receive", FriendType::APP_FRIEND, false, true, -1, -1, true, Button::CLOUD_OFF},
        {"never invited", FriendType::NO_ACCEPT_FRIEND, true, true, -1, -1, true, Button::INVITE_SEND},
        {"44640 minutes after", FriendType::NO_ACCEPT_FRIEND, true, true, -1, 44640, true,
         Button::INVITE_SENT},
        {"44641 minutes after", FriendType::NO_ACCEPT_FRIEND, true, true, -1, 44641, true,
         Button::INVITE_SEND},
        {"unsupported device", FriendType::NO_ACCEPT_FRIEND, true, false, -1, -1, true,
         Button::INVITE_OPT_OUT},
        {"opted out", FriendType::NO_ACCEPT_FRIEND, false, true, -1, -1, true, Button::INVITE_OPT_OUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one ID, so the stored preferences are emptied before each. The cases
        // called never depend on finding no mark from the case before.
        engine::PreferenceStore::ResetForTests();
        // The clock stands at the base time while the marks are made and moves on afterwards; the
        // other way round, the elapsed time would come out as zero.
        now = kNow;
        if (c.giftMinutesAgo >= 0) Friend::MarkElapsedCloudGiftTime("x-1");
        if (c.inviteMinutesAgo >= 0) Friend::MarkElapsedInviteTime("x-1");
        // Minutes become milliseconds. The zero in the maximum keeps the clock still when both
        // values are -1. The long literal matters: 60000 times 44641 is 2678460000, more than a
        // 32-bit int can hold.
        now = kNow + 60'000LL * std::max({c.giftMinutesAgo, c.inviteMinutesAgo, 0});
        EXPECT_EQ(PrefabSlotRanking::StateOf(entry(c.type, c.receivable, c.supported), c.alarm).Button,
                  c.button);
    }
    // The days the already-invited dialog names, a clock set back included.
    EXPECT_EQ(PrefabSlotRanking::InviteDaysLeft(0), 31);
    EXPECT_EQ(PrefabSlotRanking::InviteDaysLeft(1440), 30);
    // 44640 minutes are 31 full days, so plain subtraction would give 0. The answer is 1 because
    // the invitation is still blocked in that very minute, and the dialog should not speak of zero
    // days.
    EXPECT_EQ(PrefabSlotRanking::InviteDaysLeft(44640), 1);
    // A negative age, from a clock set back, counts like an invitation sent just now and does not
    // give more than 31 days.
    EXPECT_EQ(PrefabSlotRanking::InviteDaysLeft(-5000), 31);
}

TEST_F(MenuFriendManagementTest, ACloudGiftAsksSendsAndTheReplyRedrawsTheRow) {
    StoreSmallList();
    MenuFriendManagement* screen = Open();
    // The row pointer is kept for the rest of the test. The replies must change this same pool row
    // in place, as nothing scrolls in between.
    PrefabSlotRanking* mina = RowOf(screen, "a-1");
    ASSERT_NE(mina, nullptr);

    // A no answer sends nothing.
    ASSERT_TRUE(Click(mina->ButtonObject(Button::CLOUD_SEND)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::SEND_CLOUD));
    EXPECT_NE(DialogText().find("Mina"), std::string::npos) << DialogText();
    Answer(MenuConfirm::endButtonType::NO);
    EXPECT_TRUE(sent.empty());

    // After a no the row still offers the gift, so the same button can be clicked again.
    ASSERT_TRUE(Click(mina->ButtonObject(Button::CLOUD_SEND)));
    RunFrames(1);
    Answer(MenuConfirm::endButtonType::YES);
    ASSERT_EQ(sent.size(), 1u);
    // The command ends with the pool row's index. The reply carries the same number back as
    // FriendSlot, next to the friend's ID and type, so both sides must agree on it.
    EXPECT_EQ(sent[0], "FRIEND_CLOUD APP_FRIEND a-1 " + std::to_string(mina->Data_Slot_Index));

    // A refused gift leaves the gift open; one that went through starts the wait.
    friends->OnSentCloud(JsonNode::Parse(R"({"FriendID":"a-1","FriendType":"APP_FRIEND","FriendSlot":)" +
                                         std::to_string(mina->Data_Slot_Index) + R"(,"Success":false})"));
    EXPECT_EQ(mina->Data_ButtonType, Button::CLOUD_SEND);
    friends->OnSentCloud(JsonNode::Parse(R"({"FriendID":"a-1","FriendType":"APP_FRIEND","FriendSlot":)" +
                                         std::to_string(mina->Data_Slot_Index) + R"(,"Success":true})"));
    EXPECT_EQ(mina->Data_ButtonType, Button::CLOUD_SENT);
    EXPECT_TRUE(Shown(mina->ButtonObject(Button::CLOUD_SENT)));
    EXPECT_FALSE(Shown(mina->ButtonObject(Button::CLOUD_SEND)));

    // The sent button still takes clicks, but it leads to a notice with a single OK instead of
    // another question.
    ASSERT_TRUE(Click(mina->ButtonObject(Button::CLOUD_SENT)));
    RunFrames(1);
    EXPECT_TRUE(DialogIs(endConfirmType::ALREADY_SENT_CLOUD));
    Answer(MenuConfirm::endButtonType::OK);

    // A game friend's gift goes under its own dialog and kind.
    PrefabSlotRanking* jun = RowOf(screen, "g-1");
    ASSERT_TRUE(Click(jun->ButtonObject(Button::CLOUD_SEND)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::SEND_CLOUD_GAME_FRIEND));
    Answer(MenuConfirm::endButtonType::YES);
    // Mina's gift is still the first entry in the list, so the last one is compared.
    EXPECT_EQ(sent.back(), "FRIEND_CLOUD GAME_FRIEND g-1 " + std::to_string(jun->Data_Slot_Index));
}

TEST_F(MenuFriendManagementTest, TheOtherButtonsAskForAProfileInviteOrExplain) {
    Store({{FriendType::MINE, "me-1", "Me", 3, 5},
           {FriendType::APP_FRIEND, "a-1", "Mina", 20, 41},
           {FriendType::NO_ACCEPT_FRIEND, "n-1", "Haneul", 0, 0},
           {FriendType::NO_ACCEPT_FRIEND, "n-2", "Dal", 0, 0, true, false},
           {FriendType::NO_ACCEPT_FRIEND, "n-3", "Byeol", 0, 0}});
    // The mark is made three days before the clock's final value and before the screen opens, so
    // n-3 is drawn as already invited. Of the 31 days 28 remain, which is the number looked for in
    // the dialog below.
    now = kNow;
    Friend::MarkElapsedInviteTime("n-3");
    now = kNow + 60'000LL * 1440 * 3;
    MenuFriendManagement* screen = Open();

    ASSERT_TRUE(Click(RowOf(screen, "a-1")->ButtonObject(Button::SHOW_PROFILE)));
    RunFrames(1);
    // A profile request goes out on the click itself, with no dialog in between.
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_INFO a-1"});

    // The player's own alarm switch changes nothing.
    PrefabSlotRanking* me = RowOf(screen, "me-1");
    ASSERT_TRUE(Click(me->ButtonObject(Button::MINE_CLOUD_ON)));
    RunFrames(1);
    EXPECT_EQ(me->Data_ButtonType, Button::MINE_CLOUD_ON);
    EXPECT_EQ(Dialog(), nullptr);

    ASSERT_TRUE(Click(RowOf(screen, "n-3")->ButtonObject(Button::INVITE_SENT)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::ALREADY_SENT_INVITE));
    EXPECT_NE(DialogText().find("28"), std::string::npos) << DialogText();
    Answer(MenuConfirm::endButtonType::OK);

    ASSERT_TRUE(Click(RowOf(screen, "n-2")->ButtonObject(Button::INVITE_OPT_OUT)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::CANNOT_INVITE));
    // The expected words are fetched by the same error number instead of being written out, so a
    // new wording in the text table does not break the test.
    EXPECT_NE(DialogText().find(Main::GetErrorString(1000002)), std::string::npos) << DialogText();
    Answer(MenuConfirm::endButtonType::OK);

    PrefabSlotRanking* haneul = RowOf(screen, "n-1");
    ASSERT_TRUE(Click(haneul->ButtonObject(Button::INVITE_SEND)));
    RunFrames(1);
    auto* invite = Menu::GetMenu<MenuFriendInvite>(9, true);
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->GetVisible());
    // The invitation screen is handed both the friend's ID and the pool row's index.
    EXPECT_EQ(invite->Data_Recipient_IDCode, "n-1");
    EXPECT_EQ(invite->Data_Recipient_Slot_Index, haneul->Data_Slot_Index);
    // Opening the invitation screen sends nothing yet; the one entry is the profile request from
    // the first click.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MenuFriendManagementTest, AnEmptyListShowsTheNoFriendsMark) {
    MenuFriendManagement* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->Object_None_Friend.Get()));
    // The pool rows exist even without friends, so each must be hidden, and the underline of the
    // back row must not be left on show.
    for (int i = 0; i < screen->Data_Slot_Count; ++i) {
        EXPECT_FALSE(screen->Slot(i)->Owner()->ActiveSelf()) << i;
        EXPECT_FALSE(Shown(screen->Slot(i)->Object_UnderDottedLine.Get())) << i;
    }
    // A reply for a row of an empty list redraws nothing and breaks nothing.
    friends->OnSentCloud(
        JsonNode::Parse(R"({"FriendID":"a-1","FriendType":"APP_FRIEND","FriendSlot":3,"Success":true})"));
}

TEST_F(MenuFriendManagementTest, ScrollingALongListRecyclesTheRowsInPlace) {
    // Thirty-one entries for seven rows. Friend i has 90 - i stars and stage 40 - i, so there are
    // no ties and his order index is i. The player has no stars and comes last, at index 30.
    std::vector<FriendRow> rows{{FriendType::MINE, "me-1", "Me", 1, 0}};
    for (int i = 0; i < 30; ++i)
        rows.push_back({FriendType::APP_FRIEND, "f-" + std::to_string(i), "Friend " + std::to_string(100 + i),
                        40 - i, 90 - i});
    Store(rows);
    MenuFriendManagement* screen = Open();
    engine::UIScrollView* view = screen->GetScrollView();
    ASSERT_NE(view, nullptr);
    // The background belongs to the pool row, not to the friend. It is noted before any scrolling,
    // so a recycled row that swaps its colour is noticed.
    std::map<int, std::string> background;
    for (int i = 0; i < screen->Data_Slot_Count; ++i)
        background[i] = screen->Slot(i)->Sprite_BG->SpriteName();

    // Run after every move. A failed ASSERT inside the lambda leaves the lambda alone, and the
    // scrolling goes on, so the text passed in is needed to tell which step failed.
    const auto check = [&](const std::string& where) {
        const std::vector<int> order = screen->List().DisplayOrder();
        ASSERT_EQ(order.size(), 7u) << where;
        std::set<int> seen;
        // Neighbours on screen must be neighbours in the ranking and lie 200 units apart, with y
        // falling down the list. A row recycled to the wrong end breaks one of the two.
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            PrefabSlotRanking* a = screen->Slot(order[i]);
            PrefabSlotRanking* b = screen->Slot(order[i + 1]);
            EXPECT_EQ(b->Data_Friend_Order_Index, a->Data_Friend_Order_Index + 1) << where;
            EXPECT_NEAR(a->Owner()->Position().y - b->Owner()->Position().y, 200, 0.01) << where;
        }
        for (int pool : order) {
            // The insert reports false for a pool index met before, which means one row was listed
            // twice.
            EXPECT_TRUE(seen.insert(pool).second) << where;
            PrefabSlotRanking* row = screen->Slot(pool);
            // Compares with the friend list itself, so a row that was moved but kept its former
            // friend is caught.
            EXPECT_EQ(row->Data_FriendInformation.ID,
                      friends->GetFriendInformationByOrderIndex(row->Data_Friend_Order_Index).ID)
                << where;
            EXPECT_EQ(row->Sprite_BG->SpriteName(), background[pool])
                << where << ": colour left pool row " << pool;
        }
    };
    // Sixty steps of 120 make 7200 units, more than the 6200 that 31 rows take up, so the end is
    // surely reached. One step is shorter than a row, so the checks also fall between two
    // recyclings.
    for (int step = 0; step < 60; ++step) {
        view->MoveRelative({0, 120, 0});
        check("down " + std::to_string(step));
    }
    const std::vector<int> end = screen->List().DisplayOrder();
    // At the end the back row holds the last entry and nothing past it.
    EXPECT_EQ(screen->Slot(end.back())->Data_Friend_Order_Index, 30);
    for (int step = 0; step < 60; ++step) {
        view->MoveRelative({0, -120, 0});
        check("up " + std::to_string(step));
    }
    EXPECT_EQ(screen->Slot(screen->List().Front())->Data_Friend_Order_Index, 0);

    // Shown again, the list starts from the top.
    view->MoveRelative({0, 900, 0});
    screen->SetActive(false, true);
    Menu::OpenMenu<MenuFriendManagement>(backdrop, 9);
    EXPECT_EQ(screen->Slot(screen->List().Front())->Data_Friend_Order_Index, 0);
    check("shown again");
}

TEST_F(MenuFriendManagementTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    Store({{FriendType::MINE, "me-1", "CloudHunter", 12, 30},
           {FriendType::APP_FRIEND, "a-1", "StarPicker", 20, 41},
           {FriendType::GAME_FRIEND, "g-1", "MintCocoa", 14, 33},
           {FriendType::APP_FRIEND, "a-2", "하늘바람", 9, 18},
           {FriendType::APP_FRIEND, "a-3", "Puzzler", 8, 10, false},
           {FriendType::NO_ACCEPT_FRIEND, "n-1", "달빛고양이", 0, 0},
           {FriendType::NO_ACCEPT_FRIEND, "n-2", "Sunny", 0, 0, true, false}});
    // With a fresh mark g-1 is inside its wait, so the picture has a sent button beside the open
    // ones.
    Friend::MarkElapsedCloudGiftTime("g-1");
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        // The loop variable is a plain char pointer; wrapping it in a string compares the letters
        // and not the addresses.
        if (std::string(language) == "KOR") UseKorean();
        MenuFriendManagement* screen = Open();
        ExpectReadable(screen->Owner(), language);
        Shoot(std::string("friend_ranking_") + language + ".png");
        // Dragged to the end: the invitation rows and the underline under the last one.
        screen->GetScrollView()->MoveRelative({0, 600, 0});
        // The drag may run past the last row, so the view is pulled back within its bounds before
        // the picture is taken.
        screen->GetScrollView()->RestrictWithinBounds(true);
        ExpectReadable(screen->Owner(), language);
        Shoot(std::string("friend_ranking_end_") + language + ".png");
        // Hidden before the next round, so that opening draws the screen anew in the next language
        // and from the top.
        screen->SetActive(false, true);
    }
    // The loop ends in Korean, so English is set again, and the friend list is emptied before
    // opening to get the no-friends picture.
    DepotLocalization::SetLanguageType(endLanguageType::ENG);
    friends->Initialize();
    MenuFriendManagement* screen = Open();
    ExpectReadable(screen->Owner(), "empty");
    Shoot("friend_ranking_empty_ENG.png");
}

}  // namespace
}  // namespace game::social_tests
