#pragma once
// PrefabSlotTarget is one goal slot: the goal's icon, its number, and the clear and failure
// stamps; a tap on it opens the goal's description. It sits on the root of the template
// "MenuItem_Slot_Target", which a screen clones into each of its goal places (the start popup,
// the goal popup and the in-game display); the screen tells it where it stands with
// SetSlotParent. The look of each goal kind (DescribeLook) is plain data, so it is testable
// without a screen. The slot remembers the goal it shows until the next look or close.
// Owned by its object; holds only weak handles to its child nodes.
// Use: slot->CoordinateTargetLook(goal, false); slot->CoordinateTargetValue(count, maximum);

#include <optional>
#include <string>
#include <string_view>

#include "board/model/GameMonsterTypes.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class PrefabSlotTarget : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabSlotTarget";
    static constexpr const char* kTemplateName = "MenuItem_Slot_Target";
    static constexpr std::string_view CLOSED_ICON = "Unit_NONE";
    // The value label sits this far below the icon's centre.
    static constexpr float VALUE_OFFSET_Y_MENU = -60.0f;
    static constexpr float VALUE_OFFSET_Y_GAME_ROOM = -45.0f;
    static constexpr int VALUE_FONT_SIZE = 35;
    static constexpr int VALUE_FONT_SIZE_SUM = 28;

    // Where the slot stands; the member name is the second tag text of its button.
    enum class endSlotParent : std::int32_t { NONE = -1, GAME_ROOM = 0, MENU_GAME_READY = 1 };

    // What a goal looks like in a slot: the icon (empty when the kind or its values are not
    // supported), the number text, its font size and the icon scale.
    struct srdTargetLook {
        std::string IconSprite;
        std::string ValueText;
        int ValueFontSize = VALUE_FONT_SIZE;
        float IconScale = 1.0f;
    };
    [[nodiscard]] static srdTargetLook DescribeLook(const cldHurdleElement& clHurdle, bool blGameRoom);
    // Whether a goal of this kind and values has a look (an icon).
    [[nodiscard]] static bool IsSupported(const cldHurdleElement& clHurdle);
    // The error line of a goal that has no look.
    static void LogUnsupported(const cldHurdleElement& clHurdle);
    // The icon scale of a goal kind in the game room or elsewhere.
    [[nodiscard]] static float GetIconSize(endRoomStageHurdle enType, bool blGameRoom);

    // The slot widget under a goal place: the one already there, or a clone of the template;
    // none (logged) when the template cannot be cloned.
    static PrefabSlotTarget* Attach(engine::GameObject* goPlace, endSlotParent enParent);

    PrefabSlotTarget();

    // Finds the nodes once, then resets.
    void InitializeComponents();
    // Empties and hides the number and the detail label and hides both stamps; the goal and
    // the icon stay.
    void ResetComponents();
    // Remembers the goal and draws its look; returns the icon scale.
    float CoordinateTargetLook(const cldHurdleElement& clHurdle, bool blGameRoom);
    // The closed look: no goal, the empty icon, no number.
    void CoordinateTargetClose();
    // Shows the goal's progress (nothing while the slot has no goal).
    void CoordinateTargetValue(int itCount, int itMaxCount);
    void SetIconSize(float flScale);
    void ShowCompleteImage(bool blOn);
    void ShowFailureImage(bool blOn);
    // Writes the slot's parent into its button's second tag text.
    void SetSlotParent(endSlotParent enParent);
    // The click routine of the slot's button.
    engine::Routine OnClickFunc(engine::GameObject* goCaller);

    void Awake() override { InitializeComponents(); }

    [[nodiscard]] const std::optional<cldHurdleElement>& GetPresentHurdle() const { return PresentHurdle; }
    [[nodiscard]] engine::UISprite* IconSprite() const;
    [[nodiscard]] engine::UILabel* ValueLabel() const;
    [[nodiscard]] engine::GameObject* CompleteStamp() const { return CheckV.Get(); }
    [[nodiscard]] engine::GameObject* FailureStamp() const { return CheckX.Get(); }

    bool Initialized = false;
    engine::Handle<engine::UISprite> Icon;
    engine::Handle<engine::UILabel> Value;
    engine::Handle<engine::UILabel> Detail;
    engine::Handle<engine::GameObject> CheckX;
    engine::Handle<engine::GameObject> CheckV;
    std::optional<cldHurdleElement> PresentHurdle;

  private:
    void ShowStamp(const engine::Handle<engine::GameObject>& stamp, bool blOn);
};

}  // namespace game
