// The card collection and the two choosers from their templates: the depot rows over a plain
// and a filtered card list (packing, scrolling back, the list height over 0, 1, a partial row and
// many cards), the layouts by capacity and mode, the locked and room equip slots, the sort
// setting against the preference store (the collection's clicks without a click sound), the buy
// buttons, and the equip flow: the chooser opened from a slot, the change sent as CARD_EQUIPMENT,
// the choosers closed and the strip redrawn only on the reply; then the screenshots in English
// and in Korean.
#include <gtest/gtest.h>

#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "menus/base/MenuServices.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/collection/MenuCardManagement.h"
#include "screens/cards/collection/MenuCardSelection_Equip.h"
#include "screens/cards/tiles/PrefabCardDepotInformation.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"
#include "tests/screens/cards/CardCollectionFixture.h"

namespace game::card_tests {
namespace {

using Type = PrefabSlotCard::endSlotType;
using State = PrefabSlotCard::endSlotState;
using Mode = MenuCardSelection::endSeletionType;
using Display = MenuCardManagement::endMenuCardManagementType;
using Sort = endCardSortType;

class CardCollectionScreensTest : public CardCollectionTest {
  protected:
    void SetUp() override {
        CardCollectionTest::SetUp();
        EnterScene("SceneLobby");
    }
    // Without a filter the depot lists the whole capacity, empty places included; with one it
    // lists only the passing cards. The single frame runs before the tests look at the rows.
    MenuCardManagement* OpenCollection(std::optional<cldCardSortCondition> filter = std::nullopt) {
        MenuCardManagement* menu =
            MenuCardManagement::Show(backdrop, Scene::GetMenuCameraLayer(), Display::NORMAL, filter);
        RunFrames(1);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // The slot travels as the chooser's only parameter: it is what Params() returns and what a
    // tile later reports as Param(), the place a picked card goes to.
    MenuCardSelection* OpenChooser(std::optional<cldCardSortCondition> filter, int slot = 0) {
        MenuCardSelection* menu = MenuCardSelection::Show(Mode::EQUIP_CARD, filter, {slot});
        RunFrames(1);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // The card indices a row shows (0 for an empty place, -1 for a hidden tile).
    static std::vector<int> RowCards(const PrefabSlotCard_Depot* row) {
        std::vector<int> cards;
        for (int i = 0; i < row->Slot_Count(); ++i) {
            const PrefabSlotCard* tile = row->Card(i);
            // Visibility is tested before the card, so a hidden tile gives -1 whatever card it may
            // still hold.
            if (!tile->GetActive())
                cards.push_back(-1);
            else
                cards.push_back(tile->CardElement() ? tile->CardElement()->Index : 0);
        }
        return cards;
    }
    // The rows of the chain from the top, as data row -> cards.
    static std::vector<std::pair<int, std::vector<int>>> Chain(const CardDepotList& depot) {
        // Follows the links between pooled rows from Front() until -1, because after scrolling the
        // pool order no longer matches the order on screen. Inactive rows are walked through but
        // not reported, and collecting stops at 12 rows, so a ring of active rows cannot hang the
        // test.
        std::vector<std::pair<int, std::vector<int>>> rows;
        for (int k = depot.Front(); k != -1 && rows.size() < 12; k = depot.Row(k)->NextIndex())
            if (depot.Row(k)->GetActive()) rows.emplace_back(depot.Row(k)->Index(), RowCards(depot.Row(k)));
        return rows;
    }
    // Moves in small steps with a frame after each, so the list can move rows from one end to the
    // other as it goes. A positive dy brings later rows into view, a negative one goes back
    // towards the top.
    static void Scroll(CardDepotList& depot, float dy, int steps) {
        for (int i = 0; i < steps; ++i) {
            depot.ScrollView()->MoveRelative({0, dy, 0});
            RunFrames(1);
        }
    }
    // Stands in for the server's answer: the player's slots are stored first and only then is the
    // screen hook called, so screens that redraw in the hook find the new cards.
    static bool ReplyEquipment(std::array<int, 3> slots) {
        Player().ParseCardEquip(JsonNode(
            engine::OrderedJson{{"CardSlot1", slots[0]}, {"CardSlot2", slots[1]}, {"CardSlot3", slots[2]}}));
        ScreenHooks::Main().MenuCardSelection_OnCardEquipment();
        RunFrames(1);
        return true;
    }
};

// Drives one pooled row by hand through several data rows. Four places a row over a capacity of 40
// make ten rows, 0 to 9, however few cards there are.
TEST_F(CardCollectionScreensTest, APlainDepotShowsEveryPlaceOfTheCapacityAndStopsAtItsEnd) {
    SetCards(Cards(10), 40, 3);
    MenuCardSelection* chooser = OpenChooser(std::nullopt);
    CardDepotList& depot = chooser->Depot();
    PrefabSlotCard_Depot* row = depot.Row(0);
    ASSERT_EQ(row->Slot_Count(), 4);
    // Row 9 starts at place 9 * 4 = 36, past the ten cards but inside the capacity, so it is
    // accepted and its four places are drawn empty.
    EXPECT_TRUE(row->Coordinate(9, nullptr, true, nullptr, nullptr, {}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row->Card(i)->SlotIndex(), 36 + i);
        EXPECT_FALSE(row->Card(i)->CardElement().has_value());
        EXPECT_EQ(row->Card(i)->Owner()->GetComponent<engine::UISprite>()->SpriteName(),
                  "Image_BG_Card_Empty");
    }
    // Row 10 would start at place 40, which is the capacity itself, so the call returns false.
    EXPECT_FALSE(row->Coordinate(10, nullptr, true, nullptr, nullptr, {}));
    EXPECT_EQ(row->Index(), 9) << "a row past the list is left as it was";
    // Row 2 covers places 8 to 11: cards 9 and 10, then two empty places shown as 0. The same
    // pooled row takes an earlier data row again after the refusal.
    EXPECT_TRUE(row->Coordinate(2, nullptr, true, nullptr, nullptr, {}));
    EXPECT_EQ(RowCards(row), (std::vector<int>{9, 10, 0, 0}));
}

TEST_F(CardCollectionScreensTest, AFilteredDepotPacksThePassingCardsAndScrollsBackToTheSameRows) {
    // Grade 4 cards: 3, 8, 13, 18, 23, 28 (six of 30); LATEST ascending is index order.
    SetCards(Cards(30), 40, 3);
    cldCardSortCondition grade4;
    grade4.Target_Grade = 4;
    MenuCardSelection* chooser = OpenChooser(grade4);
    CardDepotList& depot = chooser->Depot();
    using Rows = std::vector<std::pair<int, std::vector<int>>>;
    // Six passing cards fill one row of four and half of the next. The two spare tiles are hidden
    // (-1), not drawn empty (0) as in a plain depot, because places of the capacity have no
    // meaning under a filter.
    EXPECT_EQ(Chain(depot), (Rows{{0, {3, 8, 13, 18}}, {1, {23, 28, -1, -1}}}));
    EXPECT_FALSE(depot.Row(2)->GetActive());
    EXPECT_FALSE(depot.IsScrollEnabled()) << "six cards fit the window";

    // 24 passing cards of 120 (grade 1: every fifth), six rows over a pool of five.
    SetCards(Cards(120), 130, 3);
    cldCardSortCondition grade1;
    grade1.Target_Grade = 1;
    chooser = OpenChooser(grade1);
    CardDepotList& list = chooser->Depot();
    ASSERT_TRUE(list.IsScrollEnabled());
    const Rows top = Chain(list);
    ASSERT_EQ(top.front().second, (std::vector<int>{5, 10, 15, 20}));
    // Twelve steps of 40 move the list by 480 units. With six data rows and five pooled ones, the
    // last row can only appear by giving a pooled row from the top a new data row.
    Scroll(list, 40, 12);
    const Rows down = Chain(list);
    EXPECT_GT(down.front().first, 0) << "rows moved from the top to the bottom";
    // Data row 5 holds the 21st to 24th passing cards, which are 105, 110, 115 and 120, so the
    // last row is full and nothing is skipped on the way down.
    EXPECT_EQ(down.back(), (std::pair<int, std::vector<int>>{5, {105, 110, 115, 120}}));
    Scroll(list, -40, 12);
    const Rows back = Chain(list);
    // The size is asserted first because the next line takes an iterator three rows into this
    // list. Only the first three rows are compared with the start, so the number of rows kept
    // below them may differ.
    ASSERT_GE(back.size(), 3u);
    EXPECT_EQ(std::vector(back.begin(), back.begin() + 3), std::vector(top.begin(), top.begin() + 3));
}

TEST_F(CardCollectionScreensTest, TheListHeightCoversALastPartialRow) {
    struct Case {
        // A filterPasses of -1 means no filter at all, which is different from 0, a filter that no
        // card passes: the first keeps the full capacity, the second gives an empty list.
        int cards, capacity, filterPasses;
        int height;
    };
    // The collection shows five cards a row; a filter counts the cards that pass it.
    const std::vector<Case> cases = {{0, 40, -1, 8 * 155},  {1, 40, -1, 8 * 155}, {30, 42, -1, 9 * 155},
                                     {30, 40, -1, 8 * 155}, {0, 40, 0, 0},        {30, 40, 6, 2 * 155},
                                     {3, 40, 1, 155}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cards << " cards, capacity " << c.capacity);
        SetCards(Cards(c.cards), c.capacity, 3);
        std::optional<cldCardSortCondition> filter;
        if (c.filterPasses >= 0) {
            filter.emplace();
            filter->Target_Grade = 4;
        }
        // Without a filter the height comes from the capacity alone: 42 places at five a row need
        // nine rows, the last with two places, so 9 * 155. With a filter it comes from the passing
        // cards: 6 of 30 need two rows, 2 * 155.
        MenuCardManagement* collection = OpenCollection(filter);
        if (c.filterPasses >= 0) {
            // Confirms that the test cards give the expected number of passes, so a wrong height
            // afterwards points to the list and not to the data.
            ASSERT_EQ(Player().GetCountAvailableSortCondition(*filter), c.filterPasses);
        }
        EXPECT_EQ(collection->Depot().ListHeight(), c.height);
        // Last() is an index into the pooled rows and must stay a valid one even when the filter
        // passes nothing and the height is 0.
        EXPECT_LT(collection->Depot().Last(), static_cast<int>(collection->Depot().Rows().size()));
        EXPECT_GE(collection->Depot().Last(), 0);
        // Closed before the next case, so that each case goes through a fresh showing with its own
        // filter and capacity.
        collection->SetActive(false, true);
    }
}

// The two screens reach their scrolling point at different capacities, since the collection puts
// five cards in a row and the chooser four. At 12 both have three rows, yet only the collection
// scrolls; the chooser starts at 16, its fourth row.
TEST_F(CardCollectionScreensTest, TheCapacityDecidesTheLayoutAndWhetherTheListScrolls) {
    struct Case {
        int capacity;
        bool collectionScrolls, chooserScrolls;
        int chooserHeight;
        int clip;
    };
    const std::vector<Case> cases = {
        {8, false, false, 494, 310}, {12, true, false, 647, 465}, {16, true, true, 647, 465}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        SetCards(Cards(6), c.capacity, 3);
        MenuCardManagement* collection = OpenCollection();
        EXPECT_EQ(collection->Depot().IsScrollEnabled(), c.collectionScrolls);
        if (!c.collectionScrolls) {
            // A bar size of 1 means the bar fills its track, as there is nothing to scroll.
            EXPECT_EQ(collection->Depot().BarSize(), 1.0f);
        }
        // The collection's background keeps its height for all three capacities, while the
        // chooser's grows from 494 to 647 once a third row is needed.
        EXPECT_EQ(collection->BackgroundHeight(), 870);
        MenuCardSelection* chooser = OpenChooser(std::nullopt);
        EXPECT_EQ(chooser->Depot().IsScrollEnabled(), c.chooserScrolls);
        EXPECT_EQ(chooser->BackgroundHeight(), c.chooserHeight);
        // The clip height follows the rows in view at 155 each: two rows give 310 and three give
        // 465, where it stays when a fourth row makes the list scroll.
        EXPECT_EQ(static_cast<int>(chooser->Depot().ListPanel()->BaseClipSize().y), c.clip);
        EXPECT_FALSE(chooser->Owner()->Find("_spBG/02. Content/_obDesc")->ActiveSelf());
        chooser->SetActive(false, true);
        collection->SetActive(false, true);
    }
    // The layouts can be asked for without opening a menu. Choosing a material is taller than
    // equipping at the same capacity, 612 against 494 at 8 places, and has the description that
    // the equip mode hides.
    EXPECT_EQ(MenuCardSelection::BackgroundOf(8, Mode::CHOICE_MATERIAL_CARD).Height, 612);
    EXPECT_TRUE(MenuCardSelection::BackgroundOf(20, Mode::CHOICE_MATERIAL_CARD).Description);
    EXPECT_EQ(MenuCardManagement::BackgroundOf(Display::WITH_OUT_BUTTON).Height, 765);
}

TEST_F(CardCollectionScreensTest, SlotsBeyondTheBoughtOnesAreLockedAndTheRoomShowsItsOwnSlots) {
    // The third argument is the number of bought equip slots, so here only slot 0 can be used; the
    // list after it holds the card index of each slot, with 0 for none.
    SetCards(Cards(6), 20, 1, {3, 0, 0});
    MenuCardManagement* collection = OpenCollection();
    EXPECT_EQ(collection->EquipStrip().Slot(0)->SlotState(), State::STATE_FILL);
    EXPECT_EQ(collection->EquipStrip().Slot(0)->CardElement()->Index, 3);
    for (int slot : {1, 2}) {
        EXPECT_EQ(collection->EquipStrip().Slot(slot)->SlotState(), State::STATE_LOCK);
        EXPECT_TRUE(collection->EquipStrip()
                        .Slot(slot)
                        ->GetButtonObject(PrefabSlotCard::endButtonType::EXPAND)
                        ->ActiveSelf());
    }
    collection->SetActive(false, true);

    // Here the parameter is the card to place, not a slot: a usable slot takes 5 as its Param(),
    // while the locked ones stay at 0 and show the disabled form of the expand button.
    MenuCardSelection_Equip* slots =
        MenuCardSelection_Equip::Show(MenuCardSelection_Equip::endSeletionType::EQUIP_SLOT, {5});
    RunFrames(1);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->EquipStrip().Slot(0)->Param(), 5);
    EXPECT_EQ(slots->EquipStrip().Slot(0)->SlotType(), Type::TYPE_EQUIP_OF_SELECTION);
    for (int slot : {1, 2}) {
        EXPECT_EQ(slots->EquipStrip().Slot(slot)->Param(), 0) << "a locked slot keeps its value";
        EXPECT_TRUE(slots->EquipStrip()
                        .Slot(slot)
                        ->GetButtonObject(PrefabSlotCard::endButtonType::EXPAND_DISABLE)
                        ->ActiveSelf());
    }
    slots->SetActive(false, true);

