// Friend: the result hooks of the social platform. The platform is absent, so nothing calls
// them; they stay the entry points through which it would report.
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/ApiPlatform.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

// Opens a dialog over the highest menu, without an answer callback.
void ShowDialog(endConfirmType enType, const FormatArgs& vaArgs = {}) {
    // Without an installed ShowConfirm hook nothing opens, and the callers simply go on to their
    // log line.
    if (const auto& show = MenuServices::Main().ShowConfirm)
        show(Menu::HighestMenu(), enType, false, nullptr, vaArgs);
}

// The status arrives as text while the lookup switches on a number: "-14" becomes -14 and selects
// "Text_Error_Code_0000004".
std::string ErrorText(std::string_view stStatus) {
    return Friend::GetKakaoErrorMessage(API::StrToInt(stStatus));
}

// The pattern must use {0} for the status and {1} for the message, since the arguments are passed
// in that order.
void LogFailure(std::string_view pattern, std::string_view stStatus, std::string_view stMessage) {
    Debug::Log(TextFormat::Format(pattern, {stStatus, stMessage}));
}

}  // namespace

// The listed codes share four fixed language keys. Any other code asks Main::GetErrorString first
// and falls back to the generic text when that gives an empty string.
std::string Friend::GetKakaoErrorMessage(int itCode) {
    std::string_view key;
    switch (itCode) {
        case -32:
            key = "Text_Error_Code_0000001";
            break;
        case -31:
            key = "Text_Error_Code_0000002";
            break;
        case -17:
        case -16:
        case -14:
            key = "Text_Error_Code_0000004";
            break;
        case -13:
        case -11:
            key = "Text_Error_Code_0000003";
            break;
        default: {
            // Formatted too: the generic text itself answers for code 0 (a status that is no
            // number), and must not show its placeholder.
            const std::string text = Main::GetErrorString(itCode);
            if (!text.empty()) return TextFormat::Format(text, {itCode});
            return TextFormat::Format(API::Platform().GetLanguageString("Text_Error_Code_0000000"), {itCode});
        }
    }
    // Only the listed codes arrive here, as the default branch returns by itself, so the key is
    // set.
    return API::Platform().GetLanguageString(key);
}

void Friend::OnKakaoLogoutComplete() {
    Debug::Log("[안내] 카카오 로그아웃 성공");
    // The scene and the player state are checked separately because either may be absent; the
    // balls are cleared even when there is no scene to change.
    if (Scene* scene = Scene::GetPresentScene()) scene->ChangeScene(endSceneType::TITLE, false, Main::NONE);
    if (Mine* mine = Mine::Existing()) mine->Ball.clear();
}

void Friend::OnKakaoLogoutError(std::string_view stStatus, std::string_view stMessage) {
    LogFailure("[안내] 카카오 로그아웃 실패 (Status : {0}, Message {1})", stStatus, stMessage);
}

void Friend::OnKakaoUnregisterComplete() {
    Debug::Log("[안내] 카카오 탈퇴 성공");
}

void Friend::OnKakaoUnregisterError(std::string_view stStatus, std::string_view stMessage) {
    LogFailure("[안내] 카카오 로그아웃 실패 (Status : {0}, Message : {1})", stStatus, stMessage);
}

void Friend::OnKakaoBlockMessageComplete() {
    Debug::Log("[안내] 카카오 메시지 수신 상태 변경 메뉴 호출 성공");
}

void Friend::OnKakaoBlockMessageError(std::string_view stStatus, std::string_view stMessage) {
    LogFailure("[안내] 카카오 메시지 수신 상태 변경 메뉴 호출 실패 (Status : {0}, Message : {1})", stStatus,
               stMessage);
}

void Friend::OnKakaoInviteMessageComplete() {
    // The success call carries no arguments, so the friend and the slot come from
    // LastRequestionInfo. It must still describe this invitation when the success arrives, or the
    // command would name another friend.
    if (DataHooks::Main().Func_COMMAND_CTOS_FRIEND_INVITE)
        DataHooks::Main().Func_COMMAND_CTOS_FRIEND_INVITE(LastRequestionInfo.FriendID,
                                                          LastRequestionInfo.SlotIndex);
    Debug::Log("[안내] 카카오 초대 메시지 발송 성공");
}

void Friend::OnKakaoInviteMessageError(std::string_view stStatus, std::string_view stMessage) {
    // The player sees the text chosen for the status; the platform's own message goes to the log
    // only.
    ShowDialog(endConfirmType::CANNOT_INVITE, {ErrorText(stStatus)});
    LogFailure("[안내] 카카오 초대 메시지 발송 실패 (Status : {0}, Message : {1})", stStatus, stMessage);
}

void Friend::OnKakaoBoastComplete() {
    Debug::Log("[안내] 카카오 자랑하기 메시지 발송 성공");
    if (!CallbackKakaoBoastComplete) return;
    // Cleared before it runs, so a callback that boasts again keeps its own new callback.
    CompleteDelegate callback = std::move(CallbackKakaoBoastComplete);
    // Moving from a callable does not promise to leave it empty. Without this reset a second
    // success could run the old callback again.
    CallbackKakaoBoastComplete = nullptr;
    // Passes an empty std::any, so a boast callback must not expect a result value in it.
    callback(std::any());
}

void Friend::OnKakaoBoastError(std::string_view stStatus, std::string_view stMessage) {
    ShowDialog(endConfirmType::CANNOT_REQUEST, {ErrorText(stStatus)});
    LogFailure("[안내] 카카오 자랑하기 발송 실패 (Status : {0}, Message : {1})", stStatus, stMessage);
}

void Friend::OnKakaoRequestThemeComplete() {
    ShowDialog(endConfirmType::REQUEST_SUCCESS);
    Debug::Log("[안내] 카카오 테마 요청 메시지 발송 성공");
}

void Friend::OnKakaoRequestThemeError(std::string_view stStatus, std::string_view stMessage) {
    ShowDialog(endConfirmType::CANNOT_REQUEST, {ErrorText(stStatus)});
    LogFailure("[안내] 카카오 테마 요청 발송 실패 (Status : {0}, Message : {1})", stStatus, stMessage);
}

// Logs only: neither the gift minute nor the gift day of the friend is marked here.
void Friend::OnKakaoCloudMessageComplete() {
    Debug::Log("[안내] 카카오 구름 메시지 발송 성공");
}

// Unlike the invitation, boast and theme failures, this one opens no dialog.
void Friend::OnKakaoCloudMessageError(std::string_view stStatus, std::string_view stMessage) {
    LogFailure("[안내] 카카오 구름 메시지 발송 실패 (Status : {0}, Message : {1})", stStatus, stMessage);
}

void Friend::OnPostStoryComplete() {
    Debug::Log("[안내] 카카오 스토리 포스트 성공");
}

void Friend::OnPostStoryComplete_Boasting_Stage_Take_All_Star() {
    Debug::Log("[안내] 카카오 스토리 포스트 성공");
    // Reports the finished post through the hook, which OnPostStoryComplete does not do; with no
    // hook set, the log line is the only effect.
    if (DataHooks::Main().GameEndSetIsFinishedPost) DataHooks::Main().GameEndSetIsFinishedPost(true);
}

}  // namespace game
