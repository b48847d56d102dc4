#pragma once
// GameBoardElement<T> is the typed view of one cell element: the layer's value as a member of
// its own enumeration T (land, obstacle, unit or cover kind). It does not own the element; a
// view is valid while the board that handed it out lives. An empty view (no element) answers
// the member 0 and ignores writes.
// Use: board.GetElement<endBoardUnitType>(2, 3).SetValue(endBoardUnitType::BOARD_UNIT_TYPE_4,
//                                                       endBoardElementMoveType::APPEAR, false);

#include "board/rules/BoardElement.h"

namespace game {

template <typename T>
class GameBoardElement {
  public:
    GameBoardElement() = default;
    explicit GameBoardElement(BoardElement* element) : element_(element) {}

    [[nodiscard]] T GetValue() const { return element_ ? static_cast<T>(element_->GetValueCode()) : T{}; }
    void SetValue(T value, endBoardElementMoveType moveType, bool force) {
        if (element_) element_->SetValueCode(Code(value), moveType, force);
    }

    [[nodiscard]] explicit operator bool() const { return element_ != nullptr; }
    [[nodiscard]] BoardElement* Base() const { return element_; }
    BoardElement* operator->() const { return element_; }

  private:
    BoardElement* element_ = nullptr;
};

}  // namespace game
