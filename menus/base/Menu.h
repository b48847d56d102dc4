#pragma once
// Menu is the base component of every screen and popup, on the root object of the screen's
// template. It keeps the open/close chain (the opener of each menu and the one menu it opened,
// panel depths 10 above the opener, one highest menu with focus), the show/hide protocol
// SetActive with its hooks, the base click handling, and, class-wide, the registry of live
// menus by class with the operations that open, get, cache and close a menu by its class, the
// shared click-prevention panel behind the highest menu, the menu cameras and the back-key policy.
// The helpers every screen shares (counting labels, fades, sprite names, rank and label texts,
// texts and pictures by address) come from small bases in menus/helpers.
// A menu object belongs to the scene graph; the registry and the chain only hold weak handles,
// so a destroyed menu simply stops resolving.
// Use: MenuPause* pause = Menu::OpenMenu<MenuPause>(room, Scene::GetMenuCameraLayer());
//      Menu::CloseMenu<MenuPause>();

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/ConfirmEnums.h"
#include "core/text/ConfirmTypes.h"
#include "core/text/TextFormat.h"
#include "data/tutorial/srdTutorialElement.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "menus/base/MenuTutorialTypes.h"
#include "menus/helpers/MenuFade.h"
#include "menus/helpers/MenuGradualLabels.h"
#include "menus/helpers/MenuImageNames.h"
#include "menus/helpers/MenuLabelFormat.h"
#include "menus/helpers/MenuWebContent.h"

namespace engine {
class GameObject;
class UICamera;
class UILabel;
class UIPanel;
}  // namespace engine

