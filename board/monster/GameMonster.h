#pragma once
// GameMonster is the stage's opponent above the board. It holds the data of the stage being
// played (identity and class, clear type and limit, up to four goals and three disturb slots),
// evaluates the goal reports of the board's census and rules, decides goals and the stage clear,
// runs the disturb pass of each turn, and draws its figure.
// The room scene creates and owns it and hands it to its seat; it tells the display, effects,
// sounds, the player state and the game-action report through its events (BoardEvents) and asks
// its texts and the room's state through BoardServices (not owned, must outlive the monster or
// be replaced first).
// Use: monster.SetServices(&services); monster.OnReceiveStage(reply); monster.OnHurdleUpdate(board, kind, n,
// t);

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/model/BoardEvents.h"
#include "board/model/BoardServices.h"
#include "board/model/GameMonsterTypes.h"
#include "board/model/GoalCensusTypes.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

namespace game {

class GameBackground;
class GameBoard;

struct DEFINE_MONSTER {
    static constexpr int MAX_COUNT_HURDLE = 4;
    static constexpr int MAX_COUNT_DISTURB = 3;
    static constexpr int MAX_COUNT_MONSTER = 15;
    static constexpr int MAX_COUNT_MONSTER_BOSS = 5;
    static constexpr int MAX_COUNT_MONSTER_GENERAL = 10;
    static constexpr int DEFAULT_MONSTER = 1001;
    static constexpr int POSITION_RAND_RANGE_X = 100;
    static constexpr int POSITION_RAND_RANGE_Y = 100;
    static constexpr float GAME_INFORMATION_SCROLL_TIME = 0.03f;
    static constexpr float GAME_INFORMATION_SCROLL_GAMMA = 5.0f;
    static constexpr int DISTURB_WEB_POISON_ACTION_TURN = 2;
};

class GameMonster {
  public:
    GameMonster();

    // The seam to the display, effects, sounds and player state; null restores the do-nothing one.
    void SetServices(BoardServices* services);
    [[nodiscard]] BoardServices& Services() const { return *services_; }
    // What the monster tells its listeners; they connect and keep the connections.
    [[nodiscard]] BoardEvents& Events() { return events_; }

    // ---- Stage data and goal records ----
    // Fresh goal and disturb records before a game (the figure part adds its own reset).
    void ResetStageRecords();
    void OnReceiveStage(const engine::OrderedJson& jsData);
    void UpdateMonster();

    void OnHurdleComplete(GameBoard& clGameBoard, int itIndex);
    void OnHurdleFailed(GameBoard& clGameBoard, int itIndex);
    void OnStageClear(GameBoard& clGameBoard, int itForceTurn, int itHurdleIndex);
    std::string GetHurdleGrade(const GameBoard& clGameBoard, int itIndex, std::string& ostDesc,
                               endRoomStageHurdleClearType& oenClearType) const;

    void ChangeMainHurdle(int itHurdleIndex, endRoomStageHurdle enHurdleType, int itValue1, int itValue2,
                          int itCount);
    void UpdateMainHurdle();
    void ResetDecidedHurdles(endRoomStageHurdle enHurdle);
    void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType enUnit);
    void OnScoreUpdate(GameBoard& clGameBoard, int eitScore);
    void OnTurnUpdate(GameBoard& clGameBoard, int eitRemainingTurn);

