// Reply handlers: the server entries (login, server time, notices, terms, account removal).
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/handlers/ClientVersion.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {

using C = endSTOCCommand;

void Reception::Func_COMMAND_STOC_SERVER_OK(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_SERVER_TERMS(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::SERVER_TERMS, jsData);
    entry.RequireObject();
    const std::string service = entry.Text("Service");
    const std::string privacy = entry.Text("Privacy");
    // Valid() is tested first, so an unreadable reply is not also reported against the scene. The
    // type test and the scene pointer are separate checks, and the hook needs the pointer.
    if (!entry.Valid() || !ReplyTargets::IsPresentType(entry, endSceneType::TITLE)) return;
    Scene* title = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneTitle);
    if (title == nullptr) return;
    ScreenHooks::Main().SceneTitle_OnReceiveLicense(*title, service, privacy);
}

// Decides a login in one of three ways: the title is asked to offer a client update, the login is
// completed, or the caller's failure callback runs. The first two return early; whatever falls
// through the branches ends in the failure at the bottom.
void Reception::Func_COMMAND_STOC_SERVER_LOGIN(CommCmdInstance& ciInstance, const Data& jsData) {
    ReplyEntry entry(C::SERVER_LOGIN, jsData);
    entry.RequireObject();
    const bool debugLog = entry.Bool("DebugLog");
    const bool active = entry.Bool("Active");
    const std::string required = entry.Text("ClientVersion");
    const std::string loginKey = entry.Text("LoginKey");
    Debug::Log("[안내] 로그인 정보 수신");
    if (!entry.Valid()) {
        // A login reply that cannot be read is a failed login, so the title offers it again.
        (void)ciInstance.CallFailureCallBack();
        return;
    }
    // The debug mode and the login key are taken over before the version is judged, so a readable
    // reply sets them even when the login is then refused.
    Debug::SetServerDebugLogMode(debugLog);
    Main::SetSetting("LOGIN_KEY", loginKey, true);

    const std::string appVersion = engine::Device::AppVersion();
    bool outdated = ClientVersion::IsOlder(appVersion, required);
    // Remembers the result beyond this call. If a later reply asks for a lower version, IsOlder
    // says no, but the stored mark still sets outdated again.
    if (outdated) SetClientOutdated();
    // The app cannot change while it runs: once too old, every later login of the run is refused.
    if (IsClientOutdated()) outdated = true;

    // The update offer is made while VERSION_CHECKED is unset. The flag is set even if no title
    // scene is present; that login then falls through to the failure, as does a later outdated one
    // that finds the flag set.
    if (outdated && !Main::IsSetFlag(Main::VERSION_CHECKED)) {
        Main::SetFlag(Main::VERSION_CHECKED);
        if (Scene* title = Scene::GetPresentScene(ReplyTargets::kSceneTitle)) {
            ScreenHooks::Main().SceneTitle_OnRequestClientUpdate(*title);
            return;
        }
    } else if (!outdated && active) {
        // Marked as logged in before the scene's OnLogined routine starts, so code in that routine
        // already sees the flag.
        Main::SetFlag(Main::LOGINED);
        if (Scene* scene = Scene::GetPresentScene())
            ReplyTargets::StartOnReception(scene->OnLogined(), "OnLogined");
        // A later login, such as one after a lost connection, finds the flag set and skips the
        // first-login work.
        if (!Main::IsSetFlag(Main::PROCESSED_FIRST_LOGIN_EVENT)) {
            if (Main* main = Main::Instance()) main->OnFirstLogin();
            Main::SetFlag(Main::PROCESSED_FIRST_LOGIN_EVENT);
        }
        return;
    }
    // Also reached by a current client whose reply has "Active" false.
    Debug::LogError(
        TextFormat::Format("[오류] 로그인 클라이언트 버전이 맞지 않음. (Current : {0}, Required : {1})",
                           {appVersion, required}));
    (void)ciInstance.CallFailureCallBack();
}

void Reception::Func_COMMAND_STOC_SERVER_STATUS(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::SERVER_STATUS, jsData);
    entry.RequireObject();
    const std::int64_t serverTime = entry.Int64("StaticTime");
    if (!entry.Valid()) return;
    // Stores server time minus GetStaticTime(): a "StaticTime" of 1000 against 940 gives 60, and a
    // server that is behind gives a negative number.
    API::SetServerTimeDiff(serverTime - API::GetStaticTime());
}

void Reception::Func_COMMAND_STOC_SERVER_NOTICE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::SERVER_NOTICE, jsData);
    entry.RequireObject();
    const std::string notice = entry.Text("Notice");
    if (!entry.Valid()) return;
    // The manager gets the text of the "Notice" member and parses that, not the reply's node.
    if (Notice* manager = Notice::Instance()) manager->Parse_Notice(notice);
}

// Finishes an account removal: platform step, login flag, stored preferences, then a farewell
// dialog. The reply's content is not used.
void Reception::Func_COMMAND_STOC_SERVER_SECESSION(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {
    if (Mine::GetPlatformType() == endPlatformType::PLATFORM_TYPE_KAKAO) {
        if (Friend* friends = Friend::Instance()) friends->KakaoSecession();
    }
    Main::UnsetFlag(Main::LOGINED);
    auto& prefs = engine::PreferenceStore::Main();
    // DeleteAll clears the whole store, not just login data, and Save writes the empty state out
    // at once instead of leaving it to a later save.
    prefs.DeleteAll();
    prefs.Save();
    ReplyTargets::ShowDialog(ReplyTargets::HighestMenu(), endConfirmType::REQUEST_SECESSION_GAME_THANK, {},
                             [](bool blAnswer, ConfirmTypes::endButtonType enButton) {
                                 // Friend is looked up when the player answers, as the lambda
                                 // captures nothing; if it is gone by then, the dialog simply
                                 // closes.
                                 Friend* friends = Friend::Instance();
                                 return friends ? friends->OnSecession(blAnswer, enButton)
                                                : ConfirmTypes::endConfirmReturnType::CLOSE;
                             });
}

}  // namespace game
