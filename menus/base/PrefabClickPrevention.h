#pragma once
// PrefabClickPrevention is the one shared dark panel behind the highest menu: it darkens what
// lies below and swallows clicks, or forwards a click on it to the menu in front as a close
// request. It sits on the root of the template "MenuItem_Click_Prevention" (a panel, and a child
// "_obGroup" with the full-screen sprite, its touch area and a button message). Menu creates it
// on first use under the menu camera of the menu that fetches it and keeps it for the run.
// Use: Menu::ClickPrevention()->SetButtonMessageState(menuObject, true, "OnClickClose", "");

#include <string>
#include <string_view>

#include "core/app/SceneTypes.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class UIButtonMessage;
class UIPanel;
class UISprite;
}  // namespace engine

namespace game {

class Menu;

class PrefabClickPrevention : public engine::Component {
  public:
    static constexpr std::string_view kClassName = "PrefabClickPrevention";
    static constexpr std::string_view PREFAB_NAME = "MenuItem_Click_Prevention";
    static constexpr std::string_view DEFAULT_FUNCTION_NAME = "OnClickFunc";
    static constexpr std::string_view DEFAULT_FUNCTION_TAG_STRING = "DONT_SEND_MESSAGE";

    PrefabClickPrevention();

    void Awake() override { Initialize(); }
    // Binds the panel of the own object and the sprite and button message of "_obGroup".
    void Initialize();

    void SetActive(bool blVisible);
    [[nodiscard]] bool GetActive() const;
    // The background sprite's alpha.
    void SetAlpha(float flAlpha);
    // The panel's alpha.
    void SetPanelAlpha(float flAlpha);
    // Target and enabled state of the click message; an empty name or tag takes the default.
    void SetButtonMessageState(engine::GameObject* goTarget, bool blEnabled, std::string_view stFunction,
                               std::string_view stTag);
    void SetLayer(int itLayer);
    // Moves the panel under the parent, unless the application is quitting.
    void SetParent(engine::GameObject* goParent);
    [[nodiscard]] int PanelDepth() const;
    void SetPanelDepth(int itDepth);
    // False while the panel shows above the depth of the menu that placed it.
    [[nodiscard]] bool IsProcEscapeKey() const;
    [[nodiscard]] Menu* CallerMenu() const;
    void SetCallerMenu(Menu* cmMenu);
    [[nodiscard]] endSceneType TypeScene() const { return DataTypeScene; }
    void SetTypeScene(endSceneType enType) { DataTypeScene = enType; }
    void Coordinate() {}
    engine::Routine OnClickFunc(engine::GameObject* goCaller);

    engine::Handle<engine::UIPanel> Panel;
    engine::Handle<engine::UISprite> SpriteBG;
    engine::Handle<engine::UIButtonMessage> ButtonMessage;
    engine::Handle<Menu> DataCallerMenu;
    endSceneType DataTypeScene = endSceneType::NONE;
};

}  // namespace game
