// The monster's figure: its placement table, reset, files, skeleton data, animations and what
// ends them, the reaction to combine hits, the hit position and the star-gauge routine.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include "board/monster/GameMonster.h"
#include "core/platform/API.h"
#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/DataFile.h"
#include "engine/time/Clock.h"

namespace game {

namespace {
using A = GameMonster::endMonsterAnimationType;
// A handler is added and removed under the same key, so both places must use these constants.
constexpr const char* kAppearComplete = "OnAppearComplete";
constexpr const char* kDamageComplete = "OnDamageComplete";
constexpr const char* kDeadComplete = "OnDeadComplete";
constexpr const char* kAttackComplete = "OnAttackComplete";
}  // namespace

// Holds two placements for each figure number, one for the room and one for the result. The table
// is built on the first call and shared afterwards. A number without a row has no entry, so
// callers have to look it up with find.
const std::map<int, GameMonster::srdMonsterPosition>& GameMonster::MONSTER_POSITION_LIST() {
    static const std::map<int, srdMonsterPosition> table = [] {
        std::map<int, srdMonsterPosition> rows;
        const auto add = [&rows](int figure, engine::Vec3 roomPos, engine::Vec3 roomScale,
                                 engine::Vec3 resultPos, engine::Vec3 resultScale) {
            rows.emplace(figure, srdMonsterPosition{{roomPos, roomScale}, {resultPos, resultScale}});
        };
        add(1001, {4, -25.5f, 0}, {0.4f, 0.4f, 1}, {-75, -103, 0}, {0.7f, 0.7f, 1});
        add(1002, {4, -15, 0}, {0.45f, 0.45f, 1}, {-71.5f, -94, 0}, {0.75f, 0.75f, 1});
        add(1003, {-4.5f, -15, 0}, {0.45f, 0.45f, 1}, {-89.5f, -94.5f, 0}, {0.7f, 0.7f, 1});
        add(1004, {4, -15, 0}, {0.45f, 0.45f, 1}, {-37.5f, -98.5f, 0}, {0.7f, 0.7f, 1});
        add(1005, {4, -15, 0}, {0.45f, 0.45f, 1}, {-89.5f, -89, 0}, {0.7f, 0.7f, 1});
        add(1006, {4, -15, 0}, {0.5f, 0.5f, 1}, {-33.5f, -92.85f, 0}, {0.7f, 0.7f, 1});
        add(1007, {4, -21.5f, 0}, {0.45f, 0.45f, 1}, {-89.5f, -89.5f, 0}, {0.7f, 0.7f, 1});
        add(1008, {4, -15, 0}, {0.45f, 0.45f, 1}, {-31.5f, -89, 0}, {0.7f, 0.7f, 1});
        add(1009, {26.25f, -2.25f, 0}, {0.45f, 0.45f, 1}, {-64.5f, -85, 0}, {0.7f, 0.7f, 1});
        add(1010, {4, -15, 0}, {0.45f, 0.45f, 1}, {-89.5f, -65, 0}, {0.7f, 0.7f, 1});
        add(2001, {4, -15, 0}, {0.5f, 0.5f, 1}, {-89.5f, -84, 0}, {0.7f, 0.7f, 1});
        add(2002, {4, -15, 0}, {0.5f, 0.5f, 1}, {-44, -88.5f, 0}, {0.6f, 0.6f, 1});
        add(2003, {-3, 7.2f, 0}, {0.5f, 0.6f, 1}, {-43, -168, 0}, {0.55f, 0.55f, 1});
        add(2004, {-21.5f, 34.6f, 0}, {0.45f, 0.45f, 0.9f}, {-30, -83.85f, 0}, {0.6f, 0.6f, 1.2f});
        add(2005, {4, -15, 0}, {0.45f, 0.45f, 1}, {-89.5f, -65, 0}, {0.65f, 0.65f, 1});
        add(2006, {4, -15, 0}, {0.5f, 0.5f, 1}, {-89.5f, -65, 0}, {0.7f, 0.7f, 1});
        return rows;
    }();
    return table;
}

engine::SkeletonAnimation* GameMonster::Figure() const {
    return assetMonster_.Anim.Get();
}

// The figure goes first, and with it the refresh callback, which therefore runs before the goals
// and disturb slots are cleared.
void GameMonster::Reset(bool blRefreshInformation) {
    ResetFigure(blRefreshInformation);
    ResetStageRecords();
}

// Finds the figure again and rebuilds the handles to it, then hides it at its default place until
// a stage shows it. Without a figure in the scene the handles stay empty, and the methods that use
// them check for that.
void GameMonster::ResetFigure(bool blRefreshInformation) {
    AssetInformation = srdFigureAssetInformation{};
    AssetInformation.LastUpdateTime = static_cast<float>(engine::Clock::Main().Time());
    // The object has to be read before assetMonster_ is overwritten below; the search by name is
    // needed only when no live object is held.
    engine::GameObject* figure = assetMonster_.Object.Get();
    if (!figure) figure = API::GetFirstNamedObjectInScene(kFigureNodeName);
    assetMonster_ = srdAssetMonster{};
    if (figure) {
        figure->SetLocalPosition(DEFAULT_MONSTER_POSITION);
        figure->SetLocalScale(DEFAULT_MONSTER_SCALE);
        assetMonster_.Object = engine::Handle<engine::GameObject>(figure);
        assetMonster_.Anim =
            engine::Handle<engine::SkeletonAnimation>(figure->GetComponent<engine::SkeletonAnimation>());
        assetMonster_.TFParent = engine::Handle<engine::GameObject>(figure->Parent());
        figure->SetActive(false);
    }
    Status.Reset();
    // The queue is optional, so it is created here as an empty one; the readers test both that it
    // exists and that it has an entry.
    Status.QueueStageData.emplace();
    ShowCompleteMessage = false;
    if (blRefreshInformation && OnRefreshInformation) OnRefreshInformation();
}

// The number is padded to at least two digits: 7 with "_json" gives "6.
// Animations/Monster/Monster_07/Monster_07_json", while 1001 gives the stem Monster_1001.
std::string GameMonster::MonsterAssetPath(int itIndex, std::string_view suffix) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "Monster_%02d", itIndex);
    return std::string("6. Animations/Monster/") + stem + "/" + stem + std::string(suffix);
}

