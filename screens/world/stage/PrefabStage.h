#pragma once
// PrefabStage is one stage node on a world panel of the lobby map: the stage number, whether
// the stage can be played (lock), its star grade, the glow on the player's present stage, the
// flag on the stage to play next, a timer badge for stages against the clock, two path dots
// towards the node and the attach point the portrait markers sit on. A click on a playable node
// opens the stage start popup. The component sits on the node's root object in the world panel
// template; the world panel lays it out (Coordinate) every time it is given a world. Every live
// node is listed class-wide, so markers find the node and attach point of a stage.
// Use: node->Initialize(worldPanel); node->Coordinate(*stage, unlocked, before, locked, 1.0f);

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/stage/StageEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class UIAnchor;
class UIButton;
class UIButtonMessage;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class cldStageElement;

class PrefabStage : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "PrefabStage";

    enum class endButtonType : std::int32_t { STAGE = 0 };

    // Vertical offsets of the number: beside the flag or the lock, and below the stars.
    static constexpr float NUMBER_OFFSET_Y_UPPER = -15;
    static constexpr float NUMBER_OFFSET_Y_LOWER = -41;
    static constexpr int FLAG_FRAME_COUNT = 4;

    PrefabStage();

    void Initialize(engine::GameObject* cgAnchorContainer);
    void Coordinate(const cldStageElement& srStageElement, int itStageIndexUnlock,
                    int itStageIndexBeforeUnlock, bool blIsLockWorld, float flPositionScale);
    void CoordinateImage();
    void CoordinateAttached();
    // Places the markers of the friends on this stage, the first at `itStartOffset`.
    void CoordinateProfile(int itStartOffset);
    void SetClearGrade(int itGrade);
    // The node's anchor and the attach point's anchor, at once.
    void UpdateAnchor();
    void SetActive(bool blEnable);
    [[nodiscard]] engine::GameObject* GetProfileAttachedObject() const { return Object_Attached.Get(); }
    void CoordinateWorldRank() {}
    // The click of the node's button or of a marker aimed at the node (the caller's message
    // names STAGE and carries the stage).
    engine::Routine OnClickFunc(engine::GameObject* cgEventCaller);

    // The first live node showing the stage (in set-up order): its object, its attach point.
    [[nodiscard]] static engine::GameObject* GetStageObject(int itStageIndex);
    [[nodiscard]] static engine::GameObject* GetAttachedObject(int itStageIndex,
                                                               endAttachedPointType enAttachedPointType);
    // Every live node, in set-up order.
    [[nodiscard]] static std::vector<PrefabStage*> Nodes();

    [[nodiscard]] int StageIndex() const { return Data_StageIndex; }
    // The stage the player last chose on the map in this run; 0 before any, and once a clear has
    // moved the player's next stage on since that choice.
    [[nodiscard]] static int ChosenStage();
    static void ResetForTests();
    [[nodiscard]] bool IsActive() const { return Data_IsActive; }
    [[nodiscard]] endStageType StageType() const { return Data_StageType; }
    // Setting the kind applies its look.
    void SetStageType(endStageType enType);
    [[nodiscard]] bool IsLockedWorld() const { return LockedWorld; }
    // The star picture shown (1 to 3), or 0 for none.
    [[nodiscard]] int ShownGrade() const;

    void OnDestroy() override;

    int Data_StageIndex = 0;
    bool Data_IsActive = false;
    endStageType Data_StageType = endStageType::NONE;
    engine::Handle<engine::GameObject> Object_Button;
    engine::Handle<engine::UIButtonMessage> ButtonMessage;
    engine::Handle<engine::UIButton> Button;
    engine::Handle<engine::GameObject> Object_Timer;
    engine::Handle<engine::GameObject> Object_Aura;
    engine::Handle<engine::UISprite> SpriteAura;
    engine::Handle<engine::UIAnchor> Anchor_Aura;
    engine::Handle<engine::GameObject> Object_Attached;
    engine::Handle<engine::UIAnchor> Anchor_Attached;
    engine::Handle<engine::UISprite> SpriteCloud;
    engine::Handle<engine::GameObject> Object_StageIndex;
    engine::Handle<engine::UIAnchor> Anchor_StageIndex;
    engine::Handle<engine::UILabel> LabelStageIndex;
    engine::Handle<engine::GameObject> ObjectLock;
    engine::Handle<engine::UIAnchor> AnchorLock;
    engine::Handle<engine::GameObject> ObjectFlag;
    engine::Handle<engine::UISprite> SpriteFlag;
    engine::Handle<engine::UIAnchor> AnchorFlag;
    std::array<engine::Handle<engine::GameObject>, 3> ObjectStar;
    std::array<engine::Handle<engine::UIAnchor>, 3> AnchorStar;
    engine::Handle<engine::UIAnchor> Anchor;
    std::array<engine::Handle<engine::GameObject>, 2> ObjectWay;
    std::array<engine::Handle<engine::UIAnchor>, 2> AnchorWay;
    int PresentFlagGrade = 0;
    int PresentFlagFrame = 0;
    bool LockedWorld = false;

  private:
    // The template's body and glow shapes, kept so a boss node grows without stretching.
    engine::Vec2 bodySize_{};
    engine::Vec2 auraSize_{};
};

// The world map draws positions as picture pixels from the top-left corner of a world's
// picture, y downward, as the stage lists give them; anchor offsets grow upward.
[[nodiscard]] inline engine::Vec2 MapPictureOffset(engine::Vec2 position, float scale) {
    return {position.x * scale, -position.y * scale};
}

}  // namespace game
