#pragma once
// cldStageElement is one stage of the stage table: its world, turn or time limit, the node's
// place on the world map and the two way points of the path to it, its main goals, clear type,
// kind and where portraits attach. Built from one member of the stage list, whose keys are short
// ("i", "w", "p", "hm1" ...); the stage table owns the records.
// Use: cldStageElement stage(reply["101"]); if (stage.ClearType() == TIME) limit = stage.Time;

#include <array>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/GameMonsterTypes.h"
#include "data/stage/StageEnums.h"
#include "engine/util/Vec.h"

namespace engine {
class XmlNode;
}

namespace game {

class JsonNode;

class cldStageElement {
  public:
    cldStageElement() = default;
    // One stage-list member; a member that is no object gives an invalid record (logged).
    explicit cldStageElement(const JsonNode& jsData);
    // The same record from an XML node ("index" attribute, "WorldIndex", "X", "Y" ...).
    explicit cldStageElement(const engine::XmlNode& xmlNode);

    [[nodiscard]] endRoomStageClearType ClearType() const { return DataClearType; }
    void SetClearType(endRoomStageClearType enType) { DataClearType = enType; }
    [[nodiscard]] endRoomClearGrade ClearGrade() const { return DataClearGrade; }
    void SetClearGrade(endRoomClearGrade enGrade) { DataClearGrade = enGrade; }

    int Index = 0;
    int WorldIndex = 0;
    int Turn = 0;
    int Time = 0;
    engine::Vec2 Position{};
    std::array<engine::Vec2, 2> WayPosition{};
    std::vector<cldHurdleElement> List_Main_Hurdle;
    std::vector<cldHurdleElement> List_Star_Hurdle;
    endRoomStageClearType DataClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
    endRoomClearGrade DataClearGrade = endRoomClearGrade::ROOM_CLEAR_GRADE_NONE;
    endStageType StageType = endStageType::NONE;
    endAttachedPointType MineAttachedPointType = endAttachedPointType::NONE;
    endAttachedPointType FriendAttachedPointType = endAttachedPointType::NONE;

  private:
    // Index 0 is an empty slot, -1 an invalid record: neither has more than its place.
    void SetPlaceholder(int itIndex);
};

}  // namespace game
