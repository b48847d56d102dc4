/*
 * Checks the item texts loaded by code, the fixed information table, and the item properties read
 * from JSON replies. Text tests choose tables and language before Initialize, then look rows up by
 * code. Property tests skip the tables and feed replies straight to ParseAdditionalProperties,
 * reading the result back by item index. In both paths the first entry for an item wins over later
 * ones.
 */
#include <gtest/gtest.h>

#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

class ItemTest : public DataTest {
  protected:
    // Returns the object behind Item::Instance, not a copy. The tables are chosen before
    // Initialize, which reads them.
    Item& LoadedItems() {
        UseFixtureTables("texts");
        Item* items = Item::Instance();
        items->Initialize();
        return *items;
    }
};

TEST_F(ItemTest, RowsLoadByCodeAndTheFirstOfARepeatedCodeWins) {
    const Item& items = LoadedItems();
    EXPECT_EQ(items.GetName("item.300.1"), "Undo");
    EXPECT_EQ(items.GetDesc("item.300.1"), "Takes back your last move.");
    EXPECT_EQ(items.GetDescSelect("item.300.1"), "Ready to take back a move.");
    EXPECT_EQ(items.GetDescUse("item.300.1"), "Tap to take back your last move.");
    // The dropped repeat leaves a warning with its code, so a doubled row in a table can be found.
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "IDCode : item.300.1"));
}

TEST_F(ItemTest, RowsWithoutACodeAreLoggedAndLeftOutAndMissingChildrenAreEmpty) {
    const Item& items = LoadedItems();
    EXPECT_EQ(items.ItemElements().size(), 2u) << "item.300.1 and item.320.1 only";
    EXPECT_EQ(items.GetName("item.310.1"), "") << "a code under another attribute name is no code";
    // An empty code finds nothing, so a row without a code was not filed under the empty text.
    EXPECT_EQ(items.GetName(""), "");
    EXPECT_TRUE(
        logs_.Contains(engine::LogLevel::Error, "[안내] XML 로드 실패 해당 Attributes가 존재하지 않음."));
    EXPECT_EQ(items.GetName("item.320.1"), "Remix");
    // A row that lacks some of its texts still loads: the name is there and the absent ones read
    // as empty.
    EXPECT_EQ(items.GetDesc("item.320.1"), "");
    EXPECT_EQ(items.GetDescUse("item.320.1"), "");
    EXPECT_EQ(items.GetName("item.999.1"), "");
}

TEST_F(ItemTest, TheKoreanTableIsTakenWhenItExistsAndAFailedLoadKeepsTheRows) {
    UseFixtureTables("texts");
    UseLanguage(endLanguageType::KOR);
    Item* items = Item::Instance();
    items->Initialize();
    EXPECT_EQ(items->GetName("item.300.1"), "되돌리기");
    // The English table does have item.320.1, so an empty name shows that the two languages are
    // not merged row by row.
    EXPECT_EQ(items->GetName("item.320.1"), "") << "the Korean table replaces the English one whole";

    UseNoTables();
    items->Initialize();
    EXPECT_EQ(items->GetName("item.300.1"), "되돌리기");
}

TEST_F(ItemTest, TheInformationTableFilesElevenItemsUnderTheirProductCodes) {
    // This table needs no Initialize. A missing key makes at() throw, which fails the test, so
    // absence is checked with contains().
    const auto& table = Item::ITEM_INFORMATION();
    EXPECT_EQ(table.size(), 11u);
    EXPECT_EQ(table.at(endItemIndex::ITEM_INDEX_BONUS_TURN).ProductID, "item.200.1");
    EXPECT_EQ(table.at(endItemIndex::ITEM_INDEX_STOP_OBSTACLE).ProductID, "item.360.1");
    EXPECT_TRUE(table.at(endItemIndex::ITEM_INDEX_REMIX).LockStage.empty());
    EXPECT_FALSE(table.contains(endItemIndex::ITEM_INDEX_COIN));
}