    // In the game room the strip shows the room's pre-equip copy.
    SetCards(Cards(6), 20, 3, {3, 0, 0});
    // A scene of the private room type has to be present before the collection opens, because the
    // strip chooses its source of slots by the scene.
    engine::GameObject::Create("SceneRoomPrivate")
        ->AddComponent<menu_tests::NamedScene>("SceneRoomPrivate")
        ->SetPresentSceneType(endSceneType::ROOM_PRIVATE);
    // Only the room's copy gets card 6; the normal slots still have nothing in slot 2. Seeing 6
    // there proves which of the two the strip reads.
    Player().SetEquipSlotCardInformation_RoomPrivate(2, 6);
    collection = OpenCollection();
    EXPECT_EQ(collection->EquipStrip().Slot(2)->CardElement()->Index, 6);
}

TEST_F(CardCollectionScreensTest, TheSortButtonsFlipOrSwitchAndEveryShowingStartsFromTheSharedSetting) {
    SetCards(Cards(12), 20, 3);
    MenuCardManagement* collection = OpenCollection();
    CardDepotList& depot = collection->Depot();
    EXPECT_EQ(depot.SortType(), Sort::LATEST);
    EXPECT_TRUE(depot.IsArrowShown(Sort::LATEST, true));
    EXPECT_EQ(RowCards(depot.Row(0)), (std::vector<int>{1, 2, 3, 4, 5}));

    const auto press = [&](const char* button) {
        Click(collection->Owner()->Find(std::string("_spBG/02. Content/Pre_Card_Depot_Information/_btSort_") +
                                        button));
        RunFrames(1);
    };
    // Effect sounds are switched on and the history is cleared before the press; otherwise an
    // empty history could just mean muted sound, and a filled one could come from opening the
    // menu.
    Main::Instance()->UseEffectSound(true);
    Sound::Instance()->ClearPlayHistory();
    press("LATEST");
    // The collection's clicks make no click sound.
    EXPECT_TRUE(Sound::Instance()->PlayHistory().empty());
    // Pressing the button of the current sort type turns the direction round, so cards 1 to 5 in
    // the first row become 12 down to 8.
    EXPECT_FALSE(depot.IsAscending());
    EXPECT_TRUE(depot.IsArrowShown(Sort::LATEST, false));
    EXPECT_FALSE(depot.IsArrowShown(Sort::LATEST, true));
    EXPECT_EQ(RowCards(depot.Row(0)), (std::vector<int>{12, 11, 10, 9, 8}));
    // Another type starts ascending even though the list was descending, and the arrow of the type
    // left behind is hidden.
    press("GRADE");
    EXPECT_EQ(depot.SortType(), Sort::GRADE);
    EXPECT_TRUE(depot.IsAscending());
    EXPECT_TRUE(depot.IsArrowShown(Sort::GRADE, true));
    EXPECT_FALSE(depot.IsArrowShown(Sort::LATEST, false));
    // The direction is stored per sort type: 0 is the descending LATEST left behind by the switch.
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::PreferenceStore::Main().GetInt("MenuCardManagement_LATEST_IsAscending", -1), 0);
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("MenuCardManagement_SortType"), "GRADE");
    press("GRADE");
    EXPECT_FALSE(depot.IsAscending());

