#pragma once
// DEFINE_ITEM holds the booster turn intervals and the icon of every product or reward code,
// kept in the order the shop, reward and mail rows read them. A constant class.
// Use: DEFINE_ITEM::GetIcon("reward.coin.1") == "Icon_Coin_1"

#include <array>
#include <string_view>
#include <utility>

namespace game {

class DEFINE_ITEM {
  public:
    static constexpr int ITEM_BOMB_TURN_INTERVAL = 99999;
    static constexpr int ITEM_WITH_STAR_TURN_INTERVAL = 99999;
    static constexpr int ITEM_STAR_BOOSTER_TURN_INTERVAL = 99999;
    static constexpr int ITEM_UNIT_4BOOSTER_TURN_INTERVAL = 99999;

    // Code to icon sprite, in insertion order: the "item." rows, the "reward.item." rows,
    // then cloud and coin.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> ICON_INFORMATION = {{
        {"item.200.1", "Icon_Item_01"},      {"item.210.1", "Icon_Item_10"},
        {"item.220.1", "Icon_Item_02"},      {"item.230.1", "Icon_Item_15"},
        {"item.300.1", "Icon_Item_07"},      {"item.310.1", "Icon_Item_04"},
        {"item.320.1", "Icon_Item_03"},      {"item.330.1", "Icon_Item_14"},
        {"item.340.1", "Icon_Item_12"},      {"item.350.1", "Icon_Item_05"},
        {"item.360.1", "Icon_Item_08"},      {"reward.item.200", "Icon_Item_01"},
        {"reward.item.210", "Icon_Item_10"}, {"reward.item.220", "Icon_Item_02"},
        {"reward.item.230", "Icon_Item_15"}, {"reward.item.300", "Icon_Item_07"},
        {"reward.item.310", "Icon_Item_04"}, {"reward.item.320", "Icon_Item_03"},
        {"reward.item.330", "Icon_Item_14"}, {"reward.item.340", "Icon_Item_12"},
        {"reward.item.350", "Icon_Item_05"}, {"reward.item.360", "Icon_Item_08"},
        {"reward.cloud.1", "Icon_Heart_1"},  {"reward.coin.1", "Icon_Coin_1"},
    }};

    // The icon of a code, or an empty text when the code has none.
    [[nodiscard]] static constexpr std::string_view GetIcon(std::string_view code) {
        for (const auto& [key, icon] : ICON_INFORMATION)
            if (key == code) return icon;
        return {};
    }
};

}  // namespace game
