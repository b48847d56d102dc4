#pragma once
// The command names of the game protocol, shared by the client and the local server: the
// client-to-server commands (a member's name, lower-cased, is the request path's command name)
// and the server-to-client commands (a member's name, or its number in decimal, is the key of
// its entry in a reply). Both sides read these tables, so a name can never drift apart.
// Use: proto::CommandPathName(proto::endCTOSCommand::SERVER_LOGIN) == "server_login";
//      proto::ParseSTOCKey("GAME_STAGE") -> endSTOCCommand::GAME_STAGE.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace proto {

// clang-format off
#define PROTO_CTOS_COMMAND_LIST(X)                                                                          \
    X(SERVER_PING, 0)                                                                                       \
    X(SERVER_TERMS, 1) X(SERVER_LOGIN, 2) X(SERVER_SECESSION, 3) X(SERVER_NOTICE, 4) X(SERVER_LOG, 5)       \
        X(ROOM_LOBBY, 6) X(ROOM_WORLD_READY, 7) X(ROOM_WORLD_OPEN, 8) X(ROOM_READY, 9) X(ROOM_RECORD, 10)   \
            X(ROOM_REQUEST, 11) X(ROOM_CLOSE, 12) X(GAME_RESULT, 13) X(FRIEND_REBATE_ID, 14)                \
                X(FRIEND_INFO, 15) X(FRIEND_COOPERATION, 16) X(FRIEND_GET_EMOTICON, 17)                     \
                    X(FRIEND_GAMER_INVITE, 18) X(FRIEND_GAMER_ACCEPT, 19) X(FRIEND_GAMER_LEAVE, 20)         \
                        X(FRIEND_CLOUD, 21) X(FRIEND_ACTION, 22) X(FRIEND_INVITE, 23) X(FRIEND_BOAST, 24)   \
                            X(ITEM_USE, 25) X(ITEM_PURCHASE, 26) X(FUNC_ATTENDANCE_CLAIM, 29)               \
                                X(FUNC_CHAT, 30) X(FUNC_COUPON, 31) X(FUNC_NICK, 32) X(FUNC_POST_LIST, 33)  \
                                    X(FUNC_POST_TAKE, 34) X(FUNC_POST_TAKE_ALL, 35) X(FUNC_REVIEW, 36)      \
                                        X(FUNC_WORLD_RANK, 37) X(FUNC_DEVICE_CLOUD_ID, 38) X(BALL_MAKE, 39) \
                                            X(BALL_COMPLETE, 40) X(CARD_EQUIPMENT, 41) X(CARD_USE, 42)      \
                                                X(CARD_ACTIVE, 43) X(CARD_SELL, 44) X(CARD_UPGRADE, 45)     \
                                                    X(CARD_EVOLUTION, 46) X(ACHIEVEMENT_UPDATE, 47)         \
                                                        X(ACHIEVEMENT_REWARD, 48)
// clang-format on

// clang-format off
#define PROTO_STOC_COMMAND_LIST(X)                                                                           \
    X(SERVER_OK, 0)                                                                                          \
    X(SERVER_TERMS, 1) X(SERVER_LOGIN, 2) X(SERVER_STATUS, 3) X(SERVER_NOTICE, 4) X(SERVER_SECESSION, 5)     \
        X(ITEM_PRODUCT_LIST, 6) X(ITEM_PROPERTY_LIST, 7) X(ITEM_USE, 8) X(ITEM_PURCHASE, 9) X(               \
            ITEM_FREEPICK, 10) X(ITEM_REFRESH, 12) X(ROOM_LOBBY, 13) X(ROOM_STAGE_LIST, 14)                  \
            X(ROOM_WORLD_LIST, 15) X(ROOM_WORLD_READY, 16) X(ROOM_WORLD_OPEN, 17) X(ROOM_READY, 18) X(       \
                ROOM_RECORD, 19) X(ROOM_RECORD_RESET, 20) X(ROOM_REQUEST, 21) X(ROOM_OPEN, 22)               \
                X(ROOM_CLOSE, 23) X(ROOM_ACTION, 24) X(PLAYER_MY_INFO, 25) X(PLAYER_MY_STATUS, 26) X(        \
                    PLAYER_MY_BALL, 27) X(PLAYER_MY_CARD, 28) X(PLAYER_MY_ITEM, 29) X(PLAYER_MY_FRIEND, 30)  \
                    X(PLAYER_MY_ACHIEVEMENT, 31) X(GAME_STAGE, 32) X(GAME_RESULT, 33) X(GAME_ACTION, 34)     \
                        X(FRIEND_ACTION, 35) X(FRIEND_INFO, 36) X(FRIEND_CLOUD, 37)                          \
                            X(FRIEND_GAMER_INVITE, 38) X(FRIEND_GAMER_ACCEPT, 39) X(FRIEND_GAMER_LEAVE, 40)  \
                                X(FRIEND_INVITE, 41) X(FRIEND_BOAST, 42) X(FUNC_ATTENDANCE, 43)              \
                                    X(FUNC_ATTENDANCE_CLAIM, 44) X(FUNC_CHAT_LIST, 45) X(FUNC_COUPON, 46) X( \
                                        FUNC_NICK, 47) X(FUNC_POST_LIST, 48) X(FUNC_POST_TAKE, 49)           \
                                        X(FUNC_POST_TAKE_ALL, 50) X(FUNC_WORLD_RANK, 51) X(FUNC_REVIEW, 52)  \
                                            X(BALL_MAKE, 53) X(BALL_COMPLETE, 54) X(CARD_DEFINITION, 55)     \
                                                X(CARD_MAKE, 56) X(CARD_EQUIPMENT, 57) X(CARD_USE, 58) X(    \
                                                    CARD_SELL, 59) X(CARD_UPGRADE, 60) X(CARD_EVOLUTION, 61) \
                                                    X(ACHIEVEMENT_LIST, 62) X(ACHIEVEMENT_REWARD, 63)        \
                                                        X(ACHIEVEMENT_UPDATE, 64) X(ACHIEVEMENT_REQUEST, 65) \
                                                            X(MISC_MESSAGE, 66)
// clang-format on

#define PROTO_COMMAND_ENUMERATOR(name, value) name = value,
enum class endCTOSCommand : std::int32_t { PROTO_CTOS_COMMAND_LIST(PROTO_COMMAND_ENUMERATOR) };
enum class endSTOCCommand : std::int32_t { PROTO_STOC_COMMAND_LIST(PROTO_COMMAND_ENUMERATOR) };
#undef PROTO_COMMAND_ENUMERATOR

// The member name ("SERVER_LOGIN"), or "" for a value that is no member.
[[nodiscard]] std::string_view MemberName(endCTOSCommand command);
[[nodiscard]] std::string_view MemberName(endSTOCCommand command);

// The command's name in a request path: the member name in lower case ("server_login").
[[nodiscard]] std::string CommandPathName(endCTOSCommand command);

// The client-to-server command whose path name (lower case) or member name this is.
[[nodiscard]] std::optional<endCTOSCommand> ParseCTOSName(std::string_view name);

// The server-to-client command a reply key names: its exact member name, or its number in
// decimal (digits only, no sign or blanks).
[[nodiscard]] std::optional<endSTOCCommand> ParseSTOCKey(std::string_view key);

}  // namespace proto
