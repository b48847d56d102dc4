/*
 * Opens, finds and closes the connecting popup through one static weak handle. Awake stores the
 * handle and OnDestroy empties it, which lets the static calls work without being given the popup.
 * Closing only switches the object off and leaves the handle in place.
 */
#include "menus/loading/MenuConnectingNetwork.h"

#include "core/platform/Debug.h"
#include "core/values/EnumMembers.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UIButtonMessage.h"

namespace game {

// Must stand before OnClickFunc, where ParseMember turns a button's tag into a member of this
// enum.
template <>
struct EnumMembers<MenuConnectingNetwork::endButtonType> {
    using E = MenuConnectingNetwork::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"}, {E::CLOSE, "CLOSE"}};
};

namespace {

engine::Handle<MenuConnectingNetwork>& LivePopup() {
    static engine::Handle<MenuConnectingNetwork> popup;
    return popup;
}

}  // namespace

MenuConnectingNetwork* MenuConnectingNetwork::Open(Menu* cmOpenByMenu, int itCameraLayer) {
    return Menu::OpenMenu<MenuConnectingNetwork>(cmOpenByMenu, itCameraLayer);
}

void MenuConnectingNetwork::Close() {
    if (MenuConnectingNetwork* popup = Instance()) popup->Owner()->SetActive(false);
}

MenuConnectingNetwork* MenuConnectingNetwork::Instance() {
    return LivePopup().Get();
}

bool MenuConnectingNetwork::IsShowing() {
    const MenuConnectingNetwork* popup = Instance();
    return popup && popup->Owner()->ActiveInHierarchy();
}

void MenuConnectingNetwork::Awake() {
    Menu::Awake();
    LivePopup() = engine::Handle<MenuConnectingNetwork>(this);
}

void MenuConnectingNetwork::OnDestroy() {
    // The ids are compared so that an older popup, destroyed after a newer one woke, does not
    // clear the newer one's handle.
    if (LivePopup().Id() == Id()) LivePopup() = {};
    Menu::OnDestroy();
}

void MenuConnectingNetwork::OnDisable() {
    Menu::OnDisable();
    // Switched off directly, not through SetActive: the next open must show it again.
    IsVisible = false;
}

engine::Routine MenuConnectingNetwork::OnClickFunc(engine::GameObject* goCaller) {
    const auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A missing caller, a missing component and an unknown tag all give no value, which ends in
    // the log branch.
    const auto button = message ? ParseMember<endButtonType>(message->tag) : std::nullopt;
    if (button == endButtonType::CLOSE) {
        Owner()->SetActive(false);
    } else {
        Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
    }
    Debug::Log("[안내] MenuConnectingNetwork 클릭 (Caller : " +
               (goCaller ? goCaller->Name() : std::string("none")) + ")");
    // Makes the function a coroutine, as its return type needs, though it waits for nothing.
    co_return;
}

}  // namespace game
