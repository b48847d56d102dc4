/*
 * Writes the entries for an opened room and a started stage directly as JSON text, from the
 * arguments alone. What belongs to this one run, such as the limit, clear type, random key, try
 * number and boosters, is taken from the Room; the design, goals and disturbs come from the
 * StageDef. Each list goes out as a total followed by keys numbered from 0, so the total must
 * equal the number of entries written.
 */
#include "server/replies/StageReplies.h"

#include "server/util/Text.h"
#include "server/wire/Request.h"
#include "server/wire/WireNames.h"

namespace server {

JsonText StageReplies::RoomOpen(const Room& room, const StageDef& stage) {
    JsonWriter open;
    // The lobby enters only a room of this type, and the room has one seat, the player's.
    open.Begin()
        .Field("Type", kRoomType)
        .Field("RoomIndex", std::to_string(room.roomId))
        .Field("RoomTier", 0)
        .Field("UsedCloud", room.usedCloud)
        .Field("ThemeIndex", 0)
        .Field("WorldIndex", stage.world)
        .Field("StageIndex", stage.index)
        .Field("MySeatIndex", 0)
        .Field("MyStandardRoomTier", 0)
        .Field("MyAffectedRoomTierType", -1)
        .End();
    return open.Take();
}

JsonText StageReplies::GameStage(const Room& room, const StageDef& stage, const ContentPack& pack) {
    JsonWriter s;
    s.Begin().Field("LevelDesign", stage.levelDesign);
    // The boosters are gathered first because their total is written ahead of the entries. A piece
    // that is no integer is dropped before counting: "3|x|5" gives a total of 2, with PreItem_0
    // for 3 and PreItem_1 for 5.
    std::vector<int> boosters;
    for (const std::string_view piece : Text::Split(room.preItems, '|'))
        if (const auto booster = Request::ParseInteger(piece)) boosters.push_back(static_cast<int>(*booster));
    s.Field("TotalPreItem", boosters.size());
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        // A booster without a property in the pack is still written, with ParamInt 0; skipping it
        // would leave a gap in the numbering and a total that is too high.
        const ItemPropertyDef* property = pack.ItemProperty(boosters[i]);
        s.Key("PreItem_" + std::to_string(i))
            .Begin()
            .Field("Index", boosters[i])
            .Field("ParamInt", property ? property->param : 0)
            .Field("Count", 1)
            .End();
    }
    // The star thresholds compare turns (or seconds) left, so the base is the limit itself.
    s.Field("StartBase", room.clearLimit)
        .Field("StarScore", stage.starScore)
        .Field("RandomKey", room.randomKey)
        .Field("DifficultyMin", stage.difficultyMin)
        .Field("DifficultyMax", stage.difficultyMax)
        .Field("StageIndex", stage.index)
        .Field("UnitInventory", "")
        .Field("UnitUse", "")
        .Field("UnitReward", "")
        .Field("StageVersion", room.stageVersion)
        .Field("FigureIndex", stage.figure)
        .Field("Class", stage.boss ? 1 : 0)
        .Field("ClearType", room.clearType)
        .Field("ClearLimit", room.clearLimit)
        .Field("TryCount", room.tryNo)
        .Field("TotalHurdle", stage.goals.size());
    // Every goal is sent here, in the stage's order, while the stage list shows at most three main
    // ones. RawData comes from the same method there, which keeps both texts alike.
    for (std::size_t i = 0; i < stage.goals.size(); ++i) {
        const GoalDef& g = stage.goals[i];
        s.Key("Hurdle_" + std::to_string(i))
            .Begin()
            .Field("Priority", g.priority)
            .Field("Type", g.type)
            .Field("Value1", g.value1)
            .Field("Value2", g.value2)
            .Field("Count", g.count)
            .Field("RawData", g.RawData())
            .End();
    }
    // The total is written even when it is 0, and then no Disturb_ key follows.
    s.Field("TotalDisturb", stage.disturbs.size());
    for (std::size_t i = 0; i < stage.disturbs.size(); ++i) {
        const DisturbDef& d = stage.disturbs[i];
        s.Key("Disturb_" + std::to_string(i))
            .Begin()
            .Field("Type", d.type)
            .Field("Frequency", d.frequency)
            .Field("ParamX", d.paramX)
            .Field("ParamY", d.paramY)
            .End();
    }
    return s.End().Take();
}

}  // namespace server
