#pragma once
// TutorialHighlight is one highlight of the tutorial overlay: it lifts one target object out of
// its place onto the overlay (so it shows above the dimmed background), outlines it with an
// aura, points at it with a hand, redirects a button's clicks through the overlay, and puts
// everything back when it is reset. A component on the root of "Pre_Tutorial_Highlight",
// pooled by the overlay; it holds the lifted objects by weak handle and gives them back before
// it lets go of them.
// Use: highlight->Relocate(step.ArrayHighlightElement[0], overlay); ... highlight->Reset(nullptr);

#include <vector>

#include "data/tutorial/srdTutorialHeighlight.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenScale;
class UIAnchor;
class UIButtonMessage;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class Menu;

class TutorialHighlight : public engine::Component {
  public:
    static constexpr const char* kComponentName = "TutorialHighlight";
    static constexpr const char* kTemplateName = "Pre_Tutorial_Highlight";
    static constexpr int UNIT_LAYER = 16;

    void Awake() override { Initialize(); }
    void Initialize();
    // Lifts the record's target (and board unit and event button) onto the calling menu.
    void Relocate(srdTutorialHeighlight& light, Menu* cmCaller);
    // Gives back what the record no longer names (everything without a record) and hides.
    void Reset(const srdTutorialHeighlight* light);
    void CoordinateAura(const srdTutorialHeighlight& light);
    void CoordinateHand(const srdTutorialHeighlight& light);
    void DisableAura();
    // Switches the lifted target off and on, so that it redraws on its panel.
    void RefreshTarget();

    [[nodiscard]] engine::GameObject* Target() const { return Object_Target_Object.Get(); }
    [[nodiscard]] engine::GameObject* TargetUnit() const { return Object_Target_Object_Unit.Get(); }
    [[nodiscard]] engine::GameObject* EventObject() const { return Object_Event.Get(); }
    [[nodiscard]] engine::GameObject* Aura() const { return ObjectAura.Get(); }
    [[nodiscard]] engine::GameObject* Hand() const { return ObjectHand.Get(); }
    [[nodiscard]] engine::GameObject* EventArea() const;

    engine::Handle<engine::GameObject> Transform_Target_Object_Parent;
    engine::Handle<engine::GameObject> Transform_Target_Object_Unit_Parent;
    engine::Handle<engine::GameObject> Object_Target_Panel;
    engine::Handle<engine::GameObject> Object_Event;
    engine::Handle<engine::GameObject> Object_Event_BM_Target;
    engine::Handle<engine::GameObject> Object_Target_Object;
    engine::Handle<engine::GameObject> Object_Target_Object_Unit;
    engine::Handle<engine::GameObject> ObjectAura;
    engine::Handle<engine::GameObject> ObjectHand;
    engine::Handle<engine::UIAnchor> AnchorAura;
    engine::Handle<engine::UIAnchor> AnchorHand;
    engine::Handle<engine::UIAnchor> AnchorEvent;
    engine::Handle<engine::TweenAlpha> TweenAlphaAura;
    engine::Handle<engine::TweenAlpha> TweenAlphaHand;
    engine::Handle<engine::TweenScale> TweenScaleHand;
    engine::Handle<engine::UISprite> SpriteAura;
    engine::Handle<engine::UISprite> SpriteHand;
    engine::Handle<engine::UIWidget> WidgetEvent;
    std::vector<engine::Handle<engine::UIWidget>> Array_Widget_UnitLabel;
    engine::Handle<engine::UIWidget> Widget_Target_Object;
    engine::Handle<engine::UIButtonMessage> ButtonMessage_Event;
    engine::Handle<engine::UIButtonMessage> ButtonMessage_Main_Event;

  private:
    void PutBackTarget();
    void PutBackUnit();
    void GiveBackEvent();
    bool initialized_ = false;
};

}  // namespace game
