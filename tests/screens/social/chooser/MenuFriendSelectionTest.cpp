// The friend chooser from its real template: the recommender list (app friends who can receive
// messages, by nickname), picking one, and the show and hide table: every hide (close button,
// skip button, back key, closing everything) asks first and a scene change leaves the question
// open, so the server's request is always answered; then the empty list, scrolling and
// screenshots.

#include <gtest/gtest.h>

#include "engine/ui/UIScrollView.h"
#include "screens/social/chooser/MenuFriendSelection.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Selection = MenuFriendSelection::endSelectionType;

// Drives the chooser through clicks, a key event and menu calls, then reads back its rows, the
// dialog on top and the messages collected in `sent`. The tests store friends first and open the
// chooser afterwards. A row is addressed by its pool index, which DisplayOrder() lists from the
// first shown row to the last. CurrentType decides how a hide behaves: while it is
// SELECT_RECOMMENDER the hide raises a question, and at NONE the chooser simply closes. Tests that
// only want it gone therefore reset CurrentType before they hide it.
class MenuFriendSelectionTest : public SocialTest {
  protected:
    // Sora is stored before Mina, so a list in stored order would fail the name checks. Quiet
    // (last field false) and Jun (a game friend) are there to be filtered out.
    void StoreFriends(int extra = 0) {
        std::vector<FriendRow> rows{{FriendType::MINE, "me-1", "Me", 3, 5},
                                    {FriendType::APP_FRIEND, "a-2", "Sora", 9, 18},
                                    {FriendType::APP_FRIEND, "a-1", "Mina", 20, 41},
                                    {FriendType::APP_FRIEND, "a-3", "Quiet", 8, 10, false},
                                    {FriendType::GAME_FRIEND, "g-1", "Jun", 12, 30}};
        // Counting from 10 keeps the numbers at two digits, so text order matches number order: 30
        // extras run from "Zed 10" to "Zed 39", after Mina and Sora.
        for (int i = 0; i < extra; ++i)
            rows.push_back(
                {FriendType::APP_FRIEND, "x-" + std::to_string(i), "Zed " + std::to_string(10 + i), 1, 1});
        Store(rows);
    }
    MenuFriendSelection* Open() {
        MenuFriendSelection* chooser = MenuFriendSelection::Show(backdrop, Selection::SELECT_RECOMMENDER, "");
        RunFrames(1);
        return chooser;
    }
    // The shown rows' names, in display order.
    static std::vector<std::string> Names(MenuFriendSelection* chooser) {
        std::vector<std::string> names;
        // DisplayOrder() yields indices into SlotArray, not positions on screen, so the names must
        // be looked up through it and not by walking the array.
        for (int pool : chooser->List().DisplayOrder())
            names.push_back(chooser->Components.SlotArray[static_cast<std::size_t>(pool)].LabelID->Text());
        return names;
    }
    // `pool` is a SlotArray index taken from DisplayOrder(). Button 3 of the row's four is the one
    // shown when choosing a recommender.
    static engine::GameObject* RowButton(MenuFriendSelection* chooser, int pool) {
        return chooser->Components.SlotArray[static_cast<std::size_t>(pool)].ObjectBTArray[3].Get();
    }
    static engine::GameObject* CloseButton(MenuFriendSelection* chooser) {
        return chooser->Owner()->Find("01. Title/_btClose");
    }
};

