/*
 * Builds a stage record from a stage-list member or from an XML node. The JSON path stops early
 * with a placeholder when the member is no object or its index is 0 or -1, so those records carry
 * no limits or goals. The XML path fills only the indexes, position, kind and attach points, and
 * leaves the rest at their defaults.
 */
#include "data/stage/cldStageElement.h"

#include <string>
#include <string_view>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/json/JsonNode.h"
#include "data/text/TextSplit.h"
#include "engine/xml/XmlNode.h"

namespace game {
namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Every white-space character separates, so two in a row leave an empty part between them.
std::vector<std::string> SplitAtEachWhiteSpace(std::string_view text) {
    // Starting with one part keeps back() valid for the first character; empty text therefore
    // gives one empty part, not none.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (IsWhiteSpace(c))
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

template <typename E>
E MemberOr(std::string_view name, E fallback) {
    // A name that is no member of the enum, an empty one included, gives the fallback.
    return ParseMember<E>(name).value_or(fallback);
}

}  // namespace

void cldStageElement::SetPlaceholder(int itIndex) {
    Index = itIndex;
    WorldIndex = itIndex;
    Position = {-1, -1};
}

cldStageElement::cldStageElement(const JsonNode& jsData) {
    if (!jsData.IsObject()) {
        SetPlaceholder(-1);
        // Tells a missing member from one of the wrong kind in the log; the dump is cut to 80
        // bytes below.
        const std::string value = jsData.Exists() ? jsData.Dump() : std::string("(none)");
        Debug::LogError("[안내] XML 로드 실패 " + jsData.Path() +
                        " is no stage object: " + value.substr(0, 80));
        return;
    }
    Index = jsData.GetInt("i");
    if (Index == -1 || Index == 0) {
        SetPlaceholder(Index);
        return;
    }
    WorldIndex = jsData.GetInt("w");
    StageType = jsData.GetInt("c", 0) == 1 ? endStageType::BOSS : endStageType::NORMAL;
    // A stage has a turn or a time limit, so one of the two is usually absent.
    Turn = jsData.GetInt("tn", 0);
    Time = jsData.GetInt("ti", 0);

    // Up to three points in one text: "10 20 1 2 3 4" gives position (10, 20) and way points (1,
    // 2) and (3, 4). Two to five parts give the position alone, fewer leave it at zero. A doubled
    // blank adds an empty part and so shifts the numbers after it.
    const std::vector<std::string> place = SplitAtEachWhiteSpace(jsData.GetString("p"));
    if (place.size() >= 2)
        Position = {static_cast<float>(API::StrToInt(place[0])), static_cast<float>(API::StrToInt(place[1]))};
    if (place.size() >= 6) {
        WayPosition[0] = {static_cast<float>(API::StrToInt(place[2])),
                          static_cast<float>(API::StrToInt(place[3]))};
        WayPosition[1] = {static_cast<float>(API::StrToInt(place[4])),
                          static_cast<float>(API::StrToInt(place[5]))};
    }

    for (const char* key : {"hm1", "hm2", "hm3"}) {
        const std::string goal = jsData.GetString(key, "");
        // Absent goals are skipped, so a place in the list is not the key's number: with only
        // "hm1" and "hm3" given, "hm3" lands at place 1.
        if (!goal.empty()) {
            List_Main_Hurdle.emplace_back(SplitText(goal, ' '));
        }
    }

    DataClearType = static_cast<endRoomStageClearType>(jsData.GetInt("t", 0));
    MineAttachedPointType = endAttachedPointType::STANDARD;
    FriendAttachedPointType = endAttachedPointType::STANDARD;
}

cldStageElement::cldStageElement(const engine::XmlNode& xmlNode) {
    Index = API::StrToInt(xmlNode.Attribute("index"));
    WorldIndex = API::StrToInt(xmlNode.ChildText("WorldIndex"));
    // Y changes sign here, so 120 in the XML becomes -120; the JSON position is taken with its
    // sign as sent.
    Position = {API::StrToFloat(xmlNode.ChildText("X")), -API::StrToFloat(xmlNode.ChildText("Y"))};
    StageType = MemberOr(xmlNode.ChildText("StageType"), endStageType::NONE);
    MineAttachedPointType = MemberOr(xmlNode.ChildText("MineAttachedPoint"), endAttachedPointType::NONE);
    FriendAttachedPointType =
        MemberOr(xmlNode.ChildText("FriendAttachedPointType"), endAttachedPointType::NONE);
}

}  // namespace game
