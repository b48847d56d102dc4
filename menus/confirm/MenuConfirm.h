#pragma once
// MenuConfirm is the game's one modal dialog: every question, notice and error is a dialog type
// whose texts, picture, alignment and buttons come from its row of the dialog table; the caller
// adds format arguments, optionally a price for the buy button, and an answer callback whose
// result decides whether the dialog closes. One dialog object at a time, cloned from
// "Menu_Confirm" on first use and owned by the engine scene that holds it; a Show while it is up
// lays the same object out again for the new type. A dialog shown over another with the save
// flag brings that one back, with its own arguments, price and callbacks, once it is answered.
// Use: MenuConfirm::Show(this, endConfirmType::DIALOG_GENERAL_QUIT, false,
//          [](bool yes, auto) { return MenuConfirm::endConfirmReturnType::CLOSE; });

#include <any>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Confirm.h"
#include "core/text/ConfirmEnums.h"
#include "core/text/ConfirmTypes.h"
#include "core/text/TextFormat.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UIAnchor;
class UIInput;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

struct srdTutorialElement;

class MenuConfirm : public Menu, public ConfirmTypes {
  public:
    static constexpr std::string_view kClassName = "MenuConfirm";

    static constexpr int MAX_MESSAGE_COUNT = ConfirmLayoutDefaults::MAX_MESSAGE_COUNT;
    static constexpr int DEFAULT_FONT_SIZE = ConfirmLayoutDefaults::DEFAULT_FONT_SIZE;
    static constexpr int DEFAULT_ICON_LEFT = ConfirmLayoutDefaults::DEFAULT_ICON_LEFT;
    static inline const std::vector<std::string>& DEFAULT_ANCHOR = ConfirmLayoutDefaults::DEFAULT_ANCHOR;
    // The price widget is this much wider than its printed price (icon and margins).
    static constexpr int PRICE_WIDGET_PADDING = 65;

    using endConfirmButtonType = game::endConfirmButtonType;
    enum class endConfirmIconType : std::int32_t {
        NONE = -1,
        NORMAL = 0,
        ITEM = 1,
        ANIMATION = 2,
        MAX_COUNT = 3
    };
    using ConfirmDisableCallback = std::function<void(bool blAnswer, endButtonType enButton)>;

    // The price on the buy button; an icon kind of NONE shows no price.
    struct srdPriceProperty {
        // The payment kinds of a catalogue product that show a price.
        static constexpr int PAYMENT_TYPE_COIN = 3;
        static constexpr int PAYMENT_TYPE_DIAMOND = 10;

        float Price = 0;
        endIconType IconType = endIconType::NONE;

        srdPriceProperty() = default;
        srdPriceProperty(endIconType enIconType, float flPrice) : Price(flPrice), IconType(enIconType) {}
        // From a product's payment kind and price: coins and diamonds show it, other kinds none.
        [[nodiscard]] static srdPriceProperty FromPayment(int itPaymentType, float flPaymentPrice);
        // From a catalogue product record (its PaymentType and PaymentPrice).
        template <class Product>
        [[nodiscard]] static srdPriceProperty FromProduct(const Product& product) {
            return FromPayment(static_cast<int>(product.PaymentType),
                               static_cast<float>(product.PaymentPrice));
        }
        void Reset() { *this = srdPriceProperty{}; }
        friend bool operator==(const srdPriceProperty&, const srdPriceProperty&) = default;
    };

    // One saved dialog: what it showed and how it answers.
    struct cldPreProperty {
        Confirm::LayoutPtr Property;
        srdPriceProperty PriceProperty;
        FormatArgs ParamArgs;
        ConfirmAnswerCallback FuncAnswerCallback;
        ConfirmDisableCallback FuncDisableCallback;
        std::any CallBackParam;
    };

    struct srdConfirmContents {
        engine::Handle<engine::GameObject> ObjectContents;
        engine::Handle<engine::UILabel> Label;
        // Shows one message line with its arguments and alignment; false when it is empty.
        bool Coordinate(const cldConfirmProperty::cldMessage* message, const FormatArgs& args,
                        endAlignmentType enHorizontal, endAlignmentType enVertical, endConfirmType enType,
                        int itLine);
    };
    struct srdConfirmIcon {
        engine::Handle<engine::GameObject> TransformIcon;
        engine::Handle<engine::GameObject> ObjectIcon;
        engine::Handle<engine::UISprite> Sprite;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::UIAnchor> Anchor;
    };
    struct srdConfirmInput {
        engine::Handle<engine::GameObject> TransformInput;
        engine::Handle<engine::GameObject> ObjectInput;
        engine::Handle<engine::UILabel> Label;
        engine::Handle<engine::UIInput> InputInstance;
    };
    struct srdConfirmButton {
        engine::Handle<engine::GameObject> ObjectButton;
        engine::Handle<engine::UILabel> Label;
        // Shows the button with its caption key; an empty key hides it.
        void Coordinate(std::string_view stTextKey);
    };
    struct srdConfirmPrice {
        int Data_Default_Button_Width = 0;
        engine::Handle<engine::GameObject> ObjectPrice;
        engine::Handle<engine::UIAnchor> Anchor;
        engine::Handle<engine::UIAnchor> AnchorIcon;
        engine::Handle<engine::UIAnchor> AnchorLabelPrice;
        engine::Handle<engine::UISprite> Widget;
        engine::Handle<engine::UISprite> ButtonSprite;
        engine::Handle<engine::UISprite> Icon;
        engine::Handle<engine::UILabel> LabelPrice;
        engine::Handle<engine::UIAnchor> AnchorLabelDesc;
        engine::Handle<engine::UILabel> LabelDesc;
    };
    struct srdComponents {
        engine::Handle<engine::GameObject> TransformImage;
        engine::Handle<engine::GameObject> TransformContents;
        engine::Handle<engine::GameObject> TransformButton;
        engine::Handle<engine::GameObject> TransformCloseButton;
        std::array<srdConfirmContents, MAX_MESSAGE_COUNT> ArrayContents;
        std::array<engine::Handle<engine::GameObject>, 4> ArrayImage;
        std::array<srdConfirmIcon, 3> ArrayIcon;
        srdConfirmInput Input;
        std::array<srdConfirmButton, 5> ArrayButton;
        srdConfirmPrice Price;
    };

