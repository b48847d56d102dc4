#pragma once
// BoardElement is one layer of one cell as the board rules see it: the layer's value code,
// visual state, parameter (with its original value), flag and flag parameter, and the process
// index of its last value change. It carries the value-change rule that picks the new state,
// so rules and tests run headless; the visual cell element derives from it and overrides the
// visual hooks (animation, placement, value label, teardown); the board makes its elements
// through its element factory and owns them, so a visual element must not outlive its board.
// Use: element.SetValueCode(Code(endBoardUnitType::BOARD_UNIT_TYPE_2), endBoardElementMoveType::APPEAR,
// false);

#include <optional>

#include "board/model/BoardEnums.h"
#include "core/values/EncryptInt.h"

namespace game {

class GameBoard;

class BoardElement {
  public:
    // board: the owning board (not owned; read for the process index and the cell's obstacle).
    BoardElement(endBoardType type, GameBoard* board, int x, int y);
    virtual ~BoardElement() = default;
    BoardElement(const BoardElement&) = delete;
    BoardElement& operator=(const BoardElement&) = delete;

    [[nodiscard]] endBoardType Type() const { return type_; }
    [[nodiscard]] int X() const { return x_; }
    [[nodiscard]] int Y() const { return y_; }

    // The stored value code, 0 when none is stored.
    [[nodiscard]] int GetValueCode() const { return value_.value_or(0); }
    [[nodiscard]] bool HasValue() const { return value_.has_value(); }
    // Stores a value unless it is unchanged (and not forced); picks the state first.
    void SetValueCode(int value, endBoardElementMoveType moveType, bool force);

    [[nodiscard]] endBoardElementState GetState() const { return state_; }
    void SetState(endBoardElementState state) { state_ = state; }

    [[nodiscard]] int GetParam() const { return param_; }
    void SetParam(int param);
    int AddParam(int delta);
    [[nodiscard]] int GetOriginalParam() const {
        return originalParam_ ? static_cast<int>(*originalParam_) : 0;
    }
    void SetOriginalParam(int param) { originalParam_ = param; }

    [[nodiscard]] endBoardElementFlag GetFlag() const { return flag_; }
    void SetFlag(endBoardElementFlag flag) { flag_ = flag_ | flag; }
    void UnsetFlag(endBoardElementFlag flag) { flag_ = flag_ & ~flag; }
    void ClearFlag() { flag_ = endBoardElementFlag::NONE; }
    void CopyFlag(endBoardElementFlag flag) { flag_ = flag; }
    [[nodiscard]] bool IsSetFlag(endBoardElementFlag flag) const { return Code(flag_ & flag) != 0; }
    [[nodiscard]] int GetFlagParam() const { return flagParam_; }
    void SetFlagParam(int param) { flagParam_ = param; }

    [[nodiscard]] int GetLastValueUpdatedProcIndex() const { return lastValueUpdatedProcIndex_; }

    // No value, IDLE, parameter 0, no original parameter, no flag.
    void Reset();

    // Visual hooks; the headless element draws nothing. ArrangePosition and AssignAnimation
    // use the element's own value, parameter and flag.
    virtual void Refresh() {}
    virtual void RefreshParamText() {}
    virtual void ArrangePosition() {}
    virtual void AssignAnimation() {}
    virtual void Uninitialize() {}

  protected:
    // Called after a value was stored: the visual element reassigns its animation, re-places
    // itself and refreshes its label.
    virtual void OnValueStored() {}

  private:
    [[nodiscard]] endBoardElementState StateForChange(std::optional<int> oldValue, int newValue,
                                                      endBoardElementMoveType moveType) const;

    endBoardType type_;
    GameBoard* board_;
    int x_;
    int y_;
    std::optional<int> value_;
    endBoardElementState state_ = endBoardElementState::IDLE;
    endBoardElementFlag flag_ = endBoardElementFlag::NONE;
    int flagParam_ = 0;
    EncryptInt param_ = 0;
    std::optional<EncryptInt> originalParam_;
    int lastValueUpdatedProcIndex_ = 0;
};

}  // namespace game
