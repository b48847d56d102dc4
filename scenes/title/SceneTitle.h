#pragma once
// SceneTitle is the login screen, the engine scene "200. Title". It shows the app version and a
// status line with running dots, runs the game's one-time set-up, lets the maintenance notices
// show, makes the guest identity from the device identifier, sends the login by itself and
// enters the lobby once the login reply is accepted. A failed login shows the guest button for
// a retry; a client the server finds too old is offered the store page once per run.
// Owned by its engine scene; leaving it ends its routines.
// Use: the engine scene "200. Title" carries it; the login reply calls OnLogined on it.

#include <array>
#include <string>

#include "core/text/TextFormat.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "scenes/base/Scene.h"

namespace game {

#define GAME_TITLE_BUTTON_TYPE_LIST(X) \
    X(NONE, -1) X(LOGIN_KAKAO, 0) X(LOGIN_FACEBOOK, 1) X(LOGIN_GUEST, 2) X(MAX_COUNT, 3)
GAME_DECLARE_ENUM(endTitleButtonType, GAME_TITLE_BUTTON_TYPE_LIST)

class SceneTitle : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneTitle";
    using endButtonType = endTitleButtonType;
    static constexpr int BUTTON_COUNT = 3;
    static constexpr double DOT_INTERVAL = 0.3;
    // The button whose integer tag is this quits the app.
    static constexpr int QUIT_TAG = 2;

    SceneTitle();
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }

    // --- scene hooks ---
    void Awake() override;
    void Start() override;
    void PlayBGM() override;
    [[nodiscard]] bool IsPossibleShowNotice() override { return !IsActiveTerms; }
    engine::Routine OnStart() override;
    engine::Routine OnLogined() override;
    engine::Routine OnLoginFailure(CommWWWInstance* clInstance, std::any vaParameter) override;

    // --- the login flow ---
    engine::Routine OnInitialize();
    engine::Routine OnReadyLogin();
    engine::Routine OnGuestCheckLogin();
    engine::Routine OnClickLogin(engine::GameObject* cgEventCaller);
    engine::Routine OnCheckUpdate(std::string stCallBack);
    engine::Routine OnRequestLogin();
    engine::Routine OnProcessLogin();
    engine::Routine OnClickFunc(engine::GameObject* cgEventCaller);
    // The login reply found the client too old, for the first time in the run.
    void OnRequestClientUpdate();
    ConfirmTypes::endConfirmReturnType OnConfirmUpdate(bool blAnswer, ConfirmTypes::endButtonType enButton);

    // --- status line, buttons, terms ---
    void CoordinateLoadingDesc(const std::string& stTextKey, bool blIsLoop, FormatArgs vaArgs = {});
    void UpdateLoadingDesc();
    void CoordinateLoginButton(bool blIsActive, const std::string& stMessage, bool blIsLoopMessage);
    void CoordinateLoginButton(endButtonType enButtonType, engine::GameObject* cgObject, int itPixelOffsetX,
                               int itPixelOffsetY);
    void SetActiveTerms(bool blActive);

    // --- fields ---
    engine::Handle<engine::GameObject> Transform_Camera;
    engine::Handle<engine::GameObject> Transform_Spine;
    std::array<engine::Handle<engine::GameObject>, BUTTON_COUNT> Array_Object_Login_Button;
    engine::Handle<engine::GameObject> Object_Terms;
    engine::Handle<engine::GameObject> Object_Terms_Service;
    engine::Handle<engine::GameObject> Object_Terms_Personal_Info;
    engine::Handle<engine::GameObject> Object_Default_Container;
    engine::Handle<engine::UILabel> Label_LoadingDesc;
    engine::Handle<engine::UILabel> Label_Version;
    std::array<engine::Handle<engine::UIAnchor>, BUTTON_COUNT> Array_Anchor_Login_Button;
    std::string TextLoadingDesc;
    FormatArgs ParamLoadingDesc;
    int CountLoadingDesc_Dot = 0;
    bool IsActiveTerms = true;
};

}  // namespace game
