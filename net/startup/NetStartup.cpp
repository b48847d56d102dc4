#include "net/startup/NetStartup.h"

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "data/mine/DataHooks.h"
#include "menus/base/MenuServices.h"
#include "net/comm/Comm.h"
#include "net/reception/Reception.h"
#include "net/transmission/Transmission.h"

namespace game {

void ConnectNetServices() {
    MainHooks& hooks = Main::Hooks();
    hooks.ReceptionUpdate = [] {
        if (Reception::IsUsable()) Reception::Instance()->OnUpdate();
    };
    hooks.CommUpdate = [] {
        if (Comm::IsUsable()) Comm::Instance()->OnUpdate();
    };
    Debug::SetUploader([](const std::string& logs) { return UploadServerLog(logs); });
    hooks.SendServerPing = [] { (void)Transmission::Func_COMMAND_CTOS_SERVER_PING(); };
    hooks.SendServerLogin = [] { (void)Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}); };
    hooks.SendReviewAnswer = [](bool answer) { Transmission::Func_COMMAND_CTOS_FUNC_REVIEW(answer); };
    hooks.SendFriendCooperation = [](const std::string& requestID, const std::string& worldIndex) {
        Transmission::Func_COMMAND_CTOS_FRIEND_COOPERATION(requestID, worldIndex);
    };

    DataHooks& data = DataHooks::Main();
    data.Func_COMMAND_CTOS_ITEM_USE = [](endItemIndex item, int x, int y,
                                         DataHooks::FailureCallBack failure) {
        Comm::WWWCallBack onFailure;
        if (failure)
            onFailure = [failure](CommWWWInstance&, const std::any& param) { return failure(param); };
        Transmission::Func_COMMAND_CTOS_ITEM_USE(item, x, y, std::move(onFailure));
    };
    data.Func_COMMAND_CTOS_FUNC_POST_TAKE = [](std::int64_t post) {
        Transmission::Func_COMMAND_CTOS_FUNC_POST_TAKE(post);
    };
    data.Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL = [] { Transmission::Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL(); };
    data.Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE = [](const engine::OrderedJson& achievements) {
        Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(&achievements);
    };

    // The server's dialogs and the overlay go to the menu framework's own services unless the
    // dialog has connected itself already.
    CommHooks& comm = Comm::Hooks();
    if (!comm.ShowConfirmOver)
        comm.ShowConfirmOver = [](Menu* opener, endConfirmType type,
                                  ConfirmTypes::ConfirmAnswerCallback answer, const FormatArgs& args) {
            const auto& show = MenuServices::Main().ShowConfirm;
            return show && show(opener, type, false, std::move(answer), args) != nullptr;
        };
    if (!comm.CloseLoading)
        comm.CloseLoading = [] {
            if (const auto& close = MenuServices::Main().CloseLoading) close();
        };
}

bool UploadServerLog(const std::string& stLogs) {
    return Transmission::Func_COMMAND_CTOS_SERVER_LOG(stLogs) != nullptr;
}

}  // namespace game
