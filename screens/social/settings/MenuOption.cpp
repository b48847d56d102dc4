/*
 * Turns clicks on the settings screen into changes of the app root's sound switches, web pages,
 * scene changes or confirm windows. Awake gathers handles to the widgets, OnBeforeVisible copies
 * the stored sound switches into the toggles, and OnClickFunc picks the action from the clicked
 * object's tag. Coupon, leaving and log-out act only from the OnConfirm methods, once the player
 * has said yes, and their return value tells the confirm window what to do next. The language list
 * works apart from the clicks, through its own change callback and a flag that tells filling the
 * list from a choice by the player.
 */
#include "screens/social/settings/MenuOption.h"

#include <algorithm>
#include <cstdio>

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/ui/UILabelLocalization.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/text/TextSplit.h"
#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIToggle.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"
#include "screens/social/settings/SettingsCommands.h"

namespace game {

namespace {

using Button = MenuOption::endButtonType;
using Answer = ConfirmTypes::endConfirmReturnType;

// Works byte by byte, so a multi-byte character becomes several escapes. Letters, digits and - _ .
// ~ stay as they are: "a b&c" gives "a%20b%26c".
std::string PercentEncoded(std::string_view text) {
    std::string out;
    // Taken as unsigned, because a negative char would be widened to an int and printed with more
    // than two hex digits.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// An empty setting counts as unset, so a setting can't be used to blank out the default.
std::string SettingOr(std::string_view stSetting, std::string_view stDefault) {
    std::string value = Main::GetSetting(stSetting, false);
    return value.empty() ? std::string(stDefault) : value;
}

// A code someone else could redeem is never written out in full.
std::string MaskedCoupon(const std::string& stCoupon) {
    // At most four stars: a code of 4 and one of 12 characters both log as "****", so the length
    // of a longer code isn't shown either.
    return std::string(std::min<std::size_t>(stCoupon.size(), 4), '*');
}

// A page that fails to open leaves a warning in the log and nothing else; the click that asked for
// it goes on as usual.
void OpenPage(const std::string& stAddress) {
    if (!engine::Device::Instance().OpenUrl(stAddress))
        Debug::LogWarning("[경고] 웹 페이지를 열지 못함 (URL : " + stAddress + ")");
}

}  // namespace

// stPage goes in unescaped and has to come without a query of its own, since the question mark is
// added here.
std::string MenuOption::SupportPageAddress(std::string_view stPage, std::string_view stUserID,
                                           std::string_view stVersion) {
    return std::string(stPage) + "?user_id=" + PercentEncoded(stUserID) +
           "&app_version=" + PercentEncoded(stVersion);
}

void MenuOption::Awake() {
    engine::GameObject* root = Owner();
    Components.TransformMainPanel = social::FindObject(root, "06. OptionPanel");
    // A toggle's place in the array is its enum value, so the toggle buttons must stay numbered
    // from 0 without gaps and MAX_TOGGLE_BUTTON must match the array's size of 2.
    for (int i = 0; i < static_cast<int>(Button::MAX_TOGGLE_BUTTON); ++i) {
        // The object name is built from the enum member's name, for example "_btToggle_BGM";
        // renaming a member or the object alone breaks the lookup.
        const std::string name =
            "06. OptionPanel/_btToggle_" + std::string(MemberName(static_cast<Button>(i)));
        Components.Toggles[static_cast<std::size_t>(i)].Toggle =
            social::FindHandle<engine::UIToggle>(root, name);
    }
    Components.ClientVersion = social::FindHandle<engine::UILabel>(root, "07. FunctionPanel/_lbVersion");
    Components.LabelDesc = social::FindHandle<engine::UILabel>(root, "05. PlayerPanel/_lbDesc");
    Components.LabelID = social::FindHandle<engine::UILabel>(root, "05. PlayerPanel/_lbID");
    Components.PopupListLanguage =
        social::FindHandle<engine::UIPopupList>(root, "06. OptionPanel/_plLanguage");
    Components.LabelSelectLanguage =
        social::FindHandle<engine::UILabel>(root, "06. OptionPanel/_plLanguage/_lbValue");
    social::SetKey(Components.ClientVersion.Get(), "TEXT_OPTION_VERSION", {engine::Device::AppVersion()});
    // The callback holds a bare this, so the list must not report changes after this menu is gone.
    // It is added once per Awake, not at each fill.
    if (engine::UIPopupList* list = Components.PopupListLanguage.Get())
        list->onChange.push_back([this](const std::string& item) { OnChangeLanguage(item); });

    UsePreventPanelClickClose = true;
    PreventPanelClickCloseFunctionName = "OnClickClose";
    Menu::Awake();
}

void MenuOption::CoordinateLanguageByChangeLocalizationType() {
    Menu::CoordinateLanguageByChangeLocalizationType();
    FillLanguageList();
}

// Rebuilds the choices from one localized text, split at each '|'. The order of the pieces must
// follow the values of endLanguageType, because OnChangeLanguage turns a place in the list back
// into a language. Without the list or the text row, the old items stay.
void MenuOption::FillLanguageList() {
    engine::UIPopupList* list = Components.PopupListLanguage.Get();
    DepotLocalization* depot = DepotLocalization::Instance();
    const cldLocalizationElement* row = depot ? depot->GetLanguageElement(LANGUAGE_LIST_TAG) : nullptr;
    if (!list || !row) return;
    // While this is set OnChangeLanguage returns at once, so selecting the present language below
    // isn't taken for a choice by the player. No early return may be added before it is cleared,
    // or later choices would be ignored.
    fillingLanguageList_ = true;
    list->items = SplitText(row->Message, '|');
    engine::UILabel* caption = Components.LabelSelectLanguage.Get();
    if (caption) UILabelLocalization::For(caption)->CoordinateLocalizationElement(*row);
    if (row->FontType != endFontType::NONE) list->font = DepotLocalization::TrueTypeFont(row->FontType);
    // Read after the caption has taken on the row's settings, so the open list follows the
    // caption's present size.
    if (caption) list->fontSize = caption->FontSize();
    // A negative language value becomes 0 before the cast; otherwise it would wrap to a huge
    // index. With three items, language 1 selects the second, while 5 falls back to the first.
    const auto present =
        static_cast<std::size_t>(std::max(0, static_cast<int>(DepotLocalization::GetLanguageType())));
    if (!list->items.empty())
        list->SetValue(present < list->items.size() ? list->items[present] : list->items.front());
    fillingLanguageList_ = false;
}

// Finds the language by the item's text. Should two items read the same, the first one wins. Text
// that isn't in the list, or the language already in use, changes nothing.
void MenuOption::OnChangeLanguage(const std::string& stItem) {
    if (fillingLanguageList_) return;
    const engine::UIPopupList* list = Components.PopupListLanguage.Get();
    if (!list) return;
    const auto found = std::find(list->items.begin(), list->items.end(), stItem);
    if (found == list->items.end()) return;
    const auto language = static_cast<endLanguageType>(found - list->items.begin());
    if (language == DepotLocalization::GetLanguageType()) return;
    Debug::Log("[안내] 언어 변경 (Language : " + EnumText::Name(language) + ")");
    // Kept in the preference store; every open menu takes the new texts at once.
    DepotLocalization::SetLanguageType(language);
}

// Runs at each showing, so a switch changed elsewhere is picked up. Without a Main both toggles
// show as off.
void MenuOption::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    const Main* main = Main::Instance();
    const bool music = main && main->UseBGM();
    const bool effects = main && main->UseEffectSound();
    if (engine::UIToggle* toggle = Components.Toggles[0].Toggle.Get()) toggle->SetValue(music);
    if (engine::UIToggle* toggle = Components.Toggles[1].Toggle.Get()) toggle->SetValue(effects);
}

// A tag that names no button becomes NONE and does nothing of its own. Each case ends in a break,
// not a return, so that every click, closing included, is still logged and reaches Menu's handler.
engine::Routine MenuOption::OnClickFunc(engine::GameObject* goCaller) {
    const Button button = ParseMember<Button>(social::ClickedTag(goCaller)).value_or(Button::NONE);
    Main* main = Main::Instance();
    switch (button) {
        case Button::BGM:
        case Button::EFFECT_BGM: {
            const engine::UIToggle* toggle =
                Components.Toggles[static_cast<std::size_t>(button)].Toggle.Get();
            // The toggle's value is stored as it stands, not inverted, so the toggle must have
            // flipped before this click arrives.
            if (toggle && main) {
                if (button == Button::BGM)
                    main->UseBGM(toggle->Value());
                else
                    main->UseEffectSound(toggle->Value());
            }
            break;
        }
        case Button::CUSTOMER_SERVICE:
            OpenPage(SupportPageAddress(SettingOr(SUPPORT_ADDRESS_SETTING, DEFAULT_SUPPORT_ADDRESS),
                                        Mine::GetID(true), engine::Device::AppVersion()));
            break;
        case Button::CAFE:
            OpenPage(SettingOr(CAFE_ADDRESS_SETTING, DEFAULT_CAFE_ADDRESS));
            break;
        case Button::TUTORIAL:
            if (Scene* scene = Scene::GetPresentScene())
                scene->ChangeScene(endSceneType::PROLOGUE, true, Main::NONE);
            break;
        case Button::COUPON:
            OpenConfirmWindow(
                endConfirmType::INPUT_COUPON, false,
                [this](bool answer, ConfirmTypes::endButtonType b) { return OnConfirmCoupon(answer, b); });
            break;
        case Button::CREATE_BY:
            Menu::OpenMenu("MenuCredits", this, Scene::GetMenuCameraLayer());
            break;
        case Button::MEMBER_LEAVE:
            OpenConfirmWindow(
                endConfirmType::REQUEST_SECESSION_GAME, false,
                [this](bool answer, ConfirmTypes::endButtonType b) { return OnConfirmSecession(answer, b); });
            break;
        case Button::CLOSE_MENU:
            SetActive(false, true);
            break;
        case Button::LOGOUT_KAKAO:
        case Button::LOGOUT_GUEST:
            // Both log-out buttons share one answer handler; only the question asked differs.
            OpenConfirmWindow(button == Button::LOGOUT_KAKAO ? endConfirmType::REQUEST_LOGOUT_KAKAO
                                                             : endConfirmType::REQUEST_LOGOUT_GUEST,
                              false, [this](bool answer, ConfirmTypes::endButtonType b) {
                                  return OnConfirmLogout(answer, b);
                              });
            break;
        case Button::NONE:
        case Button::MAX_TOGGLE_BUTTON:
            break;
    }
    social::LogClick("MenuOption", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

// The typed code is fetched from MenuConfirm only after a yes, and only its masked form is logged.
// The sender is optional and is skipped when none is set.
Answer MenuOption::OnConfirmCoupon(bool blAnswer, ConfirmTypes::endButtonType /*enButton*/) {
    if (!blAnswer) return Answer::CLOSE;
    const std::string coupon = MenuConfirm::GetInputValue();
    Debug::Log("[안내] 쿠폰 번호 입력 : " + MaskedCoupon(coupon));
    if (const auto& send = SettingsCommands::Main().SendCoupon) send(coupon);
    return Answer::KEEP_CLICK_PREVENT;
}

// The first yes sends nothing: it opens a second question and returns KEEP. Only a yes to that
// one, in OnConfirmSecessionAgain, sends the request.
Answer MenuOption::OnConfirmSecession(bool blAnswer, ConfirmTypes::endButtonType /*enButton*/) {
    if (!blAnswer) return Answer::CLOSE;
    OpenConfirmWindow(
        endConfirmType::REQUEST_SECESSION_GAME_2, false,
        [this](bool answer, ConfirmTypes::endButtonType b) { return OnConfirmSecessionAgain(answer, b); });
    return Answer::KEEP;
}

Answer MenuOption::OnConfirmSecessionAgain(bool blAnswer, ConfirmTypes::endButtonType /*enButton*/) {
    if (!blAnswer) return Answer::CLOSE;
    if (const auto& send = SettingsCommands::Main().SendSecession) send();
    return Answer::KEEP_CLICK_PREVENT;
}

// The login flag is cleared before either way out, so the title scene is entered with the player
// already logged out.
Answer MenuOption::OnConfirmLogout(bool blAnswer, ConfirmTypes::endButtonType /*enButton*/) {
    if (!blAnswer) return Answer::CLOSE;
    Debug::Log("[안내] 로그아웃 요청");
    Main::UnsetFlag(Main::LOGINED);
    if (Friend* friends = Friend::Existing()) {
        friends->KakaoLogout();
        // No platform answers here, so the log-out completes at once: back to the title.
        friends->OnKakaoLogoutComplete();
    } else if (Scene* scene = Scene::GetPresentScene()) {
        // Reached only when no Friend object exists; otherwise its log-out completion handles the
        // return.
        scene->ChangeScene(endSceneType::TITLE, false, Main::NONE);
    }
    return Answer::CLOSE;
}

}  // namespace game