// Reads no files; it only takes back the Load flag. LoadMonsterAsset does the reading.
void GameMonster::LoadMonster(int /*itIndex*/) {
    Status.Load = false;
}

// The old files are dropped first, so a figure that fails to load cannot be taken for the one
// before it.
void GameMonster::LoadMonsterAsset(int itIndex) {
    MonsterSkeletonFiles = srdMonsterSkeletonFiles{};
    // A file the figure lacks leaves its field empty, without a fault: our figures ship as one
    // skeleton file and no texture.
    const auto text = [](const std::string& path) -> std::string {
        // The file name on disk is the path plus ".json". Testing for it first keeps a missing
        // file from reaching the loader at all.
        if (!std::filesystem::exists(engine::DataFile::Root() / (path + ".json"))) return {};
        const auto json = engine::DataFile::Load("monster file", path);
        return json ? json->dump() : std::string();
    };
    MonsterSkeletonFiles.AtlasFile = text(MonsterAssetPath(itIndex, ".atlas"));
    MonsterSkeletonFiles.JsonFile = text(MonsterAssetPath(itIndex, "_json"));
    MonsterSkeletonFiles.AssetData =
        engine::AnimDataCache::Main().Skeleton(MonsterAssetPath(itIndex, "_SkeletonData"));
    // The figure wears the loaded data at once, so that it can appear.
    if (engine::SkeletonAnimation* anim = Figure(); anim && MonsterSkeletonFiles.AssetData) {
        anim->SetSkeletonData(MonsterSkeletonFiles.AssetData);
    }
}

// The text of the figure is tried first, and only there does flScale count. If it is empty or does
// not parse, the data already loaded is returned at its own scale, or null if there is none.
std::shared_ptr<const engine::SkeletonData> GameMonster::CreateSkeletonDataAsset(int /*itRenderDepth*/,
                                                                                 float flScale) const {
    const std::string& json = MonsterSkeletonFiles.JsonFile;
    if (!json.empty()) {
        if (auto parsed = engine::DataFile::Parse("monster skeleton", json, "monster json")) {
            return engine::SkeletonData::Parse(*parsed, "monster json", flScale);
        }
    }
    // Our figures ship as one skeleton file: the loaded data stands in for the separate texts.
    return MonsterSkeletonFiles.AssetData;
}

