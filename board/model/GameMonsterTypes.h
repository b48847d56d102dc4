/*
 * Defines the data a stage runs on, with almost no behaviour of its own. A goal arrives as text
 * fields, is held as plain integers in cldHurdleElement, and can travel inside the srdHurdle that
 * tracks its progress in masked counters. Disturb slots follow the same split between fixed
 * settings and values that change in play. The undo records in GameBoardTurnTypes.h mirror only
 * part of these fields, so a field that starts to change during play needs a place there as well.
 */
#pragma once
// The stage records the monster holds: one goal (`srdHurdle`), one disturb slot (`srdDisturb`),
// the figure's status, and the goal and disturb vocabularies with their priorities, grades and
// classes. Plain values; the monster owns the arrays, the board's rules get slots by reference.
// Use: srdHurdle goal; goal.Type = endRoomStageHurdle::ROOM_STAGE_HURDLE_SUM; goal.Value1 = 1000;

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardReportTypes.h"
#include "board/model/GameBoardTypes.h"
#include "engine/json/Json.h"

namespace game {

// clang-format off
#define GAME_ROOM_STAGE_HURDLE_PRIORITY_LIST(X) \
    X(ROOM_STAGE_HURDLE_PRIORITY_NONE, -1)      \
    X(ROOM_STAGE_HURDLE_PRIORITY_MAIN, 0) X(ROOM_STAGE_HURDLE_PRIORITY_STAR, 1)
// clang-format on
GAME_DECLARE_ENUM(endRoomStageHurdlePriority, GAME_ROOM_STAGE_HURDLE_PRIORITY_LIST)

// clang-format off
#define GAME_ROOM_STAGE_HURDLE_CLEAR_TYPE_LIST(X)                                                            \
    X(ROOM_STAGE_HURDLE_CLEAR_NONE, 0)                                                                       \
    X(ROOM_STAGE_HURDLE_CLEAR_PERFECT, 1)                                                                    \
    X(ROOM_STAGE_HURDLE_CLEAR_GREAT, 2) X(ROOM_STAGE_HURDLE_CLEAR_GOOD, 3) X(ROOM_STAGE_HURDLE_CLEAR_BAD, 4) \
        X(ROOM_STAGE_HURDLE_CLEAR_MISS, 5)
// clang-format on
GAME_DECLARE_ENUM(endRoomStageHurdleClearType, GAME_ROOM_STAGE_HURDLE_CLEAR_TYPE_LIST)

#define GAME_ROOM_STAGE_CLASS_LIST(X) X(ROOM_STAGE_CLASS_NORMAL, 0) X(ROOM_STAGE_CLASS_BOSS, 1)
GAME_DECLARE_ENUM(endRoomStageClass, GAME_ROOM_STAGE_CLASS_LIST)

// clang-format off
#define GAME_ROOM_STAGE_DISTURB_LIST(X)                                                                      \
    X(ROOM_STAGE_DISTURB_NONE, 0)                                                                            \
    X(ROOM_STAGE_DISTURB_FOG_LOW, 101)                                                                       \
    X(ROOM_STAGE_DISTURB_FOG_HIGH, 102) X(ROOM_STAGE_DISTURB_WEB, 151) X(ROOM_STAGE_DISTURB_WEB_POISON, 152) \
        X(ROOM_STAGE_DISTURB_ICE_LOW, 201) X(ROOM_STAGE_DISTURB_ICE_HIGH, 202) X(                            \
            ROOM_STAGE_DISTURB_COOKIE_1, 251) X(ROOM_STAGE_DISTURB_COOKIE_2, 252)                            \
            X(ROOM_STAGE_DISTURB_COOKIE_3, 253) X(ROOM_STAGE_DISTURB_STONE, 300) X(                          \
                ROOM_STAGE_DISTURB_ARROW_RANDOM, 301) X(ROOM_STAGE_DISTURB_ARROW_DISABLE,                    \
                                                        302) X(ROOM_STAGE_DISTURB_STONE_2, 401)              \
                X(ROOM_STAGE_DISTURB_STONE_4, 402) X(ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION, 410) X(        \
                    ROOM_STAGE_DISTURB_LAND_DIVIDE_ACTION, 411) X(ROOM_STAGE_DISTURB_UNIT_SOCKET, 420)       \
                    X(ROOM_STAGE_DISTURB_BLACK_UNIT, 501) X(ROOM_STAGE_DISTURB_BLACK_HELMET_UNIT, 502) X(    \
                        ROOM_STAGE_DISTURB_BOMB_CYAN, 521) X(ROOM_STAGE_DISTURB_BOMB_BLUE, 522)              \
                        X(ROOM_STAGE_DISTURB_BOMB_RED, 523) X(ROOM_STAGE_DISTURB_BOMB_GRAY, 524) X(          \
                            ROOM_STAGE_DISTURB_BOMB_BLACK, 525) X(ROOM_STAGE_DISTURB_GHOST_FOG, 530)         \
                            X(ROOM_STAGE_DISTURB_GHOST_WEB, 531) X(ROOM_STAGE_DISTURB_GHOST_ICE, 532) X(     \
                                ROOM_STAGE_DISTURB_QUESTION_UNIT, 540) X(ROOM_STAGE_DISTURB_QUESTION_STAR,   \
                                                                         541)                                \
                                X(ROOM_STAGE_DISTURB_STAR_DIVIDE_2, 551) X(ROOM_STAGE_DISTURB_STAR_DIVIDE_4, \
                                                                           552)                              \
                                    X(ROOM_STAGE_DISTURB_STAR_DIVIDE_8, 553) X(                              \
                                        ROOM_STAGE_DISTURB_WHITECLOUD, 600)                                  \
                                        X(ROOM_STAGE_DISTURB_DARKCLOUD, 601) X(ROOM_STAGE_DISTURB_MUD, 610)  \
                                            X(ROOM_STAGE_DISTURB_TSUNAMI_LOW, 620)                           \
                                                X(ROOM_STAGE_DISTURB_TSUNAMI_HIGH, 621)                      \
                                                    X(ROOM_STAGE_DISTURB_NO_STARS, 801)                      \
                                                        X(ROOM_STAGE_DISTURB_STAR_DIVIDE_INSTEAD, 802)       \
                                                            X(ROOM_STAGE_DISTURB_NO_REGEN, 901)              \
                                                                X(ROOM_STAGE_DISTURB_ONLY_REGEN_WITH, 902)   \
                                                                    X(ROOM_STAGE_DISTURB_ONLY_DISPLAY, 999)
// clang-format on
GAME_DECLARE_ENUM(endRoomStageDisturb, GAME_ROOM_STAGE_DISTURB_LIST)

// clang-format off
#define GAME_ROOM_STAGE_DISTURB_PARAM_LIST(X)         \
    X(ROOM_STAGE_DISTURB_TSUNAMI_PARAM_HORIZONTAL, 1) \
    X(ROOM_STAGE_DISTURB_TSUNAMI_PARAM_VERTICAL, 2) X(ROOM_STAGE_DISTURB_TSUNAMI_PARAM_DIAGONAL, 4)
// clang-format on
GAME_DECLARE_ENUM(endRoomStageDisturbParam, GAME_ROOM_STAGE_DISTURB_PARAM_LIST)

// One goal as the server described it: kind, value 1, value 2 and count. Built from a text array:
// exactly four entries fill it (each a decimal integer, 0 when not one), anything else leaves zeros.
class cldHurdleElement {
  public:
    // Has to be spelled out because the constructor below suppresses the implicit one; it leaves
    // every number at 0.
    cldHurdleElement() = default;
    // Explicit, so a list of strings never turns into a goal silently. The members below are not
    // declared in the text order given above: Count comes second here but last in the text.
    explicit cldHurdleElement(const std::vector<std::string>& fields);
    int TypeHurdle = 0;
    int Count = 0;
    int Value1 = 0;
    int Value2 = 0;
    // Not one of the four text entries, so it starts at 0 however the goal was built. The undo
    // record for goals has its own RawInfoRemain beside the counters.
    int Remain = 0;
};

// A default slot is an empty one. Its priority starts at NONE (-1) rather than 0, because 0 is the
// main goal and a zeroed slot would pass for one.
struct srdHurdle {
    MaskedEnum<endRoomStageHurdlePriority> Priority =
        endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_NONE;
    MaskedEnum<endRoomStageHurdle> Type = endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE;
    MaskedInt Value1 = 0;
    MaskedInt Value2 = 0;
    // Kept apart from Value1 and Value2 so that the goal's own values survive while these move.
    // The undo record for goals has no field for either of them.
    MaskedInt ValueNow1 = 0;
    MaskedInt ValueNow2 = 0;
    MaskedInt Count = 0;
    MaskedInt TotalCount = 0;
    // Complete and Failed are separate flags, and both are false while the goal is undecided.
    // Nothing in this record stops both from being set, so the code that writes them must keep
    // them apart.
    MaskedBool Complete = false;
    MaskedBool Failed = false;
    MaskedInt Turn = 0;
    // Grades run from PERFECT (1) to MISS (5), so a lower number is the better one, except that
    // NONE (0) means no grade yet and must be ruled out before comparing.
    endRoomStageHurdleClearType ClearGrade = endRoomStageHurdleClearType::ROOM_STAGE_HURDLE_CLEAR_NONE;
    std::string ClearDesc;
    // Empty until a description is stored, so test it before reading. It is held by value, and
    // copying the goal copies it too.
    std::optional<cldHurdleElement> RawInfo;
};

// Undo records of a slot hold Active, Gauge and the two InstanceParam values only. Type,
// Frequency, ParamX, ParamY and OnlyOnce have no place there, so an undo cannot bring back an
// earlier value of them.
struct srdDisturb {
    // Starts at 0, unlike BoardDisturbSlot, whose index starts at -1. An unused slot is therefore
    // recognised by its Type or Active, not by this number.
    int Index = 0;
    MaskedBool Active = false;
    // kDisturbArrowDisable repeats the number 302 of the ARROW_DISABLE kind as a plain int, so
    // renumbering that kind means changing both.
    MaskedEnum<endRoomStageDisturb> Type = endRoomStageDisturb::ROOM_STAGE_DISTURB_NONE;
    MaskedInt Frequency = 0;
    MaskedInt ParamX = 0;
    MaskedInt ParamY = 0;
    MaskedInt Gauge = 0;
    // Plain integers, unlike ParamX and ParamY, and saved and restored as such by the undo record.
    int InstanceParamX = 0;
    int InstanceParamY = 0;
    MaskedBool OnlyOnce = false;
};

struct srdStatus {
    // Both stage numbers use -1 for no stage, which leaves 0 free as a real number.
    int PresentStageNum = -1;
    int NextStageNum = -1;
    bool Dead = false;
    bool Appear = false;
    bool HPUpdate = false;
    // Has three states: no queue at all, a queue that is empty, and one with entries. Check that
    // it holds a value before asking whether it is empty.
    std::optional<std::deque<engine::OrderedJson>> QueueStageData;
    bool Load = false;
    // Brings back the state of a fresh record and destroys any queued stage data with its queue.
    // Fields are named one by one, so a new member must be added here or it keeps its old value.
    void Reset() {
        Dead = Appear = HPUpdate = Load = false;
        PresentStageNum = NextStageNum = -1;
        QueueStageData.reset();
    }
};

struct srdLevel {
    MaskedInt LimitTurn = 0;
};

// MaxHP starts at 0, so a fill ratio must check it before dividing. Nothing here keeps HP between
// 0 and MaxHP, and a fresh record has HP 0 without being dead: that is the separate Dead flag of
// srdStatus.
struct srdHealth {
    int MaxHP = 0;
    int HP = 0;
};

}  // namespace game
