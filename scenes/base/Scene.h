#pragma once
// Scene is the base component of every scene object. Exactly one scene object is the present
// scene: the app root's tick, the reply handlers, the player state and the board call its hooks.
// ChangeScene switches scenes as a step routine: it tells the old scene, optionally shows the
// loading overlay, closes the old scene's menus, records the new type in the player state and
// either loads another engine scene or switches the right scene object on in place. A scene also
// plays its entry fade on its fade board and handles the back key once per frame.
// A scene object is owned by the engine scene that holds it; the statics keep weak handles.
// Use: class SceneLobby : public Scene { ... };
// Scene::GetPresentScene()->ChangeScene(endSceneType::ROOM_PRIVATE, true, Main::NONE);

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "board/seat/Controller.h"
#include "core/app/SceneTypes.h"
#include "core/text/ConfirmTypes.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"
#include "scenes/base/SceneList.h"

namespace engine {
class SkeletonData;
}

namespace game {

class CommWWWInstance;
class SceneSwitchGuard;

class Scene : public engine::Component {
  public:
    static constexpr std::string_view kClassName = "Scene";
    static constexpr float TIME_FRAME_RATE = 0.0166f;
    static constexpr float LOADING_SCENE_DISPLAY_MINIMUM_TIME = 0.4f;
    static constexpr float LOADING_SCENE_DISPLAY_TIME = 1.0f;
    static constexpr float LOADING_SCENE_DISPLAY_TIME_FOR_LOWER_STAGES = 1.0f;
    static constexpr float LOADING_SCENE_LOW_STAGES = 6.0f;
    static constexpr std::string_view FADE_BOARD_NAME = "MenuItem_Fade_Board";

    Scene();

    // Whether this object is of the named scene class or of a subclass of it. Each scene class
    // answers its own kClassName and passes other names to its base.
    [[nodiscard]] virtual bool IsClass(std::string_view className) const { return className == kClassName; }

    // --- present scene and class-wide state ---
    [[nodiscard]] static Scene* GetPresentScene();
    [[nodiscard]] static endSceneType GetPresentSceneType();
    // The present scene when it is of that class or a subclass; none otherwise.
    [[nodiscard]] static Scene* GetPresentScene(std::string_view className);
    template <class T>
    [[nodiscard]] static T* GetPresentScene() {
        return dynamic_cast<T*>(GetPresentScene());
    }
    // A present scene exists and is a game room.
    [[nodiscard]] static bool IsGameRoom();
    // The layer every screen opens its menus on: 15 while the player state's scene type is the
    // game room, else 9.
    [[nodiscard]] static int GetMenuCameraLayer();
    [[nodiscard]] static endSceneType PresentFadeScene();
    static void SetPresentFadeScene(endSceneType enType);
    // The game room's turn gate.
    [[nodiscard]] static bool IsAbleProgressTurn();
    static void SetIsAbleProgressTurn(bool blValue);
    [[nodiscard]] static endFadeStateType FadeState();
    static void SetFadeState(endFadeStateType enState);
    // Re-arms the entry fade when the present scene's type differs from the one that armed it last.
    static void RearmFade();

    // The quit dialog, and its answer: a yes quits the application.
    static void OpenGameCloseConfrim();
    static ConfirmTypes::endConfirmReturnType ConfirmCallbackCloseGame(bool blAnswer,
                                                                       ConfirmTypes::endButtonType enButton);
    static ConfirmTypes::endConfirmReturnType OnReconnectResponce(bool blAnswer,
                                                                  ConfirmTypes::endButtonType enButton);

    // Statics back to the start of a run (between tests).
    static void ResetForTests();

    // --- flags and type ---
    void SetFlag(endSceneFlag enFlag) { Flag |= static_cast<std::uint32_t>(enFlag); }
    void UnsetFlag(endSceneFlag enFlag) { Flag &= ~static_cast<std::uint32_t>(enFlag); }
    // True when any bit of the mask is set.
    [[nodiscard]] bool IsSetFlag(std::uint32_t mask) const { return (Flag & mask) != 0; }
    [[nodiscard]] bool IsSetFlag(endSceneFlag enFlag) const {
        return IsSetFlag(static_cast<std::uint32_t>(enFlag));
    }
    [[nodiscard]] endSceneType SceneType() const { return DataSceneType; }
    [[nodiscard]] endSceneType GetSceneType() const { return GetPresentSceneType(); }

