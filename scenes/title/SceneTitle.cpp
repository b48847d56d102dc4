/*
 * Drives the login from first frame to lobby as a chain of routines. Awake binds the template's
 * nodes into handles, then OnStart awaits the set-up and passes through the maintenance notice to
 * OnReadyLogin. The guest path writes the identity and calls OnClickLogin as if its button had
 * been pressed, so the automatic login and a manual retry share one route: OnCheckUpdate,
 * OnRequestLogin, OnProcessLogin. The server's answer comes back through OnLogined or
 * OnLoginFailure. The status line and the login buttons are shared state, changed through the
 * Coordinate methods.
 */
#include "scenes/title/SceneTitle.h"

#include "core/app/Main.h"
#include "core/define/DEFINE.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/ui/UILabelLocalization.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "engine/app/Application.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "net/comm/CommLogText.h"
#include "scenes/base/SceneCommands.h"

namespace game {

namespace {

using Button = SceneTitle::endButtonType;

// The login button each login system shows, with its offset from the container.
struct LoginButtonPlace {
    Button button;
    int x;
    int y;
};

// A login system without a case here gets no button: CoordinateLoginButton then leaves all of them
// hidden. The offsets are in pixels and go to the button's anchor.
std::optional<LoginButtonPlace> PlaceFor(DEFINE::endLoginSystem system) {
    switch (system) {
        case DEFINE::endLoginSystem::GUEST_ONLY:
            return LoginButtonPlace{Button::LOGIN_GUEST, 0, -10};
        case DEFINE::endLoginSystem::KAKAO_ONLY:
            return LoginButtonPlace{Button::LOGIN_KAKAO, 0, 0};
        case DEFINE::endLoginSystem::FACEBOOK_ONLY:
            return LoginButtonPlace{Button::LOGIN_FACEBOOK, 0, 0};
        default:
            return std::nullopt;
    }
}

// UpdateLoadingDesc passes 0, 1 and 2 in turn, so the line grows from one dot to three and starts
// over.
const char* Dots(int count) {
    switch (count) {
        case 0:
            return ".";
        case 1:
            return "..";
        default:
            return "...";
    }
}

}  // namespace

SceneTitle::SceneTitle() {
    DataSceneType = endSceneType::TITLE;
    // These names are also used as plain strings: InvokeRepeating and CancelInvoke take
    // "UpdateLoadingDesc", and OnClickLogin hands on "OnRequestLogin". A name changed here must
    // change there too.
    SetHandler("OnClickLogin", [this](const engine::Message& m) {
        StartRoutine(OnClickLogin(engine::ClickCaller(m)), "OnClickLogin");
    });
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        StartRoutine(OnClickFunc(engine::ClickCaller(m)), "OnClickFunc");
    });
    SetHandler("UpdateLoadingDesc", [this](const engine::Message&) { UpdateLoadingDesc(); });
    SetNamedRoutine("OnRequestLogin", [this] { return OnRequestLogin(); });
}

