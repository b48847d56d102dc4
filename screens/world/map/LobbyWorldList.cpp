// LobbyWorldList: set-up, the refresh from the player's state, lookups, input callbacks and the
// unlock of a world. The chain's layout, recycling and jumps are in LobbyWorldListLayout.cpp.

#include "screens/world/map/LobbyWorldList.h"

#include <cmath>
#include <limits>

#include "core/platform/API.h"
#include "core/platform/ApiPlatform.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/Menu.h"
#include "menus/popups/PopupUser.h"
#include "screens/social/notice/MenuNotice.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/lobby/MenuLobbyWorld.h"
#include "screens/world/map/PrefabWorld.h"
#include "screens/world/stage/PrefabStage.h"
#include "screens/world/stage/StageProfile.h"

namespace game {
namespace {

// Binds a row of world panels and the scroll view's callbacks once, then keeps the panels in step
// with requests raised in the player's state. Until Initialize_World has run, the slot count is -1
// and the refresh on each fixed tick returns at once. Drag and scroll events are reduced to a
// direction for Update_Drag. Because panels change worlds as they are handed on, lookups search
// Array_World for the world or stage wanted instead of computing a slot.
void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

}  // namespace

void LobbyWorldList::Awake() {
    Initialize_World();
}

void LobbyWorldList::FixedUpdate() {
    CoordinateByInformation();
}

Menu* LobbyWorldList::Lobby() const {
    return Owner()->GetComponent<Menu>();
}

// Worlds count from 1, so the 0 given without stage data names no world.
int LobbyWorldList::LimitWorld() const {
    const Stage* stage = Stage::Instance();
    return stage ? stage->LimitWorldIndex() : 0;
}

// Gives no panel a world; it only stores handles, hooks up input and hides the two end markers. A
// second run would rebuild Array_World and replace onPress and onDrag, but would add another
// position callback.
void LobbyWorldList::Initialize_World() {
    engine::GameObject* screen = Owner();
    engine::GameObject* list = screen->Find("01. WorldList");
    engine::GameObject* worlds = list ? list->Find("_obWorld") : nullptr;
    if (worlds == nullptr) {
        Debug::LogError("[에러] 월드 목록이 템플릿에 없음 (Menu : " + screen->Path() + ")");
        // Zero, unlike -1, counts as initialised: the tick goes on taking requests, and its loops
        // over the empty Array_World do nothing.
        Data_World_Slot_Count = 0;
        return;
    }
    Panel_World = engine::Handle<engine::UIPanel>(list->GetComponent<engine::UIPanel>());
    ScrollView = engine::Handle<engine::UIScrollView>(list->GetComponent<engine::UIScrollView>());
    if (engine::UIScrollView* view = ScrollView.Get()) {
        // The callbacks capture a handle instead of this, so an event that arrives after the
        // component is gone is dropped.
        const engine::Handle<LobbyWorldList> self(this);
        view->onPositionChanged.push_back([self](engine::Vec2 offset) {
            if (LobbyWorldList* worldList = self.Get()) worldList->ScrollRectValueChanged(offset);
        });
        view->onPress = [self](bool pressed) {
            if (LobbyWorldList* worldList = self.Get()) worldList->OnPressByWorld(pressed);
        };
        view->onDrag = [self](engine::Vec3 offset) {
            if (LobbyWorldList* worldList = self.Get()) worldList->OnDragByWorld(offset);
        };
        // Starting from the list's present height keeps the first position event from being read
        // as a move from 0.
        previousPositionY = list->LocalPosition().y;
    }

    Data_World_Slot_Count = worlds->ChildCount();
    Array_World.clear();
    for (int i = 0; i < Data_World_Slot_Count; ++i) {
        PrefabWorld* world = worlds->Child(i)->GetComponent<PrefabWorld>();
        // A child without a PrefabWorld still takes a place, so slot numbers keep matching the
        // child order. Loops over the array therefore test each handle.
        Array_World.emplace_back(world);
        if (world) world->Initialize(screen, Panel_World.Get());
    }

    engine::GameObject* container = screen->Find("_obDefaultContainer_World");
    Object_DefaultContainer_World = engine::Handle<engine::GameObject>(container);
    Anchor_DefaultContainer_World =
        engine::Handle<engine::UIAnchor>(container ? container->GetComponent<engine::UIAnchor>() : nullptr);

    engine::GameObject* start = list->Find("_spStartWorld");
    Object_StartWorldDesc = engine::Handle<engine::GameObject>(start);
    Anchor_StartWorldDesc =
        engine::Handle<engine::UIAnchor>(start ? start->GetComponent<engine::UIAnchor>() : nullptr);
    Hide(start);
    engine::GameObject* limit = list->Find("_spLockWorld");
    Object_LimitWorldDesc = engine::Handle<engine::GameObject>(limit);
    Anchor_LimitWorldDesc =
        engine::Handle<engine::UIAnchor>(limit ? limit->GetComponent<engine::UIAnchor>() : nullptr);
    Hide(limit);
    engine::GameObject* limitLock = limit ? limit->Find("_spLock") : nullptr;
    Anchor_LimitWorldOffsetDesc =
        engine::Handle<engine::UIAnchor>(limitLock ? limitLock->GetComponent<engine::UIAnchor>() : nullptr);

    // The widget on this object supplies the height returned by
    // GetDistanceBetweenScrollViewAndCamera.
    GabWorldAndBottom = engine::Handle<engine::GameObject>(screen->Find("04. Bottom/_spSide_Bottom/_obGab"));
}

// Accepts the -1 of GetWorldSlotIndex, so the two can be chained without a test in between. Null
// can also mean that the slot exists but holds no live panel.
PrefabWorld* LobbyWorldList::GetWorld(int itSlotIndex) const {
    if (itSlotIndex < 0 || itSlotIndex >= static_cast<int>(Array_World.size())) return nullptr;
    return Array_World[static_cast<size_t>(itSlotIndex)].Get();
}

// The map's tutorial bar waits for the lobby's own popups (the notice, the attendance book and
// what they open, each opened a moment apart), so it never lies under one of them.
bool LobbyWorldList::TutorialMayShow() const {
    Menu* lobby = Lobby();
    return lobby && Menu::HighestMenu() == lobby && !lobby->IsInvoking(MenuLobbyWorld::ATTENDANCE_METHOD) &&
           !MenuNotice::IsCoordinating();
}

// Each boolean request is marked as done before its handler runs, so one raised again by the
// handler itself survives to the next tick.
void LobbyWorldList::CoordinateByInformation() {
    Mine* mine = Mine::Existing();
    if (mine == nullptr || !IsInitialized()) return;
    Mine::srdInformation& information = mine->Information;
    // While a popup is in the way the flag stays up, so the check is postponed, not lost. Once
    // taken, it is spent even if no hook is set.
    if (information.IsNeedCheckTutorial && TutorialMayShow()) {
        information.IsNeedCheckTutorial = false;
        Menu* lobby = Lobby();
        if (const auto& check = WorldMapHooks::Main().CheckTutorial; check && lobby)
            check(*lobby, information.Stage);
    }
    // The request waits until the world information is parsed. It comes before the refreshes
    // below, so they act on the panels after the new layout.
    if (information.IsNeedLobbyUpdate && information.IsParseWorldInformation) {
        information.IsNeedLobbyUpdate = false;
        Coordinate_World();
    }
    if (information.IsNeedUpdateWorldRank) {
        information.IsNeedUpdateWorldRank = false;
        Coordinate_WorldRank();
    }
    if (information.IsNeedUpdateWorldStageProfile && information.IsParseWorldInformation) {
        information.IsNeedUpdateWorldStageProfile = false;
        Coordinate_WorldSlotStageProfile();
    }
    // This flag works the other way round: false is the request. It does not wait for parsed world
    // information, and it can repeat the refresh just above within one tick.
    if (!information.IsInstantiateFriendProfile) {
        information.IsInstantiateFriendProfile = true;
        Coordinate_WorldSlotStageProfile();
    }
    if (information.IsNeedUpdateStarCount) {
        information.IsNeedUpdateStarCount = false;
        Coordinate_WorldStarCount();
    }
    // The neighbours are refreshed too: 12 covers stages 11, 12 and 13. Zero or less means no
    // request, and -1 is written back once the loop is done.
    if (const int stage = information.NeedUpdateStageIndex; stage > 0) {
        for (int t = stage - 1; t <= stage + 1; ++t)
            if (t >= 0) Coordinate_StageClearGrade(t);
        information.NeedUpdateStageIndex = -1;
    }
}

void LobbyWorldList::Coordinate_WorldRank() {
    for (const auto& handle : Array_World)
        if (PrefabWorld* world = handle.Get()) world->Coordinate_WorldRank();
}

void LobbyWorldList::Coordinate_WorldSlotStageProfile() {
    for (const auto& handle : Array_World)
        if (PrefabWorld* world = handle.Get()) world->Coordinate_WorldStageProfile();
}

// A new star count reaches the panels as a refresh of their lock.
void LobbyWorldList::Coordinate_WorldStarCount() {
    for (const auto& handle : Array_World)
        if (PrefabWorld* world = handle.Get()) world->Coordinate_Lock();
}

// Resolves the stage's world first, so only panels showing that world are searched. If none shows
// it, nothing is drawn and the record stays in the player's state.
void LobbyWorldList::Coordinate_StageClearGrade(int itStageIndex) {
    const Stage* stage = Stage::Instance();
    const Mine* mine = Mine::Existing();
    if (stage == nullptr || mine == nullptr) return;
    const int world = stage->GetWorldIndexOfStage(itStageIndex);
    if (world < 0) return;
    const int star = mine->GetClearRecord(itStageIndex).Star;
    for (const auto& handle : Array_World) {
        PrefabWorld* panel = handle.Get();
        if (panel == nullptr || panel->Data_Index_World != world) continue;
        const auto& nodes = panel->Stages();
        for (size_t j = 0; j < nodes.size() && j < static_cast<size_t>(Stage::MAX_STAGE_COUNT); ++j) {
            PrefabStage* node = nodes[j].Get();
            if (node && node->Data_StageIndex == itStageIndex) node->SetClearGrade(star);
        }
    }
}

// Slot and world numbers are unrelated: if the slots hold worlds 4, 5 and 3, asking for 3 gives 2.
// The result holds only until the panels are handed on, and -1 means no panel shows that world.
int LobbyWorldList::GetWorldSlotIndex(int itWorldIndex) const {
    for (size_t i = 0; i < Array_World.size(); ++i)
        if (const PrefabWorld* world = Array_World[i].Get(); world && world->Data_Index_World == itWorldIndex)
            return static_cast<int>(i);
    return -1;
}

// Null means only that no panel holds the stage at present, not that the stage does not exist.
PrefabWorld* LobbyWorldList::GetWorldPrefabByStageIndex(int stageIndex) {
    for (const auto& handle : Array_World)
        if (PrefabWorld* world = handle.Get(); world && world->GetStagePrefab(stageIndex)) return world;
    return nullptr;
}

// A missing object or widget gives 0, the same as a gap without height.
int LobbyWorldList::GetDistanceBetweenScrollViewAndCamera() const {
    const engine::GameObject* gap = GabWorldAndBottom.Get();
    const auto* widget = gap ? gap->GetComponent<engine::UIWidget>() : nullptr;
    return widget ? widget->Height() : 0;
}

currentMapStatus LobbyWorldList::GetVisibleWorldStatus() {
    currentMapStatus status;
    if (Array_World.empty()) return status;
    // Visibility is brought up to date first, because the loop skips panels that are not visible.
    // If none is, the status keeps its world of -1.
    Update_SlotVisible();
    const engine::UIPanel* panel = Panel_World.Get();
    const float centre = panel ? panel->ClipOffset().y : 0;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& handle : Array_World) {
        const PrefabWorld* world = handle.Get();
        if (world == nullptr || !world->IsVisible()) continue;
        const float y = world->Owner()->LocalPosition().y;
        // The comparison is strict, so of two panels equally far from the centre the earlier slot
        // wins.
        if (std::abs(y - centre) < nearest) {
            nearest = std::abs(y - centre);
            status.WorldIndex = world->Data_Index_World;
            const int height = world->BackgroundHeight();
            // The sign tells the side: with the centre at 300 and a height of 1200, a panel at 900
            // gives 0.5 and one at 0 gives -0.25. A height of 0 gives 0 instead of a division by
            // zero.
            status.Distance = height > 0 ? (y - centre) / static_cast<float>(height) : 0;
        }
    }
    return status;
}

