// The lobby's shop and social menus of the shipped start-up, touched where they are drawn, in
// English and in Korean (chosen in the settings' language list, as a player does): a heart and a
// coin pack bought with the currency their buttons show, a diamond pack bought in the simulated
// store, a mail taken, the attendance gift doubled by an ad watched to its end, a heart sent to a
// friend. Each time the top bar's balances move by what was bought or given. Besides: the shop's
// free heart earned by an ad, and an x2 ad closed before its end, which leaves the attendance
// book to claim.

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

struct Language {
    const char* name;   // the test's and the pictures' suffix
    const char* entry;  // its entry in the settings' language list
};

constexpr const char* kHearts = "Menu_Lobby_World/02. Top/_spHeart/_lbCount";
constexpr const char* kDiamonds = "Menu_Lobby_World/02. Top/_spDiamond/_lbValue";
constexpr const char* kBook = "Menu_Attendance_Book/";

class LobbyMenuHarness : public GameHarness {
  protected:
    // The number a label shows, thousands separators and all ("1,020" is 1020); -1 without one.
    static int Number(const std::string& part) {
        const auto w = FindWithin(part);
        if (!w) return -1;
        std::string digits;
        for (char c : w->text)
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    }
    // A currency as the shop's buttons show it, the top bar counts it and a priced dialog asks
    // for it.
    struct Currency {
        std::string balance, dialogIcon;
    };
    static std::optional<Currency> CurrencyOf(const std::string& icon) {
        if (icon == "Icon_COIN") return Currency{kLobbyCoins, "Image_Icon_Coin_1"};
        if (icon == "Icon_DIAMOND") return Currency{kDiamonds, "Image_Icon_Diamond_1"};
        return std::nullopt;
    }
    // Frames until a widget whose path holds `part` takes clicks.
    ::testing::AssertionResult TakesClicks(const std::string& part, int limit) {
        return RunUntil([&] { return ClickableWithin(part).has_value(); }, limit,
                        "'" + part + "' to take clicks");
    }
    // Frames until the first-start steps before the attendance book are answered and the book
    // takes clicks.
    ::testing::AssertionResult ReachAttendanceBook() {
        return RunUntil(
            [&] {
                if (ClickableWithin(std::string(kBook) + "03. Bottom/_btBonus")) return true;
                TapNoticeOrTutorial();
                return false;
            },
            60 * 60, "the attendance book");
    }
};

class ShopAndMailInputTest : public LobbyMenuHarness, public ::testing::WithParamInterface<Language> {
  protected:
    bool Korean() const { return std::string(GetParam().entry) != "English"; }
    void ShotOf(const std::string& flow) { Shot(flow + "-" + GetParam().name + ".png"); }

    // The settings' language list, opened and chosen from, then the settings closed again.
    ::testing::AssertionResult ChooseLanguage() {
        for (const std::string& part : {std::string("Menu_Lobby_World/04. Bottom/_btOption"),
                                        std::string("06. OptionPanel/_plLanguage"),
                                        std::string("_plLanguage/Drop-down List/") + GetParam().entry,
                                        std::string("Menu_Option/01. Title/_btClose")}) {
            auto clicked = ClickWithin(part);
            if (!clicked) return clicked;
            Frames(30);
        }
        return RunUntil([] { return !FindWithin("Menu_Option/").has_value(); }, 300, "the settings to close");
    }
    // The lobby as ReachLobby leaves it, in the test's language.
    ::testing::AssertionResult ReachLobbyInLanguage() {
        auto lobby = ReachLobby();
        if (!lobby || !Korean()) return lobby;
        auto chosen = ChooseLanguage();
        if (!chosen) return chosen;
        return ReachLobby();
    }

