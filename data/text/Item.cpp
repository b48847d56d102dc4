/*
 * Holds two separate tables about items: texts by id code, replaced on each successful load of the
 * language's XML, and number properties by item index, added from server data. The getters answer
 * with empty text or 0 when a row is missing, so callers need no check. A third, fixed table gives
 * certain items their product ids and depends on neither source.
 */
#include "data/text/Item.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/json/JsonNumbers.h"

namespace game {

namespace {

// A reply field as an int, read as every reader of server data reads one: a number or a number
// text in the int range; anything else (missing, null, objects, words, too large) reads as 0.
int ReadInt(const engine::OrderedJson& node, const char* key) {
    const engine::OrderedJson* value = engine::JsonNumbers::Member(node, key);
    return value ? engine::JsonNumbers::Int(*value).value_or(0) : 0;
}

}  // namespace

void Item::Initialize() {
    const std::unique_ptr<engine::XmlDocument> document = API::LoadXML("XML_Item");
    // A failed load returns before the clear, so the texts of the previous load stay in use.
    if (!document) return;

    MapItemElement.clear();
    for (const engine::XmlNode& node : document->SelectNodes("ItemSet/Item")) {
        srdItemElement row;
        if (!node.HasAttribute("IDCode")) {
            Debug::LogError("[안내] XML 로드 실패 해당 Attributes가 존재하지 않음.");
        } else {
            row.IDCode = node.Attribute("IDCode");
            row.Name = node.ChildText("Name");
            row.Desc = node.ChildText("Desc");
            row.DescSelect = node.ChildText("Desc_Select");
            row.DescUse = node.ChildText("Desc_Use");
        }
        // Catches both a missing attribute, logged above, and one that is present but empty, which
        // is dropped without a log.
        if (row.IDCode.empty()) continue;
        // The first row of an id code wins, so the order of rows in the XML matters.
        if (MapItemElement.contains(row.IDCode)) {
            Debug::LogWarning("[경고] 아이템 텍스트 중복 (IDCode : " + row.IDCode + "; 첫 행을 유지)");
            continue;
        }
        // The key is copied before the row is emptied: std::move is only a cast, and a pair builds
        // its first member before its second.
        MapItemElement.emplace(row.IDCode, std::move(row));
    }
}

void Item::ParseAdditionalProperties(const engine::OrderedJson& jsData) {
    // "ti" gives the number of entries, which sit beside it under the keys "0", "1" and so on. A
    // missing or unreadable count reads as 0 and adds nothing.
    const int count = ReadInt(jsData, "ti");
    // An object cannot list more entries than it has members, whatever "ti" claims.
    const std::size_t limit = jsData.is_object() ? jsData.size() : 0;
    // If "ti" claims 1000 but the object holds "ti" and three entries, the limit is 4: keys "0" to
    // "3" are tried, and "3" is logged as missing. A negative count ends the loop at once.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < limit; ++i) {
        const std::string key = std::to_string(i);
        const auto found = jsData.find(key);
        if (found == jsData.end() || !found->is_object()) {
            Debug::LogWarning("[경고] 아이템 속성 항목 없음 (Index : " + key + "; 건너뜀)");
            // A gap costs only its own entry; the ones after it are still read.
            continue;
        }
        const auto item = static_cast<endItemIndex>(ReadInt(*found, "i"));
        // try_emplace keeps a property that is already there, whether the item repeats within one
        // reply or comes again in a later one, since nothing here clears the map.
        MapItemProperty.try_emplace(item, srdItemProperty{ReadInt(*found, "p"), ReadInt(*found, "s")});
    }
}

// The pointer leads into the map, so it is good only until the next successful Initialize.
const srdItemElement* Item::Find(std::string_view stIDCode) const {
    const auto found = MapItemElement.find(stIDCode);
    return found == MapItemElement.end() ? nullptr : &found->second;
}

std::string Item::GetName(std::string_view stIDCode) const {
    const srdItemElement* row = Find(stIDCode);
    return row ? row->Name : std::string();
}

std::string Item::GetDesc(std::string_view stIDCode) const {
    const srdItemElement* row = Find(stIDCode);
    return row ? row->Desc : std::string();
}

std::string Item::GetDescSelect(std::string_view stIDCode) const {
    const srdItemElement* row = Find(stIDCode);
    return row ? row->DescSelect : std::string();
}

std::string Item::GetDescUse(std::string_view stIDCode) const {
    const srdItemElement* row = Find(stIDCode);
    return row ? row->DescUse : std::string();
}

int Item::GetParamInt(endItemIndex enItemIndex) const {
    const auto found = MapItemProperty.find(enItemIndex);
    // An item without a property and one whose value is 0 look the same to the caller.
    return found == MapItemProperty.end() ? 0 : found->second.ParamInt;
}

int Item::GetUseStage(endItemIndex enItemIndex) const {
    const auto found = MapItemProperty.find(enItemIndex);
    return found == MapItemProperty.end() ? 0 : found->second.UseStage;
}

const std::map<endItemIndex, srdItemInformation>& Item::ITEM_INFORMATION() {
    // Built once, on the first call, and shared from then on; the returned reference stays valid
    // for later calls.
    static const std::map<endItemIndex, srdItemInformation> table = [] {
        std::map<endItemIndex, srdItemInformation> rows;
        for (const endItemIndex item :
             {endItemIndex::ITEM_INDEX_BONUS_TURN, endItemIndex::ITEM_INDEX_WITH_STAR,
              endItemIndex::ITEM_INDEX_VARIOUS_DROP, endItemIndex::ITEM_INDEX_EASIER_STAR,
              endItemIndex::ITEM_INDEX_RESTORE, endItemIndex::ITEM_INDEX_STAFF,
              endItemIndex::ITEM_INDEX_REMIX, endItemIndex::ITEM_INDEX_SPRAY,
              endItemIndex::ITEM_INDEX_STAR_BOOSTER, endItemIndex::ITEM_INDEX_BOMB,
              endItemIndex::ITEM_INDEX_STOP_OBSTACLE}) {
            // Indexing creates the row, and only its product id is set here. An item whose index
            // value is 7 would get "item.7.1".
            rows[item].ProductID = "item." + std::to_string(static_cast<int>(item)) + ".1";
        }
        return rows;
    }();
    return table;
}

}  // namespace game
