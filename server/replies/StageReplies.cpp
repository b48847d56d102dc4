#include "server/replies/StageReplies.h"

#include "server/util/Text.h"
#include "server/wire/Request.h"
#include "server/wire/WireNames.h"

namespace server {

Json StageReplies::RoomOpen(const Room& room, const StageDef& stage) {
    Json open = Json::object();
    // The lobby enters only a room of this type, and the room has one seat, the player's.
    open["Type"] = kRoomType;
    open["RoomIndex"] = std::to_string(room.roomId);
    open["RoomTier"] = 0;
    open["UsedCloud"] = room.usedCloud;
    open["ThemeIndex"] = 0;
    open["WorldIndex"] = stage.world;
    open["StageIndex"] = stage.index;
    open["MySeatIndex"] = 0;
    open["MyStandardRoomTier"] = 0;
    open["MyAffectedRoomTierType"] = -1;
    return open;
}

Json StageReplies::GameStage(const Room& room, const StageDef& stage, const ContentPack& pack) {
    Json s = Json::object();
    s["LevelDesign"] = stage.levelDesign;
    std::vector<int> boosters;
    for (const std::string_view piece : Text::Split(room.preItems, '|'))
        if (const auto booster = Request::ParseInteger(piece)) boosters.push_back(static_cast<int>(*booster));
    s["TotalPreItem"] = boosters.size();
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        const ItemPropertyDef* property = pack.ItemProperty(boosters[i]);
        s["PreItem_" + std::to_string(i)] =
            Json{{"Index", boosters[i]}, {"ParamInt", property ? property->param : 0}, {"Count", 1}};
    }
    // The star thresholds compare turns (or seconds) left, so the base is the limit itself.
    s["StartBase"] = room.clearLimit;
    s["StarScore"] = stage.starScore;
    s["RandomKey"] = room.randomKey;
    s["DifficultyMin"] = stage.difficultyMin;
    s["DifficultyMax"] = stage.difficultyMax;
    s["StageIndex"] = stage.index;
    s["UnitInventory"] = "";
    s["UnitUse"] = "";
    s["UnitReward"] = "";
    s["StageVersion"] = room.stageVersion;
    s["FigureIndex"] = stage.figure;
    s["Class"] = stage.boss ? 1 : 0;
    s["ClearType"] = room.clearType;
    s["ClearLimit"] = room.clearLimit;
    s["TryCount"] = room.tryNo;
    s["TotalHurdle"] = stage.goals.size();
    for (std::size_t i = 0; i < stage.goals.size(); ++i) {
        const GoalDef& g = stage.goals[i];
        s["Hurdle_" + std::to_string(i)] =
            Json{{"Priority", g.priority}, {"Type", g.type},   {"Value1", g.value1},
                 {"Value2", g.value2},     {"Count", g.count}, {"RawData", g.RawData()}};
    }
    s["TotalDisturb"] = stage.disturbs.size();
    for (std::size_t i = 0; i < stage.disturbs.size(); ++i) {
        const DisturbDef& d = stage.disturbs[i];
        s["Disturb_" + std::to_string(i)] =
            Json{{"Type", d.type}, {"Frequency", d.frequency}, {"ParamX", d.paramX}, {"ParamY", d.paramY}};
    }
    return s;
}

}  // namespace server
