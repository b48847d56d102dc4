#pragma once
// SceneRoomPrivate is the single-player game room, the ROOM_PRIVATE scene object of "300. Game".
// It sets up its one seat and the stage's monster with the board's geometry and display parts,
// installs the board's real neighbours (RoomSeatServices, the effect manager's hooks), starts a
// game at each activation (the in-game display, when there is one, reset for it), places the
// opening story units and the goal popup when the stage arrives, opens the result screen with
// the result record, handles the back key (pause, item cancel) and the board items: aiming with
// the item blind, the cell pick, the effects and the item command.
// A scene object of "300. Game"; it owns its seat services and, through SceneRoom, its seat.
// Use: room->OnRequestItemUse(endItemIndex::ITEM_INDEX_BOMB); room->OnPressSelectUnit(press);

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/card/cldCardElement.h"
#include "data/item/ItemIndex.h"
#include "engine/util/Vec.h"
#include "scenes/room/RoomDisplay.h"
#include "scenes/room/SceneRoom.h"

namespace game {

class RoomSeatServices;

class SceneRoomPrivate : public SceneRoom {
  public:
    static constexpr std::string_view kClassName = "SceneRoomPrivate";
    static constexpr float SCENE_BLIND_ALPHA = 0.5f;
    static constexpr double PLAY_READY_DELAY = 0.1;
    // Seconds the finished board stays on screen before a room without a result screen leaves.
    static constexpr double RESULT_FALLBACK_LEAVE_DELAY = 2.0;

    enum class endUnitType : int { UNIT = 0, EFFECT_MANAGER = 1, ITEM = 2, MAX_COUNT = 3 };
    enum class endSelectingType : int { ITEM = 0, CARD = 1 };

    // The item (or card) being aimed at a board cell.
    struct srdSelectingUnit {
        float IncreaseRate = 0.0f;
        engine::Vec2 RevisionPosition;
        engine::Vec2 BoardPosition;
        endSelectingType SelectingType = endSelectingType::ITEM;
        bool IsSelecting = false;
        endItemIndex ItemIndex = endItemIndex::ITEM_INDEX_UNKNOWN;
        int CardSlotIndex = 0;
        cldCardElement CardElement;

        void InitializeUnitSelectingData(engine::Vec2 boardPosition);
        void ResetUnitSelectingData();
        void SetSelectingUnitForUseItem(bool blSelecting) {
            SelectingType = endSelectingType::ITEM;
            IsSelecting = blSelecting;
        }
        void SetSelectingUnitForUseItem(bool blSelecting, endItemIndex enItem) {
            SetSelectingUnitForUseItem(blSelecting);
            ItemIndex = enItem;
        }
        void SetSelectingUnitForUseCard(bool blSelecting) {
            SelectingType = endSelectingType::CARD;
            IsSelecting = blSelecting;
        }
        void SetSelectingUnitForUseCard(bool blSelecting, int itSlot, const cldCardElement& card) {
            SetSelectingUnitForUseCard(blSelecting);
            CardSlotIndex = itSlot;
            CardElement = card;
        }
        // Nothing aimed.
        void Clear() {
            SelectingType = endSelectingType::ITEM;
            IsSelecting = false;
            ItemIndex = endItemIndex::ITEM_INDEX_UNKNOWN;
        }
    };

    struct srdComponents {
        engine::Handle<engine::GameObject> TransformBackgroundCamera;
        engine::Handle<engine::GameObject> TransformPreUICamera;
        engine::Handle<engine::GameObject> TransformPostUICamera;
        engine::Handle<engine::GameObject> TransformEffectCamera;
        engine::Handle<engine::GameObject> TransformUnitCamera;
        engine::Handle<engine::GameObject> TransformPostUnitCamera;
        std::array<std::vector<engine::Handle<engine::GameObject>>, 3> UnitLayerArray;
        engine::Handle<Controller> InputController;
    };

