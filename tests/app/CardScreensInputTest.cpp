// The card screens of the shipped start-up, touched where they are drawn, in English and in
// Korean (chosen in the settings' language list as a player does): a card drawn from the
// collection and tapped opens its detail with its name, after a reveal whose parts stand apart;
// from the detail it levels up, evolves, is sold or equipped; an empty equip slot equips through
// the card chooser; the back key closes the card popups one at a time and then the collection.
// The lobby's star chest opens the reveal waiting for the claim.

#include <algorithm>
#include <filesystem>

#include "engine/render/AtlasLibrary.h"
#include "server/db/Database.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kCollection = "Menu_Card_Management/_spBG/02. Content/";
constexpr const char* kDepotTile = "Pre_Card_Depot/_pnList/Slot_Depot_0/_card_";
constexpr const char* kCardCount = "Pre_Card_Depot_Information/_spQuantity/_lbValue";
constexpr const char* kSlot0 = "_spEquip/_slot_0/Prefab_Slot_Card_0";
constexpr const char* kDetail = "Menu_Card_Info/01. Main/";
constexpr const char* kUpgrade = "Menu_Card_Upgrade/_spPenelBackGround/";
constexpr const char* kEvolve = "Menu_Card_Evolve/_spPenelBackGround/02. ContentsBG/_obButton/";
constexpr const char* kLobbyShop = "Menu_Lobby_World/04. Bottom/_btShop";
constexpr const char* kDiamonds = "Menu_Lobby_World/02. Top/_spDiamond/_lbValue";
constexpr const char* kReveal = "Menu_Card_Reward/";

class CardScreensInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    [[nodiscard]] static bool Korean() { return std::string(GetParam()) == "KOR"; }
    [[nodiscard]] static std::string ShotName(const std::string& flow) {
        return "card-" + flow + (Korean() ? "-kor" : "-eng") + ".png";
    }
    // A number as a label shows it, thousands separators and a leading "+" left out.
    static int Number(const std::string& path) {
        const auto label = FindWithin(path);
        if (!label) return -1;
        std::string digits;
        for (const char c : label->text)
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    }
    static std::string TextAt(const std::string& path) {
        const auto w = FindWithin(path);
        return w ? w->text : std::string();
    }
    // The sprite of the widget at exactly that path (its children share the path's start).
    static std::string SpriteAt(const std::string& path) {
        for (const auto& w : Visible())
            if (w.path.ends_with(path)) return w.sprite;
        return {};
    }
    static bool Gone(const std::string& part) { return !FindWithin(part).has_value(); }
    // Where the widget at exactly that path is drawn.
    static std::optional<engine::Rect> RectAt(const std::string& path) {
        for (const auto& w : Visible())
            if (w.path.ends_with(path)) return w.rect;
        return std::nullopt;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static std::string Text(const engine::Rect& r) {
        return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
               " " + std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) +
               ")";
    }
    // Waits for a widget under `part` that takes clicks, without clicking it.
    ::testing::AssertionResult TakesClicks(const std::string& part, int limit = 300) {
        return RunUntil([&] { return ClickableWithin(part).has_value(); }, limit,
                        "'" + part + "' to take clicks");
    }
    ::testing::AssertionResult Closed(const std::string& part) {
        return RunUntil([&] { return Gone(part); }, 300, "'" + part + "' to close");
    }

    // The lobby, in the test's language.
    void ReachLobbyInLanguage() {
        ASSERT_TRUE(ReachLobby());
        if (Korean()) {
            ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btOption"));
            ASSERT_TRUE(ClickWithin("Menu_Option/06. OptionPanel/_plLanguage"));
            ASSERT_TRUE(ClickWithin("_plLanguage/Drop-down List/한국어"));
            ASSERT_TRUE(
                RunUntil([] { return TextAt("_plLanguage/_lbValue") == "한국어"; }, 300, "Korean chosen"));
            ASSERT_TRUE(ClickWithin("Menu_Option/01. Title/_btClose"));
            ASSERT_TRUE(Closed("Menu_Option/"));
        }
    }
    // The lobby, in the test's language, with the collection open.
    void OpenCollection() {
        ReachLobbyInLanguage();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btCard"));
        ASSERT_TRUE(ClickableName("_btBuy", 300));
    }
    // One card drawn by the coin button's single draw (free the first time), its reveal left.
    void DrawCard() {
        const int before = Number(std::string(kCollection) + kCardCount);
        ASSERT_TRUE(ClickWithin(std::string(kCollection) + "_obButton/_btBuy"));
        ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_bt_NORMAL_BUY_UNIT"));
        ASSERT_TRUE(ClickWithin("Menu_Card_Reward/03. Button/_btContinue", 900));
        ASSERT_TRUE(Closed("Menu_Card_Reward/"));
        Frames(30);
        if (ClickableWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose")) {
            ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose"));
        }
        ASSERT_TRUE(Closed("Menu_Card_Gacha/"));
        ASSERT_TRUE(RunUntil([&] { return Number(std::string(kCollection) + kCardCount) == before + 1; }, 300,
                             "one card more in the collection"));
    }
    static std::string Tile(int n) {
        return std::string(kCollection) + kDepotTile + std::to_string(n) + "/Pre_Slot_Card";
    }
    // The grade a depot tile's frame shows; 0 for an empty place.
    static int TileGrade(int n) {
        const std::string frame = SpriteAt(Tile(n));
        const std::string prefix = "Image_BG_Card_Normal_";
        return frame.starts_with(prefix) ? std::stoi(frame.substr(prefix.size())) : 0;
    }
    void OpenDetail(int n) {
        ASSERT_TRUE(ClickWithin(Tile(n)));
        ASSERT_TRUE(ClickableName("_btClose", 300));
        ASSERT_TRUE(RunUntil(
            [] {
                return ClickableWithin(std::string(kDetail) + "_bt_SELL").has_value() ||
                       ClickableWithin(std::string(kDetail) + "_bt_UPGRADE").has_value();
            },
            300, "the detail's buttons"));
        Frames(30);
    }
    // A drawn card's detail with its level-up popup over it.
    void OpenLevelUp() {
        OpenCollection();
        DrawCard();
        OpenDetail(0);
        ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_UPGRADE"));
        ASSERT_TRUE(TakesClicks(std::string(kUpgrade) + "_bt_DEFAULT_UPGRADE"));
    }
    ::testing::AssertionResult SlotShows(const std::string& icon) {
        return RunUntil([&] { return SpriteAt(std::string(kCollection) + kSlot0 + "/_spIcon") == icon; }, 300,
                        "the card in slot 1");
    }
    static int Level() { return Number(std::string(kDetail) + "_spInfo_Level/_lbValue"); }
};