struct PropertyCase {
    // Becomes part of the test name, so it must be unique and use ASCII letters, digits and
    // underscores.
    const char* name;
    std::vector<const char*> replies;  // applied in order
    endItemIndex item;
    int param;
    int useStage;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.name;
}

// DataTest brings the fixture setup and WithParamInterface the parameter; TestWithParam would add
// a second ::testing::Test base.
class ItemPropertyTest : public DataTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(ItemPropertyTest, ThePropertiesOfAnItemAreTheFirstItReceives) {
    Item* items = Item::Instance();
    // The order matters: with the staff sent as 1 and 5 and then as 7 and 8, the expected values
    // are still 1 and 5.
    for (const char* reply : GetParam().replies)
        items->ParseAdditionalProperties(engine::Json::ParseOrNull(reply, "test"));
    EXPECT_EQ(items->GetParamInt(GetParam().item), GetParam().param);
    EXPECT_EQ(items->GetUseStage(GetParam().item), GetParam().useStage);
}

// A reply gives its entry count in "ti" and the entries under "0", "1" and so on. With "ti" at 1,
// entry "1" for item 320 is not read, so the remix keeps 0 and 0. Numbers written as texts count
// like numbers, and a reply that is an array or null changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, ItemPropertyTest,
    ::testing::Values(
        PropertyCase{
            "one_entry", {R"({"ti":1,"0":{"i":330,"p":4,"s":12}})"}, endItemIndex::ITEM_INDEX_SPRAY, 4, 12},
        PropertyCase{"repeated_item_keeps_the_first",
                     {R"({"ti":2,"0":{"i":310,"p":1,"s":5},"1":{"i":310,"p":9,"s":9}})"},
                     endItemIndex::ITEM_INDEX_STAFF,
                     1,
                     5},
        PropertyCase{"a_later_reply_changes_nothing",
                     {R"({"ti":1,"0":{"i":310,"p":1,"s":5}})", R"({"ti":1,"0":{"i":310,"p":7,"s":8}})"},
                     endItemIndex::ITEM_INDEX_STAFF,
                     1,
                     5},
        PropertyCase{"number_texts_count",
                     {R"({"ti":"1","0":{"i":"350","p":"3","s":"20"}})"},
                     endItemIndex::ITEM_INDEX_BOMB,
                     3,
                     20},
        PropertyCase{"entries_past_ti_are_ignored",
                     {R"({"ti":1,"0":{"i":300,"p":1,"s":1},"1":{"i":320,"p":2,"s":2}})"},
                     endItemIndex::ITEM_INDEX_REMIX,
                     0,
                     0},
        PropertyCase{"an_item_never_sent_is_zero", {R"({"ti":0})"}, endItemIndex::ITEM_INDEX_RESTORE, 0, 0},
        PropertyCase{"not_an_object", {R"([1,2,3])", "null"}, endItemIndex::ITEM_INDEX_RESTORE, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, ACountBeyondTheEntriesSkipsTheMissingOnesWithALogAndStops) {
    Item* items = Item::Instance();
    // The object has three members, "ti", "0" and "2", so the walk covers indexes 0 to 2 despite
    // the count of two thousand million. Index 1 is missing and gives the single warning; without
    // that bound the loop would go on logging absent entries.
    items->ParseAdditionalProperties(engine::Json::ParseOrNull(
        R"({"ti":2000000000,"0":{"i":340,"p":2,"s":3},"2":{"i":360,"p":5,"s":6}})", "test"));
    EXPECT_EQ(items->GetParamInt(endItemIndex::ITEM_INDEX_STAR_BOOSTER), 2);
    EXPECT_EQ(items->GetParamInt(endItemIndex::ITEM_INDEX_STOP_OBSTACLE), 5)
        << "entry 2 lies within the members";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "Index : 1"));
    EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), 1) << "the walk ends with the object's members";
}

}  // namespace
}  // namespace game::data_tests
