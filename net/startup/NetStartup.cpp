/*
 * Wires the app root, the log facade, the player data and the transport together by filling their
 * hook tables with lambdas that call the Transmission builders, Comm, Reception and the menu
 * services. The lower layers so reach the network without depending on it. It also uploads
 * buffered log text as a chain of commands, where each success callback sends the next piece and a
 * failure ends the chain.
 */
#include "net/startup/NetStartup.h"

#include <memory>
#include <vector>

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/DataHooks.h"
#include "menus/base/MenuServices.h"
#include "net/comm/Comm.h"
#include "net/reception/Reception.h"
#include "net/startup/ServerLogPieces.h"
#include "net/transmission/Transmission.h"
#include "proto/Utf8.h"

namespace game {
namespace {

// The player data's failure callbacks get the call's parameter only.
Comm::WWWCallBack FailureOf(DataHooks::FailureCallBack failure) {
    // An empty callback must stay empty: wrapped in a lambda it would look set, and the call would
    // then run into the empty function.
    if (!failure) return {};
    return [failure = std::move(failure)](CommWWWInstance&, const std::any& param) { return failure(param); };
}

using LogPieces = std::shared_ptr<const std::vector<std::string>>;

// Sends one piece of a log upload; the next goes once the server has taken this one, so the
// server's file keeps the text's order. False when the command was not sent.
bool SendLogPiece(const LogPieces& pieces, std::size_t index) {
    // The index must be below the number of pieces; UploadServerLog makes sure that there is at
    // least one.
    CommCmdInstance* exchange = Transmission::Func_COMMAND_CTOS_SERVER_LOG((*pieces)[index]);
    if (exchange == nullptr) return false;
    // The last piece needs no callbacks, as nothing follows it. With three pieces, indexes 0 and 1
    // get callbacks and index 2 returns here.
    if (index + 1 == pieces->size()) return true;
    // The lambda holds a share of the piece list, which keeps the text alive after UploadServerLog
    // has returned and until the last callback is gone.
    exchange->SetSuccessCallBack([pieces, index](CommWWWInstance&, const std::any&) -> engine::Routine {
        if (!SendLogPiece(pieces, index + 1))
            Debug::LogWarning("[경고] 로그 업로드 중단: 명령 관리자가 없음");
        return {};
    });
    exchange->SetFailureCallBack([pieces, index](CommWWWInstance&, const std::any&) -> engine::Routine {
        // Counts the pieces after the failed one: if index 0 of three fails, 3 - 0 - 1 = 2 are
        // left unsent.
        Debug::LogWarning(TextFormat::Format("[경고] 로그 업로드 실패, 남은 조각 버림 (Pieces : {0})",
                                             {static_cast<int>(pieces->size() - index - 1)}));
        return {};
    });
    return true;
}

}  // namespace

// Fills the hooks in place, replacing what the app root and player data hooks held before; only
// the two menu hooks at the end respect an earlier value.
void ConnectNetServices() {
    MainHooks& hooks = Main::Hooks();
    hooks.ReceptionUpdate = [] {
        // Checked at each call and not once here, because the hook is set before the manager need
        // exist and may be called after it is gone.
        if (Reception::IsUsable()) Reception::Instance()->OnUpdate();
    };
    hooks.CommUpdate = [] {
        if (Comm::IsUsable()) Comm::Instance()->OnUpdate();
    };
    // The uploader passes on the result of UploadServerLog, which speaks for the first piece only;
    // later pieces go out from callbacks after it has returned.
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
        // Stays empty when the caller gave no failure callback, for the same reason as in
        // FailureOf.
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
        // The builder takes a pointer, where null means that nothing is sent; the address of a
        // reference is never null, so this hook always passes a node.
        Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(&achievements);
    };
    data.Func_COMMAND_CTOS_ROOM_RECORD = [](EncryptInt stage, DataHooks::TransferCallBack transfer,
                                            DataHooks::FailureCallBack failure) {
        Comm::CmdCallBack onRecord;
        // The player data knows nothing of the transport's types, so the entry is wrapped as a
        // JsonNode named after its command, the way ReplyEntry names its own node, and the other
        // arguments are dropped.
        if (transfer)
            onRecord = [transfer](CommCmdInstance&, endSTOCCommand command, const engine::OrderedJson& entry,
                                  const std::any&) {
                return transfer(JsonNode(entry, std::string(proto::MemberName(command))));
            };
        Transmission::Func_COMMAND_CTOS_ROOM_RECORD(stage, std::move(onRecord),
                                                    FailureOf(std::move(failure)));
    };
    data.Func_COMMAND_CTOS_FRIEND_INFO = [](const std::string& id) {
        Transmission::Func_COMMAND_CTOS_FRIEND_INFO(id);
    };
    data.Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT = [](const std::string& id, const std::string& nick,
                                                    std::int64_t post) {
        Transmission::Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT(id, nick, post);
    };
    data.Func_COMMAND_CTOS_FRIEND_REBATD_ID = [](const std::string& id) {
        Transmission::Func_COMMAND_CTOS_FRIEND_REBATD_ID(id);
    };
    data.Func_COMMAND_CTOS_FRIEND_INVITE = [](const std::string& id, int slot) {
        Transmission::Func_COMMAND_CTOS_FRIEND_INVITE(id, slot);
    };
    data.Func_COMMAND_CTOS_FRIEND_GET_EMOTICON = [] {
        Transmission::Func_COMMAND_CTOS_FRIEND_GET_EMOTICON();
    };
    data.Func_COMMAND_CTOS_CARD_USE = [](int slot, const cldCardElement& card, int x, int y) {
        Transmission::Func_COMMAND_CTOS_CARD_USE(slot, card, x, y);
    };
    data.Func_COMMAND_CTOS_ITEM_PURCHASE = [](const srd_COMMAND_CTOS_ITEM_PURCHASE& purchase,
                                              DataHooks::FailureCallBack failure) {
        Transmission::Func_COMMAND_CTOS_ITEM_PURCHASE(purchase, FailureOf(std::move(failure)));
    };

    // The server's dialogs and the overlay go to the menu framework's own services unless the
    // dialog has connected itself already.
    CommHooks& comm = Comm::Hooks();
    // A dialog hook set before this call is kept, so the order of the start-up calls decides which
    // one serves.
    if (!comm.ShowConfirmOver)
        comm.ShowConfirmOver = [](Menu* opener, endConfirmType type,
                                  ConfirmTypes::ConfirmAnswerCallback answer, const FormatArgs& args) {
            // The menu service is looked up when a dialog is asked for, so it may be connected
            // after this function has run. The answer is true only if the service is set and
            // returned a menu.
            const auto& show = MenuServices::Main().ShowConfirm;
            return show && show(opener, type, false, std::move(answer), args) != nullptr;
        };
    if (!comm.CloseLoading)
        comm.CloseLoading = [] {
            if (const auto& close = MenuServices::Main().CloseLoading) close();
        };
}

bool UploadServerLog(const std::string& stLogs) {
    // Cut as the form will carry it: the encoder turns each byte that is no text into a
    // three-byte replacement character.
    std::vector<std::string> pieces = ServerLogPieces::Split(proto::Utf8::Sanitize(stLogs));
    // Split gives no pieces for an empty text, but SendLogPiece reads index 0, so one empty piece
    // is sent instead.
    if (pieces.empty()) pieces.emplace_back();
    return SendLogPiece(std::make_shared<const std::vector<std::string>>(std::move(pieces)), 0);
}

}  // namespace game
