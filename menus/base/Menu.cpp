// Menu: the instance side: creation and enable hooks, the show/hide protocol, the open/close
// chain and the base click handling.

#include "menus/base/Menu.h"

#include <unordered_set>

#include "core/define/DEFINE_SYSTEM.h"
#include "core/platform/Debug.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/MenuServices.h"
#include "menus/base/MenuState.h"
#include "menus/base/PrefabClickPrevention.h"
#include "menus/helpers/MenuSounds.h"

namespace game {
namespace {

constexpr std::string_view kTestSceneRoot = "SceneTest";
void PlayClickSound() {
    MenuSounds::PlayClick();
}

}  // namespace

MenuState& MenuState::Shared() {
    static MenuState state;
    return state;
}

Menu::Menu() {
    // Templates bind buttons to these by name; each starts the routine of that name.
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        StartRoutine(OnClickFunc(engine::ClickCaller(m)), "OnClickFunc");
    });
    SetHandler("OnClickClose", [this](const engine::Message& m) {
        StartRoutine(OnClickClose(engine::ClickCaller(m)), "OnClickClose");
    });
    SetHandler("OnClickCloseAndDestroyMenu", [this](const engine::Message& m) {
        StartRoutine(OnClickCloseAndDestroyMenu(engine::ClickCaller(m)), "OnClickCloseAndDestroyMenu");
    });
    // Fades are run by name, repeatedly, by the screens that start them.
    SetHandler("UpdateAlpha", [this](const engine::Message&) { UpdateAlpha(); });
    SetHandler("UpdateScale", [this](const engine::Message&) { UpdateScale(); });
}

void Menu::SetPanelDepth(int itDepth) {
    DataDepth = itDepth;
    CoordinatePanelDepth();
}

bool Menu::GetActive() const {
    return Owner() && Owner()->ActiveSelf();
}

engine::UIPanel* Menu::GetMenuPanel() const {
    return MenuPanel.Get();
}

bool Menu::IsShown() const {
    return Owner() && Owner()->ActiveInHierarchy() && !IsDestroiedFlag;
}

Menu* Menu::OpenConfirmWindow(endConfirmType enType, bool blSaveStack,
                              ConfirmTypes::ConfirmAnswerCallback cbAnswer, const FormatArgs& vaArgs) {
    const auto& show = MenuServices::Main().ShowConfirm;
    return show ? show(this, enType, blSaveStack, std::move(cbAnswer), vaArgs) : nullptr;
}

// --- lifecycle ---

void Menu::Awake() {
    // A screen laid out inside the test scene stays out of the registry.
    if (engine::GameObject* root = Owner()->Root(); root && root->Name() == kTestSceneRoot) return;
    MenuPanel = engine::Handle<engine::UIPanel>(Owner()->GetComponent<engine::UIPanel>());
    IsDestroiedFlag = false;
    SkipClickPreventionDepthProcessingAndJustClose = false;
    RegisterMenu(this);
    clearAnchorsPending_ = true;
    CoordinateLanguageByChangeLocalizationType();
}

void Menu::Start() {
    IsDestroiedFlag = false;
    SkipClickPreventionDepthProcessingAndJustClose = false;
    // Screens lay themselves out by code once open; design-time anchors would fight it. The
    // sprites bind their anchor targets after this menu's creation hook, so they are cleared
    // here, before the first update moves anything.
    if (clearAnchorsPending_) {
        clearAnchorsPending_ = false;
        for (engine::UISprite* sprite : Owner()->GetComponentsInChildren<engine::UISprite>(true)) {
            if (!sprite->keepAnchor) sprite->ClearAnchors();
        }
    }
}

void Menu::OnEnable() {
    if (IsStatic(ClassName())) SetActive(true, true);
}

void Menu::OnDisable() {
    IsDestroiedFlag = true;
    MenuState& state = MenuState::Shared();
    Menu* opener = OpenEventCaller();
    if (state.highestMenu.Id() == Id()) {
        // The status goes back up the chain, past openers hidden meanwhile: a hidden menu never
        // becomes the highest one.
        Menu* next = NearestShownOpener();
        SetHighestMenu(next);
        if (!next) {
            if (PrefabClickPrevention* panel = ClickPrevention()) panel->SetActive(false);
        } else if (!SkipClickPreventionDepthProcessingAndJustClose) {
            next->SetClickPreventionPanelDepth(next->DataDepth - 1, 1.0f, nullptr, false);
            if (next->UsePreventPanelClickClose) {
                next->SetPreventionPanelButtonMessage(next->Owner(), true,
                                                      next->PreventPanelClickCloseFunctionName,
                                                      next->PreventPanelClickCloseFunctionTagString);
            }
        }
    }
    if (opener && SkipClickPreventionDepthProcessingAndJustClose && opener->ClassName() == TypeMenuLoading) {
        if (const auto& close = MenuServices::Main().CloseLoading) close();
    }
    SetOpenEventCaller(nullptr);
    SetSubMenu(nullptr);
}

