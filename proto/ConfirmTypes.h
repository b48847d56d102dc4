/*
 * Pairs dialog names with their numbers in one list macro and declares the lookups that run over
 * it in both directions. The list does nothing until it is given a two-argument macro X, so each
 * user can expand it into the form it needs, such as table entries. The numbers are explicit and
 * have gaps (18 to 21, 21 to 25, 44 to 47, 159 to 10000), so a position in the list is not a
 * value, and the entry count is not an upper bound. Values are plain 32-bit integers here, not an
 * enumeration type.
 */
#pragma once
// The dialog types the server names in its messages, shared by the client (whose dialog table
// and message handler read them by name) and the local server (which may only name members of
// this list). One list for both sides, so a dialog name can never drift apart.
// Use: proto::IsConfirmTypeName("DIALOG_LOGIN_NOID"); PROTO_CONFIRM_TYPE_LIST(X) with X(name, value).

#include <cstdint>
#include <optional>
#include <string_view>

namespace proto {

// Every member of the dialog type enumeration but its NONE and MAX_COUNT bounds, in order.
#define PROTO_CONFIRM_TYPE_LIST(X)              \
    X(DIALOG_GENERAL_QUIT, 0)                   \
    X(DIALOG_GENERAL_SERVER_ERROR, 1)           \
    X(DIALOG_GENERAL_INTERNET_ERROR, 2)         \
    X(DIALOG_GENERAL_INTERNET_ERROR_RETRY, 3)   \
    X(DIALOG_LOGIN_NOID, 4)                     \
    X(DIALOG_LOGIN_ALREADY, 5)                  \
    X(DIALOG_LOGIN_VERSION, 6)                  \
    X(DIALOG_GAME_NO_ADS, 7)                    \
    X(DIALOG_GAME_ASK_REVIEW, 8)                \
    X(DIALOG_GAME_THANK_TO_REVIEW, 9)           \
    X(DIALOG_GAME_COLLECT_STAR_BONUS, 10)       \
    X(DIALOG_GAME_CANNOT_USE_STAFF, 11)         \
    X(DIALOG_GAME_CANNOT_USE_SPRAY, 12)         \
    X(DIALOG_GAME_CANNOT_USE_STOP_OBSTACLE, 13) \
    X(DIALOG_GAME_CANNOT_USE_RESTORE, 14)       \
    X(DIALOG_GAME_CANNOT_USE_STAR_BOOSTER, 15)  \
    X(DIALOG_GAME_CANNOT_USE_BOMB, 16)          \
    X(DIALOG_GAME_CANNOT_USE_BLOWER, 17)        \
    X(DIALOG_SHOP_PURCHASE_HEART, 18)           \
    X(DIALOG_SHOP_PURCHASE_SUCCESS, 21)         \
    X(DIALOG_SHOP_UPGRADE_MAX_HEART, 25)        \
    X(DIALOG_SHOP_NO_COIN, 26)                  \
    X(DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING, 27)  \
    X(DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING, 28) \
    X(DIALOG_SHOP_BOUGHT_CLOUD, 29)             \
    X(DIALOG_ADS_CANNOT_SHOW, 30)               \
    X(DIALOG_ATTENDANCE_CLAIMED, 31)            \
    X(DIALOG_UNLOCK_WORLD, 32)                  \
    X(ERROR_PROCESS, 33)                        \
    X(BUY_DIAMOND, 34)                          \
    X(BUY_STAR, 35)                             \
    X(BUY_COIN, 36)                             \
    X(BUY_ITEM, 37)                             \
    X(BUY_ERROR, 38)                            \
    X(BUY_CARD_NORMAL, 39)                      \
    X(BUY_CARD_PREMIUM, 40)                     \
    X(BUY_CARD_INCREASE_CASE, 41)               \
    X(BUY_CARD_INCREASE_EQUIP_SLOT, 42)         \
    X(BUY_CARD_MAX_COUNT, 43)                   \
    X(BUY_CARD_PACKAGE_MAX_COUNT, 44)           \
    X(UPGRADE_CLOUD, 47)                        \
    X(NO_UPGRADE_CLOUD, 48)                     \
    X(DISCONNECTED_NETWORK, 49)                 \
    X(CANNOT_CONNECTED_NETWORK, 50)             \
    X(CANNOT_CONNECTED_VERSION, 51)             \
    X(CANNOT_CONNECTED_ALREADY, 52)             \
    X(CANNOT_CONNECTED_NOID, 53)                \
    X(CONFIRM_INVITE, 54)                       \
    X(CONFIRM_MESSAGE_OFF, 55)                  \
    X(ALREADY_SENT_CLOUD, 56)                   \
    X(ALREADY_SENT_CLOUD_GAME_FRIEND, 57)       \
    X(SEND_CLOUD, 58)                           \
    X(SEND_CLOUD_GAME_FRIEND, 59)               \
    X(SEND_DIAMOND, 60)                         \
    X(ERROR_PURCHASE_PRODUCT, 61)               \
    X(CHECK_SHOP_ERROR, 62)                     \
    X(CHECK_SHOP_ERROR_SUCCESS, 63)             \
    X(CHECK_SHOP_ERROR_NO_ITEM, 64)             \
    X(EVENT_GIFT, 65)                           \
    X(CANNOT_INVITE, 66)                        \
    X(ALREADY_SENT_INVITE, 67)                  \
    X(CANNOT_SHOW_GIFT_ITEM, 68)                \
    X(GIFT_SUCCESS, 69)                         \
    X(PRODUCT_NO_REPAIR, 70)                    \
    X(CONFIRM_REQUEST_HELP, 71)                 \
    X(REQUEST_SUCCESS, 72)                      \
    X(CANNOT_REQUEST, 73)                       \
    X(CANNOT_MESSAGE, 74)                       \
    X(REQUEST_CLOSE_GAME, 75)                   \
    X(REQUEST_NO_DIAMOND_GO_SHOP, 76)           \
    X(REQUEST_NO_CLOUD_GO_SHOP, 77)             \
    X(REQUEST_NO_CLOUD2_GO_SHOP, 78)            \
    X(REQUEST_NO_COIN_GO_SHOP, 79)              \
    X(REQUEST_UNLOCK_WORLD_YET, 80)             \
    X(REQUEST_LOGOUT, 81)                       \
    X(REQUEST_LOGOUT_KAKAO, 82)                 \
    X(REQUEST_LOGOUT_GUEST, 83)                 \
    X(REQUEST_SECESSION_GAME, 84)               \
    X(REQUEST_SECESSION_GAME_2, 85)             \
    X(REQUEST_SECESSION_GAME_THANK, 86)         \
    X(REQUEST_DONT_SELECT_RECOMMENDER, 87)      \
    X(CANCEL_PURCHASE, 88)                      \
    X(SET_REBATE_ID, 89)                        \
    X(COUPON_ERROR, 90)                         \
    X(COUPON_USED, 91)                          \
    X(COUPON_ALREADY, 92)                       \
    X(COUPON_SERVER_ERROR, 93)                  \
    X(COUPON_SUCCESS, 94)                       \
    X(COOPERATION_SUCCESS, 95)                  \
    X(REVIEW_QUESTION, 96)                      \
    X(REVIEW_THANKS, 97)                        \
    X(REVIEW_CANCEL, 98)                        \
    X(GACHA_START, 99)                          \
    X(GACHA_RESTART, 100)                       \
    X(GACHA_START_SELECT, 101)                  \
    X(GACHA_CANNOT_START_SELECT_FULL, 102)      \
    X(GACHA_CANNOT_RESTART, 103)                \
    X(GACHA_CANNOT_START_FULL, 104)             \
    X(GACHA_CANNOT_START_ALREADY, 105)          \
    X(GACHA_CANNOT_START_COIN, 106)             \
    X(GACHA_CANNOT_START_LEVEL, 107)            \
    X(GACHA_START_BALL_CASE, 108)               \
    X(GACHA_SUCCESS_BALL_CASE, 109)             \
    X(GACHA_START_ALL_BALL_CASE, 110)           \
    X(GACHA_START_BALL_RESET, 111)              \
    X(GACHA_START_BALL_COMPLETE, 112)           \
    X(GACHA_SUCCESS_BALL_RESET, 113)            \
    X(GACHA_CANNOT_BALL_RESET, 114)             \
    X(GACHA_CANNOT_BALL_CASE_MAX, 115)          \
    X(GACHA_CANNOT_START_NO_STAR, 116)          \
    X(BALL_LEVEL_UP, 117)                       \
    X(WORLD_RANK_REWARD_DESC, 118)              \
    X(ATTENDANCE_BOOL_REWARD_DESC, 119)         \
    X(CANNOT_RESTART_STAGE, 120)                \
    X(FRIEND_INVITE_NOT_FOUND, 121)             \
    X(FRIEND_INVITE_TRY, 122)                   \
    X(FRIEND_INVITE_RECEIVE, 123)               \
    X(FRIEND_INVITE_REQUEST, 124)               \
    X(FRIEND_INVITE_SUCCESS, 125)               \
    X(FRIEND_LEAVE, 126)                        \
    X(FRIEND_LEAVE_SUCCESS, 127)                \
    X(FRIEND_INVITE_TARGET_MAX, 128)            \
    X(FRIEND_INVITE_MAX, 129)                   \
    X(FRIEND_WHISPER_NOT_FOUND, 130)            \
    X(FRIEND_INVITE_ASK, 131)                   \
    X(FRIEND_INVITE_ALREADY, 132)               \
    X(CANNOT_RECEIVE_CLOUD_MORE, 133)           \
    X(RESET_RANKING_STAGE_RECORD, 134)          \
    X(RESETED_RANKING_STAGE_RECORD, 135)        \
    X(NOT_RESET_RANKING_STAGE_RECORD, 136)      \
    X(SERVER_ERROR, 137)                        \
    X(CARD_FAILURE_MAX_COUNT_ALREADY, 138)      \
    X(CARD_SUCCESS_INCREASE_MAX_COUNT, 139)     \
    X(CARD_FAILURE_MAX_SLOT_ALREADY, 140)       \
    X(CARD_SUCCESS_INCREASE_MAX_SLOT, 141)      \
    X(CARD_NOT_REGISTER_EQUIP_IS_ALREADY, 142)  \
    X(CARD_SELL_CARD, 143)                      \
    X(CARD_SELL_CARD_HIGH_LEVEL, 144)           \
    X(CARD_SELL_CARD_LOW_LEVEL, 145)            \
    X(CARD_PICK_BONUS, 146)                     \
    X(CARD_RE_PICK_BONUS, 147)                  \
    X(CARD_EVOLUTION, 148)                      \
    X(CARD_UPGRADE_NO_MANA, 149)                \
    X(CARD_PURCHASE_AGAIN, 150)                 \
    X(BOAST_RANKING, 151)                       \
    X(BOAST_STAGE, 152)                         \
    X(BOAST_POST_KAKAO_RANK, 153)               \
    X(CARD_CANNOT_USE_IN_TIME_STAGE, 154)       \
    X(CARD_CANNOT_USE_IN_TURN_STAGE, 155)       \
    X(CARD_CANNOT_START_LEVEL, 156)             \
    X(CARD_CANNOT_SELL_GAMESCENE, 157)          \
    X(CARD_CANNOT_UPGRADE_GAMESCENE, 158)       \
    X(CARD_CANNOT_EVOLVE_GAMESCENE, 159)        \
    X(INPUT, 10000)                             \
    X(INPUT_COUPON, 10001)                      \
    X(INPUT_CHANGE_NICK, 10002)

// The member name of a dialog type value, or "" when no member has it.
[[nodiscard]] std::string_view ConfirmTypeName(std::int32_t value);
// The value of the member with exactly this name.
[[nodiscard]] std::optional<std::int32_t> ParseConfirmTypeName(std::string_view name);
// Built on the name lookup, so it accepts exactly the names that ParseConfirmTypeName can turn
// into a number. The comparison is case-sensitive and covers the whole name: "dialog_login_noid"
// and an empty name both give false.
[[nodiscard]] inline bool IsConfirmTypeName(std::string_view name) {
    // Tests whether a value is present, not the value itself: DIALOG_GENERAL_QUIT is number 0, so
    // a test for non-zero would reject a valid name.
    return ParseConfirmTypeName(name).has_value();
}

}  // namespace proto