std::shared_ptr<const engine::SkeletonData> GameMonster::GetSkeletonDataAsset() const {
    const engine::SkeletonAnimation* anim = Figure();
    return anim ? anim->SkeletonDataAsset() : nullptr;
}

// The position is local to the figure's parent; without a figure it is the zero vector.
engine::Vec3 GameMonster::GetPosition() const {
    const engine::GameObject* figure = assetMonster_.Object.Get();
    return figure ? figure->LocalPosition() : engine::Vec3{};
}

// Scatters hits around the figure, to both sides in x but only upwards in y, and always 100 lower
// in z. With the figure at (4, -15, 0), draws of 50 and 120 give (-46, 105, -100).
engine::Vec3 GameMonster::GetHitPosition(bool /*blWithRand*/) const {
    const int a = API::Random(0, 200);
    const int b = API::Random(0, 200);
    const engine::Vec3 p = GetPosition();
    return {p.x - 100.0f + static_cast<float>(a), p.y + static_cast<float>(b), p.z - 100.0f};
}

// Starts the clip for the wanted state. Appear, damage and death bring their own end handler,
// which decides what follows; attack and none do not, so a caller who wants something to follow
// has to add a handler first.
void GameMonster::SetAnimation(endMonsterAnimationType enType, int /*itIndex*/) {
    engine::SkeletonAnimation* anim = Figure();
    const auto once = [&](const char* clip, const char* key, void (GameMonster::*handler)()) {
        if (!anim) return;
        if (key) {
            // The handler goes in before the clip starts, so its end cannot be missed. It keeps a
            // bare pointer to this object, which must live as long as the handler can be called.
            anim->State().AddComplete(key,
                                      [this, handler](const engine::TrackEntry&) { (this->*handler)(); });
        }
        anim->SetAnimation(clip, false);
    };
    switch (enType) {
        case A::APPEAR:
            // MonsterDamage and OnFigureAttack hold back their clips while this flag is set;
            // OnAppearComplete clears it.
            Status.Appear = true;
            // ResetFigure leaves the object inactive, so it is switched on before the clip is set.
            if (engine::GameObject* figure = assetMonster_.Object.Get()) figure->SetActive(true);
            once("Appear", kAppearComplete, &GameMonster::OnAppearComplete);
            // The new clip is processed at once, with no time passing, instead of waiting for the
            // next regular update.
            if (anim) anim->Update(0.0f);
            break;
        case A::STAND:
            if (anim) anim->SetAnimation("Idle", true);
            break;
        case A::DAMAGE:
            once("Damage", kDamageComplete, &GameMonster::OnDamageComplete);
            break;
        case A::ATTACK:
            once("Attack", nullptr, nullptr);
            break;
        case A::DEAD:
            once("Die", kDeadComplete, &GameMonster::OnDeadComplete);
            break;
        case A::NONE:
            once("None", nullptr, nullptr);
            break;
    }
}

void GameMonster::OnAppear(int itIndex) {
    events_.SoundPlayed("Effect/Appear_Monster", 0.4f, BoardSoundFlag::NONE);
    SetAnimation(A::APPEAR, itIndex);
}

// Unlike APPEAR, this shows the figure without a clip or sound and leaves Status.Appear alone.
void GameMonster::OnShow(int /*itIndex*/) {
    if (engine::SkeletonAnimation* anim = Figure()) anim->Owner()->SetActive(true);
}

void GameMonster::OnHide(int /*itIndex*/) {
    if (engine::SkeletonAnimation* anim = Figure()) anim->Owner()->SetActive(false);
}

// The handler takes itself off first, because the idle clip runs on the same animation state and
// must not call it. The flag is cleared even if the figure is gone by then.
void GameMonster::OnAppearComplete() {
    if (engine::SkeletonAnimation* anim = Figure()) {
        anim->State().RemoveComplete(kAppearComplete);
        anim->SetAnimation("Idle", true);
    }
    Status.Appear = false;
}

void GameMonster::OnDamageComplete() {
    if (engine::SkeletonAnimation* anim = Figure()) {
        anim->State().RemoveComplete(kDamageComplete);
        anim->SetAnimation("Idle", true);
    }
}

