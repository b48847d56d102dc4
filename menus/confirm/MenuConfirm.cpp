// MenuConfirm: opening, the refusal rules, saved dialogs, the answer and the click-prevention
// panel. The layout of a type is MenuConfirmLayout.cpp.

#include "menus/confirm/MenuConfirm.h"

#include <utility>

#include "core/media/Sound.h"
#include "core/platform/Debug.h"
#include "core/values/EnumText.h"
#include "data/tutorial/srdTutorialElement.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIInput.h"
#include "menus/helpers/MenuHooks.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

constexpr std::string_view kPopupSound = "Effect/Popup2";

// One price and one callback parameter for the whole class. ShowDialog leaves the price here for
// SetConfirmType to pick up, and the dialog on screen owns both values; saved dialogs keep their
// own copies in the stack.
struct SharedState {
    MenuConfirm::srdPriceProperty price;
    std::any callBackParam;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

// Gives PresentProperty a default definition to point at while no dialog is laid out.
Confirm::LayoutPtr BlankDefinition() {
    return std::make_shared<const cldConfirmProperty>();
}

// Every other button, NO included, reaches the callback with a false answer.
bool IsPositive(ConfirmTypes::endButtonType enButton) {
    using B = ConfirmTypes::endButtonType;
    return enButton == B::OK || enButton == B::YES || enButton == B::OK_WITH_PRICE ||
           enButton == B::FREE_HEART;
}

}  // namespace

MenuConfirm::srdPriceProperty MenuConfirm::srdPriceProperty::FromPayment(int itPaymentType,
                                                                         float flPaymentPrice) {
    if (itPaymentType == PAYMENT_TYPE_COIN) return {endIconType::COIN, flPaymentPrice};
    if (itPaymentType == PAYMENT_TYPE_DIAMOND) return {endIconType::DIAMOND, flPaymentPrice};
    // An unknown payment type still keeps its amount and only goes without an icon.
    return {endIconType::NONE, flPaymentPrice};
}

MenuConfirm::MenuConfirm() : PresentProperty(BlankDefinition()) {}

// --- opening ---

MenuConfirm* MenuConfirm::Show(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                               bool blPreviousConfirmTypeSaveStack,
                               ConfirmAnswerCallback vaFuncAnswerCallback, const FormatArgs& vaArgs) {
    return ShowDialog(cmOpenedMenu, enConfirmType, srdPriceProperty{}, blPreviousConfirmTypeSaveStack,
                      std::move(vaFuncAnswerCallback), nullptr, vaArgs);
}

MenuConfirm* MenuConfirm::ShowWithPriceType(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                                            const srdPriceProperty& srPriceProperty,
                                            bool blPreviousConfirmTypeSaveStack,
                                            ConfirmAnswerCallback vaFuncAnswerCallback,
                                            const FormatArgs& vaArgs) {
    return ShowDialog(cmOpenedMenu, enConfirmType, srPriceProperty, blPreviousConfirmTypeSaveStack,
                      std::move(vaFuncAnswerCallback), nullptr, vaArgs);
}

MenuConfirm* MenuConfirm::ShowWithDisableCallback(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                                                  bool blPreviousConfirmTypeSaveStack,
                                                  ConfirmAnswerCallback vaFuncAnswerCallback,
                                                  ConfirmDisableCallback vaFuncDisableCallback,
                                                  const FormatArgs& vaArgs) {
    return ShowDialog(cmOpenedMenu, enConfirmType, srdPriceProperty{}, blPreviousConfirmTypeSaveStack,
                      std::move(vaFuncAnswerCallback), std::move(vaFuncDisableCallback), vaArgs);
}

// All the Show variants end here. The returned dialog says only that the menu object exists: when
// SetConfirmType refuses the request, the dialog is returned all the same, still showing what it
// showed before. Callers that need to know should compare GetCurrentConfirmType.
MenuConfirm* MenuConfirm::ShowDialog(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                                     const srdPriceProperty& price, bool blSave, ConfirmAnswerCallback answer,
                                     ConfirmDisableCallback disable, const FormatArgs& vaArgs) {
    const int layer = Scene::GetMenuCameraLayer();
    auto* dialog = Menu::GetMenu<MenuConfirm>(layer, false);
    if (!dialog) {
        Debug::LogError("[에러] Confirm 메뉴를 만들 수 없음 (Type : " + EnumText::Name(enConfirmType) + ")");
        return nullptr;
    }
    // Set before SetConfirmType, which copies it into PresentPrice.
    Shared().price = price;
    // A refused type must not open the menu, so opening depends on the layout having succeeded.
    if (dialog->SetConfirmType(enConfirmType, blSave, std::move(answer), std::move(disable), vaArgs))
        Menu::OpenMenu<MenuConfirm>(cmOpenedMenu, layer);
    Menu::OnFontTextureChanged();
    return dialog;
}

