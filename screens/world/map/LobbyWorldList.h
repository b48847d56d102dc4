#pragma once
// LobbyWorldList is the world list of the lobby world screen: the vertical map of every world
// from 1 to the limit world, drawn by a small pool of world panels that form a chain and are
// handed on from one end to the other as the player drags (with momentum), so only the worlds
// near the view are ever laid out. It lays the chain around the player's world and centres
// the map on the unlocked stage, refreshes from the player's state on every fixed tick, jumps
// to a world, tells which world is in view, and plays the unlock of a world.
// The component sits on the lobby world screen's root object, next to the screen's menu, and
// lives as long as the screen; the screen's template holds the parts it binds at creation.
// Use: list->MoveWorld(3); currentMapStatus status = list->GetVisibleWorldStatus();

#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class UIAnchor;
class UIPanel;
class UIScrollView;
}  // namespace engine

namespace game {

class Menu;
class PopupUser;
class PrefabWorld;

// The world nearest the middle of the map and its offset in background heights.
struct currentMapStatus {
    int WorldIndex = -1;
    float Distance = 0;
};

class LobbyWorldList : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "LobbyWorldList";

    static constexpr float START_WORLD_STANDARD_RESOLUTION_X = 768;
    static constexpr float START_WORLD_STANDARD_RESOLUTION_Y = 1366;
    static constexpr float START_WORLD_MULTIPLY_VALUE = 2.02f;
    static constexpr float START_WORLD_STANDARD_OFFSET = 340;
    static constexpr float START_WORLD_MAXIMUM_SCROLL_OFFSET = 539;
    static constexpr float LAST_WORLD_STANDARD_OFFSET = 260;
    static constexpr float LAST_WORLD_MAXIMUM_SCROLL_OFFSET = -286;
    static constexpr float DEFAULT_ADDITION_SCROLL_OFFSET = 50;
    static constexpr float MID_WORLD_ADDITION_SCROLL_OFFSET = 60;
    static constexpr float DRAG_BENCHMARK_VALUE = 0.1f;
    static constexpr float GATE_POSITION_ON_MAP_SPRITE = 1590;
    static constexpr float MID_POSITION_RELATIVE_GATE = 1648;
    static constexpr float WORLD_ANCHOR_GAB = 200;
    // Every jump of the list is a spring this strong, which lands at once.
    static constexpr float JUMP_SPRING_STRENGTH = 99999.9f;
    static constexpr std::string_view SOON_SPRITE = "Background_World_Soon";

    // ---- set-up, layout, recycling ----
    void Initialize_World();
    void Coordinate_World();
    void Coordinate_WorldSlot(int itSlotIndex, int itTargetIndex, int itWorldIndex, int itIndex_Slot_Prev,
                              int itIndex_Slot_Next, bool blIsIncrease);
    void Update_Drag(bool blIsIncrease, float flTest = 0);
    int ProcessDrag_World(int itSlotIndex, bool blIsIncrease);
    void Update_SlotVisible();

    // ---- lookups ----
    [[nodiscard]] int GetWorldSlotIndex(int itWorldIndex) const;
    [[nodiscard]] PrefabWorld* GetWorldPrefabByStageIndex(int stageIndex);
    [[nodiscard]] int GetDistanceBetweenScrollViewAndCamera() const;
    [[nodiscard]] currentMapStatus GetVisibleWorldStatus();
    [[nodiscard]] PrefabWorld* GetWorld(int itSlotIndex) const;

    // ---- moves ----
    void MoveWorld(int worldIndex);
    void DragWorldMap(engine::Vec3 vtoffset, float scrollStrength);

    // ---- refreshes ----
    // What the player's state asks for, read on every fixed tick (each flag acted on is cleared).
    void CoordinateByInformation();
    [[nodiscard]] bool TutorialMayShow() const;
    void Coordinate_WorldRank();
    void Coordinate_WorldSlotStageProfile();
    void Coordinate_WorldStarCount();
    void Coordinate_StageClearGrade(int itStageIndex);

    // ---- input ----
    void OnPressByWorld(bool blPress);
    void OnDragByWorld(engine::Vec3 offset);
    void ScrollRectValueChanged(engine::Vec2 offset);
    void OnClick_Unlock(int itWorldIndex);
    void OnUnlockingWorld();
    void Initialize_FriendProfile() {}

    [[nodiscard]] int World_Slot_Index_Front() const { return Data_World_Slot_Index_Front; }
    [[nodiscard]] int World_Slot_Index_Last() const { return Data_World_Slot_Index_Last; }
    // The screen's menu on the same object.
    [[nodiscard]] Menu* Lobby() const;
    [[nodiscard]] bool IsInitialized() const { return Data_World_Slot_Count >= 0; }

    // The lobby world screen's creation: the list binds its parts then.
    void Awake() override;
    void FixedUpdate() override;

    int Data_World_Slot_Count = -1;
    int Data_World_Slot_Index_Front = -1;
    int Data_World_Slot_Index_Last = -1;
    std::vector<engine::Handle<PrefabWorld>> Array_World;
    engine::Handle<PopupUser> Instance_PopupUser;
    engine::Handle<engine::GameObject> Object_StartWorldDesc;
    engine::Handle<engine::UIAnchor> Anchor_StartWorldDesc;
    engine::Handle<engine::GameObject> Object_LimitWorldDesc;
    engine::Handle<engine::UIAnchor> Anchor_LimitWorldDesc;
    engine::Handle<engine::UIAnchor> Anchor_LimitWorldOffsetDesc;
    engine::Handle<engine::GameObject> Object_DefaultContainer_World;
    engine::Handle<engine::UIAnchor> Anchor_DefaultContainer_World;
    engine::Handle<engine::UIPanel> Panel_World;
    engine::Handle<engine::UIScrollView> ScrollView;
    engine::Handle<engine::GameObject> GabWorldAndBottom;
    float LAST_WORLD_DRAG_LIMIT = 973;
    float previousPositionY = 0;

  private:
    void Jump(engine::Vec3 target);
    void HidePopupUser();
    // The screen's unused height: 1366 less the height a 768-wide design takes on this screen.
    [[nodiscard]] static float ScreenRemainder();
    [[nodiscard]] int LimitWorld() const;
};

}  // namespace game