// Hides the figure, then loads a stage that is still waiting in the queue. Dead stays set until
// that load is done, so hits and attacks in the meantime start no clip.
void GameMonster::OnDeadComplete() {
    if (engine::SkeletonAnimation* anim = Figure()) anim->State().RemoveComplete(kDeadComplete);
    if (engine::GameObject* figure = assetMonster_.Object.Get()) figure->SetActive(false);
    if (Status.QueueStageData && !Status.QueueStageData->empty()) UpdateMonster();
    Status.Dead = false;
}

// Shows the figure of a boss stage; other stages leave the room as it is. StageClass and
// MonsterIndex must be set before, which OnReceiveStage does. A missing figure or skeleton costs
// only the picture: it is logged and the stage goes on.
void GameMonster::ShowStageFigure() {
    if (StageClass != endRoomStageClass::ROOM_STAGE_CLASS_BOSS) return;
    engine::GameObject* figure = assetMonster_.Object.Get();
    if (!figure) {
        engine::Log::Warning("GameMonster::ShowStageFigure: the room has no \"" +
                             std::string(kFigureNodeName) + "\"; the boss of stage " +
                             std::to_string(StageIndex) + " is not shown");
        return;
    }
    LoadMonsterAsset(MonsterIndex);
    if (!MonsterSkeletonFiles.AssetData) {
        engine::Log::Warning("GameMonster::ShowStageFigure: figure " + std::to_string(MonsterIndex) +
                             " has no skeleton; the boss of stage " + std::to_string(StageIndex) +
                             " is not shown");
        return;
    }
    const auto& table = MONSTER_POSITION_LIST();
    // Figure 1001, for example, goes to (4, -25.5, 0) at scale 0.4. A figure without a row stays
    // where the object already stands.
    if (const auto found = table.find(MonsterIndex); found != table.end()) {
        figure->SetLocalPosition(found->second.Room.Position);
        figure->SetLocalScale(found->second.Room.Scale);
    }
    OnAppear(MonsterIndex);
}

// Called by OnDisturbUpdate for each slot with a full gauge. Nothing happens if the figure is
// missing, hidden or dead.
void GameMonster::OnFigureAttack() {
    engine::SkeletonAnimation* anim = Figure();
    const engine::GameObject* figure = assetMonster_.Object.Get();
    if (!anim || !figure || !figure->ActiveSelf() || Status.Dead) return;
    // Cutting the appear short would lose its end, which brings the idle.
    if (Status.Appear) return;
    // An attack can interrupt the one before it, whose handler is then still registered; it is
    // removed so that only one is waiting.
    anim->State().RemoveComplete(kAttackComplete);
    // SetAnimation adds no handler for ATTACK, so the way back to idle is set up here. The figure
    // is looked up again at the end of the clip, as ResetFigure may have replaced the handles by
    // then.
    anim->State().AddComplete(kAttackComplete, [this](const engine::TrackEntry&) {
        if (engine::SkeletonAnimation* shown = Figure()) {
            shown->State().RemoveComplete(kAttackComplete);
            shown->SetAnimation("Idle", true);
        }
    });
    SetAnimation(A::ATTACK, MonsterIndex);
}

// The hit is noted in HPUpdate even while the figure appears; only the damage clip is skipped
// then.
void GameMonster::MonsterDamage() {
    if (Status.Dead) return;
    Status.HPUpdate = true;
    if (Status.Appear) return;
    SetAnimation(A::DAMAGE, 0);
}

// Runs as a routine that goes on after 1.8 seconds, so this object must still exist then. SetStar
// is tested after the wait, when it is used.
engine::Routine GameMonster::OnStarAnimation(int itStarCount) {
    co_await engine::WaitForSeconds{1.8};
    if (SetStar) SetStar(itStarCount);
    events_.EffectWithParamsPlayed(endEffectType::STAR_GAUGE, {0, 0}, itStarCount, 0);
    // The effect is played for any count, the stamp sound only for 1 to 3 stars.
    if (itStarCount >= 1 && itStarCount <= 3)
        events_.SoundPlayed("Effect/StarStamp", 0.8f, BoardSoundFlag::NONE);
}

// The animation lets go of its data before the files are dropped. The object handles remain, so
// LoadMonsterAsset can dress the same figure again.
void GameMonster::DestroyMonster() {
    if (engine::SkeletonAnimation* anim = Figure()) anim->ClearSkeletonData();
    MonsterSkeletonFiles = srdMonsterSkeletonFiles{};
}

}  // namespace game
