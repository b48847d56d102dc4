/*
 * Stores the value of one cell layer and derives its visual state from the change itself.
 * SetValueCode compares old and new value, lets StateForChange pick the state, stores the value,
 * stamps the process index of the board and finally calls the hook for derived elements. The state
 * therefore depends on what was there before as much as on what is there now, and for units also
 * on the obstacle of the same cell.
 */
#include "board/rules/BoardElement.h"

#include "board/rules/GameBoard.h"

namespace game {

namespace {
using S = endBoardElementState;
using O = endBoardObstacleType;
using U = endBoardUnitType;
using C = endBoardCoverType;
}  // namespace

// The board may be null: the element then works without a process index and without looking at
// obstacles.
BoardElement::BoardElement(endBoardType type, GameBoard* board, int x, int y)
    : type_(type), board_(board), x_(x), y_(y) {}

void BoardElement::SetValueCode(int value, endBoardElementMoveType moveType, bool force) {
    // An element without a value always gets past this check, even for value 0, although
    // GetValueCode already reports 0 for it.
    if (!force && value_ && *value_ == value) return;
    // Must run before the assignment below, because the choice needs the old value and the old
    // state.
    state_ = StateForChange(value_, value, moveType);
    value_ = value;
    if (board_) lastValueUpdatedProcIndex_ = board_->ProcessInformation.ProcIndex;
    // Comes last so that an override sees the new value, state and process index.
    OnValueStored();
}

void BoardElement::SetParam(int param) {
    param_ = param;
    // Only the first nonzero parameter is kept as the original: setting 0, then 5, then 3 leaves
    // 5. After that only SetOriginalParam or Reset changes it.
    if (param != 0 && !originalParam_) originalParam_ = param;
}

// Returns the new parameter and, unlike SetParam, never records an original one.
int BoardElement::AddParam(int delta) {
    // Wraps like the masked counter it is instead of overflowing.
    param_ = static_cast<int>(static_cast<unsigned>(static_cast<int>(param_)) + static_cast<unsigned>(delta));
    return param_;
}

// Type, board, position and the last process index survive, and no hook is called, so a derived
// element is not told about the reset.
void BoardElement::Reset() {
    value_.reset();
    state_ = S::IDLE;
    param_ = 0;
    originalParam_.reset();
    flag_ = endBoardElementFlag::NONE;
    flagParam_ = 0;
}

// The state a value change leaves the element in; the first matching case decides.
endBoardElementState BoardElement::StateForChange(std::optional<int> oldValue, int newValue,
                                                  endBoardElementMoveType moveType) const {
    using M = endBoardElementMoveType;
    const bool isObstacle = type_ == endBoardType::BOARD_TYPE_OBSTACLE;
    const bool isUnit = type_ == endBoardType::BOARD_TYPE_UNIT;
    const bool isCover = type_ == endBoardType::BOARD_TYPE_COVER;
    // Stands for a missing value, to keep it apart from a stored 0.
    const int old = oldValue.value_or(-1);
    switch (moveType) {
        case M::APPEAR:
            return S::APPEAR;
        case M::DISABLE:
            return S::DISABLE;
        case M::COMBINE_STONE:
            // Only a stone that is cleared breaks here; in every other case this move type leaves
            // the state as it was.
            if (isUnit && newValue == 0 && oldValue && GameBoard::IsStoneBoardUnit(UnitOf(old), false)) {
                return S::APPEAR_STONE_BREAK;
            }
            return state_;
        // Only this move type goes on to the rules below, which judge by the values.
        case M::NONE:
            break;
        default:
            return state_;
    }
    if (newValue != 0) {
        // Reached only by a forced store, since SetValueCode returns early for an unchanged value.
        // It brings the element back to IDLE from whatever state it was in.
        if (oldValue && old == newValue) return S::IDLE;
        // Replacing a high or poison level by another obstacle still shows the break of the old
        // level; replacing any other obstacle goes straight to IDLE.
        if (isObstacle) {
            if (old == Code(O::BOARD_OBSTACLE_TYPE_FOG_HIGH)) return S::APPEAR_FOG_BREAK_HIGH;
            if (old == Code(O::BOARD_OBSTACLE_TYPE_WEB_POISON)) return S::APPEAR_WEB_BREAK_HIGH;
            if (old == Code(O::BOARD_OBSTACLE_TYPE_ICE_HIGH)) return S::APPEAR_ICE_BREAK_HIGH;
            return S::IDLE;
        }
        if (isUnit) {
            // Tested before the obstacle, so a changing cookie shows its break even where the cell
            // would call for the alpha look.
            if (old == Code(U::BOARD_UNIT_TYPE_COOKIE_2) || old == Code(U::BOARD_UNIT_TYPE_COOKIE_3)) {
                return S::APPEAR_COOKIE_CHOCO_BREAK;
            }
            // The obstacle is read as it is at this moment, so when both layers of a cell change,
            // the obstacle has to be stored before the unit.
            const BoardElement* obstacle =
                board_ ? board_->GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x_, y_) : nullptr;
            if (obstacle && GameBoard::IsNeedAlphaObstacle(ObstacleOf(obstacle->GetValueCode()))) {
                return S::IDLE_ALPHA;
            }
            return S::IDLE;
        }
        return S::IDLE;
    }
    // From here on the layer is being cleared. The new value 0 says nothing about what vanished,
    // so the old value selects the break state.
    if (isObstacle) {
        switch (static_cast<O>(old)) {
            case O::BOARD_OBSTACLE_TYPE_FOG_LOW:
                return S::APPEAR_FOG_BREAK_LOW;
            case O::BOARD_OBSTACLE_TYPE_ICE_LOW:
                return S::APPEAR_ICE_BREAK_LOW;
            case O::BOARD_OBSTACLE_TYPE_ICE_HIGH:
                return S::APPEAR_ICE_BREAK_HIGH;
            case O::BOARD_OBSTACLE_TYPE_WEB:
                return S::APPEAR_WEB_BREAK_LOW;
            case O::BOARD_OBSTACLE_TYPE_WEB_POISON:
                return S::APPEAR_WEB_BREAK_HIGH;
            case O::BOARD_OBSTACLE_TYPE_MUD:
                return S::APPEAR_MUD_BREAK;
            default:
                return state_;
        }
    }
    if (isCover) {
        if (old == Code(C::BOARD_COVER_TYPE_WHITE_CLOUD)) return S::APPEAR_WHITECLOUD_BREAK;
        if (old == Code(C::BOARD_COVER_TYPE_BLACK_CLOUD)) return S::APPEAR_DARKCLOUD_BREAK;
        return state_;
    }
    // The check for a stored value keeps the -1 placeholder from being converted to a unit.
    if (isUnit && oldValue) {
        if (GameBoard::IsStoneBoardUnit(UnitOf(old), false)) return S::APPEAR_STONE_BREAK;
        if (old == Code(U::BOARD_UNIT_TYPE_COOKIE_1)) return S::APPEAR_COOKIE_BREAK;
        if (old == Code(U::BOARD_UNIT_TYPE_COOKIE_2) || old == Code(U::BOARD_UNIT_TYPE_COOKIE_3)) {
            return S::APPEAR_COOKIE_CHOCO_BREAK;
        }
    }
    // Clearing anything else keeps the previous state: a plain unit cleared while in IDLE_ALPHA
    // stays in IDLE_ALPHA with value 0.
    return state_;
}

}  // namespace game
