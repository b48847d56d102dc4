// The mailbox from its real template over posts read from a post-list fixture: what each kind of
// post shows, the totals, the empty box, taking one and all (commands recorded, nothing changed
// until the reply removes the post, the take's sound without a click sound), the friend request's dialog, the
// sender's profile, rows recycled while scrolling both ways, and screenshots.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/social/mail/MenuMessageManagement.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Mailbox = MenuMessageManagement;

// Drives the mailbox through posts parsed into Mine, clicks on its buttons and the commands those
// clicks leave in `sent`. The three take and accept hooks only record, so no reply follows a
// command, and a test that needs one changes Mine's post list itself. Rows have two numberings: a
// pool index names a row object in Components.Slots, an order index names the post it shows, and
// they need not agree once rows are recycled. Each test loads its posts before it opens the menu.
class MenuMessageManagementTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        Mine::Instance()->SceneInformation.SceneType = endSceneType::LOBBY;
        DataHooks& data = DataHooks::Main();
        // The recorders capture `this`, so they may run only while the fixture lives. Each entry
        // holds the command's name and then its arguments separated by spaces, which is the exact
        // text the tests compare.
        data.Func_COMMAND_CTOS_FUNC_POST_TAKE = [this](std::int64_t post) {
            sent.push_back("FUNC_POST_TAKE " + std::to_string(post));
        };
        data.Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL = [this] { sent.push_back("FUNC_POST_TAKE_ALL"); };
        data.Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT = [this](const std::string& id, const std::string& nick,
                                                            std::int64_t post) {
            sent.push_back("FRIEND_GAMER_ACCEPT " + id + " " + nick + " " + std::to_string(post));
        };
    }

    // Also works on an open mailbox: the empty-box test expects PostCount to be 0 straight after
    // this call, with no frame run in between.
    static void LoadPosts(const std::string& text) {
        Mine::Instance()->ParsePostList(JsonNode::Parse(text, "FUNC_POST_LIST"));
    }
    // The tests count on seven posts whose ids run from 901 in list order, so the post at order 3
    // is 904.
    static void LoadFixture() {
        std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/screens/social/mail/posts.json");
        std::stringstream text;
        text << in.rdbuf();
        LoadPosts(text.str());
    }
    // Builds a JSON array of coin gifts without a sender. The raw strings break off inside quoted
    // values, so the numbers joined in become strings: a count of 2 gives ids "100" and "101" with
    // the texts "Gift 0" and "Gift 1". A count of 0 gives "[]".
    static void LoadGifts(int count) {
        std::string text = "[";
        for (int i = 0; i < count; ++i)
            text += std::string(i ? "," : "") + R"({"IDX":")" + std::to_string(100 + i) +
                    R"(","ProductID":"reward.coin.1","SendID":"","Param":"Gift )" + std::to_string(i) +
                    R"(","Type":20,"Value":10})";
        LoadPosts(text + "]");
    }
    Mailbox* Open() {
        auto* mailbox = Menu::OpenMenu<Mailbox>(backdrop, 9);
        RunFrames(1);
        return mailbox;
    }
    // A pool row must be showing this order index at the time of the call. The reference is to the
    // row and not to the post, so after a removal or a scroll the row has to be looked up again.
    static Mailbox::srdSlot& Row(Mailbox* mailbox, int order) {
        Mailbox::srdSlot* slot = mailbox->GetSlotByOrderIndex(order);
        EXPECT_NE(slot, nullptr) << order;
        return *slot;
    }
    static std::string SpriteOf(const engine::GameObject* object) {
        auto* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
        return sprite ? sprite->SpriteName() : "<none>";
    }
    // Turns the list's pool indices, front to back, into the posts they show. If pool rows 0 and 1
    // of four have moved to the back, the pool order 2, 3, 0, 1 reads as the posts 2, 3, 4, 5.
    static std::vector<int> ShownOrders(Mailbox* mailbox) {
        std::vector<int> orders;
        for (int pool : mailbox->List().DisplayOrder())
            orders.push_back(mailbox->Components.Slots[static_cast<std::size_t>(pool)].OrderIndex);
        return orders;
    }
};

