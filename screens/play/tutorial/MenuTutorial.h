#pragma once
// MenuTutorial is the step tutorial overlay: one overlay that shows one step of the tutorial
// table at a time over the screen that asked for it (its opener): the step's message, its
// highlighted objects lifted above a dimmed background with an aura and a pointing hand, a
// dragging hand for swipe steps, a skip button on steps that may be skipped. It holds input back
// for a moment after each step and during its fade-in, routes taps on the step to the screens
// that own the tapped buttons, and asks its opener for the following step. Cloned once from
// "Menu_Tutorial" on the menu camera layer and kept for the run; reached through its statics.
// Use: MenuTutorial::Show(step, display); if (!MenuTutorial::IsPossibleProcessInputStatic()) return;

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "data/tutorial/srdTutorialElement.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenPosition;
class UIAnchor;
class UILabel;
class UIPanel;
}  // namespace engine

namespace game {

class TutorialHighlight;

#define GAME_MENU_TUTORIAL_BUTTON_LIST(X) X(NONE, -1) X(SKIP, 0) X(DONT_SEND_MESSAGE, 1)
GAME_DECLARE_ENUM(endTutorialButtonType, GAME_MENU_TUTORIAL_BUTTON_LIST)

class MenuTutorial : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuTutorial";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    using endButtonType = endTutorialButtonType;

    static constexpr double DELAY_TIME = 0.3;
    static constexpr std::int64_t FULL_UPDATE_INTERVAL = 200;  // ms between refreshes of lifted targets

    struct srdDragAnimation {
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> ObjectHand;
        engine::Handle<engine::GameObject> ObjectAfter;
        engine::Handle<engine::TweenAlpha> TweenAlphaAfterImage;
        engine::Handle<engine::TweenAlpha> TweenAlphaHand;
        engine::Handle<engine::TweenPosition> TweenPositionHand;
    };
    struct srdComponents {
        engine::Handle<engine::GameObject> TF_Content;
        engine::Handle<engine::GameObject> TF_Drag;
        engine::Handle<engine::GameObject> TF_Attach;
        engine::Handle<engine::GameObject> OB_Next;
        engine::Handle<engine::GameObject> OB_Skip;
        engine::Handle<engine::UIPanel> PanelMessage;
        engine::Handle<engine::UIPanel> PanelAttach;
        engine::Handle<engine::UIPanel> PanelDrag;
        engine::Handle<engine::UILabel> LabelMessage;
        engine::Handle<engine::UIAnchor> Anchor_Message;
        engine::Handle<engine::TweenAlpha> TweenAlphaNext;
        engine::Handle<engine::TweenAlpha> TweenAlphaSkip;
        engine::Handle<engine::TweenAlpha> TweenAlphaFade;
        std::array<srdDragAnimation, 4> DargData;
        std::vector<engine::Handle<TutorialHighlight>> List_TutorialHighlight;
    };

    // --- the overlay through its statics ---
    // The one overlay, made on the menu camera layer when there is none yet.
    [[nodiscard]] static MenuTutorial* InstanceTutorial();
    // The one overlay when it exists; never makes it.
    [[nodiscard]] static MenuTutorial* ExistingInstance();
    // Shows one step over the opener (the highest menu when none); a step without a message
    // shows only its bubble and returns none.
    static MenuTutorial* Show(srdTutorialElement& srElement, Menu* cmMenu);
    static void Hide();
    // Takes the step's data without laying it out again (the board-change steps).
    static void ApplyTutorialElement(const srdTutorialElement& srElement, Menu* cmMenu);
    // Asks the opener for the following step; false when the overlay hid.
    static bool Next(endTutorialConditionType enCondition, int itStage, int itTurn, bool blLeaf,
                     bool blForce);
    // The same with the shown step's own condition, stage and turn, as a leaf check.
    static bool Next(bool blForce);
    // Whether board swipes and taps may go through (no fade-in or input delay running).
    [[nodiscard]] static bool IsPossibleProcessInputStatic();
    // True unless the overlay is shown with a step that does not take a click on the object.
    [[nodiscard]] static bool IsClickAllowedStatic(const engine::GameObject* goObject);
    static void OnDisableUnitHighlight();
    [[nodiscard]] static engine::GameObject* ContainerOfSubTitle();
    static void SetContainerOfSubTitle(engine::GameObject* goContainer);
    // The base click handling's tutorial advance: a click on the shown step's target moves on.
    static void AdvanceOnClick(engine::GameObject* goCaller);
    // Forgets the overlay and the bubble container (between tests).
    static void ResetForTests();

    // --- the overlay itself ---
    [[nodiscard]] const srdTutorialElement& Element() const { return DataElement; }
    void SetElement(const srdTutorialElement& srElement) { DataElement = srElement; }
    [[nodiscard]] bool IsPossibleProcessInput() const;
    [[nodiscard]] bool IsDelayInput() const;
    [[nodiscard]] bool GetIsTweening() const { return IsTweening; }
    void OnStartTweenAlpha();
    void OnFinishedTweenAlpha();
    [[nodiscard]] const srdComponents& GetComponents() const { return Components; }
    [[nodiscard]] bool IsSkipShown() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void CoordinatePanelDepth() override;
    [[nodiscard]] bool IsCloseByEscapeKeyState() override;
    bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                      bool blEnableMessage) override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

  private:
    void InitializeComponents();
    void LayOut(srdTutorialElement& srElement);
    void ApplySkipRule();
    void DimByScene();
    void StartInputDelay(double flSeconds);
    void ClearInputDelay() { delayUntil_ = -1.0; }
    void ShowBubble(const srdTutorialElement& srElement, Menu* cmOpener);
    [[nodiscard]] bool NextStep(endTutorialConditionType enCondition, int itStage, int itTurn, bool blLeaf,
                                bool blForce);

    srdComponents Components;
    srdTutorialElement DataElement;
    bool IsTweening = false;
    bool Initialized = false;
    std::int64_t LastFullUpdateTime = 0;
    // Input is held back until this engine time. Each delay pushes it out and nothing but a new
    // step or the hiding pulls it in, so an earlier delay ending never frees input early.
    double delayUntil_ = -1.0;
};

}  // namespace game
