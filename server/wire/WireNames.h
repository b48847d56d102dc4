#pragma once
// The protocol values the server writes by name or number that are not commands: the kinds of
// a server message, the room and game actions, the purchase outcome codes, game-over reasons,
// item indices and payment types. The client reads the names by their full member names; a
// test holds these against the client's own enumerations.
// Use: MiscMessage::Make(MiscKind::NO_CLOUD, "DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING");

#include <array>
#include <string>
#include <string_view>

namespace server {

enum class MiscKind {
    SYSTEM = 0,
    NO_CLOUD = 1,
    NO_DIAMOND = 2,
    NO_COIN = 3,
    NO_RED_STAR = 4,
    PURCHASE_ERROR = 7,
    ERROR = 12,
    ERROR_MESSAGE = 13,
};

[[nodiscard]] std::string MiscKindName(MiscKind kind);

inline constexpr std::string_view kRoomActionRestart = "ACTION_STOC_ROOM_ACTION_RESTART";
inline constexpr std::string_view kGameActionExtendTurn = "ACTION_STOC_GAME_ACTION_EXTEND_TURN";
inline constexpr std::string_view kGameActionRevertTurn = "ACTION_STOC_GAME_ACTION_REVERT_TURN";
inline constexpr std::string_view kGameActionContinue = "ACTION_STOC_GAME_ACTION_CONTINUE";

// ITEM_PURCHASE "Action" codes the shop reacts to.
inline constexpr int kPurchaseMaxCloud = 11;
inline constexpr int kPurchaseExchange = 20;
// The flag bit of an account that was asked for a store review.
inline constexpr int kFlagAskedReview = 2;

namespace reason {
inline constexpr int kSuccess = 0;
inline constexpr int kHurdle = 1;
inline constexpr int kTurn = 2;
inline constexpr int kTime = 3;
inline constexpr int kBlock = 4;
inline constexpr int kMove = 5;
inline constexpr int kLoop = 6;
inline constexpr int kBomb = 7;
inline constexpr int kPass = 8;
}  // namespace reason

namespace item {
inline constexpr int kDiamond = 100;
inline constexpr int kCoin = 110;
inline constexpr int kCloud = 120;
inline constexpr int kTurnAdd = 400;
inline constexpr int kTurnRevert = 401;
inline constexpr int kContinue = 470;
[[nodiscard]] constexpr bool IsBooster(int index) {
    return index == 200 || index == 210 || index == 220 || index == 230;
}
[[nodiscard]] constexpr bool IsInGame(int index) {
    return index >= 300 && index <= 360 && index % 10 == 0;
}
inline constexpr int kBonusTurn = 200;
inline constexpr int kEasierStar = 230;
inline constexpr int kMaxCloudUpgrade = 430;
}  // namespace item

namespace payment {
inline constexpr int kFree = 0;
inline constexpr int kMoney = 1;
inline constexpr int kMoneyOnce = 2;
inline constexpr int kCoin = 3;
inline constexpr int kAd = 4;
inline constexpr int kRedStar = 5;
inline constexpr int kDiamond = 10;
}  // namespace payment

// The bonus abilities of a card, by their endCardAbility member names (value = position).
inline constexpr std::array<std::string_view, 11> kCardAbilities = {"NONE",
                                                                    "TURN_ADD",
                                                                    "TIME_ADD",
                                                                    "DROP_ADD",
                                                                    "STAR_ADD",
                                                                    "OBSTACLE_RECOUNT",
                                                                    "SCORE_AMPLIFICATION",
                                                                    "SCORE_PENALTY",
                                                                    "ITEM_STAFF",
                                                                    "ITEM_REMIX",
                                                                    "ITEM_SPRAY"};

// The reward codes the client has an icon for (its item icon table): what a reveal or a mail
// row can show.
[[nodiscard]] constexpr bool IsIconCode(std::string_view code) {
    constexpr std::array<std::string_view, 24> kCodes = {
        "item.200.1",      "item.210.1",      "item.220.1",      "item.230.1",      "item.300.1",
        "item.310.1",      "item.320.1",      "item.330.1",      "item.340.1",      "item.350.1",
        "item.360.1",      "reward.item.200", "reward.item.210", "reward.item.220", "reward.item.230",
        "reward.item.300", "reward.item.310", "reward.item.320", "reward.item.330", "reward.item.340",
        "reward.item.350", "reward.item.360", "reward.cloud.1",  "reward.coin.1"};
    for (const std::string_view c : kCodes)
        if (c == code) return true;
    return false;
}

// Post kinds of a mailbox.
namespace post {
inline constexpr int kFriend = 10;
inline constexpr int kEvent = 20;
inline constexpr int kMessage = 40;
inline constexpr int kRequestFriend = 50;
}  // namespace post

inline constexpr int kStoreType = 10000;
inline constexpr int kRoomType = 10000;

}  // namespace server