void SceneTitle::Awake() {
    SetPresentSceneType(endSceneType::TITLE);
    // The camera fits the design screen through the letterbox; it keeps no size of its own.
    Transform_Camera = engine::Handle<engine::GameObject>(Owner()->Find("_pnBoard/01. Camera"));
    // Without the camera node the lookups under it give empty handles, which the label and button
    // code tests before use.
    engine::GameObject* camera = Transform_Camera.Get();
    const float ratio = API::GetScreenResolutionRatio();
    Debug::Log(TextFormat::Format("[안내] 화면 해상도 비율 : {0}", {ratio}));
    Transform_Spine = engine::Handle<engine::GameObject>(camera ? camera->Find("_obCharaterSpine") : nullptr);
    // A ratio of exactly 0.75 already takes the smaller scale; 0.56 keeps the template's own.
    if (Transform_Spine && ratio >= 0.75f) Transform_Spine->SetLocalScale({0.9f, 0.9f, 1.0f});

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // The enum member's name ties node and click together: index 2 looks up
        // "_btLogin_LOGIN_GUEST" and stores the tag "LOGIN_GUEST", which OnClickLogin parses back
        // into the member. Renaming a member means renaming its node in the template.
        const std::string member(MemberName(static_cast<Button>(i)));
        engine::GameObject* button = camera ? camera->Find("_btLogin_" + member) : nullptr;
        Array_Object_Login_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(button);
        if (!button) continue;
        Array_Anchor_Login_Button[static_cast<std::size_t>(i)] =
            engine::Handle<engine::UIAnchor>(button->GetComponent<engine::UIAnchor>());
        if (auto* message = button->GetComponent<engine::UIButtonMessage>()) message->tag = member;
        // Each button starts hidden; CoordinateLoginButton later shows the one that fits the login
        // system.
        button->SetActive(false);
    }
    Object_Default_Container =
        engine::Handle<engine::GameObject>(camera ? camera->Find("_wgDefaultContainer") : nullptr);
    Object_Terms = engine::Handle<engine::GameObject>(Owner()->Find("_pnTerms"));
    Object_Terms_Service = engine::Handle<engine::GameObject>(Owner()->Find("_pnTerms/_obTermsService"));
    Object_Terms_Personal_Info =
        engine::Handle<engine::GameObject>(Owner()->Find("_pnTerms/_obTermsPersonalInfo"));
    const auto labelOf = [camera](std::string_view name) {
        engine::GameObject* object = camera ? camera->Find(name) : nullptr;
        return engine::Handle<engine::UILabel>(object ? object->GetComponent<engine::UILabel>() : nullptr);
    };
    Label_LoadingDesc = labelOf("_lbLodingDesc");
    Label_Version = labelOf("_lbVersionInfo");

    Main::UnsetFlag(Main::HOLD_PACKET);
    UILabelLocalization::CoordinateAllUnder(Owner());
    Debug::Log("[안내] SceneTitle : Initialize");
    Scene::Awake();
}

void SceneTitle::Start() {
    Debug::Log("[안내] SceneTitle : Start Call OnStart");
    StartRoutine(OnStart(), "OnStart");
}

void SceneTitle::PlayBGM() {
    if (Sound::IsUsable()) Sound::Instance()->PlayBGM("BGM/Title", 0.5f, Sound::CHECK_ALL_OPTION);
}

engine::Routine SceneTitle::OnStart() {
    Debug::Log("[안내] SceneTitle : OnStart");
    // Awaited, not started beside this routine, so the set-up is through before the notice and the
    // login. The waits add up to about a second: 0.1 + 0.1 + 0.3 in OnInitialize, then 0.5 here.
    co_await OnInitialize();
    co_await engine::WaitForSeconds{0.5};
    CoordinateLoadingDesc("", false);
    // The login waits for the last maintenance notice; the notice manager runs the callback.
    const engine::Handle<SceneTitle> self(this);
    // The callback may run after this scene has gone; the handle then gives null and no login
    // begins.
    const Notice::NoticeCallBack ready = [self]() -> engine::Routine {
        if (SceneTitle* title = self.Get()) title->StartRoutine(title->OnReadyLogin(), "OnReadyLogin");
        co_return;
    };
    if (Notice* notice = Notice::IsUsable() ? Notice::Instance() : nullptr) {
        notice->ShowNotice(endNoticeShowType::INSPECTION, ready);
    } else {
        // With no notice manager nothing would run the callback, so the login is started directly.
        StartRoutine(OnReadyLogin(), "OnReadyLogin");
    }
    // The base hook runs as a routine of its own, so this one does not wait for it.
    StartRoutine(Scene::OnStart(), "SceneOnStart");
}

