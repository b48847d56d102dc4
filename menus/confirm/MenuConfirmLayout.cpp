// MenuConfirm: finding the template's parts, and laying a dialog type out: message lines,
// picture, input field, price and buttons, and what a click outside the dialog answers.

#include <algorithm>
#include <cctype>

#include "core/ads/AdMob.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/ui/UILabelLocalization.h"
#include "core/values/EnumText.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"

namespace game {
namespace {

// CoordinateOutsideClick hands this name to the click-prevention panel as text, so it has to stay
// spelled exactly like the OnClickFunc hook; the compiler cannot catch a mismatch.
constexpr std::string_view kClickFunction = "OnClickFunc";
constexpr std::string_view kOutsideClickTag = "NO";
constexpr std::string_view kFreePriceKey = "TEXT_SHOP_FREE";
constexpr std::string_view kPriceCoinSprite = "Image_Icon_Coin_1";
constexpr std::string_view kPriceDiamondSprite = "Image_Icon_Diamond_1";
// Where the buy caption sits on its button: beside the price, or alone in the middle.
constexpr float kCaptionMarginWithPrice = 28;

// A null object or a missing component gives a handle built from nullptr, so the set-up code can
// chain lookups without a check at each step. Users of such a handle have to test Get() before
// use.
template <class T>
engine::Handle<T> HandleOf(engine::GameObject* object) {
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

// Values other than LEFT and RIGHT fall through to Center, so a vertical value such as TOP passed
// here by mistake centres the text instead of failing.
engine::UILabel::Alignment HorizontalOf(endAlignmentType enAlignment) {
    if (enAlignment == endAlignmentType::LEFT) return engine::UILabel::Alignment::Left;
    if (enAlignment == endAlignmentType::RIGHT) return engine::UILabel::Alignment::Right;
    return engine::UILabel::Alignment::Center;
}

engine::UIWidget::Pivot PivotOf(endAlignmentType enAlignment) {
    if (enAlignment == endAlignmentType::TOP) return engine::UIWidget::Pivot::Top;
    if (enAlignment == endAlignmentType::BOTTOM) return engine::UIWidget::Pivot::Bottom;
    return engine::UIWidget::Pivot::Center;
}

// An empty handle is skipped, which lets a template leave out an optional part such as a picture
// or the close button.
void ShowObject(const engine::Handle<engine::GameObject>& object, bool blActive) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blActive);
}

}  // namespace

// --- set-up ---

void MenuConfirm::Initialize() {
    // The four parent areas are looked up first because the steps below search inside them. These
    // paths are a contract with the template: a renamed node gives an empty handle, not an error.
    engine::GameObject* root = Owner();
    Components.TransformImage = engine::Handle<engine::GameObject>(root->Find("01. Title/_obImage"));
    Components.TransformCloseButton = engine::Handle<engine::GameObject>(root->Find("01. Title/_btClose"));
    Components.TransformContents = engine::Handle<engine::GameObject>(root->Find("04. Content/_obLabels"));
    Components.TransformButton = engine::Handle<engine::GameObject>(root->Find("03. Footer/_spFooter"));
    // InitializePrice has to come after InitializeButton, since it starts from the OK_WITH_PRICE
    // entry that InitializeButton puts into ArrayButton.
    InitializeLabels();
    InitializeImage();
    InitializeIcon();
    InitializeInput();
    InitializeButton();
    InitializePrice();
    ShowObject(Components.TransformCloseButton, true);
    // Missing areas only log a warning. Set-up goes on, and the later code meets empty handles and
    // skips the parts concerned.
    if (!Components.TransformContents || !Components.TransformButton)
        Debug::LogWarning("[경고] Confirm 템플릿에 내용이나 버튼 영역이 없음 (" + root->Path() + ")");
    SetActive(false, true);
}

void MenuConfirm::InitializeLabels() {
    // Lines are matched by child position, not by name: child 0 shows Message[0], child 1 shows
    // Message[1]. Reordering the children in the template therefore reorders the text, and slots
    // beyond the last child keep empty handles.
    engine::GameObject* labels = Components.TransformContents.Get();
    for (int i = 0; i < MAX_MESSAGE_COUNT; ++i) {
        engine::GameObject* line = labels && i < labels->ChildCount() ? labels->Child(i) : nullptr;
        Components.ArrayContents[i] = {engine::Handle<engine::GameObject>(line),
                                       HandleOf<engine::UILabel>(line)};
        if (line) line->SetActive(false);
    }
}

