#pragma once
// The fixture of the card tile and collection suites: the card screen fixture with a card table
// (activation turns for every grade and level, an icon per monster type and grade), a helper
// that hands the player a card list as the PLAYER_MY_CARD reply does, tiles cloned from their
// template, recording detail and card-making hooks, and the log.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/mine/Mine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "screens/cards/collection/MenuCardSelection.h"
#include "screens/cards/tiles/CardEquipChange.h"
#include "screens/cards/tiles/CardScreenHooks.h"
#include "screens/cards/tiles/PrefabSlotCard.h"
#include "tests/screens/cards/CardScreenFixture.h"

namespace game::card_tests {

struct CardSpec {
    int index = 0;
    int type = 1001;
    int grade = 1;
    int level = 1;
    int regenTurn = 0;
    int regenMax = 0;
};

class CardCollectionTest : public CardScreenTest {
  protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        engine::PreferenceStore::ResetForTests();
        CardScreenHooks::ResetForTests();
        CardEquipChange::ResetForTests();
        MenuCardSelection::List_SelectCardIndex().clear();
        Player().Information.Stage = 30;
        LoadDefinition();
        CardScreenHooks::Main().MenuCardInfo_Show = [this](const cldCardElement& card, int type) {
            infoShown.push_back(card.Index);
            infoType = type;
        };
        CardScreenHooks::Main().MenuCardGacha_Show = [this](int price) { gachaShown.push_back(price); };
    }
    void TearDown() override {
        CardScreenHooks::ResetForTests();
        CardEquipChange::ResetForTests();
        engine::PreferenceStore::ResetForTests();
        CardScreenTest::TearDown();
    }

    static void LoadDefinition() {
        engine::OrderedJson table = engine::OrderedJson::parse(R"({
            "RegenTurn": [[10, 9, 8, 7, 6], [9, 8, 7, 6, 5], [8, 7, 6, 5, 4], [7, 6, 5, 4, 3], [6, 5, 4, 3, 2]],
            "SellMana": [[1, 2, 3, 4, 5]], "UpgradeMana": [[10, 20, 30, 40, 50]], "EvolutionPercent": [60, 50, 40, 30, 20]})");
        for (int type : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 2001, 2002, 2003, 2004})
            for (int grade = 1; grade <= 5; ++grade)
                table["Icon"][std::to_string(type) + "_" + std::to_string(grade)] = {
                    {"Icon_Monster", std::to_string(type)}, {"Icon_Skill", "01"}};
        Player().ParseCardDefinition(JsonNode(table));
    }

    // The player's cards as the card list reply gives them.
    static void SetCards(const std::vector<CardSpec>& cards, int capacity, int equipMax,
                         std::array<int, 3> slots = {0, 0, 0}) {
        engine::OrderedJson reply = {{"FreeTime", "0"},
                                     {"TotalCard", static_cast<int>(cards.size())},
                                     {"MaxCard", capacity},
                                     {"MaxEquipment", equipMax},
                                     {"Card", engine::OrderedJson::object()}};
        for (const CardSpec& c : cards)
            reply["Card"][std::to_string(c.index)] = {{"t", c.type},  {"g", c.grade},      {"c", 0},
                                                      {"l", c.level}, {"rt", c.regenTurn}, {"rm", c.regenMax},
                                                      {"s", 0.0}};
        for (int i = 0; i < 3; ++i)
            reply["Equipment" + std::to_string(i + 1)] = slots[static_cast<std::size_t>(i)];
        Player().ParseMineCard(JsonNode(reply));
    }
    // Cards 1..n, types and grades in turn.
    static std::vector<CardSpec> Cards(int count) {
        std::vector<CardSpec> cards;
        for (int i = 1; i <= count; ++i) cards.push_back({i, 1001 + (i % 8), 1 + (i % 5), 1 + (i % 4)});
        return cards;
    }
    static cldCardElement Owned(int index) {
        cldCardElement card;
        EXPECT_TRUE(Player().GetCardInformation(index, card)) << index;
        return card;
    }

    // A tile cloned from its template into a mount on the backdrop (or the given parent).
    PrefabSlotCard* MakeTile(PrefabSlotCard::endSlotType type, engine::Vec3 at = {},
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* mount = engine::GameObject::Create("_mount", parent ? parent : backdrop->Owner());
        mount->SetLocalPosition(at);
        PrefabSlotCard* tile = PrefabSlotCard::CloneInto(mount);
        EXPECT_NE(tile, nullptr);
        if (tile) tile->SetSlotType(type);
        return tile;
    }

    std::vector<int> infoShown;
    int infoType = -1;
    std::vector<int> gachaShown;
    engine::LogCapture log;
};

}  // namespace game::card_tests
