/*
 * Switches a network panel between connecting, disconnected and hidden. Awake binds the three
 * children by path, and the other calls work on those handles, so it must run first.
 */
#include "menus/popups/MenuWifi.h"

#include "engine/objects/GameObject.h"

namespace game {
namespace {

// A child that was not found is skipped.
void ShowObject(const engine::Handle<engine::GameObject>& object, bool blActive) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blActive);
}

}  // namespace

void MenuWifi::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    BGPanel = engine::Handle<engine::GameObject>(root->Find("_spWifiPanel"));
    Connect = engine::Handle<engine::GameObject>(root->Find("_spWifiPanel/_spWifiConnect"));
    Disconnect = engine::Handle<engine::GameObject>(root->Find("_spWifiPanel/Icon_WIFI"));
    // Comes after the lookups, since HideWifi reaches the children through the handles.
    HideWifi();
}

void MenuWifi::HideWifi() {
    ShowObject(BGPanel, false);
    ShowObject(Connect, false);
    ShowObject(Disconnect, false);
    Owner()->SetActive(false);
}

void MenuWifi::SetState(bool blConnecting) {
    Owner()->SetActive(true);
    ShowObject(BGPanel, true);
    ShowObject(Connect, blConnecting);
    ShowObject(Disconnect, !blConnecting);
}

}  // namespace game
