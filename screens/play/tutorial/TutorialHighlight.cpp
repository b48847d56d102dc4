/*
 * Lifts the object a tutorial step points at out of its own place, frames it with an aura and a
 * hand, and later puts it back. Relocate takes the target, and if given a board unit and a button,
 * remembers their parents or click receiver, then sizes the aura and places the hand. Reset undoes
 * the loans that the next light does not share. The remembered handles are the sole record of
 * where things came from, so they must be read before they are overwritten or cleared.
 */
#include "screens/play/tutorial/TutorialHighlight.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/Menu.h"
#include "screens/play/tutorial/TutorialHighlightState.h"

namespace game {
namespace {

using HL = endTutorialHighlightType;

template <class T>
engine::Handle<T> On(engine::GameObject* object) {
    // A missing object or component gives an empty handle, so callers test the handle instead of
    // each lookup.
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

// Leaves the object active even if it was inactive before.
void Blink(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->SetActive(true);
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Runs its lookups once; Relocate and Reset both call it first, so either may be the first call.
// Parts are found by child name, and a missing child leaves empty handles that later code checks.
void TutorialHighlight::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine::GameObject* root = Owner();
    ObjectAura = engine::Handle<engine::GameObject>(root->Find("_spAura"));
    AnchorAura = On<engine::UIAnchor>(ObjectAura.Get());
    SpriteAura = On<engine::UISprite>(ObjectAura.Get());
    TweenAlphaAura = On<engine::TweenAlpha>(ObjectAura.Get());
    ObjectHand = engine::Handle<engine::GameObject>(root->Find("_spClickHand"));
    AnchorHand = On<engine::UIAnchor>(ObjectHand.Get());
    SpriteHand = On<engine::UISprite>(ObjectHand.Get());
    TweenAlphaHand = On<engine::TweenAlpha>(ObjectHand.Get());
    TweenScaleHand = On<engine::TweenScale>(ObjectHand.Get());
    Object_Target_Panel = engine::Handle<engine::GameObject>(root->Find("_obTarget"));
    engine::GameObject* area = root->Find("_wgEvent");
    WidgetEvent = On<engine::UIWidget>(area);
    AnchorEvent = On<engine::UIAnchor>(area);
    ButtonMessage_Main_Event = On<engine::UIButtonMessage>(area);
    Show(ObjectAura.Get(), false);
}

engine::GameObject* TutorialHighlight::EventArea() const {
    return WidgetEvent ? WidgetEvent->Owner() : nullptr;
}

// A light without a target returns before anything is moved. Results also go back through the
// light: ReverseHandImage and Object_Event_Target are written here.
void TutorialHighlight::Relocate(srdTutorialHeighlight& light, Menu* cmCaller) {
    Initialize();
    engine::GameObject* target = light.Object_Highlight_Target.Get();
    if (!target) return;
    Owner()->SetActive(true);
    const engine::Handle<engine::GameObject> caller(cmCaller ? cmCaller->Owner() : nullptr);
    if (auto* area = ButtonMessage_Main_Event.Get()) area->target = caller;

    // Skipped when the same target is shown again: its parent is by then this highlight, and
    // recording that would lose the real one.
    if (target != Object_Target_Object.Get()) {
        Object_Target_Object = engine::Handle<engine::GameObject>(target);
        Widget_Target_Object = On<engine::UIWidget>(target);
        Transform_Target_Object_Parent = engine::Handle<engine::GameObject>(target->Parent());
        target->SetParent(Owner(), true);
        Menu::ChangeChildrenLayer(target, Owner()->Layer(), true);
        Blink(target);
    }

    // Chests and items from index 4 up get the flipped hand: item 3 keeps it upright, item 4 turns
    // it. CoordinateHand reads this flag below, so it must be set first.
    light.ReverseHandImage =
        light.TypeHighlight == HL::LOBBY_CHEST || (light.TypeHighlight == HL::ITEM && light.Index >= 4);

    engine::GameObject* unit = light.Object_Highlight_Target_Unit.Get();
    if (light.TypeHighlight == HL::BOARD_UNIT && unit && unit != Object_Target_Object_Unit.Get()) {
        // Must come before the new handles are stored, since it needs the old unit's parent and
        // labels.
        PutBackUnit();
        Object_Target_Object_Unit = engine::Handle<engine::GameObject>(unit);
        Transform_Target_Object_Unit_Parent = engine::Handle<engine::GameObject>(unit->Parent());
        Array_Widget_UnitLabel.clear();
        for (engine::UIWidget* widget : unit->GetComponentsInChildren<engine::UIWidget>(true))
            Array_Widget_UnitLabel.emplace_back(widget);
        Menu::ChangeChildrenLayer(unit, UNIT_LAYER, true);
        // Without a suitable camera the unit keeps its parent, though its layer has already
        // changed.
        if (engine::UICamera* camera = Menu::GetSuitableCamera(UNIT_LAYER))
            unit->SetParent(camera->Owner(), true);
        for (const auto& widget : Array_Widget_UnitLabel)
            if (widget) widget->Invalidate();
    }

    engine::GameObject* event = light.Object_Event.Get();
    if (event && event != Object_Event.Get()) {
        GiveBackEvent();
        Object_Event = engine::Handle<engine::GameObject>(event);
        ButtonMessage_Event = On<engine::UIButtonMessage>(event);
        if (auto* message = ButtonMessage_Event.Get()) {
            // A button without a receiver counts as its own, so the saved value is the event
            // object and GiveBackEvent writes that. It has to be saved before the caller takes
            // over the clicks.
            Object_Event_BM_Target =
                message->target ? message->target : engine::Handle<engine::GameObject>(event);
            message->target = caller;
        }
        light.Object_Event_Target = Object_Event_BM_Target;
    } else if (event && event == Object_Event.Get() && !light.Object_Event_Target) {
        // Same button, but a light that lacks the receiver: it comes from the saved copy, because
        // the button itself now points at the caller.
        light.Object_Event_Target = Object_Event_BM_Target;
    }

    Show(EventArea(), light.IsActiveEventWidget);
    Blink(Owner());
    CoordinateAura(light);
    CoordinateHand(light);
}

// If the target or its old parent is gone, nothing is moved, but the handles are still cleared so
// the next Relocate starts afresh.
void TutorialHighlight::PutBackTarget() {
    engine::GameObject* target = Object_Target_Object.Get();
    engine::GameObject* parent = Transform_Target_Object_Parent.Get();
    if (target && parent) {
        Menu::ChangeChildrenLayer(target, parent->Layer(), true);
        target->SetParent(parent, true);
        Blink(target);
    }
    Object_Target_Object = {};
    Widget_Target_Object = {};
    Transform_Target_Object_Parent = {};
}

void TutorialHighlight::PutBackUnit() {
    engine::GameObject* unit = Object_Target_Object_Unit.Get();
    engine::GameObject* parent = Transform_Target_Object_Unit_Parent.Get();
    if (unit && parent) {
        unit->SetParent(parent, true);
        Menu::ChangeChildrenLayer(unit, parent->Layer(), true);
        // The labels have changed parent and layer, so each surviving one is invalidated; the list
        // is dropped just after.
        for (const auto& widget : Array_Widget_UnitLabel)
            if (widget) widget->Invalidate();
    }
    Object_Target_Object_Unit = {};
    Transform_Target_Object_Unit_Parent = {};
    Array_Widget_UnitLabel.clear();
}

void TutorialHighlight::GiveBackEvent() {
    if (auto* message = ButtonMessage_Event.Get()) message->target = Object_Event_BM_Target;
    Object_Event = {};
    ButtonMessage_Event = {};
    Object_Event_BM_Target = {};
}

// Passing null returns everything. Passing the next light keeps whatever it shares with the
// current one, so a target used by two steps in a row stays lifted and Relocate need not move it
// again. The owner ends inactive, which also hides a kept target until Relocate activates it.
void TutorialHighlight::Reset(const srdTutorialHeighlight* light) {
    Initialize();
    if (auto* tween = TweenAlphaAura.Get()) tween->ResetToBeginning();
    if (auto* tween = TweenAlphaHand.Get()) tween->ResetToBeginning();
    if (auto* tween = TweenScaleHand.Get()) tween->ResetToBeginning();
    if (Object_Target_Object &&
        (!light || light->Object_Highlight_Target.Get() != Object_Target_Object.Get()))
        PutBackTarget();
    if (Object_Event && (!light || light->Object_Event.Get() != Object_Event.Get())) GiveBackEvent();
    if (Object_Target_Object_Unit &&
        (!light || light->Object_Highlight_Target_Unit.Get() != Object_Target_Object_Unit.Get()))
        PutBackUnit();
    if (auto* area = ButtonMessage_Main_Event.Get()) area->target = {};
    Show(EventArea(), false);
    Show(ObjectAura.Get(), false);
    Show(ObjectHand.Get(), false);
    Owner()->SetActive(false);
}

void TutorialHighlight::CoordinateAura(const srdTutorialHeighlight& light) {
    engine::UIWidget* target = Widget_Target_Object.Get();
    engine::UISprite* aura = SpriteAura.Get();
    engine::UIWidget* area = WidgetEvent.Get();
    // Without a widget there is no size or depth to work from, so the event area is left as it
    // was.
    if (!target) {
        Show(ObjectAura.Get(), false);
        return;
    }
    const auto anchorTo = [this](engine::UIAnchor* anchor, engine::Vec2 offset) {
        if (!anchor) return;
        anchor->SetContainer(Object_Target_Object.Get());
        anchor->SetSide(engine::UIAnchor::Side::Center);
        anchor->SetPixelOffset(offset);
        anchor->UpdateAnchor();
    };
    // With no aura the event area takes the target's exact size, without the margin added below.
    if (!light.UseAura) {
        Show(ObjectAura.Get(), false);
        if (area) {
            area->SetDepth(target->Depth() + 100);
            area->SetDimensions(target->Width(), target->Height());
        }
        anchorTo(AnchorEvent.Get(), {});
        return;
    }
    const srdTutorialState* row = TutorialHighlightState::Of(light.TypeHighlight);
    int width = 0;
    int height = 0;
    // The light's own size wins, then the table row's, then the target's plus a margin. Both
    // values must be set to count: width 200 with height -1 falls through. A 100 by 60 target
    // becomes 140 by 100, or 130 by 90 for SUB_HURDLE.
    if (light.Width != -1 && light.Height != -1) {
        width = light.Width;
        height = light.Height;
    } else if (row && row->Width != -1 && row->Height != -1) {
        width = row->Width;
        height = row->Height;
    } else {
        const int extra = light.TypeHighlight == HL::SUB_HURDLE ? 30 : 40;
        width = target->Width() + extra;
        height = target->Height() + extra;
    }
    if (aura) {
        aura->SetDimensions(width, height);
        // One below the target, so the aura lies behind it, while the event area goes 100 above:
        // target depth 5 gives 4 and 105.
        aura->SetDepth(target->Depth() - 1);
        // Types without a table row use image 2 and keep the tween's present duration and start
        // value.
        aura->SetSpriteName("Image_Aura_" + std::to_string(row ? row->ImageIndex : 2));
    }
    if (auto* tween = TweenAlphaAura.Get(); tween && row) {
        tween->duration = row->Duration;
        tween->from = row->From;
    }
    anchorTo(AnchorAura.Get(), {light.TypeHighlight == HL::BOARD_UNIT ? -4.0f : 0.0f, 0.0f});
    if (area) {
        area->SetDepth(target->Depth() + 100);
        area->SetDimensions(width, height);
        if (auto* box = area->Owner()->GetComponent<engine::UITouchArea>())
            box->SetBox({0, 0}, {static_cast<float>(width), static_cast<float>(height)});
    }
    anchorTo(AnchorEvent.Get(), {});
    Show(ObjectAura.Get(), true);
}

// Points at the event button when one is held, otherwise at the target. It relies on Relocate
// having stored those handles already.
void TutorialHighlight::CoordinateHand(const srdTutorialHeighlight& light) {
    engine::GameObject* anchorObject = Object_Event ? Object_Event.Get() : Object_Target_Object.Get();
    engine::UIAnchor* anchor = AnchorHand.Get();
    if (!light.UseHandImage || !anchorObject || !anchor) {
        Show(ObjectHand.Get(), false);
        return;
    }
    const srdTutorialState* row = TutorialHighlightState::Of(light.TypeHighlight);
    const float x = row ? row->HandOffsetX : 0.0f;
    const float y = row ? row->HandOffsetY : 0.0f;
    anchor->SetContainer(anchorObject);
    anchor->SetSide(engine::UIAnchor::Side::Center);
    // Flipping mirrors the vertical offset along with the half turn: a row offset of 10, 50
    // becomes 10, -50, putting the hand on the opposite side with x unchanged.
    anchor->SetPixelOffset({x, light.ReverseHandImage ? -y : y});
    ObjectHand->SetLocalRotation(light.ReverseHandImage ? 180.0f : 0.0f);
    anchor->UpdateAnchor();
    Show(ObjectHand.Get(), true);
}

// The hand and the event area stay as they are, so the step can still be tapped.
void TutorialHighlight::DisableAura() {
    Show(ObjectAura.Get(), false);
}

// Switches the lifted target off and on again where it is, without touching its parent or layer;
// does nothing when no target is held.
void TutorialHighlight::RefreshTarget() {
    Blink(Object_Target_Object.Get());
}

}  // namespace game