    // Reopened: the depot header's shared setting (LATEST ascending when nothing is stored).
    collection->SetActive(false, true);
    // The GRADE setting stored under the collection's own keys does not come back; a new showing
    // takes the shared setting, which the button presses left untouched.
    collection = OpenCollection();
    EXPECT_EQ(collection->Depot().SortType(), Sort::LATEST);
    EXPECT_TRUE(collection->Depot().IsAscending());
    // The type has to be set before the direction, because setting a different type puts the
    // direction back to ascending and would undo a false set earlier.
    PrefabCardDepotInformation::SortType(Sort::NAME);
    PrefabCardDepotInformation::IsAscending(false);
    collection->SetActive(false, true);
    collection = OpenCollection();
    EXPECT_EQ(collection->Depot().SortType(), Sort::NAME);
    EXPECT_FALSE(collection->Depot().IsAscending());
    // The rows carry the sort type too, so a new setting must reach them as well as the depot.
    EXPECT_EQ(collection->Depot().Row(0)->SortType(), Sort::NAME);
}

TEST(CardDepotSortPreferenceTest, TheSharedSortReadsLatestAscendingForNothingOrAStrangeText) {
    // This test has no fixture, so it clears the preference store itself, here for a known start
    // and at the end so that its values do not reach other tests.
    engine::PreferenceStore::ResetForTests();
    EXPECT_EQ(PrefabCardDepotInformation::SortType(), Sort::LATEST);
    EXPECT_TRUE(PrefabCardDepotInformation::IsAscending());
    // A stored text that names no sort type must read as LATEST instead of failing.
    engine::PreferenceStore::Main().SetString(PrefabCardDepotInformation::KEY_SORT_TYPE, "BY_COLOUR");
    EXPECT_EQ(PrefabCardDepotInformation::SortType(), Sort::LATEST);
    // The setter acts like a button press. KIND is new, then the direction is made descending, so
    // setting KIND a second time flips it back to ascending.
    PrefabCardDepotInformation::SortType(Sort::KIND);
    PrefabCardDepotInformation::IsAscending(false);
    PrefabCardDepotInformation::SortType(Sort::KIND);
    EXPECT_TRUE(PrefabCardDepotInformation::IsAscending()) << "the same order flips";
    // Made descending again first, so that the ascending result after the change to GRADE shows a
    // reset and not just a leftover value.
    PrefabCardDepotInformation::IsAscending(false);
    PrefabCardDepotInformation::SortType(Sort::GRADE);
    EXPECT_EQ(PrefabCardDepotInformation::SortType(), Sort::GRADE);
    EXPECT_TRUE(PrefabCardDepotInformation::IsAscending());
    engine::PreferenceStore::ResetForTests();
}

