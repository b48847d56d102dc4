// The player's cards: the card list reply with a card that cannot be read, the four sorted
// views over cards that tie on their leading fields, the equip slots and their room copy, the
// free pick, the new-card mark and the recharge report.
#include <gtest/gtest.h>

#include "tests/data/CardDataFixture.h"

namespace game::test {
namespace {

using Sort = endCardSortType;

class CardListTest : public CardDataTest {
  protected:
    void SetUp() override {
        CardDataTest::SetUp();
        mine->Information.Stage = 4;  // the player information has arrived
    }
    void LoadCards() { mine->ParseMineCard(LoadReply("card_list.json", "PLAYER_MY_CARD")); }

    // The card indices of a view, read from the start or from the end.
    std::vector<int> View(Sort sort, bool ascending = true) const {
        std::vector<int> indices;
        cldCardElement card;
        for (int i = 0; mine->GetCardInformationByOrder(sort, i, card, ascending); ++i)
            indices.push_back(card.Index);
        return indices;
    }
};

TEST_F(CardListTest, TheListKeepsEveryReadableCardAndDropsOneWithAnUnknownAbility) {
    LoadCards();
    ASSERT_EQ(mine->CardCount(), 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[경고] Mine.ParseCardElement : card 5: a \"TURN_PLUS\" names no card ability"));
    cldCardElement card;
    EXPECT_FALSE(mine->GetCardInformation(5, card));

    ASSERT_TRUE(mine->GetCardInformation(9, card));
    EXPECT_EQ(card.Type, 1);
    EXPECT_EQ(card.Grade, 2);
    EXPECT_EQ(card.Class, 1);
    EXPECT_EQ(card.Level, 3);
    EXPECT_EQ(card.Ability, endCardAbility::TURN_ADD);
    EXPECT_EQ(card.Ability_X, 3);
    EXPECT_EQ(static_cast<int>(card.RegenTurn), 4);
    EXPECT_EQ(card.RegenMaxTurn, 8);
    EXPECT_FLOAT_EQ(card.ScoreBonus, 2.25f);
    EXPECT_EQ(card.Upgrade, 0);
    EXPECT_FALSE(card.RegenTurnChanged);

    ASSERT_TRUE(mine->GetCardInformation(3, card));  // numbers given as text read alike
    EXPECT_EQ(card.Ability, endCardAbility::ITEM_REMIX);
    EXPECT_EQ(static_cast<int>(card.RegenTurn), 1);
    EXPECT_FLOAT_EQ(card.ScoreBonus, 0.5f);
    ASSERT_TRUE(mine->GetCardInformation(10, card));  // no "a": no ability
    EXPECT_EQ(card.Ability, endCardAbility::NONE);

    EXPECT_EQ(mine->Time_Card_Free_Pick(), 1'700'000'600'000LL);
    EXPECT_EQ(mine->CardTotalMax(), 14);
    EXPECT_EQ(mine->CardDepotMax(), 30);
    EXPECT_EQ(mine->EquipDepotMax(), 2);
    EXPECT_EQ(mine->Data_LastIndex, 20009);