    // --- switching ---
    // Requests a switch to a type between 1 and 11; ignored while another switch runs.
    void ChangeScene(endSceneType enType, bool blShowLoading, std::uint32_t enAdditionFlag);
    // Makes this the present scene of that type.
    void SetPresentSceneType(endSceneType enType);
    // Switches the scene object of the type on inside the active engine scene, not before
    // `startTime` (static clock, ms; 0 for at once), and the other scene objects off.
    engine::Routine InitializeSceneObject(endSceneType enType, std::int64_t lnStartTime);
    // Switches the loading scene object on or off ("300. Game" only).
    void ActiveLoadingScene(bool blActive);
    // Switches the lobby, room and test objects off.
    void DeactiveAllScene();
    // Waits, then starts the named routine of this scene (SetNamedRoutine).
    engine::Routine NextEvent(std::string stRoutineName, float flDelay);
    void SetNamedRoutine(std::string stName, std::function<engine::Routine()> vaFactory);

    // --- fade ---
    engine::Routine UpdateFade(float flDelay);
    // The fade board half dark at once; a running fade stops and counts as finished.
    void BlackOutScene();
    // The fade board clear at once; a running fade stops and counts as finished.
    void WhiteOutScene();
    // Nothing: the title calls it after a login.
    void HideWifi(bool /*blShowSuccess*/) {}

    // --- engine hooks ---
    void Awake() override;       // creation hook
    void OnEnable() override;    // clears the switch mark, starts the entry fade
    void OnDestroy() override;   // releases memory
    void LateUpdate() override;  // the back key

    // --- virtual operations, in their order ---
    virtual void OnRestart();
    virtual void UpdatePushEscapeKey();
    // True when the back key was used on the highest menu (closed, answered or kept).
    virtual bool CloseHighestMenuByEscapeKey();
    virtual void LoadMenu() {}
    virtual engine::Routine FadeScene(srdSceneFadeElement srElement);
    virtual void PlayBGM() {}
    [[nodiscard]] virtual bool IsPossibleShowNotice() { return true; }
    virtual engine::Routine OnStart();
    virtual void OnActivate();
    virtual void OnDeactivating(endSceneType enNewType);
    virtual void OnDeactivate(endSceneType enNewType);
    virtual void OnInitialzeScene(bool blActiveNow);
    virtual void OnFinishFade();
    virtual void OnUpdate() {}
    virtual void OnPressGameBoard(const Controller::srdLastPress& /*srPress*/) {}
    virtual void OnPressSelectUnit(const Controller::srdLastPress& /*srPress*/) {}
    virtual void OnDragGameBoard(const Controller::srdLastDrag& /*srDrag*/) {}
    virtual void OnTurnGameBoard(const Controller::srdLastTurn& /*srTurn*/) {}
    virtual void OnGameStageNotPassHurdle(int /*itIndex*/) {}
    virtual void OnUpdatePlayerInfo() {}
    virtual void OnUpdatePlayerStatus() {}
    virtual void OnChangeAchievement() {}
    virtual void OnChangeFrindsData() {}
    virtual void OnLoadMonser(const engine::SkeletonData* /*skeleton*/) {}
    virtual engine::Routine OnDisconnected(bool blGracefully);
    virtual engine::Routine OnLogined();
    virtual engine::Routine OnLoginFailure(CommWWWInstance* clInstance, std::any vaParameter);

    // --- fields ---
    std::uint32_t Flag = static_cast<std::uint32_t>(endSceneFlag::NONE);
    srdSceneFadeComponents FadeComponents;
    endSceneType DataSceneType = endSceneType::NONE;

    // Memory is released at fixed points: scene object creation and destruction, engine loads.
    static void ReleaseMemory();

  private:
    engine::Routine DoChangeLoadingScene(endSceneType enNewType, bool blShowLoading, SceneSwitchGuard guard);
    engine::Routine ActivateSceneObject(endSceneType enType, std::int64_t lnStartTime,
                                        SceneSwitchGuard guard);
    // Closes the menus of the scene type that is being left.
    static void CloseMenuPresentScene(endSceneType enOldType);
    void FinishRunningFade();

    std::map<std::string, std::function<engine::Routine()>, std::less<>> namedRoutines_;
};

}  // namespace game