TEST_F(MenuMessageManagementTest, EachKindOfPostShowsItsTextAndIcons) {
    LoadFixture();
    Mailbox* mailbox = Open();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_EQ(mailbox->PostCount, 7);
    EXPECT_FALSE(Shown(mailbox->Components.ObjectNoneMessage.Get()));

    struct Case {
        int order;
        std::string text, takeIcon, goodsIcon;
        bool plain;  // another player's words: no colour markup
    };
    const Case cases[] = {
        {0, "Sora sent you coins!", "Icon_COIN", "Icon_Coin_1", true},
        {1, "Weekend hearts for everyone", "Icon_CLOUD_SLOT", "Icon_Heart_1", true},
        // Support gifts name the product; a count of 2 or more follows it.
        {2, "A gift from customer support:  x2", "Icon_GIFT", "Icon_Item_01", false},
        {3, "Mina", "Icon_FRIEND", "Icon_GIFT", true},
        {4, "Your subscription gift for day 7 has arrived.", "Icon_GIFT", "Icon_GIFT", false},
        {5, "Normal card draw tickets x1", "Icon_GIFT", "Icon_GIFT", false},
        {6, "[FF0000]Jun[-] says hi", "Icon_GIFT", "Icon_Item_04", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Mailbox::srdSlot& row = Row(mailbox, c.order);
        if (c.order == 2) {
            // The product's name comes from the catalogue, which this test has not loaded.
            EXPECT_NE(row.Message->Text().find("customer support"), std::string::npos) << row.Message->Text();
            EXPECT_NE(row.Message->Text().find("x2"), std::string::npos);
        } else {
            EXPECT_EQ(row.Message->Text(), c.text);
        }
        // Markup is off for a player's own words, so the colour codes in the post at order 6 stay
        // in the text as typed.
        EXPECT_EQ(row.Message->SupportEncoding(), !c.plain);
        EXPECT_EQ(row.SpriteIcon->SpriteName(), c.takeIcon);
        EXPECT_EQ(SpriteOf(row.ObjectSorceress.Get()), c.goodsIcon);
        EXPECT_TRUE(Shown(row.ObjectSorceress.Get()));
        EXPECT_FALSE(Shown(row.TXProfile.Get()));
        // The buttons carry the row's identity: tagInt is the order index and tag2 the post id as
        // text. A recycled row needs both rewritten, or its click would act on the post it showed
        // before.
        EXPECT_EQ(row.BTMTake->tagInt, c.order);
        EXPECT_EQ(row.BTMProfile->tagInt, c.order);
        EXPECT_EQ(row.BTMTake->tag2, std::to_string(901 + c.order));
    }
    EXPECT_TRUE(Row(mailbox, 4).IsPackageProduct);
    EXPECT_FALSE(Row(mailbox, 0).IsPackageProduct);
    // Hearts count by their amount; a package counts as a package and as a gift; a post without a
    // product counts nowhere.
    EXPECT_EQ(mailbox->TotalCloudCount, 5);
    EXPECT_EQ(mailbox->TotalPackageCount, 1);
    EXPECT_EQ(mailbox->TotalGiftCount, 5);
    EXPECT_EQ(mailbox->Components.LabelCloudText->Text(), "5");
    EXPECT_EQ(mailbox->Components.LabelPresentText->Text(), "5");
}

TEST_F(MenuMessageManagementTest, AFewPostsFillTheTopRowsAndAnEmptyBoxShowsItsMark) {
    LoadGifts(3);
    Mailbox* mailbox = Open();
    EXPECT_EQ(ShownOrders(mailbox), (std::vector<int>{0, 1, 2}));
    // BackIndex is a pool index. It equals the last order index here only because no row has been
    // recycled.
    EXPECT_EQ(mailbox->Components.BackIndex, 2);
    // The chain ends at the last post, although the pool still has unused rows after it.
    EXPECT_EQ(Row(mailbox, 2).NextIndex, -1);
    for (std::size_t pool = 3; pool < mailbox->Components.Slots.size(); ++pool)
        EXPECT_FALSE(mailbox->Components.Slots[pool].ObjectMain->ActiveSelf());
    // A count of one shows no count text.
    EXPECT_EQ(Row(mailbox, 0).Message->Text(), "Gift 0");
    // The back row already shows the last post, so a drag has nothing to bring in and must leave
    // the rows as they are.
    mailbox->GetScrollView()->MoveRelative({0, 400, 0});
    RunFrames(1);
    EXPECT_EQ(ShownOrders(mailbox), (std::vector<int>{0, 1, 2}));

    LoadPosts("[]");
    EXPECT_EQ(mailbox->PostCount, 0);
    EXPECT_TRUE(Shown(mailbox->Components.ObjectNoneMessage.Get()));
    EXPECT_TRUE(mailbox->List().DisplayOrder().empty());
    mailbox->GetScrollView()->MoveRelative({0, 400, 0});
    EXPECT_TRUE(mailbox->List().DisplayOrder().empty());
    // Taking all from an empty box sends and plays nothing.
    ASSERT_TRUE(Click(mailbox->Owner()->Find("03. Bottom Panel/_btAllTake")));
    RunFrames(1);
    EXPECT_TRUE(sent.empty());

    // The menu object outlives closing: ShowEmptyList is expected to bring back the same instance.
    mailbox->SetActive(false, true);
    Mailbox* empty = Mailbox::ShowEmptyList(nullptr, 9);
    ASSERT_EQ(empty, mailbox);
    EXPECT_TRUE(Shown(empty->Components.ObjectNoneMessage.Get()));
}

TEST_F(MenuMessageManagementTest, TakingSendsAndTheReplyRemovesThePost) {
    LoadFixture();
    Mailbox* mailbox = Open();
    // Effects are switched on and the history emptied, so what is read below comes from this one
    // click.
    Main::Instance()->UseEffectSound(true);
    Sound::Instance()->ClearPlayHistory();
    ASSERT_TRUE(Click(Row(mailbox, 0).BTTake.Get()));
    RunFrames(1);
    EXPECT_EQ(sent, std::vector<std::string>{"FUNC_POST_TAKE 901"});
    // The take's own sound, and no click sound with it.
    EXPECT_EQ(Sound::Instance()->PlayHistory(), std::vector<std::string>{"Effect/Receive_Message"});
    // Nothing goes before the server says so.
    EXPECT_EQ(mailbox->PostCount, 7);
    EXPECT_EQ(Row(mailbox, 0).Message->Text(), "Sora sent you coins!");

    // The reply's removal refills the open mailbox from the top.
    Mine::Instance()->DeletePost(901);
    Mine::Instance()->RefreshPostList();
    EXPECT_EQ(mailbox->PostCount, 6);
    EXPECT_EQ(Row(mailbox, 0).Message->Text(), "Weekend hearts for everyone");
    // Order indices close up after a removal: post 902 moves from order 1 to order 0, and its
    // button must carry the new id.
    EXPECT_EQ(Row(mailbox, 0).BTMTake->tag2, "902");
    // The removed post held coins, so the hearts stay at 5 while the gifts fall from 5 to 4.
    EXPECT_EQ(mailbox->TotalCloudCount, 5);
    EXPECT_EQ(mailbox->TotalGiftCount, 4);

    sent.clear();
    ASSERT_TRUE(Click(mailbox->Owner()->Find("03. Bottom Panel/_btAllTake")));
    RunFrames(1);
    EXPECT_EQ(sent, std::vector<std::string>{"FUNC_POST_TAKE_ALL"});

    // A take whose order index has no row does nothing.
    sent.clear();
    engine::UIButtonMessage* take = Row(mailbox, 0).BTMTake.Get();
    // Six posts are left, with orders 0 to 5, so 40 matches none. Send still returns true because
    // the message itself is delivered.
    take->tagInt = 40;
    ASSERT_TRUE(take->Send());
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuMessageManagementTest, AFriendRequestAsksFirstAndItsAnswerDecides) {
    LoadFixture();
    Mailbox* mailbox = Open();
    // Both answers can use the same row because the commands are only recorded: declining leaves
    // post 904 in the list for the second pass.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        sent.clear();
        ASSERT_TRUE(Click(Row(mailbox, 3).BTTake.Get()));
        RunFrames(1);
        ASSERT_TRUE(DialogIs(endConfirmType::FRIEND_INVITE_REQUEST));
        EXPECT_NE(DialogText().find("Mina"), std::string::npos) << DialogText();
        EXPECT_TRUE(sent.empty());
        Answer(accept ? MenuConfirm::endButtonType::YES : MenuConfirm::endButtonType::NO);
        // Declining sends the ordinary take for the post. Accepting sends the sender's id and nick
        // along with the post id.
        EXPECT_EQ(sent, std::vector<std::string>{accept ? "FRIEND_GAMER_ACCEPT f-mina Mina 904"
                                                        : "FUNC_POST_TAKE 904"});
    }
}