engine::Routine SceneTitle::OnInitialize() {
    if (engine::UILabel* version = Label_Version.Get()) version->SetText("v" + engine::Device::AppVersion());
    // The short waits let frames pass, so the version and the status text can be drawn before
    // InitializeGame does its work.
    co_await engine::WaitForSeconds{0.1};
    CoordinateLoadingDesc("TEXT_TITLE_LOGIN_LOADING", true);
    co_await engine::WaitForSeconds{0.1};
    PlayBGM();
    if (Main::IsUsable()) Main::Instance()->InitializeGame();
    co_await engine::WaitForSeconds{0.3};
}

engine::Routine SceneTitle::OnReadyLogin() {
    Debug::Log("[안내] SceneTitle : OnReadyLogin");
    // Only the guest login exists here; the other systems have no entry points to run.
    if (DEFINE::LOGIN_SYSTEM == DEFINE::endLoginSystem::GUEST_ONLY) co_await OnGuestCheckLogin();
}

engine::Routine SceneTitle::OnGuestCheckLogin() {
    Debug::Log("[안내] SceneTitle OnGuestCheckLogin blTermsAgreement : True");
    // IsActiveTerms starts out true and makes IsPossibleShowNotice answer false; this call clears
    // it.
    SetActiveTerms(false);
    if (Main::IsUsable()) Main::Instance()->InitializeDevice();
    const std::string id = API::GetUniqueIdentifier();
    // The device identifier serves as both user and login ID, so the player keeps one identity for
    // as long as the device reports the same value.
    Main::SetSetting("USER_ID", id, false);
    Main::SetSetting("LOGIN_ID", id, true);
    Main::SetSetting("LOGIN_NICK", "", true);
    // Stands in for a press of the guest button. The button must exist in the template: with a
    // null caller OnClickLogin returns at once and no request is sent.
    StartRoutine(OnClickLogin(Array_Object_Login_Button[static_cast<std::size_t>(Button::LOGIN_GUEST)].Get()),
                 "OnClickLogin");
    Debug::Log("[안내] SceneTitle : OnGuestCheckLogin");
    co_return;
}

engine::Routine SceneTitle::OnClickLogin(engine::GameObject* cgEventCaller) {
    const auto* message = cgEventCaller ? cgEventCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // The tag is the member name Awake stored. A caller without a message, or with a tag that
    // names no member, ends the routine here with nothing changed.
    const std::optional<Button> button = message ? ParseMember<Button>(message->tag) : std::nullopt;
    if (!button) co_return;
    // The platform type has to be set before the request goes on, because OnRequestLogin reads it
    // back to decide whether to send a login. NONE and MAX_COUNT are members too, but not buttons,
    // so they fall to the default.
    switch (*button) {
        case Button::LOGIN_KAKAO:
            Mine::SetPlatformType(endPlatformType::PLATFORM_TYPE_KAKAO);
            break;
        case Button::LOGIN_FACEBOOK:
            Mine::SetPlatformType(endPlatformType::PLATFORM_TYPE_FACE_BOOK);
            break;
        case Button::LOGIN_GUEST:
            Mine::SetPlatformType(endPlatformType::PLATFORM_TYPE_GUEST);
            break;
        default:
            co_return;
    }
    // Hiding the buttons first keeps a second tap from starting another login while this one is
    // under way.
    CoordinateLoginButton(false, "Text_Join_Connecting_Server", true);
    // The login ID is the guest's credential: it never goes to a log in the clear.
    engine::Log::Info("[안내] 로그인 요청 (ID : " + std::string(CommLogText::kMask) + ")");
    co_await OnCheckUpdate("OnRequestLogin");
}

engine::Routine SceneTitle::OnCheckUpdate(std::string stCallBack) {
    // The next step is given by name and run through NextEvent with no delay; an empty name ends
    // the chain here.
    if (!stCallBack.empty()) StartRoutine(NextEvent(std::move(stCallBack), 0.0f), "OnCheckUpdate");
    co_return;
}

