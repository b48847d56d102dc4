/*
 * Turns the finished web answer of a game command into entries for Reception and settles how the
 * exchange ends. OnSuccess checks the request's result and passes the response text to
 * ProcessReply, which lets ReadReply decode and parse it and then offers the entries to Reception
 * one after another. A bad result, an unreadable body or a failed entry not yet reported goes to
 * the inherited OnFailed; otherwise the exchange is completed through Owner(). Transfer callbacks
 * sit in a map by entry command and start only through CallTransferCallBack.
 */
#include "net/comm/CommCmdInstance.h"

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "net/comm/Comm.h"
#include "net/reception/Reception.h"

namespace game {
namespace {

// The data is held by value: the callback's routine may read it after its first step.
engine::Routine RunTransferCallBack(CommCmdCallBack callback, CommCmdInstance* exchange,
                                    endSTOCCommand command, engine::OrderedJson data, std::any param) {
    co_await callback(*exchange, command, data, param);
}

}  // namespace

CommCmdInstance::CommCmdInstance(std::string stURL, endCTOSCommand enCommand)
    : CommWWWInstance(std::move(stURL)), command_(enCommand) {}

void CommCmdInstance::SetTransferCallBack(endSTOCCommand enCommand, CommCmdCallBack vaCallBack) {
    CallBack_Transfer[enCommand] = std::move(vaCallBack);
}

void CommCmdInstance::CallTransferCallBack(endSTOCCommand enCommand, const engine::OrderedJson& jsData) {
    auto found = CallBack_Transfer.find(enCommand);
    // A command without a map entry and one stored with an empty callback are treated alike:
    // nothing starts.
    if (found == CallBack_Transfer.end() || !found->second) return;
    Owner().StartCallBack(RunTransferCallBack(found->second, this, enCommand, jsData, GetCallBackParam()),
                          "CallBack_Transfer");
}

void CommCmdInstance::DropCallBacks() {
    CommWWWInstance::DropCallBacks();
    CallBack_Transfer.clear();
}

bool CommCmdInstance::ReadReply(std::string_view body, engine::OrderedJson& jsReply,
                                std::string& stError) const {
    // Declared outside the branch because text may view into it until parsing is done.
    std::string decoded;
    std::string_view text = body;
    if (!IsSetCallFlag(endCommCallFlag::NO_ENCRYPT)) {
        decoded = API::DecodeBase64(body, true);
        // Only a non-empty body that decodes to nothing is a decoding failure. An empty body
        // passes here and is refused by the next check with the parse message.
        if (decoded.empty() && !body.empty()) {
            stError = "Base64 Decode: Cannot decode packet";
            return false;
        }
        text = decoded;
    }
    if (text.empty()) {
        stError = "JSON Parse: Cannot parse packet";
        return false;
    }
    std::string parseError;
    auto parsed = engine::Json::Parse(text, &parseError);
    if (!parsed) {
        stError = "JSON Parse: " + parseError;
        return false;
    }
    // ProcessReply takes the reply as an object without asking again, so an array, a plain value
    // such as 5 and the empty object {} must all stop here.
    if (!parsed->is_object() || parsed->empty()) {
        stError = "JSON Parse: Cannot parse packet";
        return false;
    }
    jsReply = std::move(*parsed);
    return true;
}

void CommCmdInstance::OnSuccess() {
    if (!GetWebObject()) {
        CallSuccessCallBack();
        Owner().CompleteActiveInstance(*this);
        return;
    }
    if (GetWebObject()->Result() != engine::HttpResult::Success) {
        const FormatArgs args = {engine::HttpResultName(GetWebObject()->Result()), GetWebObject()->Error()};
        Debug::LogError(TextFormat::Format("[경고] 통신 에러 (Result: {0}, Error: {1})", args));
        // This text never equals "Unknown Error", so OnFailed goes to the failure path without the
        // silent re-send.
        OnFailed(TextFormat::Format("Comm Error (Result: {0}, Error: {1})", args));
        return;
    }

    ProcessReply(GetWebObject()->ResponseText());
}

void CommCmdInstance::ProcessReply(std::string_view stBody) {
    engine::OrderedJson reply;
    std::string error;
    if (!ReadReply(stBody, reply, error)) {
        // Must precede OnFailed, whose log reads GetResultKind; set later, the log would show the
        // HTTP result instead.
        MarkUnreadableReply();
        OnFailed(error);
        return;
    }

    Reception* reception = Reception::Instance();
    // Entries are moved out of the document as they go: a handler keeps its own data.
    auto& entries = static_cast<engine::OrderedJson::object_t::Container&>(
        reply.get_ref<engine::OrderedJson::object_t&>());
    // A failure is only remembered, so when the second of three entries fails, the third is still
    // handed over.
    bool entryFailed = false;
    for (auto& [key, value] : entries) {
        std::optional<std::string> failure;
        const std::optional<endSTOCCommand> command = proto::ParseSTOCKey(key);
        if (!command)
            failure = "Unknown command key";
        else if (!reception)
            failure = "Reception unavailable";
        else
            failure = reception->ProcessCommand(*this, *command, std::move(value));
        if (!failure) continue;
        Debug::LogError(TextFormat::Format(
            "[경고] 명령어 처리 불가 (Command : {0}, Error : {1}, Stack : \n{2})", {key, *failure, ""}));
        entryFailed = true;
    }

    // The exchange ends once, after its last entry: one failure path (one dialog) when an entry
    // failed, success otherwise. An open retry dialog keeps it registered until answered.
    if (entryFailed && !HasReportedFailure()) {
        // OnFailed completes the exchange itself or leaves it waiting for the retry answer, so it
        // must not be completed again here.
        OnFailed("Command Error");
        return;
    }
    if (IsRetryWaiting()) return;
    if (!HasReportedFailure()) CallSuccessCallBack();
    Owner().CompleteActiveInstance(*this);
}

}  // namespace game