    // A product of the open shop bought as its slot offers it: the price read from the button with
    // the currency its icon shows, the confirmation answered yes by a click. Checks that the
    // currency shown pays the price and `goods` (a top bar label) grows by the slot's count.
    void BuyConfirmed(const std::string& tab, const std::string& button, const std::string& count,
                      const std::string& goods, const std::string& flow) {
        ASSERT_TRUE(ClickWithin("Menu_Shop/01. Title/_obTabBTList/" + tab));
        Frames(30);
        const auto icon = FindWithin(button + "/_spIcon");
        ASSERT_TRUE(icon);
        const auto currency = CurrencyOf(icon->sprite);
        ASSERT_TRUE(currency) << "the price is shown in " << icon->sprite;
        const std::string& paid = currency->balance;
        const int price = Number(button + "/_lbPrice");
        const int bought = Number(count);
        ASSERT_GT(price, 0);
        ASSERT_GT(bought, 0);
        const int money = Number(paid);
        const int had = Number(goods);
        ASSERT_GE(money, price);

        ASSERT_TRUE(ClickWithin(button));
        ASSERT_TRUE(TakesClicks("_btButton_OK_WITH_PRICE", 300));
        // The dialog asks for the price the button showed, in the same currency.
        const std::string asked = "_btButton_OK_WITH_PRICE/_spButtonImage/_wgPrice/";
        EXPECT_EQ(Number(asked + "_lbValue"), price);
        const auto askedIcon = FindWithin(asked + "_spIcon");
        ASSERT_TRUE(askedIcon);
        EXPECT_EQ(askedIcon->sprite, currency->dialogIcon);
        // The product's name takes the Korean particle its last syllable asks for.
        const auto message = FindWithin("Menu_Confirm/04. Content/_obLabels/_lbMessage_1");
        ASSERT_TRUE(message);
        for (const char* raw : {"을(를)", "이(가)", "은(는)", "(으)로"})
            EXPECT_EQ(message->text.find(raw), std::string::npos) << message->text;
        ShotOf(flow + "-confirm");
        ASSERT_TRUE(AnswerDialog(true));
        ASSERT_TRUE(RunUntil([&] { return Number(goods) != had; }, 600, "the bought goods on the top bar"));
        Frames(60);
        EXPECT_EQ(Number(goods), had + bought) << goods;
        EXPECT_EQ(Number(paid), money - price) << paid;
    }
};

// A heart bought with the coins its button shows; the shop reports the hearts bought.
TEST_P(ShopAndMailInputTest, AHeartIsBoughtInTheShopWithTheCoinsItsButtonShows) {
    ASSERT_TRUE(ReachLobbyInLanguage());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    // Hearts are full for a new player, so no free heart by ad leads the list: the first slot
    // sells one heart for coins.
    BuyConfirmed("_02_btTabCloud", "Slot_00/_btBuy_Cloud", "Slot_00/_obBuy_Cloud/_lbCloudCount", kHearts,
                 "shop-heart");
    ASSERT_TRUE(TakesClicks("_btButton_OK", 300));
    // One heart over a full count is added, not a refill.
    const auto told = FindWithin("Menu_Confirm/04. Content/_obLabels/_lbMessage_1");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->text,
              Korean() ? "구매한 하트가 추가되었어요!" : "The hearts you bought have been added!");
    ShotOf("shop-heart-bought");
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(ClickableName("_btShop", 600));
}

// Coins bought with the diamonds their button shows.
TEST_P(ShopAndMailInputTest, CoinsAreBoughtInTheShopWithTheDiamondsTheirButtonShows) {
    ASSERT_TRUE(ReachLobbyInLanguage());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    BuyConfirmed("_01_btTabCoin", "Slot_00/_btBuy_Coin_Sale", "Slot_00/_obBuy_Coin/_lbCoinCount", kLobbyCoins,
                 "shop-coin");
    ShotOf("shop-coin-bought");
}

// Once a stage left from the pause has cost a heart, the heart tab leads with a free heart for an
// ad; watched to its end, the ad brings the heart back.
using ShopHeartAdInputTest = LobbyMenuHarness;

TEST_F(ShopHeartAdInputTest, AFreeHeartIsEarnedByAnAdWatchedToItsEnd) {
    ASSERT_TRUE(ReachLobby());
    const int hearts = Number(kHearts);
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(ClickWithin("Menu_Game_Ready/04. Content/_btStart", 600));
    ASSERT_TRUE(ClickWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart", 900));
    // The first stage's tutorial talks first and the board starts after its banner: the pause
    // is tapped, the tutorial's messages too, until the pause popup opens.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (ClickableWithin("Menu_Pause/05. PausePanel/_btStop")) return true;
            if (!TapNoticeOrTutorial())
                if (auto pause = ClickableWithin("03. BottomPanel/_btPause")) {
                    ClickAt(pause->Center());
                    Frames(30);
                }
            return false;
        },
        1200, "the pause popup"));
    ASSERT_TRUE(ClickWithin("Menu_Pause/05. PausePanel/_btStop"));
    ASSERT_TRUE(ReachLobby());
    ASSERT_EQ(Number(kHearts), hearts - 1);

    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    ASSERT_TRUE(ClickWithin("Menu_Shop/01. Title/_obTabBTList/_02_btTabCloud"));
    ASSERT_TRUE(ClickWithin("Menu_Shop/02. Main/_obContents/Slot_00/_btBuy_Cloud_Free"));
    ASSERT_TRUE(ShowsName("_lbCountdown", 300));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("SimulatedAd/").has_value(); }, 60 * 30, "the ad's end"));
    ASSERT_TRUE(RunUntil([&] { return Number(kHearts) == hearts; }, 600, "the heart back on the top bar"));
    ASSERT_TRUE(TakesClicks("_btButton_OK", 600));
}