// A drawn card shows its monster's name on its tile and on the detail a tap opens, with its
// level, bonus and buttons.
TEST_P(CardScreensInputTest, ADrawnCardShowsItsNameAndOpensItsDetailWhenTapped) {
    OpenCollection();
    ASSERT_TRUE(ClickWithin(std::string(kCollection) + "_obButton/_btBuy"));
    ASSERT_TRUE(ClickableWithin("_bt_NORMAL_BUY_UNIT"));
    EXPECT_EQ(TextAt("_bt_NORMAL_BUY_UNIT/_wgPrice/_lbValue"), Korean() ? "무료" : "Free");
    ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_bt_NORMAL_BUY_UNIT"));
    ASSERT_TRUE(TakesClicks("Menu_Card_Reward/03. Button/_btContinue", 900));
    ASSERT_TRUE(
        FindWithin("Menu_Card_Reward/00. Content/_wgCard_SINGLE/_obCard/_obSlot_0/Pre_Slot_Card/_spIcon"));
    Shot(ShotName("drawn"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Reward/03. Button/_btContinue"));
    ASSERT_TRUE(Closed("Menu_Card_Reward/"));
    Frames(30);
    if (ClickableWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose")) {
        ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose"));
    }
    ASSERT_TRUE(ShowsName("_lbName", 300));
    const std::string name = TextAt(Tile(0) + "/_lbName");
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(name.starts_with("Text_")) << name;
    Shot(ShotName("collection"));

    OpenDetail(0);
    EXPECT_EQ(TextAt(std::string(kDetail) + "_obSlotCard/Pre_Slot_Card/_lbName"), name);
    EXPECT_EQ(Level(), 1);
    EXPECT_FALSE(TextAt(std::string(kDetail) + "_spInfo_Bonus/_lbValue").empty());
    // Sell depends on the card drawn; equip and level-up are always there.
    for (const char* button : {"_bt_EQUIP", "_bt_UPGRADE"})
        EXPECT_TRUE(ClickableWithin(std::string(kDetail) + button)) << button;
    Shot(ShotName("detail"));
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_btClose"));
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
}

// The reveal of a draw, once the card has risen out of the pot: the open pot is a picture, and
// no two of its parts are drawn over each other (the card's name and its art, the bonus amount
// and its icon, the card and the pot, the texts and the buttons).
TEST_P(CardScreensInputTest, TheRevealLaysTheCardTheBonusAndTheButtonsApart) {
    OpenCollection();
    ASSERT_TRUE(ClickWithin(std::string(kCollection) + "_obButton/_btBuy"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_bt_NORMAL_BUY_UNIT"));
    ASSERT_TRUE(TakesClicks(std::string(kReveal) + "03. Button/_btContinue", 900));
    const std::string tile =
        std::string(kReveal) + "00. Content/_wgCard_SINGLE/_obCard/_obSlot_0/Pre_Slot_Card";
    std::optional<engine::Rect> before;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::optional<engine::Rect> now = RectAt(tile);
            const bool still = now && before && now->x == before->x && now->y == before->y &&
                               now->w == before->w && now->h == before->h;
            before = now;
            return still;
        },
        120, "the card to come to rest"));

    const std::string pot = std::string(kReveal) + "00. Content/_spPot";
    EXPECT_EQ(SpriteAt(pot), "Image_Treasure_3");
    const engine::SpriteForm& open =
        engine::AtlasLibrary::Main().Find("Atlas_Card_Making", "Image_Treasure_3");
    EXPECT_FALSE(open.placeholder);
    EXPECT_TRUE(!open.imageFile.empty() && std::filesystem::is_regular_file(open.imageFile))
        << open.imageFile;

    const std::vector<std::pair<std::string, std::string>> apart = {
        {tile + "/_lbName", tile + "/_spIcon"},
        {tile + "/_lbName", tile + "/_obGrade/_spValue"},
        {std::string(kReveal) + "00. Content/_obBonus/_lbCount",
         std::string(kReveal) + "00. Content/_obBonus/_spIcon"},
    };
    // The reveal's parts from the top down: each stands clear of every other.
    const std::vector<std::string> stack = {
        tile,
        pot,
        std::string(kReveal) + "00. Content/_obBonus/_spIcon",
        std::string(kReveal) + "00. Content/_obBonus/_lbCount",
        std::string(kReveal) + "03. Button/_lbDesc",
        std::string(kReveal) + "03. Button/_btContinue",
        std::string(kReveal) + "03. Button/_btBuyAgain",
    };
    std::vector<std::pair<std::string, std::string>> pairs = apart;
    for (std::size_t i = 0; i < stack.size(); ++i)
        for (std::size_t j = i + 1; j < stack.size(); ++j) pairs.emplace_back(stack[i], stack[j]);
    for (const auto& [a, b] : pairs) {
        const std::optional<engine::Rect> ra = RectAt(a), rb = RectAt(b);
        ASSERT_TRUE(ra && rb) << (ra ? b : a) << " is not shown\n" << Describe();
        EXPECT_FALSE(Overlap(*ra, *rb)) << a << " " << Text(*ra) << " overlaps " << b << " " << Text(*rb);
    }
    Shot(ShotName("reveal"));
    ASSERT_TRUE(ClickWithin(std::string(kReveal) + "03. Button/_btContinue"));
    ASSERT_TRUE(Closed(kReveal));
}

// The lobby's star chest opens the reveal in its waiting layout: the closed pot and the claim,
// no card and no continue; the back key closes it.
TEST_P(CardScreensInputTest, TheStarChestOpensTheRevealWaitingForTheClaim) {
    ReachLobbyInLanguage();
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btChest"));
    ASSERT_TRUE(TakesClicks(std::string(kReveal) + "03. Button/_btClaim"));
    EXPECT_EQ(SpriteAt(std::string(kReveal) + "00. Content/_spPot"), "Image_Treasure_2");
    EXPECT_TRUE(FindWithin(std::string(kReveal) + "03. Button/_spSubtitle/_lbClaim"));
    for (const char* hidden :
         {"03. Button/_btContinue", "03. Button/_spSubtitle/_lbTitle", "00. Content/_wgCard_"})
        EXPECT_FALSE(FindWithin(std::string(kReveal) + hidden)) << hidden;
    Shot(ShotName("chest-waiting"));
    Key("Escape");
    ASSERT_TRUE(Closed(kReveal));
    EXPECT_TRUE(TakesClicks(kLobbyShop));
}

// Level Up in the detail opens the level-up popup; its level-up takes the price it shows from
// the coins on the top bar and the detail's level rises.
TEST_P(CardScreensInputTest, LevelUpPaysThePriceShownAndRaisesTheLevel) {
    OpenLevelUp();
    Frames(30);
    const int price = Number(std::string(kUpgrade) + "_bt_DEFAULT_UPGRADE/_wgPrice/_lbValue");
    EXPECT_EQ(SpriteAt(std::string(kUpgrade) + "_bt_DEFAULT_UPGRADE/_wgPrice/_spIcon"), "Icon_COIN");
    EXPECT_EQ(Number(std::string(kDetail) + "_bt_UPGRADE/_wdPrice/_lbValue"), price);
    const int coins = Number(kLobbyCoins);
    ASSERT_GT(price, 0);
    ASSERT_GE(coins, price);
    Shot(ShotName("level-up"));
    ASSERT_TRUE(ClickWithin(std::string(kUpgrade) + "_bt_DEFAULT_UPGRADE"));
    ASSERT_TRUE(RunUntil([] { return Level() == 2; }, 600, "level 2 in the detail"));
    EXPECT_EQ(Number(kLobbyCoins), coins - price);
    EXPECT_EQ(TextAt(Tile(0) + "/_spLevel/_lbValue"), "2");
    Shot(ShotName("levelled-up"));
}

// A card levelled up to the top level offers Evolve; the premium evolution, confirmed, raises
// its grade for the diamonds it shows.
TEST_P(CardScreensInputTest, ACardAtTheTopLevelEvolvesToTheNextGrade) {
    OpenLevelUp();
    const int grade = TileGrade(0);
    ASSERT_GT(grade, 0);
    for (int level = 2; level <= 5; ++level) {
        ASSERT_TRUE(ClickWithin(std::string(kUpgrade) + "_bt_DEFAULT_UPGRADE"));
        ASSERT_TRUE(RunUntil([&] { return Level() == level; }, 600, "level " + std::to_string(level)));
    }
    // At the top level the popup offers evolutions; the detail's Evolve is the way shown here.
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Upgrade/"));
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_EVOLVE"));
    ASSERT_TRUE(TakesClicks(std::string(kEvolve) + "_bt_PRIMIUM_EVOLVE", 300));
    Frames(30);
    const int price = Number(std::string(kEvolve) + "_bt_PRIMIUM_EVOLVE/_wgPrice/_lbValue");
    const int diamonds = Number(kDiamonds);
    ASSERT_GE(diamonds, price) << "the new player's diamonds do not pay the premium evolution of grade "
                               << grade;
    Shot(ShotName("evolve"));
    ASSERT_TRUE(ClickWithin(std::string(kEvolve) + "_bt_PRIMIUM_EVOLVE"));
    ASSERT_TRUE(
        RunUntil([] { return ClickableWithin("_btButton_YES").has_value(); }, 300, "the confirmation"));
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(ClickWithin("Menu_Card_Reward/03. Button/", 900));
    ASSERT_TRUE(Closed("Menu_Card_Reward/"));
    ASSERT_TRUE(RunUntil([&] { return TileGrade(0) == grade + 1; }, 300, "the next grade on the tile"));
    EXPECT_EQ(Number(kDiamonds), diamonds - price);
    EXPECT_EQ(TextAt(Tile(0) + "/_spLevel/_lbValue"), "1");
    Shot(ShotName("evolved"));
}

// Sell, confirmed, takes the card out of the collection and puts its price on the top bar.
TEST_P(CardScreensInputTest, ASoldCardLeavesTheCollectionAndPaysItsPrice) {
    OpenCollection();
    DrawCard();
    // The higher grades are kept; one in twenty draws gives one, so a card to sell comes within
    // three draws but for a small chance.
    const auto sellable = [] {
        for (int n = 0; n < 3; ++n)
            if (TileGrade(n) > 0 && TileGrade(n) < 3) return n;
        return -1;
    };
    for (int draw = 0; draw < 2 && sellable() < 0; ++draw) DrawCard();
    const int tile = sellable();
    ASSERT_GE(tile, 0) << "three cards of the kept grades drawn";
    const int cards = Number(std::string(kCollection) + kCardCount);
    OpenDetail(tile);
    ASSERT_TRUE(ClickableWithin(std::string(kDetail) + "_bt_SELL"));
    const int price = Number(std::string(kDetail) + "_bt_SELL/_wdPrice/_lbValue");
    EXPECT_EQ(SpriteAt(std::string(kDetail) + "_bt_SELL/_wdPrice/_spIcon"), "Icon_COIN");
    const int coins = Number(kLobbyCoins);
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_SELL"));
    ASSERT_TRUE(
        RunUntil([] { return ClickableWithin("_btButton_YES").has_value(); }, 300, "the confirmation"));
    Shot(ShotName("sell"));
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
    ASSERT_TRUE(RunUntil([&] { return Number(std::string(kCollection) + kCardCount) == cards - 1; }, 300,
                         "one card less"));
    ASSERT_TRUE(RunUntil([&] { return Number(kLobbyCoins) == coins + price; }, 300,
                         "the sale's " + std::to_string(price) + " coins on the top bar"));
    Shot(ShotName("sold"));
}

// The detail's Equip opens the slot chooser; a slot's Equip puts the card into that slot of
// the collection and marks its tile.
TEST_P(CardScreensInputTest, EquipFromTheDetailFillsTheChosenSlot) {
    OpenCollection();
    DrawCard();
    const std::string icon = SpriteAt(Tile(0) + "/_spIcon");
    OpenDetail(0);
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_EQUIP"));
    const std::string slot =
        "Menu_Card_Selection_Equip/_spBG/02. Content/_spEquip/_slot_0/Prefab_Slot_Card_0";
    ASSERT_TRUE(ClickWithin(slot + "/_obButton/_bt_EQUIP"));
    // The chosen slot's reply closes the chooser and the detail.
    ASSERT_TRUE(Closed("Menu_Card_Selection_Equip/"));
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
    ASSERT_TRUE(SlotShows(icon));
    EXPECT_TRUE(FindWithin(Tile(0) + "/_lbDesc_Equip"));
    EXPECT_TRUE(ClickableWithin(std::string(kCollection) + kSlot0 + "/_obButton/_bt_CHANGE"));
    Shot(ShotName("equipped"));
}

// A card equipped in the collection goes into the next stage: cleared, the result's card bonus
// is the card's score bonus.
TEST_P(CardScreensInputTest, AnEquippedCardsBonusReachesTheStageResult) {
    OpenCollection();
    DrawCard();
    OpenDetail(0);
    const std::string bonus = TextAt(std::string(kDetail) + "_spInfo_Skill/_lbValue");
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_EQUIP"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Selection_Equip/_spBG/02. Content/" + std::string(kSlot0) +
                            "/_obButton/_bt_EQUIP"));
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Management/_spBG/01. Title/_btClose"));
    ASSERT_TRUE(Closed("Menu_Card_Management/"));
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(TakesClicks("Menu_Game_Ready/04. Content/_btStart"));
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log));
    const std::string result = "Menu_Game_End/MainObject/02. ResultContents/_obResult/";
    ASSERT_TRUE(FindWithin(result + "_bt_CONTINUE")) << "stage 1 not cleared";
    Frames(240);
    // The detail writes "3 %", the result "3%".
    std::string expected = bonus;
    std::erase(expected, ' ');
    EXPECT_EQ(TextAt(result + "_obMainAnimator/_obCombo/_lbRatio"), expected);
    Shot(ShotName("bonus-in-result"));
}

