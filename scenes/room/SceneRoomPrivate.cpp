// SceneRoomPrivate: creation, activation and start, the seat set-up, the game's start from the
// stage reply, the game end, the tick and the back key. Item use is in SceneRoomPrivateItem.cpp.

#include "scenes/room/SceneRoomPrivate.h"

#include "board/rules/GameBoard.h"
#include "board/visual/EffectManager.h"
#include "board/visual/GameBackground.h"
#include "board/visual/GameBoardElementBase.h"
#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"
#include "menus/loading/MenuLoading.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/room/RoomScreenHooks.h"
#include "scenes/room/RoomSeatServices.h"

namespace game {
namespace {

// Named scene objects anywhere in the loaded scenes, inactive ones included.
engine::GameObject* Named(std::string_view name) {
    return API::GetFirstNamedObjectInScene(name);
}

// A null parent gives null, so lookups can be chained, as with the turn panel and its labels,
// without a check between them.
engine::GameObject* ChildOf(engine::GameObject* parent, std::string_view name) {
    return parent ? parent->Find(name) : nullptr;
}

// Walks depth first, adding each child before that child's own children. The starting object
// itself is left out, and a null start adds nothing.
void CollectBelow(engine::GameObject* object, std::vector<engine::Handle<engine::GameObject>>& out) {
    if (!object) return;
    for (int i = 0; i < object->ChildCount(); ++i) {
        engine::GameObject* child = object->Child(i);
        out.emplace_back(child);
        CollectBelow(child, out);
    }
}

}  // namespace

// The services are made with the room, so their pointer is ready when SetUpSeat passes it to the
// monster and the board, however late that set-up runs.
SceneRoomPrivate::SceneRoomPrivate() : services_(std::make_unique<RoomSeatServices>(*this)) {
    DataSceneType = endSceneType::ROOM_PRIVATE;
}

SceneRoomPrivate::~SceneRoomPrivate() {
    // The seats go first: their boards still point at the services.
    ReleaseSeats();
}

// Only looks at the handle and creates nothing. The callbacks ask again at each call, so they
// follow a display that turns up later and do nothing while there is none.
RoomDisplay* SceneRoomPrivate::Display() const {
    return RoomDisplay::Of(MenuRoomPrivateInstance.Get());
}

// Asks for the menu whenever the handle is empty, so a failed attempt is repeated at the next
// call. The result may still be null, and the callers test for it.
Menu* SceneRoomPrivate::FetchDisplay() {
    if (!MenuRoomPrivateInstance)
        MenuRoomPrivateInstance = engine::Handle<Menu>(
            Menu::InstanceMenu(Menu::TypeMenuRoomPrivate, DEFINE_SYSTEM::PRE_RENDER_LAYER));
    return MenuRoomPrivateInstance.Get();
}

// --- creation, activation, start ---

void SceneRoomPrivate::InstallEffectHooks() {
    EffectManager* manager = EffectManager::Instance();
    // Without an effect manager no hook is set.
    if (!manager) return;
    // The effects reach whichever single-player room is present when they play or end.
    const auto room = [] { return Scene::GetPresentScene<SceneRoomPrivate>(); };
    // The hooks capture these lookups by value and hold no room or display pointer. A room that
    // has been replaced is therefore never called through them, and with no room present they do
    // nothing.
    const auto display = [room]() -> RoomDisplay* {
        SceneRoomPrivate* present = room();
        return present ? present->Display() : nullptr;
    };
    EffectManager::EffectHooks& hooks = manager->Hooks();
    hooks.IsRoomScene = [room] { return room() != nullptr; };
    // The staff's effect ends after its use has cleared the aim: what tells an item's staff from
    // a card's is the kind of the selection, which a cleared aim keeps as the item kind.
    hooks.IsSelectingItem = [room] {
        const SceneRoomPrivate* present = room();
        return present && present->UnitSelectingData.SelectingType == endSelectingType::ITEM;
    };
    hooks.OnProcessItemUseEnd = [room](int item, int x, int y) {
        if (SceneRoomPrivate* present = room())
            present->OnProcessItemUseEnd(static_cast<endItemIndex>(item), x, y);
    };
    hooks.OnClearMainHurdle = [display](int slot) {
        if (RoomDisplay* shown = display()) shown->OnClearMainHurdle(slot);
    };
    hooks.OnFailMainHurdle = [display](int slot) {
        if (RoomDisplay* shown = display()) shown->OnFailMainHurdle(slot);
    };
    hooks.SetStar = [display](int stars) {
        if (RoomDisplay* shown = display()) shown->SetStar(stars);
    };
    hooks.MonsterDamage = [room] {
        SceneRoomPrivate* present = room();
        if (present && present->Monster) present->Monster->MonsterDamage();
    };
    hooks.PlaySound = [](std::string_view sound, float volume) {
        if (Sound::IsUsable()) Sound::Instance()->PlayEffect(sound, volume, Sound::NONE);
    };
    hooks.ReserveSound = [](std::string_view sound, float delay, float volume) {
        if (Sound::IsUsable()) Sound::Instance()->ReserveEffect(sound, delay, volume, Sound::NONE);
    };
}

void SceneRoomPrivate::Awake() {
    DataSceneType = endSceneType::ROOM_PRIVATE;
    SetPresentSceneType(endSceneType::ROOM_PRIVATE);
    Scene::Awake();
    // Activation runs before the cameras, the controller and the unit layers are looked up below,
    // so code reached from here must cope with an empty Components. The call in OnEnable returns
    // at once when the ACTIVATED flag is set.
    OnActivate();

    // The cameras fit the design screen through the letterbox; they keep no size of their own.
    engine::GameObject* root = Owner();
    Components.TransformBackgroundCamera =
        engine::Handle<engine::GameObject>(root->Find("01. BG UI/01. Camera"));
    Components.TransformPreUICamera = engine::Handle<engine::GameObject>(root->Find("02. Pre UI/01. Camera"));
    Components.TransformUnitCamera = engine::Handle<engine::GameObject>(root->Find("03. Unit/01. Camera"));
    Components.TransformEffectCamera =
        engine::Handle<engine::GameObject>(root->Find("04. Effect/01. Camera"));
    Components.TransformPostUICamera =
        engine::Handle<engine::GameObject>(root->Find("05. Post UI/01. Camera"));
    Components.TransformPostUnitCamera =
        engine::Handle<engine::GameObject>(root->Find("06. Unit/01. Camera"));
    Components.InputController = engine::Handle<Controller>(API::GetFirstObjectsInScene<Controller>());
    if (Controller* controller = Components.InputController.Get()) {
        // The board's touches come to this room.
        const engine::Handle<engine::GameObject> self(root);
        // Handlers are given as a target object and a method name in text. Renaming one of these
        // methods needs its string changed too, since the compiler can't connect the two.
        controller->OnPressTarget = self;
        controller->OnPressFunction = "OnPressGameBoard";
        controller->OnPressTargetForHoldingState = self;
        controller->OnPressFunctionForHoldingState = "OnPressSelectUnit";
        controller->OnDragTarget = self;
        controller->OnDragFunction = "OnDragGameBoard";
        controller->OnTurnTarget = self;
        controller->OnTurnFunction = "OnTurnGameBoard";
    }

    InstallEffectHooks();

    engine::GameObject* unitCamera = Components.TransformUnitCamera.Get();
    // The array positions are the values of endUnitType: 0 for UNIT, 1 for EFFECT_MANAGER and 2
    // for ITEM. MoveUnitCameraLayer indexes by that enum, so the order must match. The lists are
    // taken once here, and objects added under these nodes later are not in them.
    CollectBelow(ChildOf(unitCamera, "01. Unit"), Components.UnitLayerArray[0]);
    CollectBelow(ChildOf(unitCamera, "05. EffectManager"), Components.UnitLayerArray[1]);
    CollectBelow(ChildOf(unitCamera, "06. Item"), Components.UnitLayerArray[2]);
}

void SceneRoomPrivate::OnEnable() {
    StartRoutine(MenuLoading::CloseAfterAMoment(), "CloseAfterAMoment");
    OnActivate();
    Scene::OnEnable();
}

void SceneRoomPrivate::Start() {
    StartRoutine(OnStart(), "OnStart");
}

engine::Routine SceneRoomPrivate::OnStart() {
    return SceneRoom::OnStart();
}

// Does its work once per activation: the ACTIVATED flag turns away repeated calls, which do come,
// since Awake and OnEnable both call it.
void SceneRoomPrivate::OnActivate() {
    if (IsSetFlag(endSceneFlag::ACTIVATED)) return;
    SetPresentSceneType(DataSceneType);
    // The menus are requested before the packet hold is lifted, so a held reply can't run ahead of
    // that request.
    LoadMenu();
    // The replies held since the room-open reply may run now.
    Main::UnsetFlag(Main::HOLD_PACKET);
    // Tries again a set-up that had to wait for the display. If there is still no display the flag
    // is raised once more, and the game start finishes the job. It comes before OnEnterRoom so
    // that the seat list passed there is as complete as it can be.
    if (IsSetFlag(endSceneFlag::NEED_INITIALIZED_SEAT)) InitializeSeat();
    if (Mine* mine = Mine::Existing()) StartRoutine(mine->OnEnterRoom(SeatList()), "OnEnterRoom");
    SceneRoom::OnActivate();
}

void SceneRoomPrivate::OnInitialzeScene(bool blActiveNow) {
    InitializeSeat();
    if (Menu* display = FetchDisplay()) display->CoordinateTutorialList(-1);
    Menu::CloseMenu(Menu::TypeMenuTutorial);
    Menu::CloseMenu(Menu::TypeMenuSubtitle);
    // Turns are shut off for the new game. When the goal popup can't open,
    // OpenTurnGateWithoutGoalPopup turns them on again.
    SetIsAbleProgressTurn(false);
    Scene::OnInitialzeScene(blActiveNow);
}

void SceneRoomPrivate::OnRestart() {
    MenuLoading::Close();
    Scene::OnRestart();
    // The object stays on, so its enable hook runs here to end the switch.
    OnEnable();
    Menu::CloseMenu(Menu::TypeMenuGameReady);
}

void SceneRoomPrivate::OnStartGame() {
    // The display is fetched first because the steps below depend on its handle: the seat
    // completion binds the board to the display's parts, and Display() reads the same handle for
    // the reset and the board position.
    Menu* menu = FetchDisplay();
    MenuRoomInstance = engine::Handle<Menu>(menu);
    CompletePendingSeatSetup();
    RoomDisplay* display = Display();
    if (display) display->Reset();
    // Without a display the aiming data starts from a zero board position.
    UnitSelectingData.InitializeUnitSelectingData(display ? display->BoardPosition() : engine::Vec2{});
    if (Mine* mine = Mine::Existing()) mine->ClearItemUseCount();
}

// Does nothing unless an earlier set-up stopped to wait for the display. SetUpSeat takes the flag
// down again, so a second call has no effect.
void SceneRoomPrivate::CompletePendingSeatSetup() {
    if (!IsSetFlag(endSceneFlag::NEED_INITIALIZED_SEAT)) return;
    // The game starts now: a room without a display plays without one rather than not at all.
    if (!Display()) Debug::LogWarning("[경고] 게임 화면 없이 좌석을 준비함");
    SetUpSeat(true);
    // The seat has only now been made. An OnEnterRoom that ran during the wait was given the list
    // without it, so Mine is bound to the list here.
    if (Mine* mine = Mine::Existing()) mine->BindSeat(SeatList());
}

void SceneRoomPrivate::LoadMenu() {
    (void)Menu::GetMenu(Menu::TypeMenuGameEnd, DEFINE_SYSTEM::POST_RENDER_LAYER, false);
    (void)Menu::GetMenu(Menu::TypeMenuLoading, DEFINE_SYSTEM::LOADING_LAYER, false);
    (void)Menu::GetMenu(Menu::TypeMenuShopItem, DEFINE_SYSTEM::POST_RENDER_LAYER, false);
}

void SceneRoomPrivate::OnDeactivating(endSceneType enNewType) {
    if (AdMob::IsUsable()) AdMob::Instance()->HideAd(endAds::BANNER_GAME);
    Scene::OnDeactivating(enNewType);
}

// The empty body replaces the inherited step, so leaving the room does its work in OnDeactivating
// alone.
void SceneRoomPrivate::OnDeactivate(endSceneType /*enNewType*/) {}

// --- the seat ---

void SceneRoomPrivate::InitializeSeat() {
    SetUpSeat(false);
}

// Has two modes, told apart by the INITIALIZED_SEAT flag. The first pass builds the monster, the
// seat and the board and wires them to the services and the display. Later passes keep those
// objects and only reset them, so pointers handed out in the first pass stay valid.
void SceneRoomPrivate::SetUpSeat(bool blWithoutDisplay) {
    const bool repeat = IsSetFlag(endSceneFlag::INITIALIZED_SEAT);
    // The monster is made even if the set-up then stops to wait for the display. The Monster test
    // lets the later completion reuse it instead of making a second one.
    if (!repeat && !Monster) Monster = std::make_unique<GameMonster>();
    // A first set-up waits for the display the board draws into; the game start completes it.
    if (!repeat && !blWithoutDisplay && !FetchDisplay()) {
        // Returning here leaves INITIALIZED_SEAT unset, so the next attempt counts as a first pass
        // again. OnActivate and CompletePendingSeatSetup look for this flag.
        SetFlag(endSceneFlag::NEED_INITIALIZED_SEAT);
        return;
    }
    UnsetFlag(endSceneFlag::NEED_INITIALIZED_SEAT);
    if (!repeat) {
        Background = API::GetFirstObjectsInScene<GameBackground>();
        Monster->SetBackground(Background);
        Monster->SetServices(services_.get());
        services_->ListenTo(*Monster);
        // The callback looks the display up at each call instead of capturing it, so a monster
        // wired without a display still reaches one that appears later. It captures this, so it
        // must not be called after the room is gone.
        Monster->SetStar = [this](int count) {
            if (RoomDisplay* display = Display()) display->SetStar(count);
        };
        Monster->OnRefreshInformation = [this] {
            if (RoomDisplay* display = Display()) display->HideQuest();
        };
    }
    // Runs on both passes. On the first it has to follow the wiring above, so that the monster
    // already has its background, services and callbacks when it resets.
    Monster->Reset(true);

    if (!repeat) {
        SeatCount = 1;
        Seat.clear();
        // Resizing the emptied list leaves a null pointer in each place, and the loop below fills
        // it.
        Seat.resize(static_cast<std::size_t>(SeatCount));
    }
    // The room's own unit layer is preferred. The search by name is the fallback, and if that
    // finds nothing too, the board gets no element factory.
    engine::GameObject* unitNode = Owner()->Find("03. Unit/01. Camera/01. Unit");
    if (!unitNode) unitNode = Named("01. Unit");
    for (int i = 0; i < SeatCount; ++i) {
        std::unique_ptr<GameSeat>& seat = Seat[static_cast<std::size_t>(i)];
        // A seat that is kept already has its services, geometry, factory and display parts, so it
        // is only reinitialized and the wiring below is skipped. Listening to the same board a
        // second time is avoided this way.
        if (repeat && seat) {
            seat->Reinitialize();
            continue;
        }
        // The 5 by 5 here matches the bounds OnPressSelectUnit uses to check a picked cell. Change
        // them together, or presses on valid cells are refused or cells off the board accepted.
        seat = std::make_unique<GameSeat>(i, 5, 5);
        seat->SetMonster(Monster.get());
        seat->SetBackground(Background);
        GameBoard& board = seat->GetBoard();
        // Services, rectangles and the element factory are all set before Initialize, so the board
        // has its geometry and neighbours by the time it starts up.
        board.SetServices(services_.get());
        services_->ListenTo(board);
        board.SetBoardRect(DEFINE_BOARD::GAME_PRIVATE_BOARD_POSITION);
        board.SetUnitRect(DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_OFFSET_VALUE,
                          DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_OFFSET_SCALE,
                          DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_SIZE_VALUE,
                          DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_SIZE_SCALE,
                          DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_INTERVAL);
        board.SetEffectRect(DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_OFFSET,
                            DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_SIZE,
                            DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_INTERVAL);
        if (unitNode) board.SetElementFactory(GameBoardElementBase::MakeFactory(unitNode, seat.get()));
        seat->Initialize();
        services_->Attach(&board, Monster.get());
        if (EffectManager* effects = EffectManager::Instance()) effects->Update_Seat(seat.get());
        BindBoardDisplayParts(board);
    }
    if (Mine* mine = Mine::Existing()) mine->OnInitializeSeat();
    // Raised last, so a set-up that returned early is never taken for a finished one.
    SetFlag(endSceneFlag::INITIALIZED_SEAT);
}

// Fills the board's asset slots with scene objects. A lookup that finds nothing leaves its slot
// null, which is why OnStageClearType tests the slots before using them.
void SceneRoomPrivate::BindBoardDisplayParts(GameBoard& board) {
    auto& asset = board.AssetInformation.Asset;
    // The in-game display carries the turn counter and the board frame; the unit layer's own
    // frame and top panel stand in for them only in a room without one.
    Menu* display = MenuRoomPrivateInstance.Get();
    engine::GameObject* displayTop = display ? display->Owner()->Find("02. TopPanel") : nullptr;
    if (displayTop) {
        engine::GameObject* units = Owner()->Find("03. Unit/01. Camera");
        for (std::string_view standIn : {"02. TopPanel", "01. Unit/_spBoardFrame", "01. Unit/_obTiles"})
            if (engine::GameObject* object = units ? units->Find(standIn) : nullptr) object->SetActive(false);
    }
    // When the display has a top panel, its pointer is used directly. The unit layer has a panel
    // of the same name, and the search by name includes inactive objects, so it could return the
    // one just switched off.
    engine::GameObject* turnBG = ChildOf(displayTop ? displayTop : Named("02. TopPanel"), "_spTurnBG");
    asset.TurnMissileEffectPosition = Named("_spTurnMissileEffectTarget");
    asset.TurnExplosionEffectPosition = Named("_spTurnExplosionEffectTarget");
    asset.TurnSprite = turnBG;
    asset.Turn = ChildOf(turnBG, "_lbTurnValue");
    asset.TurnLabel1 = ChildOf(turnBG, "_lbTurnDesc");
    asset.TurnLabel2 = ChildOf(turnBG, "_lbTimeDesc");
    asset.Score = displayTop ? display->Owner()->Find("01. Board/_lbScore")
                             : ChildOf(Named("02. TopPanel"), "_lbScoreValue");
    asset.ComboAnimator = Named("ComboAnimator");
    asset.ComboNumber = Named("_lbComboNumber");
    asset.ComboAnchor = Named("_spComboText");
    asset.CombineAnimator = Named("CombineAnimator");
    asset.CombineSprite = Named("_spCombineText");
}

// --- a game from the stage reply ---

void SceneRoomPrivate::OnReceiveStoryUnit(const JsonNode& jsData) {
    // These are only stored here. UnitUse is read later by OnPlayBeginningStoryUnit, so this must
    // run before it for the opening units to appear.
    UnitInventory = jsData.GetString("UnitInventory");
    UnitUse = jsData.GetString("UnitUse");
    UnitReward = jsData.GetString("UnitReward");
}

// Switches the counter between turns and time. For the TIME type, turn becomes false: TurnLabel1
// is hidden, TurnLabel2 is shown and the sprite becomes Image_Room_Clock_2. The TURN type gives
// the reverse, and other types leave the counter as it was.
void SceneRoomPrivate::OnStageClearType(endRoomStageClearType enType) {
    const int index = Mine::GetSeatIndex();
    // The seat list is empty until the set-up has run and holds one seat afterwards, so only index
    // 0 can pass. The pointer is tested too, because a resized place starts out null.
    if (index < 0 || index >= static_cast<int>(Seat.size()) || !Seat[static_cast<std::size_t>(index)]) return;
    const auto& asset = Seat[static_cast<std::size_t>(index)]->GetBoard().AssetInformation.Asset;
    bool turn = true;
    if (enType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME) {
        turn = false;
    } else if (enType != endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN) {
        return;
    }
    if (asset.TurnLabel1) asset.TurnLabel1->SetActive(turn);
    if (asset.TurnLabel2) asset.TurnLabel2->SetActive(!turn);
    if (auto* sprite = asset.TurnSprite ? asset.TurnSprite->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetSpriteName(turn ? "Image_Room_Clock_1" : "Image_Room_Clock_2");
}

void SceneRoomPrivate::OnPlayBeginningStoryUnit() {
    RoomDisplay* display = Display();
    const std::string unitUse = UnitUse;
    // The room, the display and the text are passed as parameters, not captured. Parameters are
    // copied into the coroutine's frame, while captures would belong to the temporary lambda and
    // be gone once the routine resumes after its wait.
    StartRoutine(
        [](SceneRoomPrivate* room, RoomDisplay* shown, std::string units) -> engine::Routine {
            // The wait holds back the goal popup until the opening units are placed. Without a
            // display the routine goes straight on to schedule OnPlayReady.
            if (shown) co_await shown->ProcessUnitUse(units);
            room->Invoke("OnPlayReady", PLAY_READY_DELAY);
        }(this, display, unitUse),
        "ProcessUnitUse");
}

void SceneRoomPrivate::OnPlayReady() {
    // The popup is skipped only in developer mode, and there only when the quest info setting is
    // off.
    if (!Main::IsSetFlag(Main::DEV_MODE) || DEFINE_SYSTEM::USE_QUEST_INFO_ON_EDITOR_GAMEROOM_MODE) {
        if (!Menu::OpenMenu(Menu::TypeMenuQuest, Menu::HighestMenu(), GetMenuCameraLayer()))
            OpenTurnGateWithoutGoalPopup();
        return;
    }
    WhiteOutScene();
    if (GameBoard* board = PlayerBoard()) {
        board->SetFlag(endBoardFlag::SHOWED_CONDITION);
        board->SetFlag(endBoardFlag::SHOWED_READY_GO);
    }
}

void SceneRoomPrivate::OpenTurnGateWithoutGoalPopup() {
    // What the goal popup does when it closes, so that a room without it can still be played.
    Debug::LogWarning("[경고] 목표 팝업을 열 수 없어 바로 게임을 시작함");
    WhiteOutScene();
    if (GameBoard* board = PlayerBoard()) {
        board->SetFlag(endBoardFlag::SHOWED_CONDITION);
        board->SetFlag(endBoardFlag::SHOWED_READY_GO);
    }
    // Comes after the two board flags, so the goal and the ready step already count as shown when
    // turns are allowed.
    SetIsAbleProgressTurn(true);
}

// --- display ---

void SceneRoomPrivate::UpdateUnitPosition(float flBoardHeight) {
    const auto* unitRoot =
        Owner()->Find("03. Unit") ? Owner()->Find("03. Unit")->GetComponent<engine::UIRoot>() : nullptr;
    const auto* preRoot =
        Owner()->Find("02. Pre UI") ? Owner()->Find("02. Pre UI")->GetComponent<engine::UIRoot>() : nullptr;
    // Scales the display's board height by the ratio of the two roots' height-to-width
    // proportions. With a unit root 1000 wide and 2000 high (2.0), a Pre UI root 1000 wide and
    // 1600 high (1.6) and a board height of 80, y is 2.0 * 80 / 1.6 = 100.
    float y = 0.0f;
    // A missing root or a size that is not positive would divide by zero or by nothing useful, so
    // y stays 0 then, as it does for a board height of 0.
    if (flBoardHeight != 0.0f && unitRoot && preRoot && unitRoot->ManualWidth() > 0 &&
        preRoot->ManualWidth() > 0 && preRoot->ManualHeight() > 0) {
        const float unitRatio = static_cast<float>(unitRoot->ManualHeight()) / unitRoot->ManualWidth();
        const float preRatio = static_cast<float>(preRoot->ManualHeight()) / preRoot->ManualWidth();
        y = unitRatio * flBoardHeight / preRatio;
    }
    if (engine::GameObject* units = Owner()->Find("03. Unit/01. Camera/01. Unit")) {
        const engine::Vec3 p = units->LocalPosition();
        // Only y follows the board height; x is kept and z is set to 0.
        units->SetLocalPosition({p.x, y, 0.0f});
    }
}

void SceneRoomPrivate::MoveUnitCameraLayer(int itLayer, endUnitType enGroup) {
    const int group = static_cast<int>(enGroup);
    // Keeps the index inside UnitLayerArray. MAX_COUNT is 3, the array's size, so a new group
    // needs both raised.
    if (group < 0 || group >= static_cast<int>(endUnitType::MAX_COUNT)) return;
    for (const auto& object : Components.UnitLayerArray[static_cast<std::size_t>(group)])
        if (object) object->SetLayer(itLayer);
}

void SceneRoomPrivate::OnUpdate() {
    if (!IsActiveAndEnabled()) return;
    if (RoomDisplay* display = Display()) display->OnUpdate();
    SceneRoom::OnUpdate();
}

void SceneRoomPrivate::OnGameStageNotPassHurdle(int itIndex) {
    if (RoomDisplay* display = Display()) display->OnQuestSlotDontPassHurdle(itIndex);
}

void SceneRoomPrivate::OnLoadMonser(const engine::SkeletonData* skeleton) {
    // The hook may be unset, so it is tested before the call.
    if (const auto& load = RoomScreenHooks::Main().MenuGameEnd_OnLoadMonser) load(skeleton);
}

// --- back key ---

void SceneRoomPrivate::OnApplicationQuit() {
    // A room that is no longer the present scene sends nothing, so quitting elsewhere doesn't send
    // a room close from here.
    if (Scene::GetPresentScene(kClassName) != this) return;
    Debug::Log("[안내] 방에서 게임 종료: 방 나가기 송신");
    SceneCommands::Main().RoomClose();
}

// One press does one thing, and the order of the tests decides which: an open menu closes first,
// then an item being aimed is cancelled, then a card blind swallows the key, then a pending result
// blocks it. Only if none of these applies does the pause menu open.
void SceneRoomPrivate::UpdatePushEscapeKey() {
    if (!engine::UIInputRouter::Main().WasBackPressed()) return;
    if (CloseHighestMenuByEscapeKey()) return;
    RoomDisplay* display = Display();
    const bool blind = display && display->IsActiveBlind();
    const RoomDisplay::endBlindType type =
        blind ? display->TypeActiveBlind() : RoomDisplay::endBlindType::NONE;
    if (UnitSelectingData.IsSelecting && blind) {
        if (type == RoomDisplay::endBlindType::ITEM) {
            OnProcessItemCancel(UnitSelectingData.ItemIndex);
            return;
        }
        if (type == RoomDisplay::endBlindType::CARD) return;
    }
    // A card blind blocks the key even when nothing is being aimed. A drag blind is not caught
    // here, so pause can still open over it.
    if (blind && type == RoomDisplay::endBlindType::CARD) return;
    const Mine* mine = Mine::Existing();
    // Between the game's end and its result the stage is not left: a room close sent then
    // overtakes the result, and the failed or cleared result is never shown.
    if (const GameBoard* board = mine ? mine->Board : nullptr;
        board && board->IsGameOverRequested() && !board->IsSetFlag(endBoardFlag::GAME_RESULT_RECEIVED)) {
        Debug::Log("[안내] 게임 결과를 기다리는 중이라 일시 정지를 열지 않음");
        return;
    }
    // Without Mine the pause menu is given stage 0.
    const int stage = mine ? mine->SceneInformation.StageIndex : 0;
    (void)RoomScreenHooks::Main().MenuPause_Show(Menu::HighestMenu(), stage);
}

}  // namespace game
