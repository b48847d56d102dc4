// The card tables: lookups by grade and level, the positions a table lacks, the activation
// odds, the icon names, and the card built for display.
#include <gtest/gtest.h>

#include "tests/data/CardDataFixture.h"

namespace game::test {
namespace {

// Loads one small set of card tables before each test, two grades by three levels, so an expected
// value can be read straight from the JSON. The tests build a card with CardOf and hand it to a
// lookup on Tables(), which gives the definition that the last ParseCardDefinition call filled.
class CardDefinitionTest : public CardDataTest {
  protected:
    void SetUp() override {
        CardDataTest::SetUp();
        mine->ParseCardDefinition(Reply(R"({
            "Version": 3,
            "RegenTurn": [[10, 9, 8], [7, 6, 5]],
            "SellMana": [[1, 2, 3], [4, 5, 6]],
            "UpgradeMana": [[100, 200, 300], [400, 500, 600]],
            "EvolutionPercent": [60, 30],
            "Icon": {"2_1": {"Icon_Monster": "Bat", "Icon_Skill": "Remix"}}})",
                                        "CARD_DEFINITION"));
    }
    // The constructor takes index, type, grade, upgrade, class, level, recharge turns, ability and
    // its X, Y and Z. Type defaults to 2 because the fixture's single icon entry is keyed "2_1",
    // type then grade.
    static cldCardElement CardOf(int grade, int level, int type = 2) {
        return {1, type, grade, 0, 0, level, 0, endCardAbility::NONE, 0, 0, 0};
    }
    const Mine::srdCardDefinition& Tables() const { return mine->CardDefinition; }
};

TEST_F(CardDefinitionTest, LookupsReadByGradeAndLevelAndMissingPositionsReadZero) {
    EXPECT_TRUE(log.Contains("[안내] 카드 정의부 수신"));
    struct Case {
        int grade, level;
        int turn, sell, upgrade, evolution;
    };
    // Grade and level count from 1 and the tables from 0, so grade 2, level 2 reads row 1, column
    // 1: 6 turns, 5 to sell, 500 to upgrade. The evolution percent depends on grade alone, which
    // is why levels 4 and 0 still give 30 and 60. The last row is the smallest int, where taking 1
    // away to get a position would overflow.
    const std::vector<Case> cases = {
        {1, 1, 10, 1, 100, 60},
        {1, 3, 8, 3, 300, 60},
        {2, 2, 6, 5, 500, 30},
        {2, 4, 0, 0, 0, 30},  // past the row's end
        {3, 1, 0, 0, 0, 0},   // past the table's end
        {0, 1, 0, 0, 0, 0},   // grade 0 has no row (position -1)
        {1, 0, 0, 0, 0, 60},  // level 0 has no column
        {-2147483647 - 1, -2147483647 - 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const cldCardElement card = CardOf(c.grade, c.level);
        SCOPED_TRACE("grade " + std::to_string(c.grade) + ", level " + std::to_string(c.level));
        EXPECT_EQ(Tables().GetActivatedTurn(card), c.turn);
        EXPECT_EQ(Tables().GetPriceSellMana(card), c.sell);
        EXPECT_EQ(Tables().GetPriceUpgrade(card), c.upgrade);
        EXPECT_EQ(Tables().GetEvolutionPercent(card), c.evolution);
    }
}

TEST_F(CardDefinitionTest, TheOddsSpreadSeventyTurnsOverTheRechargeSnappedToFives) {
    struct Case {
        int turns;
        float odds;
    };
    // 70 / 3 rounds to 23.33, base 2333, remainder 3 rounds up; 70 / 16 = 4.375 rounds to even
    // 4.38, base 438 rounds up to 440; 70 / 6 gives 1167, remainder 2 rounds down.
    const std::vector<Case> cases = {{3, 2335}, {6, 1165}, {7, 1000}, {1, 7000}, {16, 440},
                                     {9, 780},  {0, 0},    {-4, 0},   {7001, 0}, {2147483647, 0}};
    // Each pass parses a table holding just one turn count, which the card of grade 1, level 1
    // then reads. For 7001 turns, 70 / 7001 rounds to 0.01, base 1, and remainder 1 rounds down to
    // 0.
    for (const Case& c : cases) {
        mine->ParseCardDefinition(Reply(R"({"RegenTurn": [[)" + std::to_string(c.turns) + "]]}"));
        EXPECT_EQ(Tables().GetActivatedOdds(CardOf(1, 1)), c.odds) << c.turns << " turns";
    }
    EXPECT_EQ(Tables().GetActivatedOdds(CardOf(0, 0)), 0.0f);
}

TEST_F(CardDefinitionTest, IconNamesComeFromTheKindAndGradeEntry) {
    EXPECT_EQ(Tables().GetCardImageName(CardOf(1, 1)), "Icon_Monster_Bat");
    EXPECT_EQ(Tables().GetCardTypeImageName(CardOf(1, 1)), "Icon_Skill_Remix");
    // The fixture has no "2_2" entry, so the name stops after its prefix, and the path that was
    // looked up goes to the log.
    EXPECT_EQ(Tables().GetCardImageName(CardOf(2, 1)), "Icon_Monster_");
    EXPECT_TRUE(log.Contains("CARD_DEFINITION/Icon/2_2/Icon_Monster"));
}

TEST_F(CardDefinitionTest, ACardBuiltForDisplayKeepsItsValuesAndHasNotChangedInPlay) {
    // The arguments differ where they can, so that two swapped fields would show up: type 3, grade
    // 2, level 4, recharge 6.
    const cldCardElement card(44, 3, 2, 1, 1, 4, 6, endCardAbility::ITEM_STAFF, 1, 2, 3);
    EXPECT_EQ(card.Index, 44);
    EXPECT_EQ(card.Type, 3);
    EXPECT_EQ(card.Grade, 2);
    EXPECT_EQ(card.Upgrade, 1);
    EXPECT_EQ(card.Class, 1);
    EXPECT_EQ(card.Level, 4);
    EXPECT_EQ(static_cast<int>(card.RegenTurn), 6);
    EXPECT_EQ(card.Ability_Z, 3);
    EXPECT_FALSE(card.RegenTurnChanged);
    const BoardCard board = card.ToBoardCard();
    EXPECT_EQ(board.Index, 44);
    EXPECT_EQ(board.Ability, endCardAbility::ITEM_STAFF);
    EXPECT_EQ(board.Ability_X, 1);

    const cldCardElement none;
    EXPECT_EQ(none.Index, 0);
    EXPECT_EQ(static_cast<int>(none.RegenTurn), 0);
    EXPECT_EQ(none.Ability, endCardAbility::NONE);
}

}  // namespace
}  // namespace game::test
