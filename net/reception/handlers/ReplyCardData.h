#pragma once
// What the reply handlers hand to the player's cards and magic balls. PENDING: not on main yet.

#include "data/json/JsonNode.h"
#include "engine/json/Json.h"
#include "net/reception/handlers/ReplyEntry.h"

namespace game {

struct ReplyCardData {
    static void ApplyBalls(ReplyEntry& /*entry*/) {}
    static void ParseMineCard(const JsonNode& /*jsData*/) {}
    static void ParseCardEquip(const JsonNode& /*jsData*/) {}
    static void ApplyCardDefinition(const engine::OrderedJson& /*jsEntry*/) {}
    static void ProcessCardUseFeedBack(int /*itSlot*/, int /*itCard*/, int /*itX*/, int /*itY*/) {}
};

}  // namespace game