// A diamond pack bought in the simulated store: the top bar shows the diamonds and the hearts it
// holds, and the shop stays open on its diamond tab for the next purchase.
TEST_P(ShopAndMailInputTest, ADiamondPackBoughtInTheStoreLeavesTheShopOpenWithTheNewBalance) {
    ASSERT_TRUE(ReachLobbyInLanguage());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    const std::string slot = "Menu_Shop/02. Main/_obContents/Slot_00/";
    ASSERT_TRUE(ClickableWithin(slot + "_btBuy_Diamond_Sale"));
    const int pack = Number(slot + "_obBuy_Diamond/_lbCoinCount");
    const int packHearts = Number(slot + "_obBuy_Diamond/_lbHeartCount");
    const int diamonds = Number(kDiamonds);
    const int hearts = Number(kHearts);
    ASSERT_GT(pack, 0);
    // The pack's count line ("x50", "50개", taller in Korean) keeps clear of the amount under it.
    const auto countLine = FindWithin(slot + "_obBuy_Diamond/_spDesc/_lbDesc2");
    const auto amount = FindWithin(slot + "_obBuy_Diamond/_lbCoinCount");
    ASSERT_TRUE(countLine && amount);
    EXPECT_GE(amount->rect.y - (countLine->rect.y + countLine->rect.h), 12) << countLine->text;
    ASSERT_TRUE(ClickWithin(slot + "_btBuy_Diamond_Sale"));
    ASSERT_TRUE(ShowsName("_btConfirm", 300));
    ASSERT_TRUE(ClickWithin("SimulatedStore/Box/_btConfirm"));
    ASSERT_TRUE(RunUntil([&] { return Number(kDiamonds) == diamonds + pack; }, 600, "the pack's diamonds"));
    Frames(120);
    EXPECT_EQ(Number(kHearts), hearts + packHearts);
    EXPECT_TRUE(ClickableWithin("Menu_Shop/01. Title/_btClose")) << "the shop closed after the purchase";
    EXPECT_TRUE(ClickableWithin(slot + "_btBuy_Diamond_Sale")) << Describe();
    ShotOf("shop-store-bought");
}

// The mailbox opened from the lobby holds the hearts the new player's friends sent (the local
// server's bot friends each send one a day at lobby entry); taking one removes its row and adds
// its heart to the top bar.
TEST_P(ShopAndMailInputTest, AMailTakenFromTheMailboxAddsItsHeart) {
    ASSERT_TRUE(ReachLobbyInLanguage());
    const int hearts = Number(kHearts);
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btMail"));
    const std::string take = "Menu_Message_Management/02. ScrollView/_pnContents/Slot_Message/_btTake";
    ASSERT_TRUE(ClickableName("_btTake", 300));
    const auto rows = [&] {
        int n = 0;
        for (const auto& w : Visible())
            if (w.path.ends_with(take) && w.hit) ++n;
        return n;
    };
    Frames(30);
    const int mails = rows();
    ASSERT_GT(mails, 0);
    EXPECT_EQ(FindWithin(take + "/_spIcon")->sprite, "Icon_CLOUD_SLOT");  // a heart it holds
    ASSERT_TRUE(ClickWithin(take));
    ASSERT_TRUE(
        RunUntil([&] { return Number(kHearts) == hearts + 1; }, 600, "the mailed heart on the top bar"));
    ASSERT_TRUE(RunUntil([&] { return rows() == mails - 1; }, 300, "the taken mail to leave the list"));
    ShotOf("mailbox-taken");
}

