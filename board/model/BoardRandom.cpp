/*
 * Forwards both draws to API with their arguments unchanged, which keeps the platform include out
 * of the header.
 */
#include "board/model/BoardRandom.h"

#include "core/platform/API.h"

namespace game {

int BoardRandom::Random(int minimum, int maximum) {
    return API::Random(minimum, maximum);
}

std::uint32_t BoardRandom::MWCRandom(int key, int seed, std::uint32_t minimum, std::uint32_t maximum) {
    return API::MWCRandom(key, seed, minimum, maximum);
}

}  // namespace game
