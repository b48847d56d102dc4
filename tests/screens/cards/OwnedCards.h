#pragma once
// Test helpers that give the player cards the way the card list reply does, and the server's card
// tables (recharge turns, mana prices, evolution odds) of the player's content pack.

#include <fstream>
#include <string>
#include <vector>

#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "engine/json/Json.h"

namespace game::card_tests {

struct OwnedCard {
    int index;
    int grade;
    int level;
    std::string ability = "NONE";
    int x = 0;
    int y = 0;
    float score = 12;
    int type = 3;
};

// The card list reply with these cards, the depot capacity and the equip slots.
inline void GiveCards(Mine& mine, const std::vector<OwnedCard>& cards, int capacity = 40, int total = 10,
                      std::vector<int> slots = {}, std::int64_t freeTime = 0) {
    engine::OrderedJson reply = engine::OrderedJson::object();
    reply["FreeTime"] = std::to_string(freeTime);
    reply["TotalCard"] = total;
    reply["MaxCard"] = capacity;
    reply["MaxEquipment"] = 3;
    engine::OrderedJson list = engine::OrderedJson::object();
    for (const OwnedCard& c : cards)
        list[std::to_string(c.index)] = {{"t", c.type},    {"g", c.grade}, {"c", 0},      {"l", c.level},
                                         {"a", c.ability}, {"ax", c.x},    {"ay", c.y},   {"az", 0},
                                         {"rt", 0},        {"rm", 5},      {"s", c.score}};
    reply["Card"] = list;
    for (std::size_t i = 0; i < slots.size(); ++i) reply["Equipment" + std::to_string(i + 1)] = slots[i];
    mine.ParseMineCard(JsonNode(reply));
}

// The pack's card tables as the CARD_DEFINITION reply carries them.
inline void UseCardTables(Mine& mine) {
    std::ifstream in(std::string(GAME_RESOURCE_DIR) + "/server/mini/cards.json");
    const engine::OrderedJson pack = engine::OrderedJson::parse(in);
    engine::OrderedJson tables = engine::OrderedJson::object();
    tables["RegenTurn"] = pack["regenTurn"];
    tables["SellMana"] = pack["sellMana"];
    tables["UpgradeMana"] = pack["upgradeMana"];
    tables["EvolutionPercent"] = pack["evolutionPercent"];
    tables["Icon"] = engine::OrderedJson::object();
    mine.ParseCardDefinition(JsonNode(tables));
}

}  // namespace game::card_tests
