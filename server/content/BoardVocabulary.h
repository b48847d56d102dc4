#pragma once
// BoardVocabulary is what the content validator knows of the board's codes: the values each
// level-design layer may hold, the goal and disturb kinds, the monster figures, and which board
// elements a goal that removes things counts. The client checks none of this in stage data, so
// a stage the server serves must already be right. The lists follow the board's enumerations; a
// test holds them against the client's own.
// Use: if (!BoardVocabulary::IsLayerValue(layer, value)) ...

#include <optional>
#include <span>

namespace server {

enum class Layer { Land = 0, Obstacle = 1, Unit = 2, Cover = 3, Param = 4, FlagParam = 5 };

class BoardVocabulary {
  public:
    [[nodiscard]] static bool IsLayerValue(Layer layer, int value);
    [[nodiscard]] static bool IsGoalKind(int kind);
    [[nodiscard]] static bool IsDisturbKind(int kind);
    [[nodiscard]] static bool IsFigure(int figure);
    [[nodiscard]] static bool IsBossFigure(int figure) { return figure >= 2001 && figure <= 2006; }

    [[nodiscard]] static bool IsNumberUnit(int unit) { return unit >= 101 && unit <= 117; }
    [[nodiscard]] static bool IsStarUnit(int unit) { return unit >= 201 && unit <= 209; }
    [[nodiscard]] static bool IsRedStarUnit(int unit) { return unit >= 211 && unit <= 219; }
    [[nodiscard]] static bool IsStoneUnit(int unit) { return (unit >= 400 && unit <= 411) || unit == 431; }
    [[nodiscard]] static bool IsSocketLand(int land) { return land >= 401 && land <= 412; }

    // What a goal kind's first value must be, when it names a board code.
    enum class CodeKind { None, NumberUnit, AnyUnit, StoneUnit, StarUnit, RedStarUnit, Land, Obstacle };
    [[nodiscard]] static CodeKind Value1Kind(int goalKind);

    // For a goal that is met by removing things from the board: whether the element counts.
    // Nothing when the goal kind removes nothing.
    [[nodiscard]] static std::optional<bool> CountsAsTarget(int goalKind, int value1, Layer layer, int value);
    [[nodiscard]] static bool IsRemoveGoal(int goalKind) {
        return CountsAsTarget(goalKind, 0, Layer::Land, 0).has_value();
    }
    // Whether a disturb puts elements of that goal on the board while the game runs.
    [[nodiscard]] static bool DisturbMakesTargets(int disturbKind, int goalKind);
    // For a disturb the monster rests while none of what it works on is left on the board:
    // whether the element is one of those. Nothing when the disturb acts on any board.
    [[nodiscard]] static std::optional<bool> KeepsDisturbActing(int disturbKind, Layer layer, int value);
    // Disturbs that fire on a gauge, so their frequency must be at least 1.
    [[nodiscard]] static bool IsGaugeDisturb(int disturbKind);

    // Every value the lists above accept, for the test that holds them against the board.
    [[nodiscard]] static std::span<const int> AllLayerValues(Layer layer);
    [[nodiscard]] static std::span<const int> AllGoalKinds();
    [[nodiscard]] static std::span<const int> AllDisturbKinds();
};

}  // namespace server
