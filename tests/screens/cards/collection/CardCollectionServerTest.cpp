// The card collection against the local game server: a card drawn while the collection is open
// appears in its depot when the card list reply arrives, and a card chosen for an empty slot
// goes out as CARD_EQUIPMENT, is stored by the server, and shows in the strip once the reply
// has closed the chooser.
#include <gtest/gtest.h>

#include "screens/cards/collection/MenuCardManagement.h"
#include "screens/cards/collection/MenuCardSelection.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"
#include "tests/screens/cards/CardServerFixture.h"

namespace game::card_tests {
namespace {

class CardCollectionServerTest : public CardServerTest {
  protected:
    void Draw(const char* paramStr) {
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                              "card.pick.normal.1", 0, paramStr, nullptr, nullptr);
        ASSERT_TRUE(Settle());
    }
    static int DepotCards(MenuCardManagement& collection) {
        int cards = 0;
        for (const auto& row : collection.Depot().Rows())
            for (int i = 0; i < row->Slot_Count(); ++i)
                if (row->GetActive() && row->Card(i)->CardElement()) ++cards;
        return cards;
    }
};

TEST_F(CardCollectionServerTest, ADrawnCardAndAnEquippedCardShowOnTheCollectionAfterTheReplies) {
    Exec("UPDATE card_state SET max_equip = 3");
    Draw("FREE");
    ASSERT_EQ(Player().CardCount(), 1);
    ASSERT_EQ(Player().EquipDepotMax(), 3);

    MenuCardManagement* collection =
        MenuCardManagement::Show(backdrop, Scene::GetMenuCameraLayer(),
                                 MenuCardManagement::endMenuCardManagementType::NORMAL, std::nullopt);
    ASSERT_NE(collection, nullptr);
    RunFrames(1);
    EXPECT_EQ(DepotCards(*collection), 1);
    Draw("");
    EXPECT_EQ(Player().CardCount(), 2);
    EXPECT_EQ(DepotCards(*collection), 2) << "the card list reply redraws the open collection";

    Click(collection->EquipStrip().Slot(0)->GetButtonObject(PrefabSlotCard::endButtonType::EQUIP));
    RunFrames(1);
    auto* chooser = dynamic_cast<MenuCardSelection*>(Menu::RegisteredMenu(MenuCardSelection::kClassName));
    ASSERT_TRUE(chooser && chooser->GetActive());
    PrefabSlotCard* pick = chooser->Depot().Row(0)->Card(1);
    ASSERT_TRUE(pick->CardElement().has_value());
    const int card = pick->CardElement()->Index;
    Click(pick->Owner());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(chooser->GetActive());
    EXPECT_EQ(Held("SELECT slot1 FROM card_state"), card);
    EXPECT_EQ(Player().GetEquipSlotCardIndex(0), card);
    ASSERT_TRUE(collection->EquipStrip().Slot(0)->CardElement().has_value());
    EXPECT_EQ(collection->EquipStrip().Slot(0)->CardElement()->Index, card);
    EXPECT_EQ(collection->EquipStrip().Slot(0)->SlotState(), PrefabSlotCard::endSlotState::STATE_FILL);
}

}  // namespace
}  // namespace game::card_tests
