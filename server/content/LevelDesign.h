#pragma once
// LevelDesign reads a stage's level design ("layer x y value" records joined by "|") into a
// 5 x 5 grid, the way the board lays it out, and says what is wrong with it: a record that is
// not exactly four integers, a layer or position outside the board, a value that is no member
// of its layer, a unit or obstacle on a removed cell, too few cells or free cells, nothing a
// swipe could move. The client
// checks none of this, so the validator refuses such a design before it is ever served.
// Use: LevelDesign design = LevelDesign::Parse(text); if (!design.errors.empty()) ...

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct DesignCell {
    int land = 101;
    int obstacle = 0;
    int unit = 0;
    int cover = 0;
};

struct LevelDesign {
    static constexpr int kSize = 5;
    std::array<std::array<DesignCell, kSize>, kSize> cells{};  // [x][y]
    std::vector<std::string> errors;

    [[nodiscard]] static LevelDesign Parse(std::string_view text);
    [[nodiscard]] int ExistingCells() const;
    [[nodiscard]] int FreeCells() const;     // existing cells without a unit
    [[nodiscard]] int MovableUnits() const;  // number and star units a swipe moves
};

}  // namespace server
