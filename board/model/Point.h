#pragma once
// Point is a cell position on the board: X the column (0 at the left), Y the row (0 at the top).
// Use: Point{2, 3}.

namespace game {

struct Point {
    int X = 0;
    int Y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace game
