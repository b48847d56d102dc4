#pragma once
// The records the player state keeps for magic balls and cards: one ball of a colour with its
// running upgrade, one equip slot, and the server's card tables (recharge turns, mana prices,
// evolution odds, icons) with the lookups the card screens make in them. They are nested in
// `MineCardTypes`, a base of `Mine`, so code names them as `Mine::cldBall`. Plain values.
// Use: const Mine::cldBall* red = mine->GetBall(endPlayerBallType::PLAYER_BALL_TYPE_RED);
//      int turns = mine->CardDefinition.GetActivatedTurn(card);

#include <cstdint>
#include <string>

#include "core/define/DEFINE_GAME.h"
#include "data/card/cldCardElement.h"
#include "data/json/JsonNode.h"

namespace game {

struct MineCardTypes {
    // One magic ball. Times are server milliseconds since the Unix epoch.
    class cldBall {
      public:
        // The level the lobby count and IsMaxLevel stop at, whatever MaxLevel the server sends.
        static constexpr int MAX_LEVEL = DEFINE_GAME::MAX_PLAYER_BALL_LEVEL;

        [[nodiscard]] bool IsMaxLevel() const { return Level == MAX_LEVEL; }
        // Milliseconds left of the running make or upgrade, never more than its duration;
        // negative once it is over.
        [[nodiscard]] std::int64_t RemainTime() const;
        // Diamonds to finish the running upgrade now: the price drops by a tenth of
        // UpgradeNeedDiamond per full tenth of the duration passed, to a tenth at the least,
        // and never below 1. Without a running upgrade, the full price.
        [[nodiscard]] int FinishNowDiamond() const;

        int Level = 0;
        std::int64_t UpgradeTime = 0;  // 0 when nothing runs
        std::int64_t UpgradeTotalTime = 0;
        std::int64_t UpgradeDuration = 0;  // milliseconds
        int UpgradeNeedCoin = 0;
        int UpgradeNeedDiamond = 0;
        int MaxLevel = 0;
        int UserStar = 0;
    };

    // One equip slot; only the card index is used.
    struct srdCardEquipment {
        int CardIndex = 0;  // 0: empty
        int UsedTurnIndex = 0;
        int UsedTurnAccumulation = 0;
    };

    // The card tables as the server sends them. The grids are indexed [grade - 1][level - 1]
    // (evolution by grade alone); a position the table lacks, or a card of grade or level 0,
    // reads as 0.
    struct srdCardDefinition {
        JsonNode RegenTurnTable;
        JsonNode SellManaTable;
        JsonNode UpgradeManaTable;
        JsonNode EvolutionPercentTable;
        JsonNode CardIconTable;  // {"<type>_<grade>": {"Icon_Monster", "Icon_Skill"}}

        [[nodiscard]] int GetActivatedTurn(const cldCardElement& clCardElement) const;
        [[nodiscard]] int GetPriceUpgrade(const cldCardElement& clCardElement) const;
        [[nodiscard]] int GetPriceSellMana(const cldCardElement& clCardElement) const;
        [[nodiscard]] int GetEvolutionPercent(const cldCardElement& clCardElement) const;
        // The chance in hundredths of a percent that the card fires in a turn, snapped to a
        // multiple of 5: 70 turns a stage spread over its recharge turns.
        [[nodiscard]] float GetActivatedOdds(const cldCardElement& clCardElement) const;
        [[nodiscard]] std::string GetCardImageName(const cldCardElement& clCardElement) const;
        [[nodiscard]] std::string GetCardTypeImageName(const cldCardElement& clCardElement) const;
    };
};

}  // namespace game