    [[nodiscard]] bool GetHurdleActive() const { return TotalHurdleCount > 0; }
    [[nodiscard]] int GetHurdleCount() const { return TotalHurdleCount; }
    [[nodiscard]] int GetHurdleCountOf(endRoomStageHurdlePriority enPriority) const;
    [[nodiscard]] int GetRemainingHurdleCountOf(endRoomStageHurdlePriority enPriority) const;
    [[nodiscard]] int GetFailedHurdleCountOf(endRoomStageHurdlePriority enPriority) const;
    [[nodiscard]] int GetFailedHurdleIndexOf(endRoomStageHurdlePriority enPriority) const;
    [[nodiscard]] bool IsCompleteHurdle(endRoomStageHurdlePriority enPriority) const;
    [[nodiscard]] bool IsStageClear(bool blWithStar) const;
    [[nodiscard]] int GetStarHurdleCompleteCount() const;
    [[nodiscard]] bool HasHurdleType(endRoomStageHurdle enHurdleType) const;
    [[nodiscard]] bool IsCompleteHurdle(endRoomStageHurdle enType, int itValue1) const;
    [[nodiscard]] std::optional<srdHurdle> GetHurdle(endRoomStageHurdlePriority enPriority,
                                                     int itOrder) const;
    [[nodiscard]] int GetHurdleCompleteTurn(endRoomStageHurdlePriority enPriority, int itOrder) const;
    // Slot queries answer neutral values (and log) for an index outside 0..3.
    [[nodiscard]] endRoomStageHurdlePriority GetHurdlePriorityType(int itIndex) const;
    [[nodiscard]] endRoomStageHurdle GetHurdleType(int itIndex) const;
    [[nodiscard]] bool IsCompleteHurdle(int itIndex) const;
    [[nodiscard]] bool IsFailedHurdle(int itIndex) const;
    [[nodiscard]] bool GetHurdleBlink(int itIndex) const;
    std::string GetHurdleContent(int itIndex, bool blLobbyDesc, std::string& ostDesc,
                                 endRoomStageHurdleClearType& oenClearType) const;
    bool GetCompleteProgress(int itIndex, int& oitCount, int& oitMaxCount);
    [[nodiscard]] float GetCompletePercent(int itIndex, int itBoardScore);
    [[nodiscard]] endRoomStageClearType GetClearType() const { return ClearType; }
    [[nodiscard]] static bool IsRemoveKind(endRoomStageHurdle enType);

    // ---- Goal census ----
    // One report of a goal kind; obParam is the per-code array of the target kinds (empty otherwise).
    void OnHurdleUpdate(GameBoard& clGameBoard, endRoomStageHurdle enType, int itValue, int itValue2,
                        std::span<const int> obParam = {});

    // ---- Disturbs ----
    bool OnDisturbUpdate(GameBoard& clGameBoard);
    void OnDisturbActivationUpdate(endRoomStageDisturb enKind, int itCount);
    [[nodiscard]] std::optional<srdDisturb> GetDisturbInformation(int itIndex) const;
    [[nodiscard]] std::optional<srdDisturb> GetDisturbInformation(endRoomStageDisturb enDisturbType) const;
    [[nodiscard]] int GetTotalDisturbCount(bool blOnlyCountDisturbsHavingGauge) const;
    std::optional<srdDisturb> RegisterOnceDisturb(endRoomStageDisturb enDisturbType);
    void MakeAllDisturbGaugesSlower(int itGaugeCount);
    void IncreaseDisturbGauge(endRoomStageDisturb enDisturbType);
    void RemoveAllDisturbGauges();

    // ---- Fields: stage data and goal records ----
    endRoomStageClearType ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
    srdStatus Status;
    srdLevel Level;
    std::array<srdHurdle, DEFINE_MONSTER::MAX_COUNT_HURDLE> Hurdle{};
    int TotalHurdleCount = 0;
    int MainHurdleCount = 0;
    int SubHurdleCount = 0;
    int HurdleScore = 0;
    bool ShowCompleteMessage = false;
    int MonsterIndex = DEFINE_MONSTER::DEFAULT_MONSTER;
    int StageIndex = 0;
    long long StageVersion = 0;
    endRoomStageClass StageClass = endRoomStageClass::ROOM_STAGE_CLASS_NORMAL;
    std::array<srdDisturb, DEFINE_MONSTER::MAX_COUNT_DISTURB> Disturb{};
    int TotalDisturbCount = 0;

    // ---- Monster figure ----
    // The figure above the board: the skeleton of "_privateRoomMonster", its files, placements
    // and animations. The figure node belongs to the room scene and is held by handle.
    enum class endMonsterAnimationType { NONE = -1, APPEAR = 0, STAND = 1, DAMAGE = 2, ATTACK = 3, DEAD = 4 };
    struct srdMonsterSkeletonFiles {
        std::string Texture;
        std::string AtlasFile;
        std::string JsonFile;
        std::shared_ptr<const engine::SkeletonData> AssetData;
    };
    struct srdFigureAssetInformation {
        int PrintHP = 0;
        int PrintHPCount = 0;
        float LastUpdateTime = 0.0f;
    };
    struct srdAssetMonster {
        engine::Handle<engine::GameObject> TFParent;
        engine::Handle<engine::GameObject> Object;
        engine::Handle<engine::SkeletonAnimation> Anim;
    };
    struct srdValue {
        engine::Vec3 Position;
        engine::Vec3 Scale;
    };
    struct srdMonsterPosition {
        srdValue Room;
        srdValue Result;
    };
    static constexpr engine::Vec3 DEFAULT_MONSTER_POSITION{0.0f, 212.5f, 0.0f};
    static constexpr engine::Vec3 DEFAULT_MONSTER_SCALE{1.0f, 1.0f, 1.0f};
    static constexpr const char* kFigureNodeName = "_privateRoomMonster";