    MenuConfirm();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // --- opening (each returns the dialog, also when the type was refused; none without one) ---
    static MenuConfirm* Show(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                             bool blPreviousConfirmTypeSaveStack, ConfirmAnswerCallback vaFuncAnswerCallback,
                             const FormatArgs& vaArgs = {});
    static MenuConfirm* ShowWithPriceType(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                                          const srdPriceProperty& srPriceProperty,
                                          bool blPreviousConfirmTypeSaveStack,
                                          ConfirmAnswerCallback vaFuncAnswerCallback,
                                          const FormatArgs& vaArgs = {});
    static MenuConfirm* ShowWithDisableCallback(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                                                bool blPreviousConfirmTypeSaveStack,
                                                ConfirmAnswerCallback vaFuncAnswerCallback,
                                                ConfirmDisableCallback vaFuncDisableCallback,
                                                const FormatArgs& vaArgs = {});

    // Lays a type out and takes its callbacks; false (nothing changed) when refused.
    bool SetConfirmType(endConfirmType enConfirmType, bool blPreviousConfirmTypeSaveStack,
                        ConfirmAnswerCallback vaFuncAnswerCallback,
                        ConfirmDisableCallback vaFuncDisableCallback, const FormatArgs& vaArgs);

    // While set, a showing dialog cannot be replaced by another type; it ends when the dialog
    // is answered or hidden.
    void SetPriorityMode(bool blPriority) { IsPriorityMode = blPriority; }
    [[nodiscard]] endConfirmType GetCurrentConfirmType() const;
    [[nodiscard]] bool IsCurrentConfirmType(endConfirmType enConfirmType) const {
        return GetCurrentConfirmType() == enConfirmType;
    }
    // The dialog is up (shown and not hidden since).
    [[nodiscard]] bool IsShowing() const;

    // A value for the answer callback; every successful Show clears it, so set it after Show.
    static void SetCallBackParam(std::any obCallBackParam);
    [[nodiscard]] static const std::any& GetCallBackParam();

    // The tag an outside click sends from now on ("NONE" answers NONE); arms the panel at once.
    void SetClickOutsideCloseEventTag(const std::string& stTag);

    // Raises or hides the click-prevention panel through the dialog without opening it.
    static void ShowClickPreventPanel(Menu* cmOpenedMenu);
    static void HideClickPreventPanel();
    // The text typed into an input dialog's field.
    [[nodiscard]] static std::string GetInputValue();
    // The server-message handler's follow-up after it showed a message's dialog in the lobby.
    static void OnReceiveMessage(endConfirmType enConfirmType);

    // The price shown on the buy button, shared by the whole program; the last Show set it.
    [[nodiscard]] static const srdPriceProperty& PriceProperty();

    // Lays a definition out into the dialog as it is, without the refusal rules of Show.
    void CoordinateConfirm(const Confirm::LayoutPtr& definition, const FormatArgs& vaArgs);

    // A tutorial step that points at the dialog's answer button.
    Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement) override;

    // --- hooks ---
    void Awake() override;
    void OnDisable() override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // Statics back to the start of a run (between tests).
    static void ResetForTests();

    // --- fields ---
    srdComponents Components;
    Confirm::LayoutPtr PresentProperty;
    std::vector<cldPreProperty> StackPreProperty;
    ConfirmAnswerCallback FuncAnswerCallback;
    ConfirmDisableCallback FuncDisableCallback;
    bool IsPriorityMode = false;
    int MessageIndex = -1;
    // What the dialog now shows, kept so that a saved dialog comes back as it was.
    FormatArgs PresentArgs;
    srdPriceProperty PresentPrice;

  private:
    static MenuConfirm* ShowDialog(Menu* cmOpenedMenu, endConfirmType enConfirmType,
                                   const srdPriceProperty& price, bool blSave, ConfirmAnswerCallback answer,
                                   ConfirmDisableCallback disable, const FormatArgs& vaArgs);
    static MenuConfirm* FindDialog();

    void Initialize();
    void InitializeLabels();
    void InitializeImage();
    void InitializeIcon() {}
    void InitializeInput();
    // Enter in the input field: the shown positive button's click.
    void SubmitInput();
    void InitializeButton();
    void InitializePrice();
    bool CoordinateConfirm(endConfirmType enConfirmType, const FormatArgs& vaArgs);
    void CoordinateContents(const FormatArgs& vaArgs);
    void CoordinateImage();
    void CoordinateIcon() {}
    void CoordinatePrice();
    void CoordinateInput();
    void CoordinateButton();
    void CoordinateAnimationIcon(bool /*blActive*/) {}
    void CoordinateOutsideClick();
    // Brings the newest saved dialog back into the showing dialog.
    void RestoreSavedDialog();
    // The click-prevention panel placed for the dialog even while it is hidden.
    bool PlaceClickPreventionPanel(int itDepth, float flAlpha);
};

}  // namespace game
