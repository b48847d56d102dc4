#pragma once
// Item holds the words of every item and product: the rows of the per-language text table
// "XML_Item" (name and three descriptions by product ID code), the per-item properties the
// server sends once per run (a parameter and the first stage where the item may be used), and
// the fixed map from an item index to the product ID code its texts are filed under. The texts
// are reloaded whenever the language table loads; a failed load keeps the rows it had. A
// manager singleton that lives for the run; the rows it hands out are copies.
// Use: Item::Instance()->GetName(Item::ITEM_INFORMATION().at(endItemIndex::ITEM_INDEX_REMIX).ProductID)

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singleton.h"
#include "data/item/ItemIndex.h"
#include "engine/json/Json.h"

namespace game {

// One row of "XML_Item".
struct srdItemElement {
    std::string IDCode;
    std::string Name;
    std::string Desc;        // the shop's description
    std::string DescSelect;  // the stage start popup's, when the booster is selected
    std::string DescUse;     // the in-game display's, while the item is aimed
};

struct srdItemProperty {
    int ParamInt = 0;
    int UseStage = 0;  // the first stage index from which the item may be used
};

struct srdItemInformation {
    std::string ProductID;
    std::vector<int> LockStage;
    std::vector<int> FreeStage;
};

class Item : public Singleton<Item> {
  public:
    // Reloads the texts of the present language (English when that language has no table).
    void Initialize();
    // The ITEM_PROPERTY_LIST reply: {"ti": n, "0": {"i", "p", "s"}, ...}. The first value an
    // item receives holds for the whole run.
    void ParseAdditionalProperties(const engine::OrderedJson& jsData);

    // Empty text for a code without a row.
    [[nodiscard]] std::string GetName(std::string_view stIDCode) const;
    [[nodiscard]] std::string GetDesc(std::string_view stIDCode) const;
    [[nodiscard]] std::string GetDescSelect(std::string_view stIDCode) const;
    [[nodiscard]] std::string GetDescUse(std::string_view stIDCode) const;
    // 0 for an item the server sent nothing for.
    [[nodiscard]] int GetParamInt(endItemIndex enItemIndex) const;
    [[nodiscard]] int GetUseStage(endItemIndex enItemIndex) const;

    [[nodiscard]] const std::map<std::string, srdItemElement, std::less<>>& ItemElements() const {
        return MapItemElement;
    }

    // The boosters and in-game items with the product ID code of their texts.
    [[nodiscard]] static const std::map<endItemIndex, srdItemInformation>& ITEM_INFORMATION();

  private:
    [[nodiscard]] const srdItemElement* Find(std::string_view stIDCode) const;

    std::map<std::string, srdItemElement, std::less<>> MapItemElement;
    std::map<endItemIndex, srdItemProperty> MapItemProperty;
};

}  // namespace game
