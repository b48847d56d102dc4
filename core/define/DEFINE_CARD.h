#pragma once
// DEFINE_CARD holds the card rules: when cards unlock, image size, draw price, turn limits,
// evolution ratio and the grade from which a sale asks first. A constant class.
// Use: DEFINE_CARD::PRICE_COIN_PICK

namespace game {

class DEFINE_CARD {
  public:
    static constexpr int PLAYER_CARD_USABLE_STAGE = 21;
    static constexpr float IMAGE_DEFAULT_CARD_X = 135.0f;
    static constexpr float IMAGE_DEFAULT_CARD_Y = 144.0f;
    static constexpr int PRICE_COIN_PICK = 50;
    static constexpr int MAX_ACCUMULATION_TURN_OF_TURN = 2;
    static constexpr int PRIMIUM_EVOLVE_RATIO = 100;
    static constexpr int SELL_CHECK_GRADE = 3;
};

}  // namespace game