// Jump passes its target as vtoffset, so the value is a place to spring to, not a distance to
// move.
void LobbyWorldList::DragWorldMap(engine::Vec3 vtoffset, float scrollStrength) {
    if (const engine::UIPanel* panel = Panel_World.Get())
        engine::SpringPanel::Begin(panel->Owner(), vtoffset, scrollStrength);
}

void LobbyWorldList::Jump(engine::Vec3 target) {
    DragWorldMap(target, JUMP_SPRING_STRENGTH);
}

void LobbyWorldList::HidePopupUser() {
    if (PopupUser* popup = Instance_PopupUser.Get()) popup->Hide();
}

// The argument is ignored, so the drag total restarts on whichever press state is reported.
void LobbyWorldList::OnPressByWorld(bool /*blPress*/) {
    if (Menu* lobby = Lobby()) lobby->SetAccumulateDragValue(0);
}

void LobbyWorldList::OnDragByWorld(engine::Vec3 offset) {
    // A purely sideways drag neither moves the chain nor hides the user popup.
    if (offset.y == 0) return;
    Update_Drag(offset.y < 0);
    if (Menu* lobby = Lobby()) {
        // Distances add up whatever their direction: 0.06 down and 0.05 up make 0.11, which passes
        // the benchmark of 0.1.
        lobby->SetAccumulateDragValue(lobby->AccumulateDragValue() + std::abs(offset.y));
        // A player who scrolls while the own marker walks is not asked for a review on arrival.
        if (lobby->AccumulateDragValue() >= DRAG_BENCHMARK_VALUE) StageProfile::IsCallFinishedFunc = false;
    }
    HidePopupUser();
}

