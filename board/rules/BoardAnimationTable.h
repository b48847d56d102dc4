#pragma once
// BoardAnimationTable is the class-wide table of how cells look: for every layer value and
// visual state, the animation a cell element plays and what happens when it ends, plus the
// representative colour of each number unit. Built once per run, never changed. A lookup is
// exact (layer, value and state); a miss means the element hides itself.
// Use: const srdAnimationList* row = BoardAnimationTable::Find(endBoardUnitType::BOARD_UNIT_TYPE_8,
//                                                               endBoardElementState::IDLE_ALPHA);

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/model/BoardEnums.h"

namespace game {

struct srdAnimationList {
    endBoardType EnumType = endBoardType::BOARD_TYPE_NONE;  // which enumeration Enum belongs to
    int Enum = 0;
    endBoardElementState State = endBoardElementState::IDLE;
    std::string Animation;  // empty: nothing is shown
    endBoardElementLoop Loop = endBoardElementLoop::DEFAULT;
};

struct UnitColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

class BoardAnimationTable {
  public:
    // Builds the lookup map once; later calls change nothing.
    static void InitializeAnimationList();
    [[nodiscard]] static bool IsInitialized();

    [[nodiscard]] static const std::vector<srdAnimationList>& AnimationListDef();
    // None when the table has no row for the key.
    [[nodiscard]] static const srdAnimationList* Find(endBoardType layer, int value,
                                                      endBoardElementState state);
    template <typename T>
    [[nodiscard]] static const srdAnimationList* Find(T value, endBoardElementState state) {
        return Find(LayerOf<T>(), Code(value), state);
    }

    // The colour of a number unit; none for every other unit.
    [[nodiscard]] static std::optional<UnitColor> UnitRepresentColor(endBoardUnitType unit);
    [[nodiscard]] static const std::map<endBoardUnitType, UnitColor>& UnitRepresentColors();

  private:
    using Key = std::tuple<endBoardType, int, endBoardElementState>;
    static std::map<Key, const srdAnimationList*>*& AnimationList();
};

}  // namespace game
