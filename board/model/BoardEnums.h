/*
 * Turns X(name, value) lists into the board's enumerations, each list being handed whole to
 * GAME_DECLARE_ENUM, and adds the helpers that move between members and plain integers. Rules that
 * compare or calculate take a member through Code, work on the number, and come back through
 * UnitOf, LandOf, ObstacleOf or CoverOf. The number alone doesn't tell the layer: 401 is a unit
 * socket as land, a counting explosive as obstacle and a stone as unit. LayerOf therefore finds
 * the layer from the type. The three flag words get bit operators of their own, which the code
 * enumerations must do without.
 */
#pragma once
// The board's vocabulary: layers, the four layer kinds, directions, board states and flags,
// element states, flags, move types and animation end kinds, clear types and game-over reasons.
// Values are the codes the stage data and the rules use; comparing codes as integers is part of
// the rules (a higher unit code outranks a lower one). Every enumeration has a member-name table
// (EnumMembers.h). Use: Code(endBoardUnitType::BOARD_UNIT_TYPE_2) == 102.

#include <cstdint>
#include <type_traits>

#include "core/values/EnumMembers.h"

namespace game {

// clang-format off
#define GAME_BOARD_TYPE_LIST(X) \
    X(BOARD_TYPE_NONE, -1)      \
    X(BOARD_TYPE_LAND, 0)       \
    X(BOARD_TYPE_OBSTACLE, 1)   \
    X(BOARD_TYPE_UNIT, 2) X(BOARD_TYPE_COVER, 3) X(BOARD_TYPE_PARAM, 4) X(BOARD_TYPE_FLAG_PARAM, 5)
// clang-format on
GAME_DECLARE_ENUM(endBoardType, GAME_BOARD_TYPE_LIST)

// clang-format off
#define GAME_BOARD_LAND_TYPE_LIST(X)                                                                        \
    X(BOARD_LAND_TYPE_NONE, 0)                                                                              \
    X(BOARD_LAND_TYPE_NORMAL, 101)                                                                          \
    X(BOARD_LAND_TYPE_NORMAL_NON_REGEN, 102)                                                                \
    X(BOARD_LAND_TYPE_MULTIPLE, 201)                                                                        \
    X(BOARD_LAND_TYPE_DIVIDE, 211)                                                                          \
    X(BOARD_LAND_TYPE_QUESTION, 251) X(BOARD_LAND_TYPE_HOLE_RED, 301) X(BOARD_LAND_TYPE_HOLE_YELLOW, 302)   \
        X(BOARD_LAND_TYPE_HOLE_BLUE, 303) X(BOARD_LAND_TYPE_HOLE_SPARK, 309) X(BOARD_LAND_TYPE_STOVE, 311)  \
            X(BOARD_LAND_TYPE_UNIT_SOCKET_1, 401) X(BOARD_LAND_TYPE_UNIT_SOCKET_2, 402)                     \
                X(BOARD_LAND_TYPE_UNIT_SOCKET_4, 403) X(BOARD_LAND_TYPE_UNIT_SOCKET_8, 404)                 \
                    X(BOARD_LAND_TYPE_UNIT_SOCKET_16, 405) X(BOARD_LAND_TYPE_UNIT_SOCKET_32, 406)           \
                        X(BOARD_LAND_TYPE_UNIT_SOCKET_64, 407) X(BOARD_LAND_TYPE_UNIT_SOCKET_128, 408)      \
                            X(BOARD_LAND_TYPE_UNIT_SOCKET_256, 409) X(BOARD_LAND_TYPE_UNIT_SOCKET_512, 410) \
                                X(BOARD_LAND_TYPE_UNIT_SOCKET_1024, 411)                                    \
                                    X(BOARD_LAND_TYPE_UNIT_SOCKET_2048, 412) X(MAX_COUNT_BOARD_LAND, 413)
// clang-format on
GAME_DECLARE_ENUM(endBoardLandType, GAME_BOARD_LAND_TYPE_LIST)

// clang-format off
#define GAME_BOARD_OBSTACLE_TYPE_LIST(X)                                                                  \
    X(BOARD_OBSTACLE_TYPE_NONE, 0)                                                                        \
    X(BOARD_OBSTACLE_TYPE_FOG_LOW, 101)                                                                   \
    X(BOARD_OBSTACLE_TYPE_FOG_HIGH, 102)                                                                  \
    X(BOARD_OBSTACLE_TYPE_ICE_LOW, 151)                                                                   \
    X(BOARD_OBSTACLE_TYPE_ICE_HIGH, 152)                                                                  \
    X(BOARD_OBSTACLE_TYPE_WEB, 201) X(BOARD_OBSTACLE_TYPE_WEB_POISON, 202)                                \
        X(BOARD_OBSTACLE_TYPE_ARROW_UP, 301) X(BOARD_OBSTACLE_TYPE_ARROW_DOWN, 302)                       \
            X(BOARD_OBSTACLE_TYPE_ARROW_LEFT, 303) X(BOARD_OBSTACLE_TYPE_ARROW_RIGHT, 304)                \
                X(BOARD_OBSTACLE_TYPE_ARROW_NONE, 305) X(BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL, 351) \
                    X(BOARD_OBSTACLE_TYPE_ARROW_SPLIT_VERTICAL, 352)                                      \
                        X(BOARD_OBSTACLE_TYPE_ARROW_SPLIT_MULTI, 353)                                     \
                            X(BOARD_OBSTACLE_TYPE_EXPLOSIVE_COUNT, 401)                                   \
                                X(BOARD_OBSTACLE_TYPE_EXPLOSIVE_SUM, 402) X(BOARD_OBSTACLE_TYPE_MUD, 501) \
                                    X(MAX_COUNT_BOARD_OBSTACLE, 502)
// clang-format on
GAME_DECLARE_ENUM(endBoardObstacleType, GAME_BOARD_OBSTACLE_TYPE_LIST)

// clang-format off
#define GAME_BOARD_UNIT_TYPE_LIST(X)                                                                         \
    X(BOARD_UNIT_TYPE_NONE, 0)                                                                               \
    X(BOARD_UNIT_TYPE_1, 101)                                                                                \
    X(BOARD_UNIT_TYPE_2, 102)                                                                                \
    X(BOARD_UNIT_TYPE_4, 103)                                                                                \
    X(BOARD_UNIT_TYPE_8, 104)                                                                                \
    X(BOARD_UNIT_TYPE_16, 105) X(BOARD_UNIT_TYPE_32, 106) X(BOARD_UNIT_TYPE_64, 107) X(                      \
        BOARD_UNIT_TYPE_128, 108) X(BOARD_UNIT_TYPE_256, 109) X(BOARD_UNIT_TYPE_512, 110)                    \
        X(BOARD_UNIT_TYPE_1024, 111) X(BOARD_UNIT_TYPE_2048, 112) X(BOARD_UNIT_TYPE_4096, 113) X(            \
            BOARD_UNIT_TYPE_8192, 114) X(BOARD_UNIT_TYPE_16384, 115) X(BOARD_UNIT_TYPE_32768, 116)           \
            X(BOARD_UNIT_TYPE_65536, 117) X(BOARD_UNIT_TYPE_STAR_2, 201) X(BOARD_UNIT_TYPE_STAR_4, 202) X(   \
                BOARD_UNIT_TYPE_STAR_8, 203) X(BOARD_UNIT_TYPE_STAR_16, 204) X(BOARD_UNIT_TYPE_STAR_32, 205) \
                X(BOARD_UNIT_TYPE_STAR_64, 206) X(BOARD_UNIT_TYPE_STAR_128, 207)                             \
                    X(BOARD_UNIT_TYPE_STAR_256, 208) X(BOARD_UNIT_TYPE_STAR_512, 209) X(                     \
                        BOARD_UNIT_TYPE_RED_STAR_2, 211) X(BOARD_UNIT_TYPE_RED_STAR_4, 212)                  \
                        X(BOARD_UNIT_TYPE_RED_STAR_8, 213) X(BOARD_UNIT_TYPE_RED_STAR_16, 214) X(            \
                            BOARD_UNIT_TYPE_RED_STAR_32, 215) X(BOARD_UNIT_TYPE_RED_STAR_64, 216)            \
                            X(BOARD_UNIT_TYPE_RED_STAR_128, 217) X(BOARD_UNIT_TYPE_RED_STAR_256,             \
                                                                   218) X(BOARD_UNIT_TYPE_RED_STAR_512, 219) \
                                X(BOARD_UNIT_TYPE_QUESTION_UNIT, 301) X(BOARD_UNIT_TYPE_QUESTION_STAR, 302)  \
                                    X(BOARD_UNIT_TYPE_BLACK, 311) X(BOARD_UNIT_TYPE_BLACK_HELMET, 312) X(    \
                                        BOARD_UNIT_TYPE_STONE, 400) X(BOARD_UNIT_TYPE_STONE_1, 401)          \
                                        X(BOARD_UNIT_TYPE_STONE_2, 402) X(BOARD_UNIT_TYPE_STONE_4, 403) X(   \
                                            BOARD_UNIT_TYPE_STONE_8, 404) X(BOARD_UNIT_TYPE_STONE_16, 405)   \
                                            X(BOARD_UNIT_TYPE_STONE_32, 406) X(                              \
                                                BOARD_UNIT_TYPE_STONE_64,                                    \
                                                407) X(BOARD_UNIT_TYPE_STONE_128,                            \
                                                       408) X(BOARD_UNIT_TYPE_STONE_256, 409)                \
                                                X(BOARD_UNIT_TYPE_STONE_512, 410) X(                         \
                                                    BOARD_UNIT_TYPE_STONE_1024,                              \
                                                    411) X(BOARD_UNIT_TYPE_STONE_DEVIL,                      \
                                                           431) X(BOARD_UNIT_TYPE_COOKIE_1, 451)             \
                                                    X(BOARD_UNIT_TYPE_COOKIE_2, 452) X(                      \
                                                        BOARD_UNIT_TYPE_COOKIE_3,                            \
                                                        453) X(BOARD_UNIT_TYPE_BOMB_WATER,                   \
                                                               501) X(BOARD_UNIT_TYPE_BOMB_CYAN, 511)        \
                                                        X(BOARD_UNIT_TYPE_BOMB_BLUE, 512) X(                 \
                                                            BOARD_UNIT_TYPE_BOMB_RED,                        \
                                                            513) X(BOARD_UNIT_TYPE_BOMB_GRAY,                \
                                                                   514) X(BOARD_UNIT_TYPE_BOMB_BLACK, 515)   \
                                                            X(BOARD_UNIT_TYPE_GHOST_FOG, 521) X(             \
                                                                BOARD_UNIT_TYPE_GHOST_ICE,                   \
                                                                522) X(BOARD_UNIT_TYPE_GHOST_WEB,            \
                                                                       523) X(BOARD_UNIT_TYPE_MUD_DROP, 531) \
                                                                X(BOARD_UNIT_TYPE_MUD_CLOUD, 532) X(         \
                                                                    BOARD_UNIT_TYPE_EXPLOSION, 601)          \
                                                                    X(BOARD_UNIT_TYPE_MUD, 1001) X(          \
                                                                        BOARD_UNIT_RED_STAR_ICON, 2001)      \
                                                                        X(BOARD_UNIT_GOLD_KEY_ICON, 2002) X( \
                                                                            BOARD_UNIT_TYPE_NON_REGEN, 9001) \
                                                                            X(MAX_COUNT_BOARD_UNIT, 9002)
// clang-format on
GAME_DECLARE_ENUM(endBoardUnitType, GAME_BOARD_UNIT_TYPE_LIST)

// clang-format off
#define GAME_BOARD_COVER_TYPE_LIST(X) \
    X(BOARD_COVER_TYPE_NONE, 0) X(BOARD_COVER_TYPE_WHITE_CLOUD, 101) X(BOARD_COVER_TYPE_BLACK_CLOUD, 102)
// clang-format on
GAME_DECLARE_ENUM(endBoardCoverType, GAME_BOARD_COVER_TYPE_LIST)

#define GAME_DIRECTION_TYPE_LIST(X) X(NONE, -1) X(UP, 0) X(DOWN, 1) X(LEFT, 2) X(RIGHT, 3) X(MAX_DIRECTION, 4)
GAME_DECLARE_ENUM(endDirectionType, GAME_DIRECTION_TYPE_LIST)

// clang-format off
#define GAME_BOARD_STATE_LIST(X) \
    X(INITIALIZE, 0)             \
    X(READY, 1)                  \
    X(HOLDING, 2)                \
    X(PREPARE_TURN, 3)           \
    X(IDLE, 4) X(PROCESS_TURN, 5) X(NEXT_TURN, 6) X(CONTINUE_TURN, 7) X(PREPARE_FINISH, 8) X(FINISH, 9)
// clang-format on
GAME_DECLARE_ENUM(endBoardState, GAME_BOARD_STATE_LIST)

// clang-format off
#define GAME_BOARD_FLAG_LIST(X)                                                                     \
    X(NONE, 0)                                                                                      \
    X(HOLD_TURN_PRINT, 1)                                                                           \
    X(GAME_STATE_RECEIVED, 2)                                                                       \
    X(GAME_BOARD_RECEIVED, 4)                                                                       \
    X(GAME_RESULT_RECEIVED, 8) X(TUTORIAL_PARSE, 16) X(NO_PROC_STAR, 32) X(PRINT_TURN_NO_LIMIT, 64) \
        X(SHOWED_CONDITION, 128) X(SHOWED_READY_GO, 256) X(SHOWED_TUTORIAL, 512)                    \
            X(ITEM_CLIENT_PROCESS_FINISHED, 1024) X(ITEM_SERVER_PROCESS_FINISHED, 2048)             \
                X(MAX_BOARD_FLAG, 2049)
// clang-format on
GAME_DECLARE_ENUM(endBoardFlag, GAME_BOARD_FLAG_LIST)

// clang-format off
#define GAME_BOARD_ELEMENT_STATE_LIST(X)                                                                  \
    X(IDLE, 0)                                                                                            \
    X(IDLE_ALPHA, 1)                                                                                      \
    X(MOVE, 2)                                                                                            \
    X(POST_MOVE, 3)                                                                                       \
    X(COMBINE, 4) X(COMBINE_ALPHA, 5) X(APPEAR, 6) X(DISABLE, 7) X(DESTROY, 8) X(APPEAR_ICE_BREAK_LOW, 9) \
        X(APPEAR_ICE_BREAK_HIGH, 10) X(APPEAR_FOG_BREAK_LOW, 11) X(APPEAR_FOG_BREAK_HIGH, 12)             \
            X(APPEAR_WEB_BREAK_LOW, 13) X(APPEAR_WEB_BREAK_HIGH, 14) X(APPEAR_STONE_BREAK, 15)            \
                X(APPEAR_MUD_BREAK, 16) X(APPEAR_QUESTION_BREAK, 17) X(APPEAR_WHITECLOUD_BREAK, 18)       \
                    X(APPEAR_DARKCLOUD_BREAK, 19) X(APPEAR_COOKIE_BREAK, 20)                              \
                        X(APPEAR_COOKIE_CHOCO_BREAK, 21)
// clang-format on
GAME_DECLARE_ENUM(endBoardElementState, GAME_BOARD_ELEMENT_STATE_LIST)

#define GAME_BOARD_ELEMENT_FLAG_LIST(X) X(NONE, 0) X(COVER_WITH_MUD, 1) X(MAX_UNIT_FLAG, 2)
GAME_DECLARE_ENUM(endBoardElementFlag, GAME_BOARD_ELEMENT_FLAG_LIST)

// POST_MOVE, POST_COMBINE and the three black combines are named by the cell element and
// the slides but never produced by the move list; their numbers fill the gaps between the
// numbered members.
// clang-format off
#define GAME_BOARD_ELEMENT_MOVE_TYPE_LIST(X)                                                               \
    X(NONE, 0)                                                                                             \
    X(MOVE, 1)                                                                                             \
    X(POST_MOVE, 2)                                                                                        \
    X(POST_COMBINE, 3)                                                                                     \
    X(COMBINE, 4) X(MULTIPLE, 5) X(DIVIDE, 6) X(COMBINE_MULTIPLE, 7) X(COMBINE_MULTIPLE_PARAM, 8)          \
        X(COMBINE_DIVIDE, 9) X(COMBINE_DIVIDE_PARAM, 10) X(COMBINE_STONE, 11) X(COMBINE_STONE_DEVIL, 12)   \
            X(COMBINE_BOMB, 13) X(COMBINE_WATER_BOMB, 14) X(COMBINE_BLACK, 15) X(COMBINE_BLACK_HELMET, 16) \
                X(COMBINE_BLACK_HELMET_1, 17) X(APPEAR, 18) X(DISABLE, 19)
// clang-format on
GAME_DECLARE_ENUM(endBoardElementMoveType, GAME_BOARD_ELEMENT_MOVE_TYPE_LIST)

#define GAME_BOARD_ELEMENT_LOOP_LIST(X) X(DEFAULT, 0) X(LOOP, 1) X(STOP, 2) X(DESTROY, 3) X(RETURN_IDLE, 4)
GAME_DECLARE_ENUM(endBoardElementLoop, GAME_BOARD_ELEMENT_LOOP_LIST)

#define GAME_BOARD_SPRITE_TYPE_LIST(X) X(SHEET, 0) X(SKELETAL, 1)
GAME_DECLARE_ENUM(endBoardSpriteType, GAME_BOARD_SPRITE_TYPE_LIST)

#define GAME_ROOM_STAGE_CLEAR_TYPE_LIST(X) X(ROOM_STAGE_CLEAR_TYPE_TURN, 0) X(ROOM_STAGE_CLEAR_TYPE_TIME, 1)
GAME_DECLARE_ENUM(endRoomStageClearType, GAME_ROOM_STAGE_CLEAR_TYPE_LIST)

// clang-format off
#define GAME_GAME_OVER_REASON_LIST(X)                                                    \
    X(GAME_OVER_SUCCESS, 0)                                                              \
    X(GAME_OVER_HURDLE, 1)                                                               \
    X(GAME_OVER_TURN, 2)                                                                 \
    X(GAME_OVER_TIME, 3)                                                                 \
    X(GAME_OVER_BLOCK, 4) X(GAME_OVER_MOVE, 5) X(GAME_OVER_LOOP, 6) X(GAME_OVER_BOMB, 7) \
        X(GAME_OVER_PASS, 8)
// clang-format on
GAME_DECLARE_ENUM(endGameOverReason, GAME_GAME_OVER_REASON_LIST)

// Result bits of the end-of-step resolution.
// clang-format off
#define GAME_RETURN_TYPE_LIST(X) \
    X(NONE, 0) X(BACK_TO_PROGRESS_TURN_STATE, 1) X(ELEMENT_PARAM_CHANGED, 2) X(ELEMENT_FLAG_CHANGED, 4)
// clang-format on
GAME_DECLARE_ENUM(endReturnType, GAME_RETURN_TYPE_LIST)

// The integer code of any board enumeration member.
template <typename E>
[[nodiscard]] constexpr int Code(E value) {
    // Stops a plain integer or a class from being passed by mistake, with an error here at compile
    // time. The check sits in the body and not in the signature, so it doesn't take Code out of
    // overload resolution; it fails once the body is instantiated.
    static_assert(std::is_enum_v<E>);
    // Sentinels convert like any other member: endBoardType::BOARD_TYPE_NONE and
    // endDirectionType::NONE give -1, while the four layer kinds use 0 for none. A result used as
    // an array index needs a check for the negative case first.
    return static_cast<int>(value);
}

// The way back from Code after arithmetic on a unit code. Within a run the code rises by one as
// the number in the name doubles, so UnitOf(Code(BOARD_UNIT_TYPE_2) + 1) is 103,
// BOARD_UNIT_TYPE_4. The runs end, though: 117 + 1 gives 118, which no member has, and 209 + 2
// crosses from the stars into the red stars at 211.
[[nodiscard]] constexpr endBoardUnitType UnitOf(int code) {
    // A bare cast with no lookup: an unlisted code such as 118 comes back as a value without a
    // member, not as BOARD_UNIT_TYPE_NONE. Callers that calculate a code must keep it inside its
    // run themselves.
    return static_cast<endBoardUnitType>(code);
}
// Takes a land code only; a unit code of the same number would turn into an unrelated land without
// any error. The sockets run parallel to the plain units at a distance of 300:
// BOARD_LAND_TYPE_UNIT_SOCKET_8 is 404 and BOARD_UNIT_TYPE_8 is 104, and this holds up to 2048
// with 412 and 112. Inserting a member into one run would break that match.
[[nodiscard]] constexpr endBoardLandType LandOf(int code) {
    // No range check here either. MAX_COUNT_BOARD_LAND is 413, one past the highest land code and
    // not the number of lands, so a code below it can still fall into a gap, for example 103.
    return static_cast<endBoardLandType>(code);
}
// The four arrows stand in the order of endDirectionType, so 301 plus a direction code names the
// arrow: LEFT is 2 and gives 303, BOARD_OBSTACLE_TYPE_ARROW_LEFT. Reordering either list would
// break this relation. The ends need care, since direction NONE gives 300, which is no member, and
// MAX_DIRECTION gives 305, BOARD_OBSTACLE_TYPE_ARROW_NONE.
[[nodiscard]] constexpr endBoardObstacleType ObstacleOf(int code) {
    // Low and high forms of fog and ice are neighbours, 101 and 102 or 151 and 152, so one step
    // down from a high form gives its low form. One more step gives 100 or 150, not
    // BOARD_OBSTACLE_TYPE_NONE, because the cast doesn't fold unlisted codes to none.
    return static_cast<endBoardObstacleType>(code);
}
// Covers have just the codes 0, 101 and 102, and unlike the other three layer kinds their list has
// no MAX_COUNT member to serve as an upper bound.
[[nodiscard]] constexpr endBoardCoverType CoverOf(int code) {
    // The result type is what keeps layers apart from here on: 101 is a white cloud as a cover,
    // but normal land, low fog or the unit 1 through the other three conversions.
    return static_cast<endBoardCoverType>(code);
}

// The layer whose values a layer enumeration names (none for any other type).
template <typename T>
[[nodiscard]] constexpr endBoardType LayerOf() {
    // The choice is made at compile time from the type alone, so generic code can pick its layer
    // without passing a layer argument that might disagree with its value type. The match is
    // exact: a const or reference type, as decltype may yield, matches none of the tests and ends
    // at BOARD_TYPE_NONE.
    if constexpr (std::is_same_v<T, endBoardLandType>) return endBoardType::BOARD_TYPE_LAND;
    // Each test returns by itself, so their order doesn't matter: a type can equal at most one of
    // the four.
    if constexpr (std::is_same_v<T, endBoardObstacleType>) return endBoardType::BOARD_TYPE_OBSTACLE;
    // LayerOf<endBoardUnitType>() gives BOARD_TYPE_UNIT, code 2. That is the layer's number and
    // has nothing to do with the unit codes, which start at 101 after none.
    if constexpr (std::is_same_v<T, endBoardUnitType>) return endBoardType::BOARD_TYPE_UNIT;
    // A new layer enumeration needs its own line here; without one it would compile and quietly
    // report no layer. BOARD_TYPE_PARAM and BOARD_TYPE_FLAG_PARAM are never returned, as no
    // enumeration type stands for them.
    if constexpr (std::is_same_v<T, endBoardCoverType>) return endBoardType::BOARD_TYPE_COVER;
    // None is -1 and not 0, because 0 is already BOARD_TYPE_LAND. A caller that indexes by layer
    // has to rule this value out first.
    return endBoardType::BOARD_TYPE_NONE;
}

// Bit operations for the flag-word enumerations.
template <typename E>
concept BoardBitEnum = std::is_same_v<E, endBoardFlag> || std::is_same_v<E, endBoardElementFlag> ||
    std::is_same_v<E, endReturnType>;

// The constraint keeps bit operators away from the code enumerations, where they would give a
// wrong kind without warning: the unit codes 101 and 102 joined bitwise make 103, the code of
// BOARD_UNIT_TYPE_4. Both operands must be of the same enumeration, so a board flag can't be mixed
// with an element flag.
template <BoardBitEnum E>
[[nodiscard]] constexpr E operator|(E a, E b) {
    // The result may be a number that no member carries: BACK_TO_PROGRESS_TURN_STATE |
    // ELEMENT_PARAM_CHANGED is 1 | 2 = 3. Combined words should therefore be tested bit by bit
    // with & and not compared with single members.
    return static_cast<E>(Code(a) | Code(b));
}
// Gathers bits into an existing word, for instance the results of several steps in one
// endReturnType. Unlike the other operators it isn't marked nodiscard, since its effect is the
// change to the left operand.
template <BoardBitEnum E>
constexpr E& operator|=(E& a, E b) {
    // Bits already set stay set, so adding the same flag twice or adding NONE changes nothing.
    a = a | b;
    // Returns the caller's own variable, so the updated word can be used in the same expression.
    return a;
}
// Tests or masks bits: a flag is set when the result differs from NONE, which is 0 in all three
// enumerations. Testing for NONE itself this way can't succeed, because anything & 0 is 0.
template <BoardBitEnum E>
[[nodiscard]] constexpr E operator&(E a, E b) {
    // The MAX members are bounds and not flags. MAX_BOARD_FLAG is 2049, that is 2048 + 1, so as a
    // mask it would pick out ITEM_SERVER_PROCESS_FINISHED and HOLD_TURN_PRINT together.
    return static_cast<E>(Code(a) & Code(b));
}
// Meant as a mask for clearing, in the form flags = flags & ~bit; there is no &= beside |=, so the
// result has to be assigned back.
template <BoardBitEnum E>
[[nodiscard]] constexpr E operator~(E a) {
    // Inverts the whole integer, including bits no member uses, so the value is useful only inside
    // an &. With ELEMENT_PARAM_CHANGED, ~2 is -3, and 3 & -3 leaves 1,
    // BACK_TO_PROGRESS_TURN_STATE.
    return static_cast<E>(~Code(a));
}

}  // namespace game