TEST_F(MenuMessageManagementTest, ThePictureAsksForTheSendersProfile) {
    LoadFixture();
    Mailbox* mailbox = Open();
    ASSERT_TRUE(Click(mailbox->GetSlotByOrderIndex(0)->BTMProfile->Owner()));
    RunFrames(1);
    // This entry does not come from the recorders set in this class, which cover only the take and
    // accept commands.
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_INFO f-sora"});
    sent.clear();
    // The game's own gifts have no sender.
    ASSERT_TRUE(Click(mailbox->GetSlotByOrderIndex(1)->BTMProfile->Owner()));
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuMessageManagementTest, RowsRecycledBothWaysKeepTheirOrderAndSpacing) {
    LoadGifts(30);
    Mailbox* mailbox = Open();
    engine::UIScrollView* view = mailbox->GetScrollView();
    int furthest = 0;
    for (int step = 0; step < 80; ++step) {
        // Forty steps of 120 forward and forty back add up to no net movement, so the list should
        // finish where it began.
        view->MoveRelative({0, step < 40 ? 120.0f : -120.0f, 0});
        RunFrames(1);
        const std::vector<int> order = mailbox->List().DisplayOrder();
        ASSERT_FALSE(order.empty());
        for (std::size_t i = 1; i < order.size(); ++i) {
            const auto& above = mailbox->Components.Slots[static_cast<std::size_t>(order[i - 1])];
            const auto& below = mailbox->Components.Slots[static_cast<std::size_t>(order[i])];
            ASSERT_EQ(below.OrderIndex, above.OrderIndex + 1) << step;
            // A row placed on the way back sits where a forward move would have put it.
            ASSERT_FLOAT_EQ(above.ObjectMain->Position().y - below.ObjectMain->Position().y,
                            static_cast<float>(-Mailbox::BELOW_ROW_STEP))
                << step;
            // The text must follow the order index, which shows that a moved row was refilled and
            // not just repositioned.
            EXPECT_EQ(below.Message->Text(), "Gift " + std::to_string(below.OrderIndex));
        }
        furthest =
            std::max(furthest, mailbox->Components.Slots[static_cast<std::size_t>(order.back())].OrderIndex);
    }
    // Guards the loop above: without real scrolling the order and spacing checks would pass on
    // rows that never moved.
    EXPECT_GT(furthest, 20);
    EXPECT_EQ(ShownOrders(mailbox).front(), 0);
}

TEST_F(MenuMessageManagementTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    LoadFixture();
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        // The switch comes before Open, so the menu is opened with Korean already in use. Korean
        // runs last and is not switched back, which is why the empty box below is also shot in
        // Korean.
        if (std::string(language) == "KOR") UseKorean();
        Mailbox* mailbox = Open();
        ExpectReadable(mailbox->Owner(), language);
        Shoot(std::string("mailbox_") + language + ".png");
        // Closed here so that the next pass opens the mailbox again under its own language.
        mailbox->SetActive(false, true);
    }
    LoadPosts("[]");
    Mailbox* mailbox = Open();
    ExpectReadable(mailbox->Owner(), "empty");
    Shoot("mailbox_empty_KOR.png");
}

}  // namespace
}  // namespace game::social_tests