    // Figure reset before every game, then the goal records; the room scene calls it with true.
    void Reset(bool blRefreshInformation);
    void ResetFigure(bool blRefreshInformation);
    void DestroyMonster();
    void LoadMonster(int itIndex);
    void LoadMonsterAsset(int itIndex);
    // "6. Animations/Monster/Monster_{0:D2}/Monster_{0:D2}" + suffix.
    [[nodiscard]] static std::string MonsterAssetPath(int itIndex, std::string_view suffix);
    [[nodiscard]] std::shared_ptr<const engine::SkeletonData> CreateSkeletonDataAsset(int itRenderDepth,
                                                                                      float flScale) const;
    [[nodiscard]] std::shared_ptr<const engine::SkeletonData> GetSkeletonDataAsset() const;
    void SetBackground(GameBackground* background) { Background = background; }
    [[nodiscard]] engine::Vec3 GetPosition() const;
    [[nodiscard]] engine::Vec3 GetHitPosition(bool blWithRand) const;
    void SetAnimation(endMonsterAnimationType enType, int itIndex);
    void OnAppear(int itIndex);
    void OnStand(int itIndex) { SetAnimation(endMonsterAnimationType::STAND, itIndex); }
    void OnDamage(int itIndex) { SetAnimation(endMonsterAnimationType::DAMAGE, itIndex); }
    void OnAttack(int itIndex) { SetAnimation(endMonsterAnimationType::ATTACK, itIndex); }
    void OnDead(int itIndex) { SetAnimation(endMonsterAnimationType::DEAD, itIndex); }
    void OnShow(int itIndex);
    void OnHide(int itIndex);
    void MonsterDamage();
    // A boss stage brings its figure on beside the board: its files, its place from the table
    // and "Appear"; other stages keep it hidden.
    void ShowStageFigure();
    // A disturb the figure sends: "Attack", then back to "Idle".
    void OnFigureAttack();
    void OnAppearStart() {}
    engine::Routine OnStarAnimation(int itStarCount);
    void OnUpdate() {}
    void RefreshInformation(bool /*blImmediate*/) {}
    [[nodiscard]] static const std::map<int, srdMonsterPosition>& MONSTER_POSITION_LIST();
    [[nodiscard]] const srdAssetMonster& AssetMonster() const { return assetMonster_; }

    srdMonsterSkeletonFiles MonsterSkeletonFiles;
    srdFigureAssetInformation AssetInformation;
    GameBackground* Background = nullptr;  // not owned
    // Hides the display's quest strip and lays out the background at a refreshing reset.
    std::function<void()> OnRefreshInformation;
    // Lights the first n stars of the display's star gauge.
    std::function<void(int)> SetStar;

  private:
    void OnAppearComplete();
    void OnDamageComplete();
    void OnDeadComplete();
    [[nodiscard]] engine::SkeletonAnimation* Figure() const;
    srdAssetMonster assetMonster_;

  public:
  private:
    void RefreshAfterProgress(GameBoard& clGameBoard, int itIndex);
    void StoreCount(GameBoard& clGameBoard, int itIndex, int itValue);
    void CountOne(GameBoard& clGameBoard, int itIndex);
    void ThresholdCount(GameBoard& clGameBoard, int itIndex, int itValue);
    [[nodiscard]] bool IsValidSlot(int itIndex, const char* where) const;
    // Reads obParam[code]; false (and a log line) when the code lies outside the array.
    [[nodiscard]] bool ReadTarget(std::span<const int> obParam, int code, int itIndex, int& out) const;
    void SetDisturbActive(srdDisturb& slot, bool active, bool& logged);

    BoardServices* services_;
    BoardEvents events_;
};

}  // namespace game