void LobbyWorldList::ScrollRectValueChanged(engine::Vec2 offset) {
    // The list's own height stands for the pointer's: it moves with the finger while dragging
    // and keeps moving while the map glides on, so the pool follows a flick too.
    const float y = offset.y;
    // An event at an unchanged height has no direction, so it must not reach Update_Drag.
    if (y == previousPositionY) return;
    // A fall from 100 to 80 passes true, matching the negative drag in OnDragByWorld. The old
    // height is replaced only after this comparison.
    Update_Drag(previousPositionY > y);
    previousPositionY = y;
    HidePopupUser();
    // Called last, so the hook runs after the chain has been updated for the new position.
    if (const auto& follow = WorldMapHooks::Main().MinimapSetDisplayCurrentMap) follow();
}

// Only sends the request; the panel stays locked until OnUnlockingWorld is called.
void LobbyWorldList::OnClick_Unlock(int itWorldIndex) {
    if (const auto& ready = WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY) {
        ready(itWorldIndex, false);
    } else {
        Debug::LogWarning(
            TextFormat::Format("[경고] 월드 열기 요청 명령이 연결되지 않음 (World : {0})", {itWorldIndex}));
    }
}

// Takes the world from the player's state, which must already name the opened world. If no panel
// shows that world, nothing is played.
void LobbyWorldList::OnUnlockingWorld() {
    const Mine* mine = Mine::Existing();
    if (mine == nullptr) return;
    PrefabWorld* world = GetWorld(GetWorldSlotIndex(mine->Information.World));
    if (world == nullptr) return;
    // Lowered before Unlock, so that call runs on a panel that already counts as open.
    world->Data_IsLockWorld = false;
    world->Unlock();
}

float LobbyWorldList::ScreenRemainder() {
    const auto width = static_cast<float>(API::Platform().ScreenWidth());
    const auto height = static_cast<float>(API::Platform().ScreenHeight());
    // Guards the division below when the platform reports no width.
    if (width <= 0) return 0;
    // A 1080 by 2340 screen gives 1366 - 1664 = -298, and a 1536 by 2048 one gives 1366 - 1024 =
    // 342, so callers must expect either sign.
    return START_WORLD_STANDARD_RESOLUTION_Y - START_WORLD_STANDARD_RESOLUTION_X * height / width;
}

}  // namespace game