// The attendance book of the first lobby entry, its gift claimed by the x2 ad watched to its
// end: the book closes, the dialog says so and the top bar has twice the day's coins. In Korean
// the book is first closed unclaimed, the language chosen and the game started again, so the
// book comes back at the next lobby entry.
TEST_P(ShopAndMailInputTest, TheAttendanceGiftClaimedByAWatchedAdIsDoubled) {
    if (Korean()) {
        ASSERT_TRUE(ReachAttendanceBook());
        ASSERT_TRUE(ClickWithin(std::string(kBook) + "01. Title/_btClose"));
        ASSERT_TRUE(ReachLobby());
        ASSERT_TRUE(ChooseLanguage());
        RestartGame();
    }
    ASSERT_TRUE(ReachAttendanceBook());
    Frames(60);
    // A new player is on the first day of the book.
    const int day = Number(std::string(kBook) + "02. Body/_spBackground/_spBodyBoard/Slot_Day_01/_lbDesc");
    const int coins = Number(kLobbyCoins);
    ASSERT_GT(day, 0);
    ASSERT_TRUE(ClickWithin(std::string(kBook) + "03. Bottom/_btBonus"));
    ASSERT_TRUE(ShowsName("_lbCountdown", 300));
    ShotOf("attendance-ad");
    // Watched to its end: the ad closes by itself.
    ASSERT_TRUE(RunUntil([] { return !FindWithin("SimulatedAd/").has_value(); }, 60 * 30, "the ad's end"));
    ASSERT_TRUE(TakesClicks("_btButton_OK", 600));
    EXPECT_FALSE(FindWithin(kBook));
    ASSERT_TRUE(
        RunUntil([&] { return Number(kLobbyCoins) == coins + 2 * day; }, 600, "twice the day's coins"));
    Frames(60);
    EXPECT_FALSE(TutorialMessage()) << "the map's tutorial under the claimed dialog";
    ShotOf("attendance-claimed");
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(ReachLobby());
    EXPECT_EQ(Number(kLobbyCoins), coins + 2 * day);
}

// The x2 ad closed before its end pays nothing: the book stays open and its plain claim still
// takes the day's gift.
using AttendanceAdInputTest = LobbyMenuHarness;

TEST_F(AttendanceAdInputTest, TheAdClosedBeforeItsEndLeavesTheBookToClaim) {
    ASSERT_TRUE(ReachAttendanceBook());
    Frames(60);
    // A new player is on the first day of the book.
    const int day = Number(std::string(kBook) + "02. Body/_spBackground/_spBodyBoard/Slot_Day_01/_lbDesc");
    const int coins = Number(kLobbyCoins);
    ASSERT_TRUE(ClickWithin(std::string(kBook) + "03. Bottom/_btBonus"));
    ASSERT_TRUE(ClickWithin("SimulatedAd/Box/_btClose"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("SimulatedAd/").has_value(); }, 60, "the ad to close"));
    ASSERT_TRUE(TakesClicks(std::string(kBook) + "03. Bottom/_btClaim", 300));
    Frames(120);
    EXPECT_EQ(Number(kLobbyCoins), coins);
    EXPECT_FALSE(FindWithin("Menu_Confirm/"));
    ASSERT_TRUE(ClickWithin(std::string(kBook) + "03. Bottom/_btClaim"));
    ASSERT_TRUE(RunUntil([&] { return Number(kLobbyCoins) == coins + day; }, 600, "the day's coins"));
    EXPECT_FALSE(FindWithin(kBook));
}

// A heart sent to a friend from the friends list: the dialog names the friend, and the row then
// shows the heart as sent.
TEST_P(ShopAndMailInputTest, AHeartIsSentToAFriend) {
    ASSERT_TRUE(ReachLobbyInLanguage());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btFriend"));
    const std::string row = "Menu_Friend_Management/02. Content/_pnRank/Slot_Ranking_00/";
    ASSERT_TRUE(TakesClicks(row + "_obButton/_bt_CLOUD_SEND", 300));
    const std::string nick = FindWithin(row + "_obProfile/_lbID")->text;
    ASSERT_FALSE(nick.empty());
    ASSERT_TRUE(ClickWithin(row + "_obButton/_bt_CLOUD_SEND"));
    ASSERT_TRUE(TakesClicks("_btButton_YES", 300));
    const auto message = FindWithin("Menu_Confirm/04. Content/_obLabels/_lbMessage_1");
    ASSERT_TRUE(message);
    EXPECT_NE(message->text.find(nick), std::string::npos) << message->text;
    ShotOf("friends-send");
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([&] { return FindWithin(row + "_obButton/_bt_CLOUD_SENT").has_value(); }, 600,
                         "the heart shown as sent"));
    EXPECT_FALSE(FindWithin(row + "_obButton/_bt_CLOUD_SEND"));
    ShotOf("friends-sent");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopAndMailInputTest,
                         ::testing::Values(Language{"en", "English"}, Language{"ko", "한국어"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::app_tests