engine::Routine SceneTitle::OnRequestLogin() {
    CoordinateLoadingDesc("TEXT_TITLE_LOGIN_PROGRESS", true);
    // The social logins have nothing behind them here.
    if (Mine::GetPlatformType() == endPlatformType::PLATFORM_TYPE_GUEST)
        StartRoutine(OnProcessLogin(), "OnProcessLogin");
    co_return;
}

engine::Routine SceneTitle::OnProcessLogin() {
    // The failure goes to whichever scene is present when it comes.
    const CommWWWCallBack onFailure = [](CommWWWInstance& exchange,
                                         const std::any& param) -> engine::Routine {
        // Looked up when the failure arrives, not when the request is sent, so no pointer to this
        // scene is kept across the exchange.
        if (Scene* present = Scene::GetPresentScene()) return present->OnLoginFailure(&exchange, param);
        // The outer lambda is not a coroutine, so without a present scene it still needs a routine
        // to return; this one finishes at once.
        return [](std::any) -> engine::Routine { co_return; }(param);
    };
    SceneCommands::Main().ServerLogin(onFailure);
    co_return;
}

engine::Routine SceneTitle::OnLogined() {
    MenuConnectingNetwork::Close();
    HideWifi(true);
    CoordinateLoadingDesc("TEXT_TITLE_LOGIN_GAME_SERVER", true);
    ChangeScene(endSceneType::LOBBY, false, Main::NONE);
    co_return;
}

engine::Routine SceneTitle::OnLoginFailure(CommWWWInstance* /*clInstance*/, std::any /*vaParameter*/) {
    // Brings back the button of the configured login system under a still error text. Pressing it
    // goes through OnClickLogin again, which is the whole retry.
    CoordinateLoginButton(true, "TEXT_TITLE_LOGIN_SERVER_ERROR", false);
    Debug::Log("SceneTitle::OnLoginFailure");
    co_return;
}

engine::Routine SceneTitle::OnClickFunc(engine::GameObject* cgEventCaller) {
    const auto* message = cgEventCaller ? cgEventCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message && message->tagInt == QUIT_TAG) engine::Application::Main().Quit();
    co_return;
}

void SceneTitle::OnRequestClientUpdate() {
    CoordinateLoadingDesc("", false);
    // The answer may come after the scene has gone. The dialog is then just closed, without
    // touching the scene.
    const engine::Handle<SceneTitle> self(this);
    MenuConfirm* dialog = MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::DIALOG_LOGIN_VERSION, false,
                                            [self](bool answer, ConfirmTypes::endButtonType button) {
                                                SceneTitle* title = self.Get();
                                                return title ? title->OnConfirmUpdate(answer, button)
                                                             : ConfirmTypes::endConfirmReturnType::CLOSE;
                                            },
                                            {});
    // Nothing may replace the version question while it shows.
    if (dialog) dialog->SetPriorityMode(true);
}