MenuConfirm* MenuConfirm::FindDialog() {
    // Layer -1: the camera of layer 9, leaving the dialog on the layer it was shown on.
    return Menu::GetMenu<MenuConfirm>(-1, false);
}

// Decides whether a new type may take over the dialog. It refuses NONE, the type already showing,
// and anything while a priority dialog shows; then it saves the present dialog if asked, lays out
// the new one and takes over its callbacks. False means that the dialog on screen keeps its
// callbacks and arguments.
bool MenuConfirm::SetConfirmType(endConfirmType enConfirmType, bool blPreviousConfirmTypeSaveStack,
                                 ConfirmAnswerCallback vaFuncAnswerCallback,
                                 ConfirmDisableCallback vaFuncDisableCallback, const FormatArgs& vaArgs) {
    // A hidden dialog still holds the definition it last showed. Without blanking it, showing the
    // same type twice in a row would be refused as a repeat.
    if (!IsShowing()) PresentProperty = BlankDefinition();
    const endConfirmType present = GetCurrentConfirmType();
    if (enConfirmType == endConfirmType::NONE || enConfirmType == present) return false;
    bool saved = false;
    if (present != endConfirmType::NONE) {
        if (IsPriorityMode) return false;
        if (blPreviousConfirmTypeSaveStack) {
            // The copy has to be taken before the layout and before the assignments below, which
            // replace the callbacks, arguments and price it holds.
            StackPreProperty.push_back({PresentProperty, PresentPrice, PresentArgs, FuncAnswerCallback,
                                        FuncDisableCallback, Shared().callBackParam});
            saved = true;
        }
    }
    if (!CoordinateConfirm(enConfirmType, vaArgs)) {
        // The showing dialog stays as it is, so its saved copy would bring it back twice.
        if (saved) StackPreProperty.pop_back();
        return false;
    }
    // Taken over only after the layout succeeded, so that a refusal leaves the showing dialog with
    // its own callbacks.
    FuncAnswerCallback = std::move(vaFuncAnswerCallback);
    FuncDisableCallback = std::move(vaFuncDisableCallback);
    PresentArgs = vaArgs;
    PresentPrice = Shared().price;
    // Each new dialog starts without a parameter, so a caller must use SetCallBackParam after
    // showing the dialog; a value set before is lost here.
    Shared().callBackParam.reset();
    return true;
}

endConfirmType MenuConfirm::GetCurrentConfirmType() const {
    return PresentProperty ? PresentProperty->Type : endConfirmType::NONE;
}

bool MenuConfirm::IsShowing() const {
    // The visible flag alone is not enough, since an inactive parent hides the dialog too.
    return GetVisible() && Owner() && Owner()->ActiveInHierarchy();
}

void MenuConfirm::SetCallBackParam(std::any obCallBackParam) {
    Shared().callBackParam = std::move(obCallBackParam);
}

const std::any& MenuConfirm::GetCallBackParam() {
    return Shared().callBackParam;
}

const MenuConfirm::srdPriceProperty& MenuConfirm::PriceProperty() {
    return Shared().price;
}

void MenuConfirm::SetClickOutsideCloseEventTag(const std::string& stTag) {
    // Remembered for later and also sent to the panel at once, so it applies to a dialog that is
    // already open.
    PreventPanelClickCloseFunctionTagString = stTag;
    SetPreventionPanelButtonMessage(Owner(), true, PreventPanelClickCloseFunctionName, stTag);
}

// --- click-prevention panel ---

bool MenuConfirm::PlaceClickPreventionPanel(int itDepth, float flAlpha) {
    // The menu base keeps hidden menus from moving the panel; the dialog moves it on purpose
    // while hidden (after an answer that keeps the screen blocked, or without opening).
    const bool hidden = IsDestroiedFlag;
    IsDestroiedFlag = false;
    const bool placed = SetClickPreventionPanelDepth(itDepth, flAlpha, nullptr, false);
    IsDestroiedFlag = hidden;
    return placed;
}