namespace game {

class PrefabClickPrevention;

class Menu : public engine::Component,
             public MenuGradualLabels,
             public MenuFade,
             public MenuImageNames,
             public MenuLabelFormat,
             public MenuWebContent {
  public:
    static constexpr int INCREASE_DEPTH = 10;
    static constexpr float DEFAULT_PREVENT_CLICK_PANEL_ALPHA = 0.6f;

    // The classes the framework and the screens compare a menu against.
    static constexpr std::string_view TypeMenuLobbyWorld = "MenuLobbyWorld";
    static constexpr std::string_view TypeMenuConfirm = "MenuConfirm";
    static constexpr std::string_view TypeMenuCardReward = "MenuCardReward";
    static constexpr std::string_view TypeMenuLoading = "MenuLoading";
    static constexpr std::string_view TypeMenuShopItem = "MenuShopItem";
    static constexpr std::string_view TypeMenuReadyGo = "MenuReadyGo";
    static constexpr std::string_view TypeMenuGameReady = "MenuGameReady";
    static constexpr std::string_view TypeMenuGameEnd = "MenuGameEnd";
    static constexpr std::string_view TypeMenuGemResult = "MenuGemResult";
    static constexpr std::string_view TypeMenuTargetDesc = "MenuTargetDesc";
    static constexpr std::string_view TypeMenuGemGacha = "MenuGemGacha";
    static constexpr std::string_view TypeMenuTutorial = "MenuTutorial";
    static constexpr std::string_view TypeMenuQuest = "MenuQuest";
    static constexpr std::string_view TypeMenuPause = "MenuPause";
    static constexpr std::string_view TypeMenuOption = "MenuOption";
    static constexpr std::string_view TypeMenuRoomPrivate = "MenuRoomPrivate";
    static constexpr std::string_view TypeMenuConnectingNetwork = "MenuConnectingNetwork";
    static constexpr std::string_view TypeMenuShopInGame = "MenuShopInGame";
    static constexpr std::string_view TypeMenuSubtitle = "MenuSubtitle";

    // The progress state several screens with a staged reveal keep in a field of their own.
    enum class endProgressState : std::int32_t { IDLE = 0, WAIT = 1, COMPLETE = 2 };

    Menu();

    // The class name the menu table, the live-menu registry and the tutorial data know it by;
    // each screen class returns its kClassName.
    [[nodiscard]] virtual std::string_view ClassName() const = 0;

    // --- generic operations by class (T is a class with a kClassName) ---
    // Opens the class over the opener on the layer's menu camera; returns it, or none.
    static Menu* OpenMenu(std::string_view className, Menu* cmOpener, int itLayer, std::any vaParameter = {});
    // Finds, places or clones the live menu of the class (layer -1 means 9); or none.
    static Menu* GetMenu(std::string_view className, int itLayer, bool blIgnoreActiveStatus);
    // The instance cached in the class's table row, got once (layer -1: the scene's menu layer).
    static Menu* InstanceMenu(std::string_view className, int itLayer = -1);
    // Hides the registered menu of the class; nothing when none is registered.
    static void CloseMenu(std::string_view className);
    // A menu of the class is registered and its object is active.
    [[nodiscard]] static bool IsActive(std::string_view className);
    // Hides every registered menu whose class is not in the list.
    static void CloseEverythingExcept(const std::vector<std::string_view>& keep);
    [[nodiscard]] static bool IsStatic(std::string_view className);

    template <class T>
    static T* OpenMenu(Menu* cmOpener, int itLayer, std::any vaParameter = {}) {
        return dynamic_cast<T*>(OpenMenu(T::kClassName, cmOpener, itLayer, std::move(vaParameter)));
    }
    template <class T>
    static T* GetMenu(int itLayer, bool blIgnoreActiveStatus) {
        return dynamic_cast<T*>(GetMenu(T::kClassName, itLayer, blIgnoreActiveStatus));
    }
    template <class T>
    static T* InstanceMenu(int itLayer = -1) {
        return dynamic_cast<T*>(InstanceMenu(T::kClassName, itLayer));
    }
    template <class T>
    static void CloseMenu() {
        CloseMenu(T::kClassName);
    }
    template <class T>
    [[nodiscard]] static bool IsActive() {
        return IsActive(T::kClassName);
    }
    template <class T>
    static void CloseEverythingExcept() {
        CloseEverythingExcept({T::kClassName});
    }

    // The registered live menu of a class, or none.
    [[nodiscard]] static Menu* RegisteredMenu(std::string_view className);
    // Every registered live menu, in class-name order.
    [[nodiscard]] static std::vector<Menu*> RegisteredMenus();

    // The highest menu; setting it sends focus-out to the old one and focus-on to the new one.
    [[nodiscard]] static Menu* HighestMenu();
    static void SetHighestMenu(Menu* cmMenu);

    // Re-lays the text of every label when the font reload switch is on.
    static void OnFontTextureChanged();
    // Every registered menu re-applies its labels' language rows.
    static void OnChangeLocalizationType();

    // --- click-prevention panel, cameras, back-key policy ---
    [[nodiscard]] static PrefabClickPrevention* ClickPrevention();
    // The panel is kept for the run; there is nothing to clean up.
    static void DeleteClickPrevention() {}
    // A scene switch is running; clearing it places the panel under the highest menu again.
    [[nodiscard]] static bool IsChangedScene();
    static void SetIsChangedScene(bool blValue);
    // Puts the panel one depth below the highest menu, when there is one.
    static void CoordinateClickPreventionPanelDepth();
    // The UI camera of the menus of a layer: the first camera object on that layer, else the last
    // camera object; none without any.
    [[nodiscard]] static engine::UICamera* GetSuitableCamera(int itLayer);
    static void ChangeChildrenLayer(engine::GameObject* goObject, int itLayer, bool blForce);
    static void ChangeChildrenCamera(engine::GameObject* goObject, int itLayer);
    // The class has a row and the back key may close it.
    [[nodiscard]] static bool IsCloseByEscapekey(std::string_view className);
    // Whether the back key is processed this frame.
    [[nodiscard]] static bool IsProcEscapeKey();

    // Statics back to the start of a run (between tests).
    static void ResetForTests();

    // --- properties ---
    [[nodiscard]] int PanelDepth() const { return DataDepth; }
    void SetPanelDepth(int itDepth);
    [[nodiscard]] int Depth() const { return DataDepth; }
    void SetDepth(int itDepth) { DataDepth = itDepth; }
    [[nodiscard]] Menu* OpenEventCaller() const { return DataOpenEventCaller.Get(); }
    [[nodiscard]] const std::any& OpenParameter() const { return DataOpenParameter; }
    [[nodiscard]] Menu* SubMenu() const { return DataSubMenu.Get(); }
    void SetSubMenu(Menu* cmMenu) { DataSubMenu = engine::Handle<Menu>(cmMenu); }
    [[nodiscard]] float AccumulateDragValue() const { return Data_AccumulateDragValue; }
    void SetAccumulateDragValue(float flValue) { Data_AccumulateDragValue = flValue; }
    [[nodiscard]] bool IsExceededDragValue() const { return Data_IsExceededDragValue; }
    void SetIsExceededDragValue(bool blValue) { Data_IsExceededDragValue = blValue; }
    [[nodiscard]] bool GetActive() const;
    [[nodiscard]] bool GetDestroiedFlag() const { return IsDestroiedFlag; }
    void SetDestroiedFlag(bool blValue) { IsDestroiedFlag = blValue; }
    [[nodiscard]] bool GetVisible() const { return IsVisible; }
    [[nodiscard]] engine::UIPanel* GetMenuPanel() const;

    // Shows a confirm dialog with this menu as its opener.
    Menu* OpenConfirmWindow(endConfirmType enType, bool blSaveStack,
                            ConfirmTypes::ConfirmAnswerCallback cbAnswer, const FormatArgs& vaArgs = {});

    // The click-prevention panel, fetched for this menu (none while hidden, or without camera).
    PrefabClickPrevention* GetClickPrevention();
    void SetClickPreventionPanelActive(bool blActive);
    void SetPreventionPanelButtonMessage(engine::GameObject* goTarget, bool blEnabled,
                                         const std::string& stFunction, const std::string& stTag);

    // --- lifecycle and hooks (screens override and call the base where they keep it) ---
    void Awake() override;      // creation hook
    void Start() override;      // first-run hook
    void OnEnable() override;   // static classes show themselves
    void OnDisable() override;  // hand the highest-menu status back
    void OnDestroy() override;

    virtual void CoordinatePanelDepth();
    virtual void CoordinateLanguageByChangeLocalizationType();
    virtual void SetOpenEventCaller(Menu* cmOpener);
    virtual void SetOpenParameter(std::any vaParameter) { DataOpenParameter = std::move(vaParameter); }
    virtual void SetActive(bool blVisible, bool blRefreshFonts);
    [[nodiscard]] virtual bool IsCloseByEscapeKeyState() { return true; }
    virtual bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                              bool blEnableMessage);
    virtual void OnFocusOn() {}
    virtual void OnFocusOut() {}
    virtual void OnBeforeVisible();
    virtual void OnAfterVisible();
    virtual void OnAfterInvisible() {}
    virtual engine::Routine OnClickFunc(engine::GameObject* goCaller);
    virtual engine::Routine OnClickClose(engine::GameObject* goCaller);
    virtual engine::Routine OnClickCloseAndDestroyMenu(engine::GameObject* goCaller);
    virtual void OnChangeMineStatus() {}
    virtual void OnChangeHurdleState() {}
    // --- tutorial triggers ---
    // Replaces the step list with a fresh copy of this class's steps for a stage (-1: all).
    virtual void CoordinateTutorialList(int itStage);
    // Empties the step list (none stays none) and forgets the last check.
    void ClearTutorialList();
    void ResetLastCheckTutorialCondition() { LastCheckCondition.Forget(); }
    // Checks the steps against a condition, a stage and a turn (MenuTutorialCheck bits); the
    // first step that matches goes to its handler and leaves the list.
    virtual endTutorialReturnFlag CheckTutorial(endTutorialConditionType enCondition, int itStage, int itTurn,
                                                std::uint32_t enFlags);
    // Hands a step to the handler of its kind; false for a kind outside the table.
    virtual bool CoordinateTutorial(const srdTutorialElement& srElement);
    virtual void CoordinateTutorialForNone(const srdTutorialElement& /*srElement*/) {}
    virtual Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement);
    virtual void CoordinateTutorialForDrag(const srdTutorialElement& /*srElement*/) {}
    virtual void CoordinateTutorialForStage(const srdTutorialElement& /*srElement*/) {}
    virtual void CoordinateTutorialForChangePhase(const srdTutorialElement& srElement);
    virtual void CoordinateTutorialForChangeBoard(const srdTutorialElement& srElement);
    virtual void CoordinateTutorialForChangeTurn(const srdTutorialElement& srElement);
    virtual void CoordinateTutorialForNextTurn(const srdTutorialElement& /*srElement*/) {}
    virtual void CoordinateTutorialForCheckTutorial(const srdTutorialElement& srElement);
    virtual Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement);
    virtual void CoordinateTutorialForExecute(const srdTutorialElement& /*srElement*/) {}
    // The lobby world screen's hook for the panel depth of the menu in front; nothing elsewhere.
    virtual void OnChange_InformationDepth(Menu* /*cmSender*/, int /*itDepth*/) {}
    // The magic-ball result screen's flag that the back key closed it; nothing elsewhere.
    virtual void SetInactiveOpenedMenu(bool /*blValue*/) {}

    // --- helpers shared by the screens ---
    // One step of the fade or the scale pop; the screens run them by name, repeatedly.
    virtual void UpdateAlpha();
    virtual void UpdateScale();
    // Fetches the text of an address for the objects registered to wait for it.
    void CoordinateLabelByURL(engine::GameObject* goObject, const std::string& stURL);
    virtual void AddURLRequestObject(const std::string& stURL, engine::GameObject* goObject);
    virtual engine::Routine OnWebSuccess_UILabel(MenuHooks::srdWebReply srReply, std::any vaParam);
    virtual engine::Routine OnWebFailure_UILabel(MenuHooks::srdWebReply srReply, std::any vaParam);
    // Fetches the picture at an address for the object (at once from the cache when asked and
    // it is there), its loading circle shown meanwhile when asked; the answers come to
    // OnWebSuccess_UITexture and OnWebFailure_UITexture with the object's handle, even while
    // this menu is hidden.
    virtual void CoordinateTextureByURL(engine::GameObject* goObject, const std::string& stURL,
                                        bool blUseCache, bool blUseCircle);
    virtual void CoordinateUITexture(engine::GameObject* goObject, const Picture& picture);
    virtual engine::Routine OnWebSuccess_UITexture(MenuHooks::srdWebReply srReply, std::any vaParam);
    virtual engine::Routine OnWebFailure_UITexture(MenuHooks::srdWebReply srReply, std::any vaParam);
    // Opens the stage-start popup from the lobby world screen after the delay.
    engine::Routine OnRequestStageInformation(int itStage, float flDelay);
    // The answers of the missing-hearts, -diamonds and -coins dialogs, with this menu as opener.
    ConfirmTypes::endConfirmReturnType OnConfirmCallbackNoCloud(bool blAnswer,
                                                                ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmCallbackNoCloudInGame(bool blAnswer,
                                                                      ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmCallbackNoDiamond(bool blAnswer,
                                                                  ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmCallbackNoCoin(bool blAnswer,
                                                               ConfirmTypes::endButtonType enButton);

    // --- fields ---
    int DataDepth = INCREASE_DEPTH;
    engine::Handle<Menu> DataOpenEventCaller;
    std::any DataOpenParameter;
    engine::Handle<Menu> DataSubMenu;
    float Data_AccumulateDragValue = 0.0f;
    bool Data_IsExceededDragValue = true;
    bool IsProcessingVisible = false;
    bool IsVisible = false;
    std::vector<engine::Handle<engine::UILabel>> ArrayLabel;
    engine::Handle<engine::UIPanel> MenuPanel;
    bool IsDestroiedFlag = false;
    bool UsePreventPanelClickClose = false;
    std::string PreventPanelClickCloseFunctionName;
    std::string PreventPanelClickCloseFunctionTagString;
    float PreventClickPanelDefaultAlpha = DEFAULT_PREVENT_CLICK_PANEL_ALPHA;
    bool SkipClickPreventionDepthProcessingAndJustClose = false;
    // This class's steps; none when the class has no steps at all.
    std::optional<std::vector<srdTutorialElement>> ListTutorialElement;
    srdLastCheckCondition LastCheckCondition;

  private:
    static void RegisterMenu(Menu* cmMenu);
    // The nearest menu up the opener chain that is still shown, or none.
    [[nodiscard]] Menu* NearestShownOpener() const;
    [[nodiscard]] bool IsShown() const;
    bool clearAnchorsPending_ = false;
};

}  // namespace game
