/*
 * Shows one chat sender's name with profile and whisper buttons. Show stores the player, lets
 * Coordinate place the popup and fill in the name, then switches it on; a button click hands the
 * player to a menu hook and hides the popup. ID doubles as the mark of who is shown, and OnDisable
 * empties it.
 */
#include "menus/popups/PopupUser.h"

#include "core/platform/Debug.h"
#include "core/values/EnumMembers.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuHooks.h"
#include "scenes/base/Scene.h"

namespace game {

// Must stand before the ParseMember call below, which turns a button's tag into a member.
template <>
struct EnumMembers<PopupUser::endButtonType> {
    using E = PopupUser::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::VIEW_PROFILE, "VIEW_PROFILE"}, {E::WIHISPER, "WIHISPER"}};
};

namespace {

constexpr std::string_view kLobbyScene = "SceneLobby";

}  // namespace

void PopupUser::Awake() {
    Initialize();
    // Needs Initialize first: hiding moves the popup to the parent recorded there.
    SetActive(false);
}

void PopupUser::Initialize() {
    PopupBase::Initialize();
    engine::GameObject* nick = Owner()->Find("_lbNick");
    engine::GameObject* whisper = Owner()->Find("_btWhisper");
    Components.LabelNickName =
        engine::Handle<engine::UILabel>(nick ? nick->GetComponent<engine::UILabel>() : nullptr);
    Components.ButtonWhisper =
        engine::Handle<engine::UIButton>(whisper ? whisper->GetComponent<engine::UIButton>() : nullptr);
}

void PopupUser::Show(const srdPopupProperty& srProperty, const std::string& stID, const std::string& stNick) {
    if (stID == ID) {
        Hide();
        return;
    }
    // Set before Coordinate, which reads Nick for the label and ID for the whisper button.
    ID = stID;
    Nick = stNick;
    Coordinate(srProperty);
    SetActive(true);
}

void PopupUser::Coordinate(const srdPopupProperty& srProperty) {
    PopupBase::Coordinate(srProperty);
    if (engine::UILabel* label = Components.LabelNickName.Get()) label->SetText(Nick);
    if (engine::UIButton* whisper = Components.ButtonWhisper.Get()) {
        const auto& isMine = MenuHooks::Main().IsMineID;
        // Whispering to oneself is switched off; with no IsMineID hook the button stays enabled.
        whisper->SetEnabledState(!(isMine && isMine(ID)), true);
    }
}

void PopupUser::OnDisable() {
    // The next Show of any sender opens the popup again.
    ID.clear();
}

engine::Routine PopupUser::OnClickFunc(engine::GameObject* goCaller) {
    const auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const auto button = message ? ParseMember<endButtonType>(message->tag) : std::nullopt;
    const MenuHooks& hooks = MenuHooks::Main();
    // A tag that names no member matches neither branch, so that click only logs, sounds and
    // closes.
    if (button == endButtonType::WIHISPER && Scene::GetPresentScene(kLobbyScene)) {
        Menu* lobbyWorld = Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld);
        if (lobbyWorld && hooks.SetWhisper) hooks.SetWhisper(*lobbyWorld, ID, Nick);
    } else if (button == endButtonType::VIEW_PROFILE && !ID.empty()) {
        if (hooks.RequestPlayerInfo) hooks.RequestPlayerInfo(ID);
    }
    Debug::Log("[안내] PopupUser 클릭 (Caller : " + (goCaller ? goCaller->Name() : std::string("none")) +
               ")");
    co_await PopupBase::OnClickFunc(goCaller);
    // Comes after the hooks, because hiding clears the ID they are given.
    Hide();
}

}  // namespace game