    SceneRoomPrivate();
    ~SceneRoomPrivate() override;
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || SceneRoom::IsClass(className);
    }

    // --- scene hooks ---
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnRestart() override;
    void UpdatePushEscapeKey() override;
    void LoadMenu() override;
    engine::Routine OnStart() override;
    void OnActivate() override;
    void OnDeactivating(endSceneType enNewType) override;
    void OnDeactivate(endSceneType enNewType) override;
    // Quitting the game in the room closes its stage on the server too.
    void OnApplicationQuit() override;
    void OnInitialzeScene(bool blActiveNow) override;
    void OnUpdate() override;
    void OnPressSelectUnit(const Controller::srdLastPress& srPress) override;
    void OnGameStageNotPassHurdle(int itIndex) override;
    void OnLoadMonser(const engine::SkeletonData* skeleton) override;
    void OnStartGame() override;
    void InitializeSeat() override;
    void OnPlayBeginningStoryUnit() override;
    void OnPlayReady() override;

    // --- game start and end (the stage and result replies) ---
    void OnReceiveStoryUnit(const JsonNode& jsData);
    void OnStageClearType(endRoomStageClearType enType);
    void OnGameEnd(const JsonNode& jsData);
    // The display's board height moves the unit layer so the board sits on its frame.
    void UpdateUnitPosition(float flBoardHeight);
    void MoveUnitCameraLayer(int itLayer, endUnitType enGroup);

    // --- board items ---
    void OnRequestItemUse(endItemIndex enItem);
    void RequestCancelItemUse();
    engine::Routine OnProcessItemUseStart(endItemIndex enItem, int itX, int itY);
    void OnProcessItemUse(endItemIndex enItem, int itX, int itY);
    void OnProcessItemUseEnd(endItemIndex enItem, int itX, int itY);
    void OnProcessItemCancel(endItemIndex enItem);
    void ProcessAcceptRequestItemUse(endItemIndex enItem);
    void ProcessRefuseRequestItemUse(endItemIndex enItem);
    void OnProcessItemPreUse(endItemIndex enItem, int itX, int itY);
    void SetActiveBlind(bool blActive, endItemIndex enItem);
    void SetActiveBlind(bool blActive, int enCardAbility, int itCardSlotIndex);
    void SetActiveBlind(bool blActive, endDirectionType enDirection);
    [[nodiscard]] srdSelectingUnit GetUnitSelectingData() const { return UnitSelectingData; }
    // The board cell under a press in board units; may lie off the board.
    [[nodiscard]] static Point CellOfPress(engine::Vec2 position);
    // A world point in board units (the board one unit wide, from the click offset).
    [[nodiscard]] engine::Vec2 BoardPointOf(engine::Vec2 worldPoint) const;
    [[nodiscard]] static bool IsHandledItem(endItemIndex enItem);

    // The in-game display, when it exists.
    [[nodiscard]] RoomDisplay* Display() const;
    [[nodiscard]] RoomSeatServices& Services() const { return *services_; }

    // --- fields ---
    bool IsActiveClickPrevention = false;
    srdSelectingUnit UnitSelectingData;
    engine::Handle<Menu> MenuRoomPrivateInstance;
    srdComponents Components;
    std::string UnitInventory;
    std::string UnitUse;
    std::string UnitReward;

  private:
    // The display of the room's scene (fetched when not yet held); none without one.
    Menu* FetchDisplay();
    void CompletePendingSeatSetup();
    // The effect manager's calls into the room, its display and its monster.
    static void InstallEffectHooks();
    // The seat set-up; a first one waits for the display unless told not to.
    void SetUpSeat(bool blWithoutDisplay);
    void BindBoardDisplayParts(GameBoard& board);
    // The goal popup could not open: what its closing would have done.
    void OpenTurnGateWithoutGoalPopup();

    std::unique_ptr<RoomSeatServices> services_;
};

}  // namespace game
