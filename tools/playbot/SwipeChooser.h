#pragma once
// SwipeChooser picks swipes from the board as a player would: greedy over merges with a few
// plies of look-ahead on copies of the board's map, equal units kept close, merges next to
// obstacles preferred. A seed breaks near-ties, so runs of one stage differ as players do; the
// same seed and board always give the same swipe. It also picks the worst swipe (one that moves
// but merges as little as it can), for losing a stage on purpose.
// Use: SwipeChooser bot(seed); board.RequestElementMove(bot.Choose(board));

#include <cstdint>
#include <optional>

#include "board/rules/GameBoard.h"

namespace playbot {

class SwipeChooser {
  public:
    explicit SwipeChooser(std::uint64_t seed = 0, int plies = 2) : state_(seed), plies_(plies) {}

    // The best legal swipe; DOWN when nothing moves.
    [[nodiscard]] game::endDirectionType Choose(game::GameBoard& board);
    // A legal swipe with the fewest merges, nothing when no swipe moves anything.
    [[nodiscard]] static std::optional<game::endDirectionType> Worst(game::GameBoard& board);

  private:
    std::uint64_t Next();
    std::uint64_t state_;
    int plies_;
};

}  // namespace playbot
