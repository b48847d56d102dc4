#pragma once
// MenuLabelFormat shows values on labels the way the screens share: a rank as a trophy for the
// first three and a number after them, and a label that overflows shortened with "...".
// Static; a part of Menu (its base).
// Use: Menu::CoordinateRank(trophy, rankLabel, friendRank);

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class MenuLabelFormat {
  public:
    // Ranks 1 to 3 show the trophy sprite, later ranks the number; 0 or less is logged and ignored.
    static void CoordinateRank(engine::UISprite* spRank, engine::UILabel* lbRank, int itRank);
    // A label whose printed text is cut short ends in "..." instead.
    static void CoordinateLimitLengthLabel(engine::UILabel& lbLabel);
};

}  // namespace game