void MenuConfirm::ShowClickPreventPanel(Menu* cmOpenedMenu) {
    MenuConfirm* dialog = FindDialog();
    if (!dialog) return;
    // The panel goes one step above the opener: an opener with panel depth 20 puts it at 21.
    // Without an opener it takes the dialog's own depth.
    const int depth = cmOpenedMenu ? cmOpenedMenu->PanelDepth() + 1 : dialog->DataDepth;
    dialog->PlaceClickPreventionPanel(depth, 0.5f);
}

void MenuConfirm::HideClickPreventPanel() {
    MenuConfirm* dialog = FindDialog();
    if (!dialog) return;
    const bool hidden = dialog->IsDestroiedFlag;
    // The flag is lifted for this one call and then put back, for the same reason as in
    // PlaceClickPreventionPanel.
    dialog->IsDestroiedFlag = false;
    dialog->SetClickPreventionPanelActive(false);
    dialog->IsDestroiedFlag = hidden;
}

std::string MenuConfirm::GetInputValue() {
    MenuConfirm* dialog = FindDialog();
    if (!dialog) return {};
    const engine::UIInput* input = dialog->Components.Input.InputInstance.Get();
    // A missing dialog and a missing input field both read as empty text, the same as a field left
    // blank.
    return input ? input->Value() : std::string();
}

void MenuConfirm::OnReceiveMessage(endConfirmType enConfirmType) {
    if (enConfirmType != endConfirmType::GACHA_CANNOT_START_NO_STAR) return;
    if (const auto& reset = MenuHooks::Main().ResetGemGachaProgress) reset();
}

// --- tutorial ---

Menu* MenuConfirm::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    // The step's highlights are pointed at this dialog's answer button; the table's row stays.
    srdTutorialElement step = srElement;
    engine::GameObject* target = nullptr;
    const auto button = [this](endButtonType enButton) {
        return Components.ArrayButton[static_cast<int>(enButton)].ObjectButton.Get();
    };
    switch (PresentProperty ? PresentProperty->ButtonType : endConfirmButtonType::NONE) {
        case endConfirmButtonType::ONLY_OK:
            // An OK dialog with a price icon answers through its price button, so the highlight
            // must follow it there.
            target = button(PresentPrice.IconType != endIconType::NONE ? endButtonType::OK_WITH_PRICE
                                                                       : endButtonType::OK);
            break;
        case endConfirmButtonType::YES_OR_NO:
        case endConfirmButtonType::SHOP_OR_FREE_HEART:
            target = button(endButtonType::YES);
            break;
        default:
            // With any other button layout the target stays null, and the loop below then clears
            // the objects of the CONFIRM highlights.
            break;
    }
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        // Highlights of other kinds keep the objects the step came with.
        if (highlight.TypeHighlight != endTutorialHighlightType::CONFIRM) continue;
        highlight.Object_Event = engine::Handle<engine::GameObject>(target);
        highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(target);
    }
    const auto& show = MenuHooks::Main().ShowTutorial;
    return show ? show(step, this) : nullptr;
}

// --- hooks ---

void MenuConfirm::Awake() {
    Initialize();
    Menu::Awake();
}

void MenuConfirm::OnDisable() {
    Menu::OnDisable();
    CoordinateAnimationIcon(false);
    if (engine::GameObject* close = Components.TransformCloseButton.Get()) close->SetActive(true);
    // A hidden dialog protects nothing, and what it saved is no longer on screen.
    IsPriorityMode = false;
    StackPreProperty.clear();
}

void MenuConfirm::OnBeforeVisible() {
    if (Sound* sound = Sound::Instance()) sound->PlayEffect(kPopupSound, 1.0f, Sound::NONE);
    Menu::OnBeforeVisible();
}

