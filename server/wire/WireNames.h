#pragma once
// The protocol values the server writes by name or number that are not commands: the kinds of
// a server message, the room and game actions, the purchase outcome codes, game-over reasons,
// item indices and payment types. The client reads the names by their full member names; a
// test holds these against the client's own enumerations.
// Use: MiscMessage::Make(MiscKind::NO_CLOUD, "DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING");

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
inline constexpr int kEasierStar = 230;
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

inline constexpr int kStoreType = 10000;
inline constexpr int kRoomType = 10000;

}  // namespace server
