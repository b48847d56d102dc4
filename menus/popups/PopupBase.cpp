/*
 * Lends a small popup to another screen and takes it back. Initialize records the parent, side and
 * offset the popup starts with; Coordinate moves it to a given place, filling gaps from that
 * record; SetActive(false) returns it to the recorded parent. The record lives in the subclass,
 * reached through BaseComponents, so Initialize must run before the popup is placed.
 */
#include "menus/popups/PopupBase.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/helpers/MenuSounds.h"

namespace game {

PopupBase::PopupBase() {
    // The handlers call OnClickFunc and OnClickClose virtually when a click arrives, so a subclass
    // override runs.
    SetHandler("OnClickFunc",
               [this](const engine::Message& m) { StartRoutine(OnClickFunc(engine::ClickCaller(m))); });
    SetHandler("OnClickClose",
               [this](const engine::Message& m) { StartRoutine(OnClickClose(engine::ClickCaller(m))); });
}

void PopupBase::Initialize() {
    cldComponentsBase& parts = BaseComponents();
    auto* anchor = Owner()->GetComponent<engine::UIAnchor>();
    parts.AnchorMain = engine::Handle<engine::UIAnchor>(anchor);
    parts.OriginalProperty.TransfromParent = engine::Handle<engine::GameObject>(Owner()->Parent());
    parts.OriginalProperty.ObjectContainer = {};
    // Without an anchor the offsets stay KEEP; Coordinate then returns before it reads them.
    if (anchor) {
        parts.OriginalProperty.Side = anchor->GetSide();
        parts.OriginalProperty.X = static_cast<int>(anchor->PixelOffset().x);
        parts.OriginalProperty.Y = static_cast<int>(anchor->PixelOffset().y);
    }
}

void PopupBase::Coordinate(const srdPopupProperty& srProperty) {
    cldComponentsBase& parts = BaseComponents();
    // A popup cloned on its own gets its parent after creation: the first place it leaves is home.
    if (!parts.OriginalProperty.TransfromParent.Get())
        parts.OriginalProperty.TransfromParent = engine::Handle<engine::GameObject>(Owner()->Parent());
    if (engine::GameObject* parent = srProperty.TransfromParent.Get()) Owner()->SetParent(parent);
    engine::UIAnchor* anchor = parts.AnchorMain.Get();
    if (!anchor) return;
    const srdPopupProperty& recorded = parts.OriginalProperty;
    anchor->SetContainer(srProperty.ObjectContainer.Get());
    // Each axis falls back alone: with 10, 20 recorded, X KEEP and Y 5 give 10, 5, and the side
    // then comes from the request.
    anchor->SetPixelOffset({static_cast<float>(srProperty.X == KEEP ? recorded.X : srProperty.X),
                            static_cast<float>(srProperty.Y == KEEP ? recorded.Y : srProperty.Y)});
    anchor->SetSide(srProperty.X == KEEP && srProperty.Y == KEEP ? recorded.Side : srProperty.Side);
    anchor->UpdateAnchor();
}

bool PopupBase::Hide() {
    if (!GetActive()) return false;
    SetActive(false);
    return true;
}

void PopupBase::SetActive(bool blVisible) {
    if (!blVisible) {
        // Showing does not move the popup; only hiding gives it back to its recorded parent, if
        // that still exists.
        if (engine::GameObject* parent = BaseComponents().OriginalProperty.TransfromParent.Get())
            Owner()->SetParent(parent);
    }
    Owner()->SetActive(blVisible);
}

bool PopupBase::GetActive() const {
    return Owner() && Owner()->ActiveSelf();
}

engine::Routine PopupBase::OnClickFunc(engine::GameObject* /*goCaller*/) {
    MenuSounds::PlayClick();
    co_return;
}

engine::Routine PopupBase::OnClickClose(engine::GameObject* /*goCaller*/) {
    if (!Owner()) co_await engine::NextFrame{};
    SetActive(false);
    MenuSounds::PlayClick();
}

}  // namespace game