// Brings back the dialog saved last: if A and then B were saved under C, answering C shows B, and
// answering B shows A. The caller must make sure that the stack is not empty.
void MenuConfirm::RestoreSavedDialog() {
    cldPreProperty entry = std::move(StackPreProperty.back());
    StackPreProperty.pop_back();
    const endConfirmType type = entry.Property ? entry.Property->Type : endConfirmType::NONE;
    // The shared price goes in before the layout, in the same order as when a dialog is first
    // shown.
    Shared().price = entry.PriceProperty;
    if (!CoordinateConfirm(type, entry.ParamArgs)) return;
    FuncAnswerCallback = std::move(entry.FuncAnswerCallback);
    FuncDisableCallback = std::move(entry.FuncDisableCallback);
    // Moved only now, because the layout above still needed the arguments.
    PresentArgs = std::move(entry.ParamArgs);
    PresentPrice = entry.PriceProperty;
    // SetConfirmType clears the parameter for a new dialog, but a restored one gets back the value
    // it was saved with.
    Shared().callBackParam = std::move(entry.CallBackParam);
}

// Works out the answer, lets the base menu handle the click, runs the callback, and only then
// decides whether the dialog stays, gives way to a saved one or closes. The callback may itself
// show another dialog on this same object, so what belongs to the answered dialog is read before
// the call.
engine::Routine MenuConfirm::OnClickFunc(engine::GameObject* goCaller) {
    // One answer per dialog: a second click that arrives after the first one closed it is dropped.
    if (!IsShowing()) co_return;
    // A click without a button message, or with a tag that names no button, counts as NO.
    endButtonType button = endButtonType::NO;
    bool answer = false;
    engine::UIButtonMessage* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message) {
        // The tag holds the name of a button type: "YES" gives YES and a true answer, "NO" gives
        // NO and a false one.
        if (const auto parsed = ParseMember<endButtonType>(message->tag)) {
            button = *parsed;
            if (button == endButtonType::MAX_COUNT) {
                Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
            } else {
                answer = IsPositive(button);
            }
        }
    }
    // The button may be gone once the wait below is over, so it is held by handle instead of by
    // raw pointer.
    const engine::Handle<engine::UIButtonMessage> clicked(message);
    co_await Menu::OnClickFunc(goCaller);

    // Read before the callback runs, to tell afterwards whether the callback laid out another
    // type.
    const endConfirmType answered = GetCurrentConfirmType();
    const bool priority = IsPriorityMode;
    // An answered dialog protects nothing; its callback may show the follow-up.
    IsPriorityMode = false;
    // Both are copied because a follow-up shown by the callback overwrites the members. Calling
    // the member directly would replace the function while it runs, and the disable callback
    // further down would be the follow-up's instead of the answered dialog's.
    const ConfirmAnswerCallback callback = FuncAnswerCallback;
    const ConfirmDisableCallback disable = FuncDisableCallback;
    const endConfirmReturnType result = callback ? callback(answer, button) : endConfirmReturnType::CLOSE;

    // A follow-up that the callback laid out stays up whatever the callback answered.
    const bool followUp = IsShowing() && GetCurrentConfirmType() != answered;
    bool keep = result == endConfirmReturnType::KEEP || followUp;
    // The same dialog stays, so it gets its protection back. After a follow-up, the mode is left
    // as the callback set it.
    if (result == endConfirmReturnType::KEEP && !followUp) IsPriorityMode = priority;
    bool restored = false;
    // A saved dialog returns only while the menu is still showing; if the callback has hidden it,
    // nothing is brought back.
    if (!keep && IsShowing() && !StackPreProperty.empty()) {
        RestoreSavedDialog();
        keep = restored = true;
    }
    if (!keep) SetActive(false, true);
    // Runs after the hide and only when the dialog has really closed. The panel lands just below
    // the dialog's own depth, for example at 29 for a dialog at 30, with full alpha.
    if (result == endConfirmReturnType::KEEP_CLICK_PREVENT && !keep)
        PlaceClickPreventionPanel(DataDepth - 1, 1.0f);
    // Only a dialog that closes reports this; one that was kept, followed up or replaced by a
    // saved one does not.
    if (!keep && disable) disable(answer, button);
    if (engine::UIButtonMessage* once = clicked.Get()) once->tagBool = false;
    Debug::Log("[안내] MenuConfirm 버튼 : " + EnumText::Name(button) + " (Answer : " +
               (answer ? "true" : "false") + (restored ? ", 저장된 대화 상자 복원" : "") + ")");
}

void MenuConfirm::ResetForTests() {
    // Clears the shared price and parameter only; a dialog object that exists keeps its own
    // fields.
    Shared() = SharedState{};
}

}  // namespace game
