#pragma once
// MenuOption is the settings screen: the music and effect-sound switches (kept by the app root
// and the preference store, read again at every showing), the app version, the language list (a
// choice switches every shown text at once and is kept for the next run), the support and
// community pages, a replay of the prologue, coupon input, the credits, leaving the service and
// the two log-out buttons. A tap on the dim background closes it. Cloned from "Menu_Option" on
// first use and reused; the lobby's option button opens it by class name.
// Use: Menu::OpenMenu("MenuOption", Menu::HighestMenu(), 9);

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UILabel;
class UIPopupList;
class UIToggle;
}  // namespace engine

namespace game {

class MenuOption : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuOption";
    // The settings naming the two pages; unset, the defaults below are used.
    static constexpr std::string_view SUPPORT_ADDRESS_SETTING = "SUPPORT_ADDRESS";
    static constexpr std::string_view CAFE_ADDRESS_SETTING = "CAFE_ADDRESS";
    static constexpr std::string_view DEFAULT_SUPPORT_ADDRESS = "https://support.example.com/puzzle";
    static constexpr std::string_view DEFAULT_CAFE_ADDRESS = "https://forum.example.com/puzzle";
    static constexpr std::string_view LANGUAGE_LIST_TAG = "Text_Language_List_Tag";

    enum class endButtonType : std::int32_t {
        NONE = -1,
        BGM = 0,
        EFFECT_BGM = 1,
        MAX_TOGGLE_BUTTON = 2,
        CUSTOMER_SERVICE = 3,
        CAFE = 4,
        TUTORIAL = 5,
        COUPON = 6,
        CREATE_BY = 7,
        MEMBER_LEAVE = 9,
        CLOSE_MENU = 10,
        LOGOUT_KAKAO = 11,
        LOGOUT_GUEST = 12,
    };
    enum class endLogOutButtonType : std::int32_t { LOGOUT_KAKAO = 0, LOGOUT_GUEST = 1, MAX_COUNT = 2 };

    struct srdOptionInfo {
        engine::Handle<engine::UIToggle> Toggle;
    };
    struct srdComponents {
        engine::Handle<engine::GameObject> TransformMainPanel;
        engine::Handle<engine::GameObject> TransformGame;
        engine::Handle<engine::UILabel> LabelDesc;
        engine::Handle<engine::UILabel> LabelID;
        engine::Handle<engine::UILabel> ClientVersion;
        engine::Handle<engine::UILabel> LabelSelectLanguage;
        engine::Handle<engine::UILabel> LabelSelectGraphicQuality;
        engine::Handle<engine::UIPopupList> PopupListLanguage;
        engine::Handle<engine::UIPopupList> PopupListGraphicQuality;
        std::array<srdOptionInfo, 2> Toggles;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // "{page}?user_id={id}&app_version={version}", both values percent-encoded.
    [[nodiscard]] static std::string SupportPageAddress(std::string_view stPage, std::string_view stUserID,
                                                        std::string_view stVersion);

    void Awake() override;
    void CoordinateLanguageByChangeLocalizationType() override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // The language list's choice: the item's place in the list is the language.
    void OnChangeLanguage(const std::string& stItem);
    void OnChangeGraphicQuality() {}
    void OnChangeAlertStatus() {}
    void OnUpdateMessageBlock() {}

    srdComponents Components;

  private:
    void FillLanguageList();
    ConfirmTypes::endConfirmReturnType OnConfirmCoupon(bool blAnswer, ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmSecession(bool blAnswer,
                                                          ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmSecessionAgain(bool blAnswer,
                                                               ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmLogout(bool blAnswer, ConfirmTypes::endButtonType enButton);

    bool fillingLanguageList_ = false;
};

template <>
struct EnumMembers<MenuOption::endButtonType> {
    using E = MenuOption::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::BGM, "BGM"},
        {E::EFFECT_BGM, "EFFECT_BGM"},
        {E::MAX_TOGGLE_BUTTON, "MAX_TOGGLE_BUTTON"},
        {E::CUSTOMER_SERVICE, "CUSTOMER_SERVICE"},
        {E::CAFE, "CAFE"},
        {E::TUTORIAL, "TUTORIAL"},
        {E::COUPON, "COUPON"},
        {E::CREATE_BY, "CREATE_BY"},
        {E::MEMBER_LEAVE, "MEMBER_LEAVE"},
        {E::CLOSE_MENU, "CLOSE_MENU"},
        {E::LOGOUT_KAKAO, "LOGOUT_KAKAO"},
        {E::LOGOUT_GUEST, "LOGOUT_GUEST"},
    };
};

template <>
struct EnumMembers<MenuOption::endLogOutButtonType> {
    using E = MenuOption::endLogOutButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::LOGOUT_KAKAO, "LOGOUT_KAKAO"},
        {E::LOGOUT_GUEST, "LOGOUT_GUEST"},
        {E::MAX_COUNT, "MAX_COUNT"},
    };
};

}  // namespace game
