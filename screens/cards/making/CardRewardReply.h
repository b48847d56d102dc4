#pragma once
// CardRewardReply reads what the card reveal shows out of a draw reply (CARD_MAKE, ITEM_FREEPICK:
// the pick type, the number of cards and the reward item) or an evolution reply (CARD_EVOLUTION:
// the new card). A reply that lacks a value or holds one of the wrong kind is not read at all,
// and the error says which. Plain values.
// Use: std::string error; auto made = CardRewardReply::ReadMake(entry, error);

#include <optional>
#include <string>
#include <utility>

#include "board/model/GameBoardTurnTypes.h"
#include "data/json/JsonNode.h"

namespace game {

// One card the reveal shows (MenuCardReward.cldPickCardElement).
struct cldPickCardElement {
    int CardIndex = 0;
    int CardType = 0;
    int CardGrade = 0;
    int CardUpgrade = 0;
    endCardAbility CardAbility = endCardAbility::NONE;
    int CardAbilityX = 0;
    int CardAbilityY = 0;
    int CardAbilityZ = 0;
};

namespace CardRewardReply {

struct srdMade {
    int PickType = 0;
    int PickCount = 0;
    std::string PickItem;
};

[[nodiscard]] std::optional<srdMade> ReadMake(const JsonNode& jsReply, std::string& ostError);
// "NewCardIndex" and "NewCardInfo" {t, g, a, ax, ay, az}; a "NewCardIndex" of 0 is an evolution
// that failed, which carries no card.
[[nodiscard]] std::optional<cldPickCardElement> ReadEvolution(const JsonNode& jsReply, std::string& ostError);
// "code:count" split at its first ":"; the count is empty without one.
[[nodiscard]] std::pair<std::string, std::string> SplitItem(const std::string& stItem);

}  // namespace CardRewardReply
}  // namespace game
