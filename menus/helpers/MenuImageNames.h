#pragma once
// MenuImageNames are the names of the sprites that the screens show for products, icon kinds,
// items, card grades and cards, built from their ids by fixed rules so that the atlases only
// need to carry the names. Static; a part of Menu (its base), so screens write
// Menu::GetItemImageName.
// Use: sprite->SetSpriteName(Menu::GetItemImageName(endItemIndex::ITEM_INDEX_REMIX, false));

#include <string>
#include <string_view>

#include "core/text/ConfirmEnums.h"
#include "data/item/ItemIndex.h"

namespace game {

class MenuImageNames {
  public:
    // The icon of a product id, by the family named in it ("Icon_GIFT" for anything else).
    [[nodiscard]] static std::string GetProductIconImageName(std::string_view stProductID);
    [[nodiscard]] static std::string GetIconImageName(std::string_view stIconName);
    [[nodiscard]] static std::string GetIconImageName(endIconType enIconType);
    [[nodiscard]] static std::string GetItemImageName(endItemIndex enItem, bool blDisabled);
    [[nodiscard]] static std::string GetItemBGImageName(endItemIndex enItem, bool blDisabled);
    [[nodiscard]] static std::string GetGradeImageName(int itLevel);
    // A card picture by card index; -1 is the unknown card.
    [[nodiscard]] static std::string GetMateImageName(int itCardIndex);
};

}  // namespace game