void MenuConfirm::InitializeImage() {
    engine::GameObject* holder = Components.TransformImage.Get();
    // The node name is built from the enum member's name, so renaming a member of
    // endConfirmImageType also means renaming its _spImage_ node. Members whose value lies outside
    // 0 to 3 are skipped because they would index past the array.
    for (const auto& [type, name] : EnumMembers<endConfirmImageType>::kList) {
        const int index = static_cast<int>(type);
        if (index < 0 || index >= static_cast<int>(Components.ArrayImage.size())) continue;
        Components.ArrayImage[index] = engine::Handle<engine::GameObject>(
            holder ? holder->Find("_spImage_" + std::string(name)) : nullptr);
    }
}

void MenuConfirm::InitializeInput() {
    engine::GameObject* input = Owner()->Find("04. Content/_obInput");
    Components.Input.TransformInput = engine::Handle<engine::GameObject>(input);
    Components.Input.ObjectInput = engine::Handle<engine::GameObject>(input);
    Components.Input.InputInstance = HandleOf<engine::UIInput>(input);
    Components.Input.Label = HandleOf<engine::UILabel>(input ? input->Find("_lbInput") : nullptr);
    if (engine::UIInput* field = Components.Input.InputInstance.Get()) {
        // The dialog's input rules that the field itself does not know: capitals, and a length
        // in cells where a wide character counts two.
        field->onChange.push_back([this](const std::string& value) {
            engine::UIInput* self = Components.Input.InputInstance.Get();
            // The rules are looked up on each change rather than captured once, because the same
            // field serves every input type. A type without rules leaves the typed text untouched.
            const auto rules = Confirm::GetInputProperty(GetCurrentConfirmType());
            if (!self || !rules) return;
            std::string next = value;
            // The lambda takes unsigned char because toupper is undefined for negative values, and
            // the bytes of multi-byte text are negative wherever char is signed.
            if (rules->IsToUpper)
                std::transform(next.begin(), next.end(), next.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            // With a limit of 10, five wide characters count 10 cells and stay, while a sixth
            // makes 12 and the text is cut. Only CheckEastern types are cut here; for the others
            // CoordinateInput gives the limit to the field itself.
            if (rules->CheckEastern && rules->LimitCharacter > 0 &&
                API::GetStringLength(next, true) > rules->LimitCharacter)
                next = API::OrganizeStringbySpecifiedLength(next, rules->LimitCharacter, true, false);
            // Text that already obeys the rules is not written back, so a change event raised by
            // SetValue itself would find nothing more to do instead of looping.
            if (next != value) self->SetValue(next);
        });
        // Enter in the field answers as the dialog's positive button would.
        field->onSubmit.push_back([this](const std::string&) { SubmitInput(); });
    }
    if (input) input->SetActive(false);
}

void MenuConfirm::SubmitInput() {
    if (!IsShowing()) return;
    // The first active button in this order wins: YES under YES_OR_NO, OK under ONLY_OK,
    // OK_WITH_PRICE under ONLY_BUY. NO and FREE_HEART are left out, so Enter can neither refuse
    // nor ask for the free heart.
    for (endButtonType type : {endButtonType::YES, endButtonType::OK, endButtonType::OK_WITH_PRICE}) {
        engine::GameObject* button = Components.ArrayButton[static_cast<int>(type)].ObjectButton.Get();
        if (!button || !button->ActiveInHierarchy()) continue;
        // Sending the button's own message gives Enter the same route as a click. The search ends
        // at the first active button even if it has no message component.
        if (auto* message = button->GetComponent<engine::UIButtonMessage>()) message->Send();
        return;
    }
}

void MenuConfirm::InitializeButton() {
    engine::GameObject* footer = Components.TransformButton.Get();
    // Slots are indexed by the endButtonType value, which is how SubmitInput, InitializePrice and
    // CoordinateButton find them again. The node name comes from the member's name, as with the
    // pictures, and each button starts hidden until a layout gives it a caption.
    for (const auto& [type, name] : EnumMembers<endButtonType>::kList) {
        const int index = static_cast<int>(type);
        if (index < 0 || index >= static_cast<int>(Components.ArrayButton.size())) continue;
        engine::GameObject* button = footer ? footer->Find("_btButton_" + std::string(name)) : nullptr;
        Components.ArrayButton[index] = {
            engine::Handle<engine::GameObject>(button),
            HandleOf<engine::UILabel>(button ? button->Find("_spButtonImage/_lbButtonCaption") : nullptr)};
        if (button) button->SetActive(false);
    }
}

void MenuConfirm::InitializePrice() {
    srdConfirmPrice& price = Components.Price;
    engine::GameObject* button =
        Components.ArrayButton[static_cast<int>(endButtonType::OK_WITH_PRICE)].ObjectButton.Get();
    // Each lookup depends on the one before it, so a missing button image leaves everything below
    // it empty too. The caption found here is the same label that ArrayButton holds for
    // OK_WITH_PRICE: CoordinateButton sets its text, CoordinatePrice its position.
    engine::GameObject* image = button ? button->Find("_spButtonImage") : nullptr;
    engine::GameObject* widget = image ? image->Find("_wgPrice") : nullptr;
    engine::GameObject* icon = widget ? widget->Find("_spIcon") : nullptr;
    engine::GameObject* value = widget ? widget->Find("_lbValue") : nullptr;
    engine::GameObject* caption = image ? image->Find("_lbButtonCaption") : nullptr;
    price.ButtonSprite = HandleOf<engine::UISprite>(image);
    if (engine::UISprite* sprite = price.ButtonSprite.Get())
        price.Data_Default_Button_Width = sprite->Width();
    price.ObjectPrice = engine::Handle<engine::GameObject>(widget);
    price.Anchor = HandleOf<engine::UIAnchor>(widget);
    price.Widget = HandleOf<engine::UISprite>(widget);
    price.Icon = HandleOf<engine::UISprite>(icon);
    price.AnchorIcon = HandleOf<engine::UIAnchor>(icon);
    price.LabelPrice = HandleOf<engine::UILabel>(value);
    price.AnchorLabelPrice = HandleOf<engine::UIAnchor>(value);
    price.LabelDesc = HandleOf<engine::UILabel>(caption);
    price.AnchorLabelDesc = HandleOf<engine::UIAnchor>(caption);
    // The containers are set here too: the price is laid out before the dialog first shows.
    if (engine::UIAnchor* anchor = price.Anchor.Get()) anchor->SetContainer(image);
    if (engine::UIAnchor* anchor = price.AnchorIcon.Get()) anchor->SetContainer(widget);
    if (engine::UIAnchor* anchor = price.AnchorLabelPrice.Get()) anchor->SetContainer(widget);
    if (engine::UIAnchor* anchor = price.AnchorLabelDesc.Get()) anchor->SetContainer(image);
}

// --- layout ---

bool MenuConfirm::CoordinateConfirm(endConfirmType enConfirmType, const FormatArgs& vaArgs) {
    Confirm::LayoutPtr definition;
    // An unknown type is turned down before anything is touched, so PresentProperty and the parts
    // on screen stay as they were.
    if (!Confirm::TryGetConfirmProperty(enConfirmType, definition) || !definition) {
        Debug::LogWarning("[경고] Confirm 정의 데이터가 없음. (Type : " + EnumText::Name(enConfirmType) +
                          ")");
        return false;
    }
    CoordinateConfirm(definition, vaArgs);
    return true;
}

void MenuConfirm::CoordinateConfirm(const Confirm::LayoutPtr& definition, const FormatArgs& vaArgs) {
    if (!definition) return;
    // Has to be set before the steps below, which read the definition from this field instead of
    // taking it as a parameter. The price is the exception: CoordinatePrice reads the shared
    // PriceProperty(), so that must already hold the new price.
    PresentProperty = definition;
    CoordinateContents(vaArgs);
    CoordinateImage();
    CoordinateIcon();
    CoordinateInput();
    CoordinatePrice();
    CoordinateButton();
    Menu::OnFontTextureChanged();
    // Comes after CoordinateButton because it derives the outside-click rule from whether the
    // close button was left active.
    CoordinateOutsideClick();
}

bool MenuConfirm::srdConfirmContents::Coordinate(const cldConfirmProperty::cldMessage* message,
                                                 const FormatArgs& args, endAlignmentType enHorizontal,
                                                 endAlignmentType enVertical, endConfirmType enType,
                                                 int itLine) {
    engine::GameObject* object = ObjectContents.Get();
    engine::UILabel* label = Label.Get();
    // An empty line hides its object, so text from the type shown before does not stay on screen.
    // The false result keeps it out of the caller's MessageIndex count.
    if (!message || message->String.empty()) {
        if (object) object->SetActive(false);
        return false;
    }
    if (object) object->SetActive(true);
    if (!label) return true;
    // Placeholder indices start at 0, so a line whose highest index is 2 needs three arguments;
    // with two, 2 >= 2 logs the warning. The line is still formatted and shown.
    if (TextFormat::MaxPlaceholderIndex(message->String) >= static_cast<int>(args.size())) {
        Debug::LogWarning("[경고] Confirm 메시지의 인자가 모자람 (Type : " + EnumText::Name(enType) +
                          ", Line : " + std::to_string(itLine + 1) +
                          ", Args : " + std::to_string(args.size()) + ")");
    }
    label->SetText(TextFormat::Format(message->String, args));
    label->SetFontSize(message->FontSize);
    label->SetAlignment(HorizontalOf(enHorizontal));
    label->SetPivot(PivotOf(enVertical));
    // Left, right, bottom and top offsets (the table fills a short list up with zeros).
    int offsets[4] = {0, 0, 0, 0};
    // The table lists left, right, bottom, top, but the SetAnchor call below passes left, bottom,
    // right, top. Offsets of 10, -10, 5, 0 therefore go out as 10, 5, -10, 0. Entries past the
    // fourth are ignored.
    for (int i = 0; i < 4 && i < static_cast<int>(message->Anchor.size()); ++i)
        offsets[i] = API::StrToInt(message->Anchor[i]);
    // The lines are anchored here, not in the template: the lines are laid out before the dialog
    // first shows, while their template anchors are not yet read.
    label->SetAnchor(object ? object->Parent() : nullptr, static_cast<float>(offsets[0]),
                     static_cast<float>(offsets[2]), static_cast<float>(offsets[1]),
                     static_cast<float>(offsets[3]));
    return true;
}

void MenuConfirm::CoordinateContents(const FormatArgs& vaArgs) {
    MessageIndex = -1;
    for (int i = 0; i < MAX_MESSAGE_COUNT; ++i) {
        const auto& line = PresentProperty->Message[i];
        if (Components.ArrayContents[i].Coordinate(
                line ? &*line : nullptr, vaArgs, PresentProperty->HorizontalAlignment,
                PresentProperty->VerticalAlignment, PresentProperty->Type, i))
            ++MessageIndex;
    }
}

void MenuConfirm::CoordinateImage() {
    // The image type doubles as the array index, so a value outside 0 to 3 matches no slot and
    // hides all the pictures.
    const int shown = static_cast<int>(PresentProperty->ImageType);
    for (int i = 0; i < static_cast<int>(Components.ArrayImage.size()); ++i)
        ShowObject(Components.ArrayImage[i], i == shown);
}

void MenuConfirm::CoordinateInput() {
    srdConfirmInput& input = Components.Input;
    const auto rules = Confirm::GetInputProperty(PresentProperty->Type);
    // Input types are recognised by their place in the enum, from INPUT up to MAX_COUNT. A type
    // without an input field has to be declared before INPUT, or it would show one.
    const bool isInput =
        PresentProperty->Type >= endConfirmType::INPUT && PresentProperty->Type < endConfirmType::MAX_COUNT;
    ShowObject(input.ObjectInput, isInput);
    engine::UIInput* field = input.InputInstance.Get();
    if (!isInput || !field) return;
    // The field counts characters, not cells, so for CheckEastern types its own limit is left at 0
    // and the onChange handler does the cutting. A type without rules gets 0 as well.
    field->characterLimit = rules && !rules->CheckEastern ? rules->LimitCharacter : 0;
    // Cleared first, so the hint of an earlier input dialog does not remain when this type has
    // none.
    field->defaultText.clear();
    if (rules && !rules->StringInputStarting.empty())
        field->defaultText = DepotLocalization::GetLanguageString(rules->StringInputStarting).value_or("");
    // Every input dialog starts empty, so nothing typed for the last one is sent again.
    field->SetValue({});
}

void MenuConfirm::CoordinatePrice() {
    srdConfirmPrice& price = Components.Price;
    const srdPriceProperty& shared = PriceProperty();
    // An icon kind of NONE means no price at all, while a Price of 0 with another kind means free.
    // The two must not be mixed up: only the first hides the widget.
    const bool shown = shared.IconType != endIconType::NONE;
    // No price: the widget goes, so a price of an earlier dialog never shows on this one.
    ShowObject(price.ObjectPrice, shown);
    if (engine::UIAnchor* caption = price.AnchorLabelDesc.Get()) {
        caption->SetSide(shown ? engine::UIAnchor::Side::Left : engine::UIAnchor::Side::Center);
        caption->SetPixelOffset({shown ? kCaptionMarginWithPrice : 0.0f, 0});
    }
    if (engine::UILabel* label = price.LabelDesc.Get())
        label->SetPivot(shown ? engine::UIWidget::Pivot::Left : engine::UIWidget::Pivot::Center);
    if (!shown) {
        if (engine::UIAnchor* caption = price.AnchorLabelDesc.Get()) caption->UpdateAnchor();
        return;
    }
    if (engine::UILabel* label = price.LabelPrice.Get()) {
        UILabelLocalization* text = UILabelLocalization::For(label);
        if (shared.Price != 0) {
            // The label is reused between dialogs, so a "free" key left by an earlier one is
            // dropped before the number is written.
            text->SetLocalizationData("");
            label->SetText(API::FloatToStr(shared.Price, false));
        } else {
            text->SetLocalizationData(kFreePriceKey);
        }
        label->ProcessText();
    }
    // The icon names the currency the price is in: a coin price under a dialog whose picture
    // is a heart or an item would otherwise read as a bare number.
    if (engine::UISprite* icon = price.Icon.Get()) {
        // A free price reads "free" alone.
        const std::string_view sprite = shared.Price == 0                         ? std::string_view()
                                        : shared.IconType == endIconType::COIN    ? kPriceCoinSprite
                                        : shared.IconType == endIconType::DIAMOND ? kPriceDiamondSprite
                                                                                  : std::string_view();
        if (!sprite.empty()) icon->SetSpriteName(std::string(sprite));
        // A non-zero price in a kind other than coin or diamond has no sprite, so its icon is
        // hidden and the number stands alone.
        icon->Owner()->SetActive(!sprite.empty());
    }
    // The width follows the printed text, so this has to run after the text is set. A price
    // printed 80.6 wide is truncated to 80 and gives a widget of 80 + 65 = 145.
    if (engine::UILabel* label = price.LabelPrice.Get()) {
        label->MakePixelPerfect();
        if (engine::UISprite* widget = price.Widget.Get())
            widget->SetWidth(static_cast<int>(label->PrintedSize().x) + PRICE_WIDGET_PADDING);
    }
    // Anchors are refreshed last because the icon and the value are placed inside the widget,
    // whose width has only just changed.
    for (engine::UIAnchor* anchor : {price.AnchorIcon.Get(), price.AnchorLabelPrice.Get(), price.Anchor.Get(),
                                     price.AnchorLabelDesc.Get()})
        if (anchor) anchor->UpdateAnchor();
}

void MenuConfirm::srdConfirmButton::Coordinate(std::string_view stTextKey) {
    engine::GameObject* object = ObjectButton.Get();
    if (!object) return;
    // The caption key decides visibility as well, so a button cannot be shown without a key. A
    // hidden button keeps its old caption until the next layout that shows it.
    object->SetActive(!stTextKey.empty());
    if (stTextKey.empty()) return;
    if (UILabelLocalization* caption = UILabelLocalization::For(Label.Get()))
        caption->SetLocalizationData(stTextKey);
}

void MenuConfirm::CoordinateButton() {
    // One caption key per button, where an empty key hides the button. The closeButton flag also
    // decides whether a click outside the dialog answers it, through CoordinateOutsideClick.
    struct Layout {
        std::string_view ok, no, yes, okWithPrice, freeHeart;
        bool closeButton;
    };
    // Starts with empty keys and no close button, so a button type that matches no case below
    // hides them all.
    Layout layout{};
    switch (PresentProperty->ButtonType) {
        // Returning here skips the close button too, so CoordinateOutsideClick then works from the
        // state the previous layout left.
        case endConfirmButtonType::NONE:
            return;  // the buttons stay as the last layout left them
        case endConfirmButtonType::ONLY_OK:
            layout = {"TEXT_DIALOG_OK", {}, {}, {}, {}, true};
            break;
        case endConfirmButtonType::ONLY_BUY:
            layout = {{}, {}, {}, "TEXT_DIALOG_BUY", {}, true};
            break;
        case endConfirmButtonType::YES_OR_NO:
            layout = {{}, "TEXT_DIALOG_NO", "TEXT_DIALOG_YES", {}, {}, true};
            break;
        case endConfirmButtonType::SHOP_OR_FREE_HEART: {
            AdMob* ads = AdMob::Instance();
            // When a rewarded ad is called for, the free-heart button takes the place of NO, and
            // the player declines through the close button or an outside click. Without an AdMob
            // instance the plain shop question is shown.
            if (ads && ads->IsRewardedAdRequired(endAds::REWARDED_HEART)) {
                layout = {{}, {}, "TEXT_DIALOG_SHOP", {}, "TEXT_DIALOG_PLUS_1", true};
            } else {
                layout = {{}, "TEXT_DIALOG_NO", "TEXT_DIALOG_SHOP", {}, {}, true};
            }
            break;
        }
        case endConfirmButtonType::REVIEW_OR_NO_THANKS:
            layout = {{}, "TEXT_DIALOG_NO_THANKS", "TEXT_DIALOG_LEAVE_A_REVIEW", {}, {}, true};
            break;
        // The one case that turns the close button off, which also turns off the outside click and
        // leaves OK as the only button.
        case endConfirmButtonType::MUST_OK:
            layout = {"TEXT_DIALOG_OK", {}, {}, {}, {}, false};
            break;
    }
    // All five buttons are written on each pass, including those with empty keys, since the same
    // objects still carry the previous type's layout.
    auto& buttons = Components.ArrayButton;
    buttons[static_cast<int>(endButtonType::OK)].Coordinate(layout.ok);
    buttons[static_cast<int>(endButtonType::NO)].Coordinate(layout.no);
    buttons[static_cast<int>(endButtonType::YES)].Coordinate(layout.yes);
    buttons[static_cast<int>(endButtonType::OK_WITH_PRICE)].Coordinate(layout.okWithPrice);
    buttons[static_cast<int>(endButtonType::FREE_HEART)].Coordinate(layout.freeHeart);
    ShowObject(Components.TransformCloseButton, layout.closeButton);
}

void MenuConfirm::CoordinateOutsideClick() {
    engine::GameObject* close = Components.TransformCloseButton.Get();
    // ActiveSelf is used because the layout can run while the dialog is still hidden; a check
    // through the hierarchy would then report the close button as off. A template without a close
    // button gets no outside click.
    UsePreventPanelClickClose = close && close->ActiveSelf();
    // Name and tag are rewritten by each layout, so a different tag stored in these fields lasts
    // only until the next type is laid out.
    PreventPanelClickCloseFunctionName =
        UsePreventPanelClickClose ? std::string(kClickFunction) : std::string();
    PreventPanelClickCloseFunctionTagString =
        UsePreventPanelClickClose ? std::string(kOutsideClickTag) : std::string();
    // A type laid out into a showing dialog is not made visible again, so the panel learns the
    // new rule here.
    if (!IsShowing()) return;
    // The else branch matters when a closable type is replaced by one without a close button: the
    // panel would otherwise keep sending the earlier type's answer.
    if (UsePreventPanelClickClose) {
        SetPreventionPanelButtonMessage(Owner(), true, PreventPanelClickCloseFunctionName,
                                        PreventPanelClickCloseFunctionTagString);
    } else {
        SetPreventionPanelButtonMessage(nullptr, false, "", "");
    }
}

}  // namespace game
