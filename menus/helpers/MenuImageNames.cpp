/*
 * Builds sprite names from ids and enum values by joining a fixed prefix, a number of at least two
 * digits or a name, and sometimes a suffix. Product ids are instead looked up in a table of
 * families. Nothing here checks that a sprite of the resulting name exists.
 */
#include "menus/helpers/MenuImageNames.h"

#include <utility>

#include "core/text/TextFormat.h"
#include "core/values/EnumText.h"

namespace game {
namespace {

// At least two digits: 7 becomes "07", 300 stays "300".
std::string TwoDigits(int itValue) {
    return TextFormat::FormatOne(FormatValue(itValue), "00");
}

}  // namespace

std::string MenuImageNames::GetProductIconImageName(std::string_view stProductID) {
    // First match wins; a family counts only after the id's first character.
    static constexpr std::pair<std::string_view, std::string_view> kFamilies[] = {
        {".cloud.", "Icon_CLOUD_SLOT"},
        {".coin.", "Icon_COIN"},
        {".diamond.", "Icon_DIAMOND"},
        {".item.200.", "Icon_Item_200"},
        {".item.210.", "Icon_Item_210"},
        {".item.220.", "Icon_Item_220"},
        {".item.230.", "Icon_Roulette_Item_230"},
        {".item.240.", "Icon_Roulette_Item_240"},
        {".item.250.", "Icon_Roulette_Item_250"},
        {".item.260.", "Icon_Roulette_Item_260"},
        {".item.270.", "Icon_Roulette_Item_270"},
        {".item.280.", "Icon_Roulette_Item_280"},
    };
    // The search starts at index 1, so "a.coin.5" gives "Icon_COIN" while ".coin.5" falls through
    // to the gift. The closing dot is needed too: "a.coin" is no match. An empty id also ends at
    // the gift.
    for (const auto& [part, sprite] : kFamilies)
        if (stProductID.find(part, 1) != std::string_view::npos) return std::string(sprite);
    return "Icon_GIFT";
}

std::string MenuImageNames::GetIconImageName(std::string_view stIconName) {
    return "Icon_" + std::string(stIconName);
}

std::string MenuImageNames::GetIconImageName(endIconType enIconType) {
    // The enum value's text becomes part of the sprite name, so renaming a value can break the
    // lookup of its icon.
    return "Icon_" + EnumText::Name(enIconType);
}

// Item 7 gives "Icon_Item_07", or "Icon_Item_07_Disable" when disabled.
std::string MenuImageNames::GetItemImageName(endItemIndex enItem, bool blDisabled) {
    return "Icon_Item_" + TwoDigits(static_cast<int>(enItem)) + (blDisabled ? "_Disable" : "");
}

// Disabled items share one background, so the item number is used only for enabled ones.
std::string MenuImageNames::GetItemBGImageName(endItemIndex enItem, bool blDisabled) {
    return blDisabled ? "Icon_Item_BG_Disable" : "Icon_Item_BG_" + TwoDigits(static_cast<int>(enItem));
}

std::string MenuImageNames::GetGradeImageName(int itLevel) {
    return "Image_Grade_" + TwoDigits(itLevel);
}

std::string MenuImageNames::GetMateImageName(int itCardIndex) {
    // A card's sprite name is the bare number, without a prefix: card 5 is "05".
    return itCardIndex == -1 ? "Image_Questtion_Box" : TwoDigits(itCardIndex);
}

}  // namespace game
