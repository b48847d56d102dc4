// The card tile from its template: what it draws for each form, place state and card (frame,
// picture, badges, marks, buttons, skill gauge), a card that is no longer owned, the disabled
// look, and what each click does: the detail, the material tick, the equip change sent as the
// three-slot command, the chooser and the slot purchase.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/base/MenuRegistry.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/CardUi.h"
#include "tests/screens/cards/CardCollectionFixture.h"

namespace game::card_tests {
namespace {

using Type = PrefabSlotCard::endSlotType;
using State = PrefabSlotCard::endSlotState;
using Button = PrefabSlotCard::endButtonType;

// Each test makes its tiles with the base fixture's MakeTile, feeds them a card through Coordinate
// and reads the result back from the tile's child objects by path. The helpers below keep those
// reads short.
class PrefabSlotCardTest : public CardCollectionTest {
  protected:
    void SetUp() override {
        CardCollectionTest::SetUp();
        EnterScene("SceneLobby");
        // Card 4 is equipped in slot 2; cards above 5 are new.
        engine::PreferenceStore::Main().SetInt(Mine::CARD_LAST_OUTPUT_INDEX_KEY, 5);
        // A row is the card's index, picture number, grade and level, then the recharge turn and
        // its maximum, which cards 1 and 7 leave out. The 2 is the number of slots bought, and the
        // last list holds the equipped card of each slot, 0 for none. Slots count from zero here,
        // so card 4 stands at index 1 and is shown as slot 2.
        SetCards({{1, 1001, 2, 3}, {4, 1002, 3, 2, 4, 10}, {6, 1003, 3, 5, 10, 10}, {7, 1004, 5, 0}}, 20, 2,
                 {0, 4, 0});
    }
    static std::string Frame(const PrefabSlotCard* tile) {
        return tile->Owner()->GetComponent<engine::UISprite>()->SpriteName();
    }
    static int FrameHeight(const PrefabSlotCard* tile) {
        return tile->Owner()->GetComponent<engine::UISprite>()->Height();
    }
    static bool Shown(const PrefabSlotCard* tile, const char* path) {
        return CardUi::IsShown(tile->Owner(), path);
    }
    // Looks at each button's own active flag and returns the one that is on, or nullopt when none
    // is. SELECT is left out because a tile can have no object for it, as the last test checks,
    // and the loop uses the pointer without a null check.
    static std::optional<Button> ShownButton(const PrefabSlotCard* tile) {
        std::optional<Button> shown;
        for (Button b : {Button::EQUIP, Button::EXPAND, Button::EXPAND_DISABLE, Button::CHANGE})
            if (tile->GetButtonObject(b)->ActiveSelf()) {
                // Two active buttons fail the test here, since the return value alone could only
                // report the later one.
                EXPECT_FALSE(shown) << "two buttons";
                shown = b;
            }
        return shown;
    }
    // An empty path clicks the tile itself. The frame run afterwards lets the effects of the click
    // happen before the caller checks them; the result only says whether the click was delivered.
    static bool ClickTag(PrefabSlotCard* tile, const std::string& path) {
        const bool sent = Click(CardUi::Child(tile->Owner(), path));
        RunFrames(1);
        return sent;
    }
};

TEST_F(PrefabSlotCardTest, EachFormAndStateDrawsItsFrameBadgesAndButton) {
    // One row is one tile as the player would see it. The flags say which child objects must be
    // shown, and a button of nullopt means that none of the four may be on.
    struct Case {
        const char* what;
        Type type;
        State state;
        int card;  // 0: none
        const char* frame;
        int height;
        bool icon, grade, level, name, newMark, equipNote, gauge;
        std::optional<Button> button;
    };
    // The depot rows keep STATE_EMPTY even when they hold a card: there the card alone decides the
    // look. The equip and game places differ by state, so the same missing card gives an empty or
    // a locked frame.
    const std::vector<Case> cases = {
        {"empty depot place", Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 0, "Image_BG_Card_Empty",
         211, false, false, false, false, false, false, false, std::nullopt},
        {"owned grade 2", Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 1, "Image_BG_Card_Normal_2",
         211, true, true, true, true, false, false, false, std::nullopt},
        {"equipped, gauge", Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 4, "Image_BG_Card_Normal_3",
         211, true, true, true, true, false, true, true, std::nullopt},
        // Level 0 has no activation turns: no gauge even at grade 5.
        {"new, level 0", Type::TYPE_DEPOT_OF_MANAGEMENT, State::STATE_EMPTY, 7, "Image_BG_Card_Normal_5", 211,
         true, true, false, true, true, false, false, std::nullopt},
        {"new only in the collection", Type::TYPE_DEPOT_OF_SELECTION_EQUIP, State::STATE_EMPTY, 7,
         "Image_BG_Card_Normal_5", 211, true, true, false, true, false, false, false, std::nullopt},
        {"equipped in a chooser", Type::TYPE_DEPOT_OF_SELECTION_MATERIAL, State::STATE_EMPTY, 4,
         "Image_BG_Card_Normal_3", 211, true, true, true, true, false, true, true, std::nullopt},
        {"collection slot empty", Type::TYPE_EQUIP_OF_MANAGEMENT, State::STATE_EMPTY, 0,
         "Image_BG_Card_Empty", 211, false, false, false, false, false, false, false, Button::EQUIP},
        {"collection slot locked", Type::TYPE_EQUIP_OF_MANAGEMENT, State::STATE_LOCK, 0, "Image_BG_Card_Lock",
         211, false, false, false, false, false, false, false, Button::EXPAND},
        {"collection slot filled", Type::TYPE_EQUIP_OF_MANAGEMENT, State::STATE_FILL, 4,
         "Image_BG_Card_Normal_3", 211, true, true, true, true, false, false, true, Button::CHANGE},
        {"chooser slot locked", Type::TYPE_EQUIP_OF_SELECTION, State::STATE_LOCK, 0, "Image_BG_Card_Lock",
         211, false, false, false, false, false, false, false, Button::EXPAND_DISABLE},
        {"chooser slot empty", Type::TYPE_EQUIP_OF_SELECTION, State::STATE_EMPTY, 0, "Image_BG_Card_Empty",
         211, false, false, false, false, false, false, false, Button::EQUIP},
        {"game tile", Type::TYPE_ROOM_PRIVATE, State::STATE_FILL, 1, "Image_BG_SmallCard_Normal_2", 182, true,
         true, true, false, false, false, false, std::nullopt},
        {"game tile empty", Type::TYPE_ROOM_PRIVATE, State::STATE_EMPTY, 0, "Image_BG_SmallCard_Empty", 182,
         false, false, false, false, false, false, false, std::nullopt},
        {"game tile locked", Type::TYPE_ROOM_PRIVATE, State::STATE_LOCK, 0, "Image_BG_SmallCard_Lock", 182,
         false, false, false, false, false, false, false, std::nullopt},
        {"revealed card: no gauge", Type::TYPE_REWARD, State::STATE_EMPTY, 6, "Image_BG_Card_Normal_3", 211,
         true, true, true, true, false, false, false, std::nullopt},
        {"detail: no gauge", Type::TYPE_INFORMATION, State::STATE_EMPTY, 4, "Image_BG_Card_Normal_3", 211,
         true, true, true, true, false, false, false, std::nullopt},
        {"start popup place", Type::TYPE_GAME_READY, State::STATE_LOCK, 0, "Image_BG_Card_Lock", 211, false,
         false, false, false, false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tile for each row, so nothing drawn for the row before can carry over.
        PrefabSlotCard* tile = MakeTile(c.type);
        tile->SetSlotState(c.state);
        // Card 0 becomes nullopt, which is how a tile is told that its place holds no card. The
        // state is set first, so this call draws with both known.
        tile->Coordinate(c.card ? std::optional<cldCardElement>(Owned(c.card)) : std::nullopt);
        EXPECT_EQ(Frame(tile), c.frame);
        EXPECT_EQ(FrameHeight(tile), c.height);
        EXPECT_EQ(Shown(tile, "_spIcon"), c.icon);
        EXPECT_EQ(Shown(tile, "_obGrade"), c.grade);
        EXPECT_EQ(Shown(tile, "_spLevel"), c.level);
        EXPECT_EQ(Shown(tile, "_lbName"), c.name);
        EXPECT_EQ(Shown(tile, "_spNew"), c.newMark);
        EXPECT_EQ(Shown(tile, "_lbDesc_Equip"), c.equipNote);
        // IsEquipped follows the note and not the bare fact of being equipped: card 4 is in a slot
        // in every row, yet the filled collection slot and the detail expect false.
        EXPECT_EQ(tile->IsEquipped(), c.equipNote);
        EXPECT_EQ(Shown(tile, "_spGauge"), c.gauge);
        // No row shows these two marks. The tick appears only after a click on a material tile,
        // which has its own test.
        EXPECT_FALSE(Shown(tile, "_spEquipped"));
        EXPECT_FALSE(Shown(tile, "_spCheck"));
        EXPECT_EQ(ShownButton(tile), c.button);
    }
}

TEST_F(PrefabSlotCardTest, ThePictureBadgesAndEquipNoteShowTheCard) {
    PrefabSlotCard* tile = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    tile->Coordinate(Owned(4));
    EXPECT_EQ(CardUi::SpriteName(tile->Owner(), "_spIcon"), "Icon_Monster_1002");
    EXPECT_EQ(CardUi::SpriteName(tile->Owner(), "_obGrade/_spValue"), "Image_Card_Grade_3");
    EXPECT_EQ(CardUi::Text(tile->Owner(), "_spLevel/_lbValue"), "2");
    // The card stands at index 1 of the equipped list, and the note counts from one.
    EXPECT_EQ(CardUi::Text(tile->Owner(), "_lbDesc_Equip"), "Slot 2");
    // The picture and the badge sit at shares of the frame: higher on a normal tile than on a game tile.
    EXPECT_NEAR(CardUi::Child(tile->Owner(), "_spIcon")->LocalPosition().y, 0.12f * 211, 0.01f);
    // Changing the type alone must lay the tile out again; Coordinate is not called a second time.
    // The level badge then sits at 0.32 * 182 = 58.24 above the centre, and the picture at the
    // centre.
    tile->SetSlotType(Type::TYPE_ROOM_PRIVATE);
    EXPECT_EQ(CardUi::Child(tile->Owner(), "_spIcon")->LocalPosition().y, 0.0f);
    EXPECT_NEAR(CardUi::Child(tile->Owner(), "_spLevel")->LocalPosition().y, 0.32f * 182, 0.01f);
}

TEST_F(PrefabSlotCardTest, TheSkillGaugeShowsTheRechargeFromGradeThree) {
    struct Case {
        int grade, regenTurn, regenMax;
        bool shown;
        float value;
    };
    // The bar shows the share still to wait, 1 - turn / max: 4 of 10 gives 0.6 and 0 of 8 gives 1.
    // A turn past the maximum (12 of 10) stays at 0 instead of going negative, and a maximum of 0
    // gives an empty bar, not a division by zero. Grade 2 has no gauge at all.
    const std::vector<Case> cases = {{2, 4, 10, false, 0}, {3, 4, 10, true, 0.6f}, {3, 10, 10, true, 0},
                                     {4, 0, 8, true, 1},   {5, 3, 0, true, 0},     {3, 12, 10, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "grade " << c.grade << " turn " << c.regenTurn << "/" << c.regenMax);
        // Replaces the whole collection, so card 30 is the only one owned and carries this row's
        // numbers.
        SetCards({{30, 1001, c.grade, 1, c.regenTurn, c.regenMax}}, 10, 1);
        PrefabSlotCard* tile = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
        tile->Coordinate(Owned(30));
        EXPECT_EQ(Shown(tile, "_spGauge"), c.shown);
        // The fill is compared only where the gauge shows; the value in the grade 2 row is just a
        // filler.
        if (c.shown) {
            EXPECT_NEAR(CardUi::Sprite(tile->Owner(), "_spGauge/_spBar")->FillAmount(), c.value, 1e-5);
        }
    }
}

TEST_F(PrefabSlotCardTest, ACardNoLongerOwnedLeavesAnEmptyPlaceAndAnOwnedOneIsReadAgain) {
    PrefabSlotCard* sold = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    sold->Coordinate(Owned(6));
    PrefabSlotCard* kept = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    kept->Coordinate(Owned(1));
    // The tiles still hold the cards they were given, so nothing changes on screen until they are
    // told to look again.
    SetCards({{1, 1001, 2, 4}}, 20, 2);  // card 6 is gone, card 1 gained a level
    // Each tile looks its card up again by index. Card 6 is not found and the tile drops its
    // element; card 1 is found and its level goes from 3 to 4.
    sold->OnChange_Card_Information();
    kept->OnChange_Card_Information();
    EXPECT_FALSE(sold->CardElement().has_value());
    EXPECT_EQ(Frame(sold), "Image_BG_Card_Empty");
    EXPECT_FALSE(Shown(sold, "_spIcon"));
    EXPECT_EQ(CardUi::Text(kept->Owner(), "_spLevel/_lbValue"), "4");
}

TEST_F(PrefabSlotCardTest, ADisabledTileDimsEveryWidgetButTheGlowsAndTakesNoTouches) {
    PrefabSlotCard* tile = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    tile->Coordinate(Owned(1));
    auto* frame = tile->Owner()->GetComponent<engine::UISprite>();
    // Both colours are taken before the tile is disabled, because the checks below compare against
    // them.
    const engine::Color before = frame->GetColor();
    const engine::Color glow = CardUi::Sprite(tile->Owner(), "_spActive")->GetColor();
    tile->SetIsEnable_Collider(false);
    // Dimming takes 0.2 off the channel and stops at 0, so 1.0 becomes 0.8 and 0.1 becomes 0.
    // Alpha must stay, or the tile would turn see-through instead of dark.
    EXPECT_NEAR(frame->GetColor().r, std::max(0.0f, before.r - 0.2f), 1e-5);
    EXPECT_NEAR(frame->GetColor().a, before.a, 1e-5);
    EXPECT_NEAR(CardUi::Sprite(tile->Owner(), "_spActive")->GetColor().r, glow.r, 1e-5);
    EXPECT_FALSE(tile->Owner()->GetComponent<engine::UITouchArea>()->Enabled());
    // Enabling must bring back the first colour, so switching a tile off and on does not darken it
    // step by step.
    tile->SetIsEnable_Collider(true);
    EXPECT_NEAR(frame->GetColor().r, before.r, 1e-5);
    EXPECT_TRUE(tile->Owner()->GetComponent<engine::UITouchArea>()->Enabled());
}

TEST_F(PrefabSlotCardTest, AGameTileGlowsWhenUsableAndCountsTheTurnsOfARunningEffect) {
    PrefabSlotCard* tile = MakeTile(Type::TYPE_ROOM_PRIVATE);
    tile->SetSlotState(State::STATE_FILL);
    tile->Coordinate(Owned(4));
    tile->SetIsActive(true);
    EXPECT_TRUE(Shown(tile, "_spActive"));
    // The glow is 211 high although the game tile's own frame is 182, so it reaches past the
    // edges.
    EXPECT_EQ(CardUi::Sprite(tile->Owner(), "_spActive")->Height(), 211);
    EXPECT_EQ(Frame(tile), "Image_BG_SmallCard_Active");
    // The number shown is the end turn less the board's present turn: 3 - 0 = 3.
    tile->SetOperatingTurn(3);  // the board (none here) is at turn 0
    EXPECT_TRUE(tile->IsOperating());
    EXPECT_TRUE(Shown(tile, "_obOperating"));
    EXPECT_EQ(CardUi::Text(tile->Owner(), "_obOperating/_lbValue"), "3");
    EXPECT_FALSE(Shown(tile, "_spActive")) << "the running effect replaces the glow";
    // An end turn of 0 means no running effect. The tile was active all along, so the glow returns
    // without another SetIsActive.
    tile->SetOperatingTurn(0);
    EXPECT_FALSE(Shown(tile, "_obOperating"));
    EXPECT_TRUE(Shown(tile, "_spActive"));

    PrefabSlotCard* locked = MakeTile(Type::TYPE_ROOM_PRIVATE);
    locked->SetSlotState(State::STATE_LOCK);
    locked->Coordinate(std::nullopt);
    // A locked place refuses to become active, even though it is a game tile.
    locked->SetIsActive(true);
    EXPECT_FALSE(locked->IsActive());
    PrefabSlotCard* depot = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    depot->SetIsActive(true);
    EXPECT_FALSE(depot->IsActive()) << "only a game tile becomes active";
}

TEST_F(PrefabSlotCardTest, SelectingACardOpensItsDetailAndAnEmptyPlaceDoesNothing) {
    PrefabSlotCard* tile = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    tile->Coordinate(Owned(6));
    ClickTag(tile, "");
    // The fixture records the index of each card whose detail was asked for, and the list grows
    // through the whole test.
    EXPECT_EQ(infoShown, std::vector<int>{6});
    EXPECT_EQ(infoType, CardScreenHooks::SHOW_DEFAULT);

    PrefabSlotCard* empty = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    empty->Coordinate(std::nullopt);
    ClickTag(empty, "");
    PrefabSlotCard* filled = MakeTile(Type::TYPE_EQUIP_OF_MANAGEMENT);
    filled->SetSlotState(State::STATE_FILL);
    filled->Coordinate(Owned(4));
    ClickTag(filled, "");
    PrefabSlotCard* reward = MakeTile(Type::TYPE_REWARD);
    // A reward tile can show a card from plain values without the player owning it. Card 99 is not
    // in the collection, so its click opens nothing, while card 1 is owned and does.
    reward->Coordinate_Reward(99, 1001, 4, endCardAbility::NONE, 0);  // not owned
    ClickTag(reward, "");
    reward->Coordinate_Reward(1, 1001, 2, endCardAbility::NONE, 0);
    ClickTag(reward, "");
    // Only the clicks on cards 6, 4 and 1 count; the empty place and card 99 left no entry in
    // between.
    EXPECT_EQ(infoShown, (std::vector<int>{6, 4, 1}));
}

TEST_F(PrefabSlotCardTest, WithoutADetailScreenTheClickIsLoggedAndNothingBreaks) {
    // Both ways to the detail are taken away, the hook and the registered menu, so the click has
    // nothing to open and must only leave a log line that names the menu.
    CardScreenHooks::Main().MenuCardInfo_Show = nullptr;
    MenuRegistry::Main().ResetForTests();  // the detail's code has not registered
    PrefabSlotCard* tile = MakeTile(Type::TYPE_DEPOT_OF_MANAGEMENT);
    tile->Coordinate(Owned(1));
    ClickTag(tile, "");
    EXPECT_TRUE(log.Contains("MenuCardInfo"));
}

TEST_F(PrefabSlotCardTest, AMaterialTileTicksTheCardIntoTheChoiceAndOutAgain) {
    PrefabSlotCard* a = MakeTile(Type::TYPE_DEPOT_OF_SELECTION_MATERIAL);
    a->Coordinate(Owned(1));
    PrefabSlotCard* b = MakeTile(Type::TYPE_DEPOT_OF_SELECTION_MATERIAL);
    b->Coordinate(Owned(6));
    ClickTag(a, "");
    ClickTag(b, "");
    EXPECT_TRUE(a->IsChoice());
    EXPECT_TRUE(Shown(a, "_spCheck"));
    // The choice is kept by MenuCardSelection and not by the tiles, in the order of the clicks.
    EXPECT_EQ(MenuCardSelection::List_SelectCardIndex(), (std::vector<int>{1, 6}));
    // The second click on the same tile removes just its own card and leaves the other choice in
    // place.
    ClickTag(a, "");
    EXPECT_FALSE(Shown(a, "_spCheck"));
    EXPECT_EQ(MenuCardSelection::List_SelectCardIndex(), std::vector<int>{6});
}

TEST_F(PrefabSlotCardTest, ChoosingACardOrASlotSendsTheThreeSlotsAndWaitsForTheReply) {
    // From the card chooser: card 6 into slot 0 (Param); slot 1 keeps card 4.
    PrefabSlotCard* depot = MakeTile(Type::TYPE_DEPOT_OF_SELECTION_EQUIP);
    depot->Coordinate(Owned(6));
    // Param is the other half of the pair: for a card tile it is the target slot, and for a slot
    // tile further down it is the card.
    depot->SetParam(0);
    ClickTag(depot, "");
    // The log line stands for the command sent. It names all three slots, so a slot that should
    // not change has to be repeated with its present card.
    EXPECT_TRUE(log.Contains("[안내] 카드 장착 송신 (Card(1) 6 Card(2) 4 Card(3) 0)"));
    EXPECT_TRUE(CardEquipChange::IsPending());

    // From the slot chooser: card 4 (Param) into slot 0 moves it out of slot 1.
    PrefabSlotCard* slot = MakeTile(Type::TYPE_EQUIP_OF_SELECTION);
    slot->SetSlotIndex(0);
    slot->SetParam(4);
    slot->SetSlotState(State::STATE_EMPTY);
    slot->Coordinate(std::nullopt);
    // Card 4 may stand in one slot only, so filling slot 0 with it empties slot 1 in the same
    // command. The first change is still unanswered at this point and does not hold this one back.
    ClickTag(slot, "_obButton/_bt_EQUIP");
    EXPECT_TRUE(log.Contains("[안내] 카드 장착 송신 (Card(1) 4 Card(2) 0 Card(3) 0)"));

    // A slot past the bought ones, or a card not owned, sends nothing.
    EXPECT_FALSE(CardEquipChange::Request(2, 6));
    EXPECT_FALSE(CardEquipChange::Request(0, 99));
    EXPECT_TRUE(log.Contains("[경고] 장착할 수 없는 카드 선택 (Slot 2 Card 6)"));
    // Only the reply ends the waiting state; the refused requests above did not touch it.
    CardEquipChange::OnReply();
    EXPECT_FALSE(CardEquipChange::IsPending());
}

// SlotsAfter works on its arguments alone, so this needs no scene and no fixture.
TEST(CardEquipChangeTest, TheCardMovesIntoTheSlotAndOutOfAnyOther) {
    using Slots = std::array<int, 3>;
    struct Case {
        Slots present;
        int slot, card;
        Slots after;
    };
    // The card replaces what was in the slot and leaves its old slot empty; it is no swap. In {5,
    // 6, 7} card 6 into slot 0 gives {6, 0, 7}, and card 5 is out. Putting a card where it already
    // is, or naming slot 3 or -1, returns the slots unchanged.
    const std::vector<Case> cases = {{{0, 0, 0}, 1, 5, {0, 5, 0}}, {{5, 0, 7}, 2, 5, {0, 0, 5}},
                                     {{5, 6, 7}, 0, 6, {6, 0, 7}}, {{5, 6, 7}, 0, 5, {5, 6, 7}},
                                     {{5, 6, 7}, 3, 9, {5, 6, 7}}, {{5, 6, 7}, -1, 9, {5, 6, 7}}};
    for (const Case& c : cases)
        EXPECT_EQ(CardEquipChange::SlotsAfter(c.present, c.slot, c.card), c.after)
            << c.slot << " <- " << c.card;
}

TEST_F(PrefabSlotCardTest, ALockedCollectionSlotOffersTheSlotPurchaseAndTheChoosersDoesNot) {
    PrefabSlotCard* locked = MakeTile(Type::TYPE_EQUIP_OF_MANAGEMENT);
    locked->SetSlotIndex(2);
    locked->SetSlotState(State::STATE_LOCK);
    locked->Coordinate(std::nullopt);
    // Must come before the click, so the purchase lands in the test's list.
    RecordPurchases();
    ClickTag(locked, "_obButton/_bt_EXPAND");
    // The click alone buys nothing: it opens the question, and the purchase is recorded after the
    // yes. The test stops here if the dialog is missing, as there would be nothing to answer.
    ASSERT_TRUE(DialogShows(endConfirmType::BUY_CARD_INCREASE_EQUIP_SLOT));
    ASSERT_TRUE(AnswerYes());
    EXPECT_EQ(purchases, std::vector<std::string>{"card.slot.1|0|"});

    // The chooser's locked place only marks the slot.
    PrefabSlotCard* marker = MakeTile(Type::TYPE_EQUIP_OF_SELECTION);
    marker->SetSlotState(State::STATE_LOCK);
    marker->Coordinate(std::nullopt);
    // This button takes no click at all, so the count below is still the single purchase of the
    // first half.
    EXPECT_FALSE(Click(marker->GetButtonObject(Button::EXPAND_DISABLE)));
    EXPECT_EQ(purchases.size(), 1u);
    EXPECT_EQ(marker->GetButtonObject(Button::SELECT), nullptr);
}

}  // namespace
}  // namespace game::card_tests