void Menu::OnDestroy() {
    MenuState& state = MenuState::Shared();
    const auto it = state.activeMenuList.find(ClassName());
    // Only this menu's own entry: a newer menu of the class keeps its place.
    if (it != state.activeMenuList.end() && it->second.Id() == Id()) state.activeMenuList.erase(it);
    IsDestroiedFlag = true;
}

Menu* Menu::NearestShownOpener() const {
    std::unordered_set<const Menu*> seen{this};
    Menu* candidate = OpenEventCaller();
    while (candidate && !candidate->IsShown() && seen.insert(candidate).second)
        candidate = candidate->OpenEventCaller();
    return candidate && candidate->IsShown() ? candidate : nullptr;
}

// --- depth, language, chain ---

void Menu::CoordinatePanelDepth() {
    if (engine::UIPanel* panel = MenuPanel.Get()) panel->SetDepth(DataDepth);
}

void Menu::CoordinateLanguageByChangeLocalizationType() {
    // Collected again each time: labels that came into the menu after its creation (an add-on
    // panel cloned into it) follow a language change too.
    ArrayLabel.clear();
    for (engine::UILabel* label : Owner()->GetComponentsInChildren<engine::UILabel>(true))
        ArrayLabel.emplace_back(label);
    for (const auto& handle : ArrayLabel) {
        engine::UILabel* label = handle.Get();
        if (!label) continue;
        if (auto* localization = label->Owner()->GetComponent<UILabelLocalization>())
            localization->CoordinateLocalization();
    }
}

void Menu::SetOpenEventCaller(Menu* cmOpener) {
    if (DataOpenEventCaller.Id() == engine::Handle<Menu>(cmOpener).Id()) return;
    Menu* present = OpenEventCaller();
    if (present) {
        // Splice this menu out of the chain it was in: its sub-menu moves up to the old opener.
        Menu* sub = SubMenu();
        if (present->DataSubMenu.Id() == Id()) present->SetSubMenu(sub);
        if (sub) sub->DataOpenEventCaller = engine::Handle<Menu>(present);
    }
    DataOpenEventCaller = engine::Handle<Menu>(cmOpener);
}

// --- show and hide ---

void Menu::SetActive(bool blVisible, bool blRefreshFonts) {
    if (IsProcessingVisible) return;  // a nested call from one of the hooks
    IsProcessingVisible = true;
    const bool wasVisible = IsVisible;
    const bool isStatic = IsStatic(ClassName());
    if (blVisible && (!wasVisible || isStatic)) OnBeforeVisible();
    IsDestroiedFlag = !blVisible;
    Owner()->SetActive(blVisible);
    if (blVisible && !Owner()->ActiveSelf()) {
        Debug::LogWarning(
            "[경고] 메뉴 다른 곳에서 재귀호출성 SetActive(false)가 존재함 (Menu : " + Owner()->Name() + ")");
    }
    if (blRefreshFonts) OnFontTextureChanged();
    if (blVisible && (!wasVisible || isStatic)) {
        OnAfterVisible();
    } else if (!blVisible && (wasVisible || isStatic)) {
        OnAfterInvisible();
    }
    IsVisible = blVisible;
    IsProcessingVisible = false;
}

void Menu::OnBeforeVisible() {
    Menu* highest = HighestMenu();
    // Never its own opener: a static menu shown again while highest keeps no opener.
    if (!OpenEventCaller() && highest && highest != this) SetOpenEventCaller(highest);
    SetHighestMenu(this);
    IsDestroiedFlag = false;
    SetClickPreventionPanelDepth(DataDepth - 1, 1.0f, nullptr, false);
    CoordinateTutorialList(-1);
}

void Menu::OnAfterVisible() {
    if (UsePreventPanelClickClose) {
        SetPreventionPanelButtonMessage(Owner(), true, PreventPanelClickCloseFunctionName,
                                        PreventPanelClickCloseFunctionTagString);
    }
}

// --- base click handling ---

engine::Routine Menu::OnClickFunc(engine::GameObject* goCaller) {
    PlayClickSound();
    if (IsActive(TypeMenuTutorial)) {
        if (const auto& advance = MenuServices::Main().AdvanceTutorialOnClick) advance(*this, goCaller);
    }
    co_return;
}

engine::Routine Menu::OnClickClose(engine::GameObject* /*goCaller*/) {
    SetActive(false, true);
    PlayClickSound();
    co_return;
}

engine::Routine Menu::OnClickCloseAndDestroyMenu(engine::GameObject* /*goCaller*/) {
    engine::World::Main().Destroy(Owner());
    PlayClickSound();
    co_return;
}

}  // namespace game