// A card whose bonus adds turns at the start of a stage, equipped, gives the next stage those
// turns more than its start popup's limit. The drawn card's bonus is chosen by chance; between two
// runs of the game the server's own database gives it two turns.
TEST_P(CardScreensInputTest, AnEquippedTurnCardAddsItsTurnsWhenTheStageStarts) {
    OpenCollection();
    DrawCard();
    OpenDetail(0);
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_EQUIP"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Selection_Equip/_spBG/02. Content/" + std::string(kSlot0) +
                            "/_obButton/_bt_EQUIP"));
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
    RestartGame([&] {
        server::Database((dataDir / "localserver.sqlite").string())
            .Exec("UPDATE card SET ability = 'TURN_ADD', ax = 2");
    });
    OpenCollection();
    ASSERT_TRUE(ClickWithin(std::string(kCollection) + kSlot0));
    ASSERT_TRUE(RunUntil(
        [] { return TextAt(std::string(kDetail) + "_spInfo_Bonus/_lbValue").find('2') != std::string::npos; },
        300, "the detail's two turns"));
    Shot(ShotName("turn-card"));
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Management/"));
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(TakesClicks("Menu_Game_Ready/04. Content/_btStart"));
    const int limit = Number("Menu_Game_Ready/04. Content/_obTarget/_spDesc/_lbValue");
    ASSERT_GT(limit, 0);
    ASSERT_TRUE(ClickWithin("Menu_Game_Ready/04. Content/_btStart"));
    ASSERT_TRUE(TakesClicks("Menu_Quest/_obAnimator/01. Main/_lbTapToStart", 900));
    // The counter counts up to the game's moves.
    Frames(120);
    EXPECT_EQ(Number("Menu_Room_Private/02. TopPanel/_spTurnBG/_lbTurnValue"), limit + 2);
    Shot(ShotName("turn-card-in-room"));
}