ConfirmTypes::endConfirmReturnType SceneTitle::OnConfirmUpdate(bool /*blAnswer*/,
                                                               ConfirmTypes::endButtonType enButton) {
    // YES opens the store page before quitting, since the app has to be running to open it.
    // Another answer keeps the player on this screen with the login button shown. The dialog
    // closes either way.
    if (enButton == ConfirmTypes::endButtonType::YES) {
        engine::Device::Instance().OpenUrl(DEFINE::MARKET_ADDRESS_ANDROID);
        engine::Log::Info("[안내] 마켓 연결 시도");
        engine::Application::Main().Quit();
    } else {
        CoordinateLoginButton(true, "", false);
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

// --- status line, buttons, terms ---

void SceneTitle::CoordinateLoadingDesc(const std::string& stTextKey, bool blIsLoop, FormatArgs vaArgs) {
    // On a hidden or destroyed scene nothing changes: the old text, its arguments and a running
    // repeat all stay as they were.
    if (!Owner() || Owner()->IsDestroyed() || !Owner()->ActiveInHierarchy()) return;
    // The earlier repeat must stop first, or its next tick would go on redrawing a line that is
    // now meant to stand still.
    CancelInvoke("UpdateLoadingDesc");
    TextLoadingDesc = stTextKey;
    ParamLoadingDesc = std::move(vaArgs);
    if (blIsLoop) {
        // Called once directly, because the first repeat comes only after DOT_INTERVAL (0.3 s).
        UpdateLoadingDesc();
        InvokeRepeating("UpdateLoadingDesc", DOT_INTERVAL, DOT_INTERVAL);
    } else if (engine::UILabel* label = Label_LoadingDesc.Get()) {
        // A still line passes the caller's arguments alone, so they start at index 0 here, but at
        // index 1 in a running line, where the dots come first.
        UILabelLocalization::For(label)->SetLocalizationData(TextLoadingDesc, ParamLoadingDesc);
    }
}

void SceneTitle::UpdateLoadingDesc() {
    FormatArgs args{std::string(Dots(CountLoadingDesc_Dot))};
    // The counter wraps at three: 2 gives "..." and (2 + 1) % 3 = 0 gives "." on the next tick. It
    // is not reset for a new text, so that text may begin with two or three dots.
    CountLoadingDesc_Dot = (CountLoadingDesc_Dot + 1) % 3;
    args.insert(args.end(), ParamLoadingDesc.begin(), ParamLoadingDesc.end());
    if (engine::UILabel* label = Label_LoadingDesc.Get())
        UILabelLocalization::For(label)->SetLocalizationData(TextLoadingDesc, args);
}

void SceneTitle::CoordinateLoginButton(bool blIsActive, const std::string& stMessage, bool blIsLoopMessage) {
    // Hiding all of them first means at most one button is visible afterwards, whichever was shown
    // before.
    for (auto& button : Array_Object_Login_Button)
        if (button) button->SetActive(false);
    // An empty message leaves the status line, and a repeat that may be running, untouched.
    if (!stMessage.empty()) CoordinateLoadingDesc(stMessage, blIsLoopMessage);
    if (!blIsActive) return;
    if (const auto place = PlaceFor(DEFINE::LOGIN_SYSTEM))
        CoordinateLoginButton(place->button, Object_Default_Container.Get(), place->x, place->y);
}

void SceneTitle::CoordinateLoginButton(endButtonType enButtonType, engine::GameObject* cgObject,
                                       int itPixelOffsetX, int itPixelOffsetY) {
    const int index = static_cast<int>(enButtonType);
    // Rejects NONE (-1) and MAX_COUNT (3) before the cast to an unsigned index.
    if (index < 0 || index >= BUTTON_COUNT) return;
    engine::GameObject* button = Array_Object_Login_Button[static_cast<std::size_t>(index)].Get();
    if (!button) return;
    button->SetActive(true);
    if (engine::UIAnchor* anchor = Array_Anchor_Login_Button[static_cast<std::size_t>(index)].Get()) {
        anchor->SetContainer(cgObject);
        anchor->SetPixelOffset({static_cast<float>(itPixelOffsetX), static_cast<float>(itPixelOffsetY)});
        // Comes last, so that the new container and offset are both in place when the anchor is
        // worked out.
        anchor->UpdateAnchor();
    }
}

void SceneTitle::SetActiveTerms(bool blActive) {
    // Set before the early return, so the notice check follows the flag even when the template has
    // no terms panes.
    IsActiveTerms = blActive;
    engine::GameObject* service = Object_Terms_Service.Get();
    if (!service) return;
    for (engine::GameObject* pane : {service, Object_Terms_Personal_Info.Get()}) {
        if (!pane) continue;
        const engine::Vec3 p = pane->LocalPosition();
        // Only x is reset, which brings the pane to the parent's horizontal centre; its height and
        // depth stay as the template has them.
        pane->SetLocalPosition({0.0f, p.y, p.z});
        pane->SetActive(blActive);
    }
    if (Object_Terms) Object_Terms->SetActive(blActive);
}

}  // namespace game