TEST_F(MenuFriendSelectionTest, TheRecommenderListShowsAppFriendsWhoCanReceiveByName) {
    StoreFriends();
    MenuFriendSelection* chooser = Open();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->CurrentType, Selection::SELECT_RECOMMENDER);
    EXPECT_EQ(chooser->FriendType, FriendType::APP_FRIEND_RECEIVABLE);
    // Of the five stored rows the player, the game friend and Quiet drop out, which leaves two.
    EXPECT_EQ(chooser->MaxFriendSlotCount, 2);
    EXPECT_EQ(Names(chooser), (std::vector<std::string>{"Mina", "Sora"}));
    EXPECT_EQ(chooser->Components.LabelTitleName->Text(), "Choose a Recommender");
    EXPECT_EQ(chooser->Components.LabelDesc->Text(), "Who invited you? Your friend gets a reward too.");
    EXPECT_FALSE(Shown(chooser->Components.ObjectNoneFriend.Get()));
    const std::vector<int> order = chooser->List().DisplayOrder();
    // Only the recommender button shows, carrying the friend's ID.
    const auto& slot = chooser->Components.SlotArray[static_cast<std::size_t>(order[0])];
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(Shown(slot.ObjectBTArray[static_cast<std::size_t>(b)].Get()), b == 3);
    EXPECT_EQ(slot.BTMArray[3]->tag2, "a-1");
    // The dotted line marks the last shown row: with two rows the first has none and the second
    // has it.
    EXPECT_TRUE(Shown(slot.ObjectUnderDottedLine.Get()) == false);
    EXPECT_TRUE(
        Shown(chooser->Components.SlotArray[static_cast<std::size_t>(order[1])].ObjectUnderDottedLine.Get()));

    // Opened by class name with the purpose's name, as code that cannot name the class does.
    chooser->CurrentType = Selection::NONE;
    // The reset above comes first because a hide with a purpose still pending would ask instead of
    // closing.
    chooser->SetActive(false, true);
    // The purpose travels as text here and has to come back as the enum value. Getting the same
    // pointer shows that the existing chooser is reused.
    ASSERT_EQ(Menu::OpenMenu("MenuFriendSelection", backdrop, 9, std::string("SELECT_RECOMMENDER")), chooser);
    EXPECT_EQ(chooser->CurrentType, Selection::SELECT_RECOMMENDER);
    EXPECT_EQ(Names(chooser), (std::vector<std::string>{"Mina", "Sora"}));

    // A purpose the selection table does not name opens nothing.
    chooser->CurrentType = Selection::NONE;
    chooser->SetActive(false, true);
    EXPECT_EQ(MenuFriendSelection::Show(backdrop, Selection::REQUEST_CLOUD, ""), nullptr);
    EXPECT_FALSE(chooser->GetVisible());
}

TEST_F(MenuFriendSelectionTest, PickingARecommenderAsksThenSendsIt) {
    StoreFriends();
    MenuFriendSelection* chooser = Open();
    // This pool index is used again after the NO below, which relies on that answer leaving Mina
    // in the same pooled row.
    const int mina = chooser->List().DisplayOrder()[0];
    ASSERT_TRUE(Click(RowButton(chooser, mina)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::SET_REBATE_ID));
    EXPECT_NE(DialogText().find("Mina"), std::string::npos) << DialogText();
    // Param holds the picked friend's ID while the question is open. NO empties it and keeps the
    // list as it was; YES sends it.
    EXPECT_EQ(chooser->Param, "a-1");
    Answer(MenuConfirm::endButtonType::NO);
    EXPECT_TRUE(chooser->GetVisible());
    EXPECT_TRUE(chooser->Param.empty());
    EXPECT_EQ(Names(chooser), (std::vector<std::string>{"Mina", "Sora"}));
    EXPECT_TRUE(sent.empty());

    // The same row must still take a click after a NO and ask again.
    ASSERT_TRUE(Click(RowButton(chooser, mina)));
    RunFrames(1);
    Answer(MenuConfirm::endButtonType::YES);
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_REBATE_ID 'a-1'"});
    EXPECT_FALSE(chooser->GetVisible());
    EXPECT_EQ(chooser->CurrentType, Selection::NONE);
}

