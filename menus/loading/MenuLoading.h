#pragma once
// MenuLoading is the overlay that covers the screen while the player waits: a scene change (a
// loading caption whose dots run over a picture tip drawn at random), a command's reply or an
// advertisement being awaited (a waiting panel over a blocked screen), and a timed darkening
// whose callback runs at the darkest point. A reply awaited for long also shows the connecting
// popup over it. Every scene holds its own overlay object (a static row of the menu table);
// the overlay lives and dies with that scene. Steps are timed by the engine clock, not timers.
// Use: MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_RECEPTION, this, 0);
//      ... in the reply: MenuLoading::Close();

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class AnimatedAlpha;
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class MenuLoading : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuLoading";

    enum class endLoadingType : std::int32_t {
        NONE = -1,
        WAIT_SCENE = 0,
        WAIT_RECEPTION = 1,
        WAIT_ADS = 3,
        FADE_EFFECT = 4,
    };
    using CallBackFunctionWithFadeEffect = std::function<void()>;

    struct srdTipList {
        std::string_view ImagePackage;
        std::string_view ImageSprite;
        std::string_view Caption;
        int Width = 0;
        int Height = 0;
    };

    static constexpr float UPDATE_TEXT_INTERVAL = 0.35f;
    static constexpr float UPDATE_FADE_INTERVAL = 0.02f;
    static constexpr std::string_view LOADING_TAILER = "...";
    static constexpr float FADE_EFFECT_MAX_ALPHA = 0.75f;
    static constexpr float FADE_STEP = 0.1f;
    // A reply awaited this long (engine seconds) also opens the connecting popup.
    static constexpr float CONNECTING_POPUP_DELAY = 3.0f;
    static constexpr std::string_view LOADING_STRING_KEY = "TEXT_LOADING_LOADING";
    static const std::array<srdTipList, 8> TIP_LIST;

    struct srdLoadindScene {
        engine::Handle<engine::GameObject> Object;
        engine::Handle<engine::AnimatedAlpha> FadeComponent;
        float FadeNextUpdate = 0;
        int FadeDirection = 0;
        engine::Handle<engine::GameObject> TipObject;
        engine::Handle<engine::UILabel> LoadingLabel;
        std::string LoadingString;
        engine::Handle<engine::UILabel> InfoLabel;
        engine::Handle<engine::UISprite> InfoSprite;
        float DotNextUpdate = 0;
        int DotCount = 0;
    };
    struct srdLoadindReception {
        engine::Handle<engine::GameObject> Object;
        engine::Handle<engine::AnimatedAlpha> FadeComponent;
    };
    struct srdFadeEffect {
        engine::Handle<engine::GameObject> Object;
        engine::Handle<engine::AnimatedAlpha> FadeComponent;
        float FadeNextUpdate = 0;
        int FadeDirection = 0;
        CallBackFunctionWithFadeEffect CallBackFunction;
    };
    class cldComponents {
      public:
        srdLoadindScene LoadingScene;
        srdLoadindReception LoadingReception;
        srdFadeEffect FadeEffect;
        bool Initialized = false;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Shows the overlay of a kind over the opener (the highest menu when none); an overlay that
    // already shows is returned unchanged. None when the scene has no overlay.
    static MenuLoading* ShowLoading(endLoadingType enType, Menu* cmMenu, int itParam);
    // Darkens the screen, runs the callback at the darkest point and lightens again.
    static MenuLoading* ExecFuncWithFadeEffect(CallBackFunctionWithFadeEffect callFunc, Menu* cmMenu);
    // Hides the overlay (and the connecting popup it opened).
    static void Close();
    // Close after 0.01 s; a scene runs it on itself.
    static engine::Routine CloseAfterAMoment();

    [[nodiscard]] bool IsSceneLoading() const { return Type == endLoadingType::WAIT_SCENE; }
    [[nodiscard]] bool IsShowing() const;
    // The overlay's alpha (its root's alpha animator).
    [[nodiscard]] float Alpha() const;

    void Update() override;
    void Awake() override;
    void OnBeforeVisible() override;

    endLoadingType Type = endLoadingType::NONE;
    int Param = 0;
    cldComponents Components;

  private:
    void Initialize();
    void CoordinatePanels();
    void ShowSceneChangePanel();
    void SetAlpha(float flAlpha);
    void UpdateSceneChange(float flNow);
    void UpdateFadeEffect(float flNow);
    void UpdateReceptionWait(float flNow);

    float receptionStartTime_ = 0;
    bool connectingPopupOpened_ = false;
};

}  // namespace game