    // The next list replaces the cards whole; the highest index seen never drops.
    mine->ParseMineCard(Reply(R"({"Card": {"4": {"t": 1, "g": 1, "l": 1}, "zero": {"t": 1}}})"));
    EXPECT_EQ(mine->CardCount(), 1);
    EXPECT_EQ(mine->Data_LastIndex, 20009);
    EXPECT_TRUE(log.Contains("the key \"zero\" is no card index"));
}

TEST_F(CardListTest, EveryViewHoldsEveryCardInItsOwnOrder) {
    LoadCards();
    // Folded into one number per card, cards 1500 and 2500 would share a kind key (level 5
    // and index 1500 against level 4 and index 2500), cards 9 and 20009 a grade key, and kind
    // 3000 would not fit. Each view still lists all eight cards.
    struct Case {
        Sort sort;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {Sort::KIND, {2500, 1500, 9, 10, 3, 12, 20009, 7}},
        {Sort::GRADE, {3, 7, 2500, 1500, 12, 20009, 9, 10}},
        {Sort::LATEST, {3, 7, 9, 10, 12, 1500, 2500, 20009}},
        // No name first; "Bat" < "golem" < "Slime" whatever the case; within a name the index
        // compares as text, so 10 comes before 9 and 12 before 3.
        {Sort::NAME, {7, 12, 3, 20009, 10, 1500, 2500, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumText::Name(c.sort));
        EXPECT_EQ(View(c.sort), c.order);
        const std::vector<int> reversed(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(View(c.sort, false), reversed);
    }

    cldCardElement card;
    EXPECT_FALSE(mine->GetCardInformationByOrder(Sort::KIND, 8, card, true));
    EXPECT_FALSE(mine->GetCardInformationByOrder(Sort::KIND, -1, card, false));
    EXPECT_FALSE(mine->GetCardInformationByOrder(Sort::NONE, 0, card, true));
    EXPECT_FALSE(mine->GetCardInformationByOrder(Sort::MAX_COUNT_CARD_SORT_TYPE, 0, card, true));
    EXPECT_EQ(card.Index, 0);
}

TEST_F(CardListTest, NoViewIsBuiltBeforeThePlayerInformation) {
    mine->Information.Stage = -1;
    LoadCards();
    EXPECT_EQ(mine->CardCount(), 8);
    EXPECT_TRUE(View(Sort::LATEST).empty());
    mine->Information.Stage = 0;
    mine->SortCardOrder();
    EXPECT_EQ(View(Sort::LATEST).size(), 8u);
}

TEST_F(CardListTest, TheEquipSlotsBeyondTheOpenOnesStayEmpty) {
    LoadCards();
    EXPECT_EQ(mine->GetEquipSlotCardIndex(0), 9);
    EXPECT_EQ(mine->GetEquipSlotCardIndex(1), 12);
    EXPECT_EQ(mine->GetEquipSlotCardIndex(2), 0) << "only two slots are open";
    EXPECT_EQ(mine->GetEquipSlotCardIndex(3), 0);
    EXPECT_EQ(mine->GetEquipSlotCardIndex(-1), 0);
    EXPECT_FLOAT_EQ(mine->GetEquipmentCardScoreBonus(), 2.25f + 1.5f);
    EXPECT_EQ(static_cast<int>(mine->GetEquipSlotCardRegenTurn(0)), 4);
    EXPECT_EQ(static_cast<int>(mine->GetEquipSlotCardRegenTurn(2)), 0);
    cldCardElement card;
    EXPECT_TRUE(mine->GetEquipSlotCardInformation(1, card));
    EXPECT_EQ(card.Index, 12);
    EXPECT_FALSE(mine->GetEquipSlotCardInformation(2, card));
    EXPECT_FALSE(mine->GetCardInformation(0, card)) << "index 0 is no card, even with a slot empty";

    // The equipment reply rewrites all three.
    mine->ParseCardEquip(Reply(R"({"CardSlot1": 0, "CardSlot2": 3, "CardSlot3": 10})"));
    EXPECT_EQ(mine->GetEquipSlotCardIndex(0), 0);
    EXPECT_EQ(mine->GetEquipSlotCardIndex(1), 3);
    EXPECT_EQ(mine->GetEquipSlotCardIndex(2), 10);
}

TEST_F(CardListTest, TheRoomReadsItsOwnCopyOfTheSlots) {
    LoadCards();
    mine->SceneInformation.SceneType = endSceneType::LOBBY;
    EXPECT_TRUE(mine->IsEquipCard(12));
    EXPECT_EQ(mine->GetEquipSlotIndexByCardIndex(12), 1);

    // Until the copy is made the room sees no equipped card.
    mine->SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
    EXPECT_FALSE(mine->IsEquipCard(12));
    EXPECT_EQ(mine->GetEquipmentCardScoreBonus_RoomPrivate(), 0.0f);

    mine->CoordinateGameReadyCardSlotIndex();
    EXPECT_EQ(mine->GetEquipSlotIndexByCardIndex(12), 1);
    EXPECT_FLOAT_EQ(mine->GetEquipmentCardScoreBonus_RoomPrivate(), 3.75f);

    // Moving a card takes it out of its old slot; the lobby's slots are untouched.
    mine->SetEquipSlotCardInformation_RoomPrivate(2, 12);
    EXPECT_EQ(mine->GetEquipSlotCardIndex_RoomPrivate(1), 0);
    EXPECT_EQ(mine->GetEquipSlotCardIndex_RoomPrivate(2), 12);
    EXPECT_EQ(mine->GetEquipSlotIndexByCardIndex(12), 2);
    cldCardElement card;
    EXPECT_TRUE(mine->GetEquipSlotCardInformation_RoomPrivate(2, card));
    EXPECT_EQ(card.Index, 12);
    EXPECT_EQ(mine->GetEquipSlotCardIndex(1), 12);
    mine->SetEquipSlotCardInformation_RoomPrivate(0, 0);  // clearing a slot clears no other
    EXPECT_EQ(mine->GetEquipSlotCardIndex_RoomPrivate(2), 12);
    mine->SetEquipSlotCardInformation_RoomPrivate(3, 9);
    EXPECT_TRUE(log.Contains("Slot : 3, Card : 9"));

    mine->SceneInformation.SceneType = endSceneType::LOBBY;
    EXPECT_EQ(mine->GetEquipSlotIndexByCardIndex(12), 1);
    EXPECT_EQ(mine->GetEquipSlotIndexByCardIndex(1500), -1);
}

TEST_F(CardListTest, TheFreePickAndItsCountdown) {
    LoadCards();  // next free pick 10 minutes after now
    EXPECT_FALSE(mine->IsFreePickCard());
    EXPECT_EQ(mine->Time_Remain_Card_Free_Pick(), 600);
    now += 600'001;
    EXPECT_TRUE(mine->IsFreePickCard());
    EXPECT_EQ(mine->Time_Remain_Card_Free_Pick(), 0);
    now = kNow;

    // A first pick is free whatever the time says, and a pick 30 days away counts in full
    // (30 days of milliseconds no longer fit 32 bits).
    mine->ParseMineCard(Reply(R"({"FreeTime": "1702592000000", "TotalCard": 0})"));
    EXPECT_TRUE(mine->IsFreePickCard());
    EXPECT_EQ(mine->Time_Remain_Card_Free_Pick(), 30 * 86400);
}

TEST_F(CardListTest, ACardIsNewOnlyAfterTheFirstListWasSeen) {
    LoadCards();
    EXPECT_EQ(Mine::LastOutputIndex(), 20009) << "a first list marks nothing new";
    cldCardElement card;
    ASSERT_TRUE(mine->GetCardInformation(20009, card));
    EXPECT_FALSE(Mine::IsNewCard(&card));
    EXPECT_FALSE(Mine::IsNewCard(nullptr));

    mine->ParseMineCard(Reply(R"({"Card": {"20010": {"t": 1, "g": 1, "l": 1}}})"));
    ASSERT_TRUE(mine->GetCardInformation(20010, card));
    EXPECT_TRUE(Mine::IsNewCard(&card));
    mine->OnChangeLastOutputIndex();
    EXPECT_FALSE(Mine::IsNewCard(&card));
    Mine::LastOutputIndex(3);  // never lowered
    EXPECT_EQ(Mine::LastOutputIndex(), 20010);
}

TEST_F(CardListTest, OnlyCardsWhoseRechargeChangedAreReported) {
    LoadCards();
    EXPECT_EQ(mine->GetAllCardChangedRegenTurn(), "");
    mine->CardTable[2].RegenTurnChanged = true;  // card 10, 2 turns
    mine->CardTable[0].RegenTurnChanged = true;  // card 12, 0 turns
    EXPECT_EQ(mine->GetAllCardChangedRegenTurn(), "12=0/10=2/");
}

TEST_F(CardListTest, TheFilterCountsTheCardsThatPass) {
    LoadCards();
    struct Case {
        const char* what;
        int maxGrade, minGrade, targetGrade;
        bool maxLevel;
        int count;
    };
    const std::vector<Case> cases = {
        {"no filter", -1, -1, -1, false, 8},       {"grade 1 at most", 1, -1, -1, false, 4},
        {"grade 2 at least", -1, 2, -1, false, 4}, {"grade 2 exactly", -1, -1, 2, false, 4},
        {"grade 3 exactly", -1, -1, 3, false, 0},  {"top level only", -1, -1, -1, true, 1},
        {"grade 1, top level", 1, 1, -1, true, 1},
    };
    for (const Case& c : cases) {
        cldCardSortCondition filter;
        filter.Max_Grade = c.maxGrade;
        filter.Min_Grade = c.minGrade;
        filter.Target_Grade = c.targetGrade;
        filter.IsMaxLevel = c.maxLevel;
        EXPECT_EQ(mine->GetCountAvailableSortCondition(filter), c.count) << c.what;
        EXPECT_EQ(filter.IsUsingChecking(), c.count != 8) << c.what;
        filter.Reset();
        EXPECT_FALSE(filter.IsUsingChecking());
        EXPECT_EQ(mine->GetCountAvailableSortCondition(filter), 8);
    }
}

}  // namespace
}  // namespace game::test
