#pragma once
// PrefabWorld is one world panel of the lobby map's pool: the world's background picture with
// its drifting clouds, its row of stage nodes, and, while the world is locked, the lock panel
// with the stars needed and the unlock button; also the start marker below world 1 and the
// limit marker above the last world when it shows those worlds, and the unlock animation. The
// world list links the panels of its pool into a chain, each anchored to its neighbour, and
// hands each a world as the player scrolls. The component sits on a panel object of the lobby
// screen template and lives as long as the screen.
// Use: panel->Initialize(lobbyObject, listPanel); panel->Data_Index_World = 3; panel->Coordinate_Stages();

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/mine/MineTypes.h"
#include "data/stage/StageEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class Animator;
class GameObject;
class UIAnchor;
class UIButton;
class UIButtonMessage;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

namespace game {

class LobbyWorldList;
class PrefabStage;

class PrefabWorld : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "PrefabWorld";

    enum class endButtonType : std::int32_t { NONE = -1, UNLOCK_WORLD = 0 };

    static constexpr engine::Vec2 WORLD_SPRITE_SIZE_DEFAULT{1028, 1491};
    // Shown for a world whose picture is missing or that has no stages.
    static constexpr std::string_view PLAIN_BACKGROUND_ATLAS = "Atlas_World";
    static constexpr std::string_view PLAIN_BACKGROUND_SPRITE = "Background_World_Plain";
    static constexpr std::string_view UNLOCK_BOOL = "Active_Unlock";
    // How long the lock waits after its animation before it goes.
    static constexpr float UNLOCK_EXTRA_SECONDS = 1.5f;
    // The gate's caption: stars still wanted, stars enough, or a timed wait.
    static constexpr std::string_view DESC_KEY_STARS = "TEXT_WORLD_LOCK_DESC";
    static constexpr std::string_view DESC_KEY_READY = "TEXT_WORLD_LOCK_DESC_READY";
    static constexpr std::string_view DESC_KEY_TIME = "TEXT_WORLD_LOCK_DESC_TIME";

    PrefabWorld();

    void Initialize(engine::GameObject* cgMenuObject, engine::UIPanel* cuPanel);
    void Initialize_Lock();
    void Initialize_Stages();
    void UpdateVisible();
    void UpdateAnchor(engine::GameObject* cgContainer, int itTargetIndex, bool blIsIncrease);
    void Coordinate_BackGround(engine::UIPanel* cuPanelWorld);
    void Coordinate_Lock();
    void Coordinate_Stages();
    void Coordinate_StartWorld(int itBeforeWorldIndex, engine::GameObject* cgLimitObject);
    void Coordinate_LimitWorld(int itBeforeWorldIndex, engine::GameObject* cgLimitObject);
    // Walks the nodes; nothing on the map shows a world rank.
    void Coordinate_WorldRank();
    void Coordinate_WorldStageProfile();
    [[nodiscard]] PrefabStage* GetStagePrefab(int itStageIndex);
    [[nodiscard]] engine::GameObject* GetProfileAttachedObject(int itStageIndex) const;
    void Unlock();
    engine::Routine onFinishActiveUnlock(float timePeriod);
    void SetActive(bool blAcitve);
    engine::Routine OnClickFunc(engine::GameObject* cgEventCaller);
    // Nodes of a panel that shows no world stand for no stage, so no marker finds them.
    void ForgetStages();

    [[nodiscard]] int Index_World() const { return Data_Index_World; }
    [[nodiscard]] int Stage_Slot_Count() const { return Data_Stage_Slot_Count; }
    [[nodiscard]] int Index_Slot_Prev() const { return Data_Index_Slot_Prev; }
    [[nodiscard]] int Index_Slot_Next() const { return Data_Index_Slot_Next; }
    [[nodiscard]] float Scale() const { return Data_Scale; }
    void SetScale(float flScale);
    [[nodiscard]] float PositionScale() const { return Data_PositionScale; }
    void SetPositionScale(float flScale);
    [[nodiscard]] engine::Vec2 Sprite_Size() const { return Data_Sprite_Size; }
    void SetSprite_Size(engine::Vec2 size);
    [[nodiscard]] bool IsVisible() const { return Data_IsVisible; }
    [[nodiscard]] bool IsLockWorld() const { return Data_IsLockWorld; }
    [[nodiscard]] bool IsAnimationUnlocking() const { return Data_IsAnimationUnlocking; }
    [[nodiscard]] const std::vector<engine::Handle<PrefabStage>>& Stages() const { return Array_Stage; }
    // The background's height in whole units.
    [[nodiscard]] int BackgroundHeight() const;

    void ApplyFields(const engine::TemplateFields& fields) override;
    void OnDisable() override;

    int Data_Index_World = -1;
    int Data_Stage_Slot_Count = -1;
    int Data_Index_Slot_Prev = -1;
    int Data_Index_Slot_Next = -1;
    float Data_Scale = 1;
    float Data_PositionScale = 1;
    engine::Vec2 Data_Sprite_Size = WORLD_SPRITE_SIZE_DEFAULT;
    float Data_ScrollSpringStrength = 1;
    bool Data_IsVisible = true;
    bool Data_IsLockWorld = false;
    bool Data_IsAnimationUnlocking = false;
    engine::Handle<engine::GameObject> TFStage;
    engine::Handle<engine::GameObject> Instance_Menu;
    engine::Handle<engine::GameObject> Object_Lock;
    engine::Handle<engine::GameObject> Object_LockData;
    engine::Handle<engine::GameObject> Object_HandPoint;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::UISprite> Sprite_LockBG;
    engine::Handle<engine::UISprite> Sprite_HandPoint;
    engine::Handle<engine::UIAnchor> Anchor_Main;
    engine::Handle<engine::UIAnchor> Anchor_Lock;
    engine::Handle<engine::UIAnchor> Anchor_HandPoint;
    engine::Handle<engine::UIButton> Button_Lock;
    engine::Handle<engine::UIButtonMessage> ButtonMessage_Lock;
    engine::Handle<engine::UILabel> Open_Star;
    engine::Handle<engine::UILabel> Label_OpenDesc;
    engine::Handle<engine::GameObject> Object_StarIcon;
    engine::Handle<engine::UIPanel> Instance_Panel;
    engine::Handle<engine::UIButtonMessage> Button_MObject;
    std::vector<engine::Handle<PrefabStage>> Array_Stage;
    engine::Handle<engine::Animator> AnimatorLock;

  private:
    [[nodiscard]] LobbyWorldList* List() const;
    // The unlock is over: the lock goes and the map takes the new progress.
    void FinishUnlock();
    // Shows the plain picture for a world that cannot show its own; logged with why.
    void ShowPlainBackground(const char* why, int itImageIndex);
    void Coordinate_Clouds(const std::string& stCloudList);
    // The gate's counter and caption: stars held against stars needed, or the wait left.
    void Coordinate_LockText(const MineTypes::srdWorldElement& srWorld);
    void SetDescKey(std::string_view stKey);
    engine::Routine TickGateWait();
    [[nodiscard]] static bool IsTimeGate(endWorldOpenCondition enCondition);
    // Seconds left of a timed gate's day-long wait, as the last gate reply told it.
    [[nodiscard]] static int GateWaitSeconds();
};

}  // namespace game
