#pragma once
// The records of a content pack, as the loader reads them from its JSON files: worlds, stages
// (list fields, start data, level design, goals, disturbs, clear rewards), products, item
// properties, the economy settings, and the account features' content (card tables and draws,
// magic-ball levels, achievements, attendance, coupons, the red-star chest). Plain values, owned
// by the ContentPack.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

struct WorldDef {
    int index = 0;
    int openCondition = 0;  // 0 FREE, 11 STAR_ADS, 12 STAR_COIN, 21 TIME_ADS, 22 TIME_COIN
    std::string openParam;
    int imageIndex = 1;
    int imageFlip = 0;
    std::string imageCloud;
    int imageRoom = 1;
    int imageRoomOffset = 0;
    int imageRoomAlpha = 0;
    int passStar = 0;

    [[nodiscard]] bool IsStarCondition() const { return openCondition / 10 == 1; }
    [[nodiscard]] bool IsTimeCondition() const { return openCondition / 10 == 2; }
};

struct GoalDef {
    int priority = 0;  // 0 main, 1 star
    int type = 0;
    int value1 = 0;
    int value2 = 0;
    int count = 0;
    // "kind v1 v2 count", as the stage list and the goal's "RawData" carry it.
    [[nodiscard]] std::string RawData() const {
        return std::to_string(type) + " " + std::to_string(value1) + " " + std::to_string(value2) + " " +
               std::to_string(count);
    }
};

struct DisturbDef {
    int type = 0;
    int frequency = 0;
    int paramX = 0;
    int paramY = 0;
};

struct StageDef {
    int index = 0;
    int world = 0;
    bool boss = false;
    int clearType = 0;     // 0 turns, 1 seconds
    int limit = 0;         // turns or seconds
    std::string position;  // "x y wx1 wy1 wx2 wy2"
    std::string levelDesign;
    std::string starScore = "0 20 45";
    double difficultyMin = 0.5;
    double difficultyMax = 0.8;
    int figure = 1001;
    std::vector<GoalDef> goals;
    std::vector<DisturbDef> disturbs;
    int rewardCoins = 0;
    std::string firstClearProduct;  // "product.id" or "product.id:count", or ""
    bool firstClearRedStar = false;

    [[nodiscard]] std::vector<const GoalDef*> MainGoals() const {
        std::vector<const GoalDef*> main;
        for (const GoalDef& goal : goals)
            if (goal.priority == 0) main.push_back(&goal);
        return main;
    }
};

struct ProductDef {
    std::string id;
    std::string name;
    std::string popup;
    int itemParam1 = 0;
    int itemParam2 = 0;
    int itemParam3 = 0;
    int paymentType = 0;  // endPaymentType
    double paymentPrice = 0;
    std::string paymentParam;
    int descCount = 0;
    int descPercent = 0;
    std::string itemList;  // "id:count|..."
    bool sold = true;      // reward names exist only to be named

    // The count of the first "ItemList" entry, as the client reads it.
    [[nodiscard]] int ItemCount() const;
};

struct ItemPropertyDef {
    int item = 0;
    int param = 0;
    int useStage = 1;
};

struct ChestEntry {
    std::string reward;  // "reward.coin.1:300": an icon code, with a count
    int weight = 1;
};