TEST_F(MenuFriendSelectionTest, TheShowAndHideTable) {
    StoreFriends();
    EnterScene("SceneLobby");
    struct Case {
        const char* name;
        // Fatal assertions need a function returning void, and a failing one leaves only the
        // lambda, not the test. The dialog check after each hide then stops the test.
        std::function<void(MenuFriendSelection*)> hide;
    };
    const Case cases[] = {
        {"close button", [](MenuFriendSelection* c) { ASSERT_TRUE(Click(CloseButton(c))); }},
        {"skip button",
         [](MenuFriendSelection* c) { ASSERT_TRUE(Click(c->Owner()->Find("03. Bottom Panel/_btSkip"))); }},
        {"back key",
         [](MenuFriendSelection*) {
             // The key is pushed as an event, so its effect is looked for only after the frames
             // run below.
             engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
         }},
        // The framework's hide asks too: the server is still waiting for an answer.
        {"closing every menu", [](MenuFriendSelection*) { Menu::CloseEverythingExcept({"MenuLobbyWorld"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends with a decline in `sent`, which would break the check below that
        // a NO sends nothing.
        sent.clear();
        MenuFriendSelection* chooser = Open();
        ASSERT_TRUE(chooser->GetVisible());
        c.hide(chooser);
        RunFrames(2);
        ASSERT_TRUE(DialogIs(endConfirmType::REQUEST_DONT_SELECT_RECOMMENDER));
        EXPECT_TRUE(chooser->GetVisible());
        Answer(MenuConfirm::endButtonType::NO);
        EXPECT_TRUE(chooser->GetVisible());
        EXPECT_TRUE(sent.empty());
        // The second hide shows that a NO settles nothing: the same route has to ask again before
        // YES can close the chooser.
        c.hide(chooser);
        RunFrames(2);
        ASSERT_TRUE(DialogIs(endConfirmType::REQUEST_DONT_SELECT_RECOMMENDER));
        Answer(MenuConfirm::endButtonType::YES);
        // Declining is sent as an empty ID, which the quotes make visible as ''.
        EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_REBATE_ID ''"});
        EXPECT_FALSE(chooser->GetVisible());
        EXPECT_EQ(chooser->CurrentType, Selection::NONE);
        // Once nothing is pending the chooser hides like any menu.
        chooser->SetActive(true, true);
        // YES has set CurrentType to NONE, so this click closes the chooser with no dialog. The
        // next case gets its purpose back through Open().
        ASSERT_TRUE(Click(CloseButton(chooser)));
        RunFrames(1);
        EXPECT_FALSE(chooser->GetVisible());
        EXPECT_EQ(Dialog(), nullptr);
    }
}

TEST_F(MenuFriendSelectionTest, AHideWhileItAsksAsksNoSecondTime) {
    StoreFriends();
    EnterScene("SceneLobby");
    MenuFriendSelection* chooser = Open();
    ASSERT_TRUE(Click(CloseButton(chooser)));
    RunFrames(1);
    // The pointer is kept so the check below can tell the first dialog from a replacement.
    MenuConfirm* asked = Dialog();
    ASSERT_TRUE(DialogIs(endConfirmType::REQUEST_DONT_SELECT_RECOMMENDER));
    // Closing everything but the dialog while it asks: still one question, the chooser stays.
    Menu::CloseEverythingExcept({"MenuLobbyWorld", "MenuConfirm"});
    RunFrames(1);
    EXPECT_EQ(Dialog(), asked);
    EXPECT_TRUE(chooser->GetVisible());
    Answer(MenuConfirm::endButtonType::NO);
    // One NO must be enough: a second question would still be up here.
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(chooser->CurrentType, Selection::SELECT_RECOMMENDER);
}

TEST_F(MenuFriendSelectionTest, ASceneChangeLeavesTheQuestionOpen) {
    StoreFriends();
    EnterScene("SceneLobby");
    MenuFriendSelection* chooser = Open();
    // The flag stays up for two frames to give the chooser time to react to it, and is lowered
    // before the clicks that follow.
    Menu::SetIsChangedScene(true);
    RunFrames(2);
    Menu::SetIsChangedScene(false);
    EXPECT_TRUE(chooser->GetVisible());
    EXPECT_EQ(chooser->CurrentType, Selection::SELECT_RECOMMENDER);
    EXPECT_TRUE(sent.empty());
    // The player still answers it.
    ASSERT_TRUE(Click(RowButton(chooser, chooser->List().DisplayOrder().front())));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::SET_REBATE_ID));
    Answer(MenuConfirm::endButtonType::YES);
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_REBATE_ID 'a-1'"});
    EXPECT_FALSE(chooser->GetVisible());
}

TEST_F(MenuFriendSelectionTest, WithoutFriendsOnlyDecliningIsLeft) {
    // Quiet is an app friend but cannot receive messages, so the list is empty even though a
    // friend is stored.
    Store({{FriendType::MINE, "me-1", "Me", 3, 5}, {FriendType::APP_FRIEND, "a-3", "Quiet", 8, 10, false}});
    MenuFriendSelection* chooser = Open();
    EXPECT_EQ(chooser->MaxFriendSlotCount, 0);
    EXPECT_TRUE(Shown(chooser->Components.ObjectNoneFriend.Get()));
    EXPECT_TRUE(chooser->List().DisplayOrder().empty());
    // The pooled rows exist even with nothing to list, so each one must be switched off, its
    // underline included.
    for (const auto& slot : chooser->Components.SlotArray) {
        EXPECT_FALSE(slot.ObjectMain->ActiveSelf());
        EXPECT_FALSE(Shown(slot.ObjectUnderDottedLine.Get()));
    }
}

TEST_F(MenuFriendSelectionTest, AfterScrollingOnlyTheBackRowCarriesTheUnderline) {
    // 30 extras plus Mina and Sora make 32 entries for nine pooled rows, so scrolling has to
    // recycle them.
    StoreFriends(30);
    MenuFriendSelection* chooser = Open();
    engine::UIScrollView* view = chooser->GetScrollView();
    for (int step = 0; step < 40; ++step) {
        // 25 steps of 90 move the view 2250 one way, then 15 steps of -70 bring it back 1050, so
        // rows are recycled in both directions.
        view->MoveRelative({0, step < 25 ? 90.0f : -70.0f, 0});
        const std::vector<int> order = chooser->List().DisplayOrder();
        ASSERT_EQ(order.size(), 9u);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto& slot = chooser->Components.SlotArray[static_cast<std::size_t>(order[i])];
            // A recycled row may have carried the line at its old place, so every row is checked
            // after each step: with nine rows only i = 8 may show it.
            EXPECT_EQ(Shown(slot.ObjectUnderDottedLine.Get()), i + 1 == order.size()) << step;
            // OrderIndex must rise by one from row to row, so the fifth shown row is the first
            // one's index plus 4. A gap or a repeat means a row was recycled to the wrong entry.
            EXPECT_EQ(slot.OrderIndex,
                      chooser->Components.SlotArray[static_cast<std::size_t>(order[0])].OrderIndex +
                          static_cast<int>(i));
        }
    }
}

TEST_F(MenuFriendSelectionTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    // Latin and Hangul names are mixed so that both scripts are drawn in both languages.
    Store({{FriendType::MINE, "me-1", "Me", 3, 5},
           {FriendType::APP_FRIEND, "a-1", "StarPicker", 20, 41},
           {FriendType::APP_FRIEND, "a-2", "하늘바람", 9, 18},
           {FriendType::APP_FRIEND, "a-4", "MintCocoa", 9, 18},
           {FriendType::APP_FRIEND, "a-5", "달빛고양이", 9, 18}});
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        // Korean comes last because nothing in the loop switches back to English.
        if (std::string(language) == "KOR") UseKorean();
        MenuFriendSelection* chooser = Open();
        ExpectReadable(chooser->Owner(), language);
        Shoot(std::string("friend_chooser_") + language + ".png");
        // Clearing the purpose lets the hide below close the chooser without a question, so the
        // next pass opens it afresh.
        chooser->CurrentType = Selection::NONE;
        chooser->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