// An empty slot's Equip opens the card chooser; a tap on a card there equips it.
TEST_P(CardScreensInputTest, AnEmptySlotEquipsTheCardChosenInTheChooser) {
    OpenCollection();
    DrawCard();
    const std::string icon = SpriteAt(Tile(0) + "/_spIcon");
    ASSERT_TRUE(ClickWithin(std::string(kCollection) + kSlot0 + "/_obButton/_bt_EQUIP"));
    const std::string chosen =
        "Menu_Card_Selection/_spBG/02. Content/Pre_Card_Depot/_pnList/Slot_Depot_0/_card_0/Pre_Slot_Card";
    ASSERT_TRUE(TakesClicks(chosen, 300));
    Frames(30);
    Shot(ShotName("chooser"));
    ASSERT_TRUE(ClickWithin(chosen));
    ASSERT_TRUE(Closed("Menu_Card_Selection/"));
    ASSERT_TRUE(SlotShows(icon));
    EXPECT_FALSE(FindWithin("Menu_Card_Info/"));
}

// The back key closes the topmost card popup only, the one under it then takes clicks again,
// and last it closes the collection.
TEST_P(CardScreensInputTest, TheBackKeyClosesCardPopupsOneAtATimeThenTheCollection) {
    OpenLevelUp();
    // Under the level-up popup the detail takes no click.
    EXPECT_FALSE(ClickableWithin(std::string(kDetail) + "_bt_SELL"));
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Upgrade/"));
    ASSERT_TRUE(TakesClicks(std::string(kDetail) + "_bt_UPGRADE"));
    EXPECT_FALSE(ClickableWithin("Menu_Card_Management/"));
    // A touch on the detail's rows stays with the detail (or the guard under it), not the card
    // list drawn under it.
    const auto row = FindWithin(std::string(kDetail) + "_spInfo_Bonus/_lbValue");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->hitPath.find("Menu_Card_Info/") != std::string::npos ||
                row->hitPath.find("Click_Prevention") != std::string::npos)
        << row->hitPath;
    // The slot chooser over the detail takes the clicks, and the back key closes it alone.
    ASSERT_TRUE(ClickWithin(std::string(kDetail) + "_bt_EQUIP"));
    ASSERT_TRUE(TakesClicks("Menu_Card_Selection_Equip/_spBG/02. Content/" + std::string(kSlot0) +
                            "/_obButton/_bt_EQUIP"));
    EXPECT_FALSE(ClickableWithin(std::string(kDetail) + "_bt_UPGRADE"));
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Selection_Equip/"));
    ASSERT_TRUE(TakesClicks(std::string(kDetail) + "_bt_UPGRADE"));
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Info/"));
    ASSERT_TRUE(TakesClicks(std::string(kCollection) + "_obButton/_btBuy"));
    Key("Escape");
    ASSERT_TRUE(Closed("Menu_Card_Management/"));
    ASSERT_TRUE(ClickableName("_btShop", 300));
    EXPECT_TRUE(ClickableWithin(kLobbyShop));
}

INSTANTIATE_TEST_SUITE_P(Languages, CardScreensInputTest, ::testing::Values("ENG", "KOR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::app_tests