struct EconomyConfig {
    int staminaMax = 5;
    std::int64_t staminaRefillMs = 30LL * 60 * 1000;
    int newCoin = 500;
    int newDiamond = 20;
    int newRedStar = 0;
    std::vector<std::pair<int, int>> newItems;  // item, count
    int clearRefundCloud = 0;
    int turnBonusAllowance = 60;
    std::string minClientVersion = "0.0.0";
    bool debugLog = false;
    std::int64_t worldWaitMs = 24LL * 60 * 60 * 1000;
    std::int64_t coalesceMs = 10'000;
    std::string termsService = "Terms of service of this local server: play fair, have fun.";
    std::string termsPrivacy = "This local server keeps only what the game needs on this machine.";
    // Account features.
    int cardStartMax = 20;   // card store size of a new account
    int cardCapMax = 60;     // the store grows no further
    int cardStartEquip = 1;  // equip slots of a new account, at most 3
    std::int64_t cardFreePickMs = 24LL * 60 * 60 * 1000;
    int ballUsableStage = 15;  // the frontier stage from which balls may be made
    int mailboxMax = 100;      // posts a mailbox holds
    std::string reviewReward;  // "product.id:count" sent by mail for a yes, or ""
    int couponAttemptsPerHour = 10;
    std::vector<ChestEntry> chest;  // the red-star chest's rewards
    // Friends and their limits.
    int friendMax = 50;                              // friends one player may have
    int newAccountBots = 5;                          // bots a new player gets as friends
    int giftsPerDay = 30;                            // stamina gifts one player may send a day
    int invitesPerDay = 20;                          // friend requests one player may send a day
    std::string giftReward = "reward.cloud.1:1";     // what a friend's gift post holds
    bool botGifts = true;                            // each bot friend sends one gift a day
    std::string rebateReward = "reward.coin.1:300";  // mailed to both sides of a recommendation
    int rebateRewardsPerDay = 5;                     // recommendations one player is rewarded for a day
    int boastCoin = 0;                               // the price of a boast; 0: boasts are free
};

inline constexpr int kCardGrades = 5;
inline constexpr int kCardLevels = 5;
inline constexpr int kBallTypes = 7;
inline constexpr int kBallMaxLevel = 10;
inline constexpr int kAttendanceDays = 20;

// A bonus ability a drawn card may get, with the range of each of its three values.
struct CardAbilityDef {
    std::string name;  // endCardAbility member name, e.g. "TURN_ADD"
    int weight = 1;
    std::array<int, 2> x{0, 0};
    std::array<int, 2> y{0, 0};
    std::array<int, 2> z{0, 0};
};

struct CardContent {
    std::vector<int> types;  // the monster kinds a card may be
    std::array<std::array<int, kCardLevels>, kCardGrades> regenTurn{};
    std::array<std::array<int, kCardLevels>, kCardGrades> sellMana{};
    std::array<std::array<int, kCardLevels>, kCardGrades> upgradeMana{};
    std::array<int, kCardGrades> evolutionPercent{};
    std::array<double, kCardGrades> scoreBonus{};                      // per grade, in percent
    std::map<std::string, std::pair<std::string, std::string>> icons;  // "T_G" -> monster, skill icon
    std::array<int, kCardGrades> normalWeights{};                      // draw weights by grade
    std::array<int, kCardGrades> premiumWeights{};
    std::vector<CardAbilityDef> abilities;
    std::string normalPickBonus;  // shown by the draw's reveal: "reward.coin.1:20", or ""
    std::string premiumPickBonus;

    [[nodiscard]] bool Empty() const { return types.empty(); }
};

// One level of a magic ball: what reaching it costs and takes.
struct BallLevelDef {
    int coin = 0;  // the level-up price
    std::int64_t durationMs = 0;
    int diamond = 0;  // the finish-now base price
};

struct AchievementDef {
    std::string type;  // endAchievementType member name
    std::string target;
    int order = 0;
    int conditionStage = 0;
    std::string condition;  // "" | "KIND target star" | "#DISABLE#"
    bool instance = false;
    std::vector<int> points;   // one goal per star
    std::vector<int> rewards;  // diamonds per star

    [[nodiscard]] int MaxStar() const { return static_cast<int>(points.size()); }
    [[nodiscard]] std::string Key() const { return type + "|" + target; }
};

// A bot: a friend for a lone player, with a frontier and per-stage records generated from the
// roster's seed and its skill (0 to 100: the share of stages it clears with three stars).
struct BotDef {
    std::string key;  // stable name in the roster, never shown
    std::string nick;
    int skill = 50;
    int frontier = 1;  // the next stage it would play
};

struct CouponDef {
    std::string code;            // upper case
    std::string reward;          // "product.id:count"
    int maxUses = 0;             // over all accounts; 0: no limit
    std::int64_t expiresMs = 0;  // 0: never
    bool byMail = true;
};

}  // namespace server
