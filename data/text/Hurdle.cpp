/*
 * Loads the goal formats of the current language into a map by goal kind and answers lookups from
 * it, with empty text for a kind it lacks. The static helpers need no loaded rows: they turn
 * numbers into words and board unit codes into coloured face values for use in those formats.
 */
#include "data/text/Hurdle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/model/BoardEnums.h"
#include "board/rules/BoardAnimationTable.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"

namespace game {

void Hurdle::Initialize() {
    const std::unique_ptr<engine::XmlDocument> document = API::LoadXML("XML_Hurdle");
    // Returning before the clear is what keeps the old rows when a load fails.
    if (!document) return;

    MapHurdleElement.clear();
    HurdleElementCount = 0;
    for (const engine::XmlNode& node : document->SelectNodes("HurdleSet/Hurdle")) {
        cldHurdleDescElement row;
        const std::string type = node.Attribute("Type");
        // A type that does not parse leaves the row's kind at NONE, and the check after this block
        // then drops the row. The log tells a wrong type from a missing attribute.
        if (const auto kind = ParseMember<endRoomStageHurdle>(type)) {
            row.TypeHurdle = *kind;
            row.Desc_Lobby = node.ChildText("Desc_Lobby");
            row.Desc_Game = node.ChildText("Desc_Game");
            row.Desc_GameProg = node.ChildText("Desc_Game_Prog");
        } else {
            Debug::LogError(node.HasAttribute("Type")
                                ? "[안내] XML 로드 실패 Type이 목표 종류가 아님 (Type : " + type + ")"
                                : std::string("[안내] XML 로드 실패 해당 Attributes가 존재하지 않음."));
        }
        if (row.TypeHurdle == endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE) continue;
        // The first row of a kind wins; later ones are logged and dropped.
        if (MapHurdleElement.contains(row.TypeHurdle)) {
            Debug::LogWarning("[경고] 목표 설명 중복 (Type : " + type + "; 첫 행을 유지)");
            continue;
        }
        MapHurdleElement.emplace(row.TypeHurdle, std::move(row));
    }
    HurdleElementCount = static_cast<int>(MapHurdleElement.size());
}

const cldHurdleDescElement* Hurdle::Find(endRoomStageHurdle enHurdleType) const {
    const auto found = MapHurdleElement.find(enHurdleType);
    return found == MapHurdleElement.end() ? nullptr : &found->second;
}

std::string Hurdle::GetDesc_Lobby(endRoomStageHurdle enHurdleType) const {
    const cldHurdleDescElement* row = Find(enHurdleType);
    return row ? row->Desc_Lobby : std::string();
}

std::string Hurdle::GetDesc_Game(endRoomStageHurdle enHurdleType) const {
    const cldHurdleDescElement* row = Find(enHurdleType);
    return row ? row->Desc_Game : std::string();
}

std::string Hurdle::GetDesc_Game_Prog(endRoomStageHurdle enHurdleType) const {
    const cldHurdleDescElement* row = Find(enHurdleType);
    // The blank is added even when the suffix is empty, so such a row ends in a blank.
    return row ? row->Desc_Game + " " + row->Desc_GameProg : std::string();
}

std::string Hurdle::GetTextFromNumber(int itNumber, bool blLowerCase) {
    const std::string digits = API::IntToStr(itNumber, false);
    // For 3 the key is "TEXT_NUMBER_3". A missing entry and an empty one are treated alike: both
    // give the digits.
    const std::string word = DepotLocalization::GetLanguageString("TEXT_NUMBER_" + digits).value_or("");
    if (word.empty()) return digits;
    return blLowerCase ? ToLowerInvariant(word) : word;
}

std::string Hurdle::GetPompomTextWithColor(int boardUnitType) {
    // The exponent is the distance from the first number unit: that unit shows 2^0 = 1, the one
    // three codes above it 2^3 = 8.
    const std::string number =
        API::Int64ToStr(PowerOfTwo(boardUnitType - Code(endBoardUnitType::BOARD_UNIT_TYPE_1)), false);
    const auto color = BoardAnimationTable::UnitRepresentColor(UnitOf(boardUnitType));
    if (!color) return number;
    const auto byte = [](float channel) {
        // Clamping keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128 and
        // prints as 80.
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    // Four channels of two digits plus the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(color->r), byte(color->g), byte(color->b),
                  byte(color->a));
    // A value of 8 in opaque red reads "[FF0000FF]8[FFFFFF]"; the closing tag sets white for
    // whatever text follows.
    return "[" + std::string(hex) + "]" + number + "[FFFFFF]";
}

std::string Hurdle::ToLowerInvariant(std::string_view stText) {
    std::string lower(stText);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::int64_t Hurdle::PowerOfTwo(int itExponent) {
    // 2^62 is the largest power of two a signed 64-bit integer holds; an exponent of 63 would
    // reach the sign bit.
    if (itExponent < 0 || itExponent > 62) return 0;
    return std::int64_t{1} << itExponent;
}

}  // namespace game
