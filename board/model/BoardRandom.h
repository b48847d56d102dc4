#pragma once
// BoardRandom is the board's unkeyed random source (shuffles, hole exits, question reveals,
// bomb delays): by default the game's counter-driven `API.Random`; tests install a scripted
// one. The keyed placement generator is never replaced: it is always `API.MWCRandom`.
// Use: int r = random.Random(1, 10);  // both ends included

#include <cstdint>
#include <vector>

namespace game {

class BoardRandom {
  public:
    virtual ~BoardRandom() = default;
    // A number in [minimum, maximum]; a maximum below the minimum gives the minimum.
    [[nodiscard]] virtual int Random(int minimum, int maximum);

    // The keyed, reproducible generator of the new-unit placement.
    [[nodiscard]] static std::uint32_t MWCRandom(int key, int seed, std::uint32_t minimum,
                                                 std::uint32_t maximum);

    // Fisher-Yates shuffle driven by Random: a random order with no ill-formed comparer.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            const int j = Random(0, i);
            if (j != i) std::swap(items[i], items[j]);
        }
    }
};

}  // namespace game