TEST_F(CardCollectionScreensTest, TheHeaderCountsTheCardsAndTheBuyButtonsShowTheirPricesAndOpenCardMaking) {
    SetCards(Cards(12), 99, 3);
    MenuCardManagement* collection = OpenCollection();
    engine::GameObject* header = collection->Owner()->Find("_spBG/02. Content/Pre_Card_Depot_Information");
    EXPECT_EQ(CardUi::Text(header, "_spQuantity/_lbValue"), "12");
    EXPECT_EQ(CardUi::Text(header, "_spQuantity/_lbMaxValue"), "99");
    EXPECT_EQ(CardUi::Text(header, "_obEssence/_lbValue"), "0");
    EXPECT_FALSE(CardUi::IsShown(header, "_spQuantity/_btIncrease"));
    EXPECT_EQ(collection->Depot().Header()->EssenceIconOffset(), 200);
    // Going from 99 to 100 adds a third digit to the capacity, and the essence icon moves from 200
    // to 225 to make room. The open menu shows the new data only after Refresh().
    SetCards(Cards(12), 100, 3);
    collection->Refresh();
    EXPECT_EQ(collection->Depot().Header()->EssenceIconOffset(), 225) << "on screen, not 2225";

    engine::GameObject* buttons = collection->Owner()->Find("_spBG/02. Content/_obButton");
    // Prices are read from the shop and formatted with API::FloatToStr, so the expected texts
    // follow the pack's catalogue instead of repeating its numbers.
    const auto price = [](float p) { return API::FloatToStr(p, false); };
    EXPECT_EQ(CardUi::Text(buttons, "_btBuy/_wgPrice/_lbValue"),
              price(Shop::Instance()->GetProductPrice("card.pick.normal.1")));
    EXPECT_EQ(CardUi::Text(buttons, "_btBuy_Premium/_wgPrice/_lbValue"),
              price(Shop::Instance()->GetProductPrice("card.pick.premium.1")));
    // The order of the clicks matters for the check: the normal button must ask for coin payment
    // first and the premium one for diamonds second.
    Click(buttons->Find("_btBuy"));
    Click(buttons->Find("_btBuy_Premium"));
    RunFrames(1);
    EXPECT_EQ(gachaShown, (std::vector<int>{CardScreenHooks::PRICE_COIN, CardScreenHooks::PRICE_DIAMOND}));

    engine::OrderedJson catalogue = PackCatalogue();
    catalogue.erase("card.pick.normal.1");
    Shop::Instance()->ParseProductList(JsonNode(catalogue));  // a product missing from the catalogue reads 0
    // Laying the menu out again also rewrites the price labels, so the 0 can be read although this
    // mode hides the object that holds the buttons.
    collection->Coordinate(Display::WITH_OUT_BUTTON);
    EXPECT_EQ(CardUi::Text(buttons, "_btBuy/_wgPrice/_lbValue"), "0");
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_EQ(collection->BackgroundHeight(), 765);
}

