// Mine: the world list, the hand-over of the stage list to the stage table, and the world lock.
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/json/JsonRecord.h"
#include "data/json/TableKeys.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"

namespace game {
namespace {

// Only 0 to 3 are taken over; another number, such as 5 or -1, gives an unflipped image instead of
// an invalid enum value.
engine::UISprite::Flip FlipOf(int value) {
    return value >= 0 && value <= 3 ? static_cast<engine::UISprite::Flip>(value)
                                    : engine::UISprite::Flip::Nothing;
}

}  // namespace

// Rebuilds the world list up to its first closed world and hands it to the stage table with the
// highest open index. With worlds 1 and 2 active, 3 closed and 4 active, the list holds 1 and 2
// and the limit is 2.
void Mine::ParseWorldList(const JsonNode& jsData) {
    Stage* stage = Stage::Instance();
    WorldList.clear();
    // Stays -1 when no open world is found, and the stage table then gets that as its limit.
    int limit = -1;
    for (const JsonNode::Member& member : jsData.Members()) {
        // Members that belong to the table itself are no worlds and would fail as rows.
        if (IsTableKey(member.Key)) continue;
        JsonRecord row(member.Value);
        srdWorldElement world;
        world.Index = row.Int("Index");
        world.Active = row.Bool("Active");
        world.OpenCondition = static_cast<endWorldOpenCondition>(row.Int("OpenCondition"));
        world.OpenParam = row.String("OpenParam");
        world.ImageIndex = row.Int("ImageIndex");
        world.ImageFlip = FlipOf(row.Int("ImageFlip"));
        world.ImageCloud = row.String("ImageCloud");
        world.ImageRoom = row.Int("ImageRoom");
        world.ImageRoomOffset = row.Int("ImageRoomOffset");
        world.ImageRoomAlpha = row.Int("ImageRoomAlpha");
        world.PassStar = row.Int("PassStar");
        // Tested before Active, so a row that cannot be read is skipped and does not end the list
        // as a closed world would.
        if (!row.Ok()) {
            Debug::LogWarning("[경고] 월드 정보 파싱 실패 (Key : " + member.Key +
                              ", Error : " + row.Failure() + ") 건너뜀");
            continue;
        }
        // The list ends at its first closed world.
        if (!world.Active) break;
        // Keeps the highest index rather than the last, so the worlds need not arrive in ascending
        // order.
        if (world.Index > limit) limit = world.Index;
        if (!WorldList.emplace(world.Index, world).second) {
            Debug::LogWarning(TextFormat::Format(
                "[경고] 월드 번호 중복 (Key : {0}, Index : {1}) 처음 것을 씀", {member.Key, world.Index}));
        }
    }
    if (stage != nullptr) {
        // The limit is set before the list is handed over, so the stage table already has it when
        // it works through the worlds.
        stage->SetLimitWorldIndex(limit);
        stage->OnReceiveWorldList(WorldList);
    }
    // Set after every pass, even when the list came out empty or there is no stage table to
    // receive it.
    Information.IsParseWorldInformation = true;
}

// Mine keeps no copy of this list; without a stage table it is dropped.
void Mine::ParseStageList(const JsonNode& jsData) {
    if (Stage* stage = Stage::Instance()) stage->OnReceiveStageClearType(jsData);
}

void Mine::ParseWorldLock(const JsonNode& jsData) {
    // The time travels as text and is turned into a 64-bit number.
    CooperationTime = API::StrToInt64(jsData.GetString("CooperationTime"));
    // The reply counts its cooperators from 1, the array from 0.
    ArrayCooperatorID[0] = jsData.GetString("CooperatorID1");
    ArrayCooperatorID[1] = jsData.GetString("CooperatorID2");
    ArrayCooperatorID[2] = jsData.GetString("CooperatorID3");
    if (DataHooks::Main().UnlockingWorldOnChangeCooperationState)
        DataHooks::Main().UnlockingWorldOnChangeCooperationState();
}

// Copies the world out, so the caller's copy survives a new list. On false osrWorld is left as it
// was.
bool Mine::GetWorldElement(int itWorldIndex, srdWorldElement& osrWorld) const {
    const auto found = WorldList.find(itWorldIndex);
    if (found == WorldList.end()) return false;
    osrWorld = found->second;
    return true;
}

}  // namespace game
