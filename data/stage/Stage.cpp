/*
 * Keeps the stage records and the worlds they belong to in step with two lists that may arrive in
 * either order. The stage list rebuilds the records, the world list the star needs, and both end
 * in the same filing step, which sorts stage indexes into worlds up to the highest listed one.
 * Lookups hand out pointers into these maps, so a pointer must not be kept across a new list. Lock
 * and background questions also read the player state, Mine, and have an answer when there is
 * none.
 */
#include "data/stage/Stage.h"

#include <algorithm>

#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/json/JsonNode.h"
#include "data/json/TableKeys.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"

namespace game {
namespace {

// Held outside the singleton so the static setter and getter work without an instance; -1 until a
// stage is set.
int& PlayStageIndexData() {
    static int index = -1;
    return index;
}

}  // namespace

void Stage::Awake() {
    Owner()->DontDestroyOnLoad();
}

void Stage::InitializeProperty(const JsonNode& jsData) {
    // A null reply leaves the present table as it is; the old records are dropped only once there
    // is something to replace them.
    if (jsData.IsNull()) return;
    MapStage.clear();
    ListStageProperty.clear();
    for (const JsonNode::Member& member : jsData.Members()) {
        if (IsTableKey(member.Key)) continue;
        cldStageElement stage(member.Value);
        // The map takes a copy first and the list then takes the record by move; in the other
        // order the map would store an emptied record. If an index repeats, the map holds the last
        // record while the list holds each.
        MapStage.insert_or_assign(stage.Index, stage);
        ListStageProperty.push_back(std::move(stage));
    }
    FileStagesByWorld();
    Debug::Log(TextFormat::Format("[안내] 스테이지 정보 수신 (Count : {0}, LimitWorld : {1})",
                                  {static_cast<int>(ListStageProperty.size()), LimitWorldIndexData}));
}

void Stage::FileStagesByWorld() {
    MapStageDivisionWorld.clear();
    int unfiled = 0;
    for (const cldStageElement& stage : ListStageProperty) {
        // Walking the list, not the map, keeps arrival order within a world. With a limit of 5, a
        // stage of world 6 is only counted; its record stays, so a later call with the limit at 6
        // files it.
        if (stage.WorldIndex > LimitWorldIndexData) {
            ++unfiled;
            continue;
        }
        MapStageDivisionWorld[stage.WorldIndex].push_back(stage.Index);
    }
    if (unfiled > 0)
        Debug::Log(TextFormat::Format("[안내] 월드 목록에 없는 스테이지 (Count : {0}, LimitWorld : {1})",
                                      {unfiled, LimitWorldIndexData}));
}

// Filing reads the highest world index but nothing here sets it, so a new limit must be set before
// this call to count.
void Stage::OnReceiveWorldList(const std::map<int, MineTypes::srdWorldElement>& mapWorld) {
    MapUnlockWorldNeedStar.clear();
    for (const auto& [index, world] : mapWorld) MapUnlockWorldNeedStar[index] = world.PassStar;
    FileStagesByWorld();
}

const cldStageElement* Stage::GetStageElement(int itStageIndex) const {
    const auto found = MapStage.find(itStageIndex);
    return found == MapStage.end() ? nullptr : &found->second;
}

const std::vector<int>* Stage::GetWorldOfStage(int itWorldIndex) const {
    const auto found = MapStageDivisionWorld.find(itWorldIndex);
    return found == MapStageDivisionWorld.end() ? nullptr : &found->second;
}

int Stage::GetWorldIndexOfStage(int itStageIndex) const {
    const cldStageElement* stage = GetStageElement(itStageIndex);
    // The record of a stage above the limit still exists and GetStageElement returns it; only its
    // world is withheld.
    if (stage == nullptr || stage->WorldIndex > LimitWorldIndexData) return -1;
    return stage->WorldIndex;
}

bool Stage::IsLockWorld(int itWorldIndex) const {
    const Mine* mine = Mine::Existing();
    // Without player state the current world counts as -1, which locks every world. With a current
    // world of 3, worlds 0 to 3 are open and 4 is locked.
    const int current = mine ? mine->Information.World : -1;
    return itWorldIndex < 0 || itWorldIndex > current;
}

bool Stage::IsLockButtonEnable(int itWorldIndex) const {
    const std::vector<int>* stages = GetWorldOfStage(itWorldIndex);
    const Mine* mine = Mine::Existing();
    if (stages == nullptr || mine == nullptr) return false;
    return std::find(stages->begin(), stages->end(), mine->Information.Stage) != stages->end();
}

endAttachedPointType Stage::GetProfileAttatedPointType(int itStageIndex, bool blMine) const {
    const cldStageElement* stage = GetStageElement(itStageIndex);
    if (stage == nullptr) return endAttachedPointType::NONE;
    return blMine ? stage->MineAttachedPointType : stage->FriendAttachedPointType;
}

int Stage::GetUnlockWorldNeedStar(int itWorldIndex) const {
    const auto found = MapUnlockWorldNeedStar.find(itWorldIndex);
    // A world that is not in the list reads the same as one that needs no stars.
    return found == MapUnlockWorldNeedStar.end() ? 0 : found->second;
}

void Stage::SetStageClearType(int itStageIndex, endRoomStageClearType enClearType) {
    // Changes the map's record, the one GetStageElement hands out; an unknown index is ignored.
    const auto found = MapStage.find(itStageIndex);
    if (found != MapStage.end()) found->second.SetClearType(enClearType);
}

void Stage::SetPlayStageIndex(int itStageIndex) {
    PlayStageIndexData() = itStageIndex;
}

int Stage::GetPlayStageIndex() {
    return PlayStageIndexData();
}

std::string Stage::GetAtlasWorldBG(std::string_view stAtlasName) {
    if (engine::AtlasLibrary::Main().Load(stAtlasName) == nullptr) {
        Debug::LogWarning("[경고] 월드 배경 아틀라스 없음 (Atlas : " + std::string(stAtlasName) + ")");
        return {};
    }
    return std::string(stAtlasName);
}

void Stage::CoordinateBackGround_Game(engine::UISprite* spBackground, engine::UISprite* spDark,
                                      engine::UIAnchor* anchor, int itWorldIndex) {
    if (spBackground == nullptr) {
        Debug::LogWarning("[경고] 게임 배경 스프라이트 없음 (World : " + std::to_string(itWorldIndex) + ")");
        return;
    }
    MineTypes::srdWorldElement world;
    // Without player state the record keeps its default values and the names below are built from
    // those.
    if (const Mine* mine = Mine::Existing()) mine->GetWorldElement(itWorldIndex, world);

    const std::string spriteName = TextFormat::Format("Background_World_{0}", {world.ImageRoom});
    // Three pictures share an atlas, counted from 1: pictures 1 to 3 give (1 - 1) / 3 + 1 = 1 up
    // to (3 - 1) / 3 + 1 = 1, and picture 4 gives 2.
    const std::string atlasName = TextFormat::Format("Atlas_Background_{0}", {(world.ImageRoom - 1) / 3 + 1});
    if (spBackground->AtlasName().empty() || spBackground->AtlasName() != atlasName) {
        if (Stage* stage = Stage::Instance()) spBackground->SetAtlas(stage->GetAtlasWorldBG(atlasName));
    }
    // The overlay and the anchor are laid only together with a new picture, so a repeated call for
    // the same one stops here.
    if (spBackground->SpriteName() == spriteName) return;

    spBackground->SetSpriteName(spriteName);
    if (spDark != nullptr)
        spDark->SetColor(engine::Color{0, 0, 0, static_cast<float>(world.ImageRoomAlpha) / 255.0f});
    if (anchor != nullptr) {
        // Only the vertical offset comes from the world record; the horizontal one stays as the
        // anchor has it.
        anchor->SetPixelOffset({anchor->PixelOffset().x, static_cast<float>(world.ImageRoomOffset)});
        anchor->UpdateAnchor();
    }
}

void Stage::OnUnlockingWorld() {
    if (DataHooks::Main().LobbyWorldOnUnlockingWorld) DataHooks::Main().LobbyWorldOnUnlockingWorld();
}

void Stage::ClearMapAtlasWorldBG() {
    // The check comes first because the instance is used without a null test.
    if (IsUsable()) Instance()->MAP_WORLD_MAP_ATLAS.clear();
}

void Stage::ResetForTests() {
    // The played stage lives outside the singleton, so resetting the manager alone would carry it
    // into the next test.
    PlayStageIndexData() = -1;
    Singleton<Stage>::ResetForTests();
}

}  // namespace game