// Going through Menu::OpenMenu passes no display mode or filter, unlike Show(). The menu must
// still fill its strip and header and take the normal height of 870.
TEST_F(CardCollectionScreensTest, OpenedByClassNameAsTheLobbyDoesTheCollectionIsLaidOut) {
    SetCards(Cards(7), 20, 2, {6, 0, 0});
    auto* collection = dynamic_cast<MenuCardManagement*>(
        Menu::OpenMenu(MenuCardManagement::kClassName, backdrop, Scene::GetMenuCameraLayer()));
    ASSERT_NE(collection, nullptr);
    RunFrames(1);
    EXPECT_EQ(collection->EquipStrip().Slot(0)->CardElement()->Index, 6);
    EXPECT_EQ(collection->EquipStrip().Slot(2)->SlotState(), State::STATE_LOCK);
    EXPECT_EQ(CardUi::Text(collection->Owner(),
                           "_spBG/02. Content/Pre_Card_Depot_Information/_spQuantity/_lbValue"),
              "7");
    EXPECT_EQ(collection->BackgroundHeight(), 870);
}

TEST_F(CardCollectionScreensTest, AnEmptySlotOpensTheChooserAndTheChoiceClosesItOnlyOnTheReply) {
    SetCards(Cards(6), 20, 3, {0, 4, 0});
    MenuCardManagement* collection = OpenCollection();
    Click(collection->EquipStrip().Slot(0)->GetButtonObject(PrefabSlotCard::endButtonType::EQUIP));
    RunFrames(1);
    // The slot's button opened the chooser, not the test, so it is looked up among the registered
    // menus by class name.
    auto* chooser = dynamic_cast<MenuCardSelection*>(Menu::RegisteredMenu(MenuCardSelection::kClassName));
    ASSERT_TRUE(chooser && chooser->GetActive());
    EXPECT_EQ(chooser->SelectionType(), Mode::EQUIP_CARD);
    EXPECT_EQ(chooser->Params(), std::vector<int>{0});
    // The chooser was opened for slot 0, so each of its tiles should carry 0 as the target slot;
    // the card already in slot 1 is marked as equipped.
    PrefabSlotCard* pick = chooser->Depot().Row(0)->Card(1);  // card 2
    EXPECT_EQ(pick->SlotType(), Type::TYPE_DEPOT_OF_SELECTION_EQUIP);
    EXPECT_EQ(pick->Param(), 0);
    EXPECT_TRUE(chooser->Depot().Row(0)->Card(3)->IsEquipped()) << "card 4 shows its slot";

    // The request carries all three slots, not only the changed one: slot 0 becomes 2 while 4 and
    // 0 are sent unchanged. The log counts slots from 1, the code from 0.
    Click(pick->Owner());
    RunFrames(1);
    EXPECT_TRUE(log.Contains("[안내] 카드 장착 송신 (Card(1) 2 Card(2) 4 Card(3) 0)"));
    EXPECT_TRUE(chooser->GetActive()) << "nothing is shown as done before the server agrees";
    EXPECT_EQ(collection->EquipStrip().Slot(0)->SlotState(), State::STATE_EMPTY);

    // Only now does the chooser close and slot 0 fill, with its button changing from equip to
    // change.
    ReplyEquipment({2, 4, 0});
    EXPECT_FALSE(chooser->GetActive());
    EXPECT_EQ(collection->EquipStrip().Slot(0)->CardElement()->Index, 2);
    EXPECT_TRUE(collection->EquipStrip()
                    .Slot(0)
                    ->GetButtonObject(PrefabSlotCard::endButtonType::CHANGE)
                    ->ActiveSelf());

    // A filled slot's change button opens the chooser for that slot; the same card closes it at once.
    Click(collection->EquipStrip().Slot(1)->GetButtonObject(PrefabSlotCard::endButtonType::CHANGE));
    RunFrames(1);
    ASSERT_TRUE(chooser->GetActive());
    EXPECT_EQ(chooser->Params(), std::vector<int>{1});
    // Picking the card the slot already holds changes nothing, so the chooser closes without
    // waiting for ReplyEquipment.
    Click(chooser->Depot().Row(0)->Card(3)->Owner());  // card 4 is already in slot 1
    RunFrames(1);
    EXPECT_FALSE(chooser->GetActive());
}

// The reverse of the card chooser: the card is fixed and the slot is picked. Card 5 starts in slot
// 0, so choosing slot 2 must also empty slot 0, giving 0, 0, 5 and never the same card twice.
TEST_F(CardCollectionScreensTest, TheSlotChooserPutsTheCardIntoTheChosenSlot) {
    SetCards(Cards(6), 20, 3, {5, 0, 0});
    MenuCardSelection_Equip* slots =
        MenuCardSelection_Equip::Show(MenuCardSelection_Equip::endSeletionType::EQUIP_SLOT, {5});
    RunFrames(1);
    Click(slots->EquipStrip().Slot(2)->GetButtonObject(PrefabSlotCard::endButtonType::EQUIP));
    RunFrames(1);
    EXPECT_TRUE(log.Contains("[안내] 카드 장착 송신 (Card(1) 0 Card(2) 0 Card(3) 5)"));
    EXPECT_TRUE(slots->GetActive());
    ReplyEquipment({0, 0, 5});
    EXPECT_FALSE(slots->GetActive());
    // The slot index counts from 0, so the third slot reads as 2.
    EXPECT_EQ(Player().GetEquipSlotIndexByCardIndex(5), 2);
}

TEST_F(CardCollectionScreensTest, TheChooserClicksRunTheBaseHandlingAndItsOtherButtonsDoNothing) {
    SetCards(Cards(6), 20, 3);
    MenuCardSelection* chooser = OpenChooser(std::nullopt);
    int advanced = 0;
    MenuServices::Main().AdvanceTutorialOnClick = [&](Menu&, engine::GameObject*) { ++advanced; };
    // The tutorial menu is opened on top and checked to be active first, since the click is
    // expected to reach the tutorial hook while that menu is showing.
    Menu* tutorial = MakeMenu("MenuTutorial");
    Menu::OpenMenu("MenuTutorial", nullptr, 9);
    ASSERT_TRUE(Menu::IsActive("MenuTutorial"));
    Click(chooser->Owner()->Find("_spBG/02. Content/Pre_Card_Depot_Information/_btSort_NAME"));
    RunFrames(1);
    // One click must do both jobs: advance the tutorial exactly once through the base handling and
    // still change the chooser's sort type.
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(chooser->Depot().SortType(), Sort::NAME);
    (void)tutorial;
}

}  // namespace
}  // namespace game::card_tests
