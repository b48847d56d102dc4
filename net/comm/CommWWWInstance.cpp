/*
 * Runs one web exchange from waiting for a connection slot to its end in success, failure or a
 * re-send. OnConnectCheck creates the request and then watches the deadline, while the request's
 * finish handler calls OnConnectSignal; whichever comes first sets DONE_COMM, and the other then
 * does nothing. OnSuccess and OnFailed start the caller's callbacks and have Comm complete the
 * exchange, except while a retry dialog is open. ReExecute resets the state of the send and starts
 * again with the same URL, method and form.
 */
#include "net/comm/CommWWWInstance.h"

#include "core/define/DEFINE_COMM.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/objects/Handle.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "net/comm/Comm.h"

namespace game {
namespace {

// The HTTP client's own time-out only backs the transport's deadline up; the deadline decides.
constexpr double kClientTimeout = DEFINE_COMM::CONNECT_TIMEOUT * 2.0;
constexpr double kSlotWait = 0.01;
// An overdue request is noticed at the first check after its deadline, so up to about a second
// late.
constexpr double kDeadlineCheck = 1.0;

// Unscaled time keeps the deadline independent of the game's time scale.
double Now() {
    return engine::Clock::Main().UnscaledTime();
}

const char* MethodName(endCommMethod method) {
    switch (method) {
        case endCommMethod::GET:
            return "GET";
        case endCommMethod::POST:
            return "POST";
        case endCommMethod::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

// Holds the callback (and its param) for as long as its routine runs: a coroutine lambda's
// captures live in the callable, and the param's reference must outlive the first step.
engine::Routine RunCallBack(CommWWWCallBack callback, CommWWWInstance* exchange, std::any param) {
    co_await callback(*exchange, param);
}

}  // namespace

CommWWWInstance::CommWWWInstance(std::string stURL) : URL(std::move(stURL)) {}

// The send routine works on this object, so it must not run on after it.
CommWWWInstance::~CommWWWInstance() {
    StopSend();
}

engine::HttpResult CommWWWInstance::GetResultKind() const {
    if (!WebObject) return engine::HttpResult::InProgress;
    // Checked before the request's own result, because a transfer can succeed and still bring a
    // body that cannot be read.
    if (unreadableReply_) return engine::HttpResult::DataProcessingError;
    return WebObject->Result();
}

void CommWWWInstance::CallSuccessCallBack() {
    if (!CallBack_Success || !comm_) return;
    // The routine gets its own copies of callback and param, so DropCallBacks may clear the
    // members while it runs.
    comm_->StartCallBack(RunCallBack(CallBack_Success, this, CallBackParam), "CallBack_Success");
}

bool CommWWWInstance::CallFailureCallBack() {
    CommHooks& hooks = Comm::Hooks();
    failureReported_ = true;
    if (IsSetCallFlag(endCommCallFlag::ALERT_RETRY)) {
        // The answer can arrive after the exchange is gone; the handle then yields null and the
        // answer is ignored.
        const engine::Handle<CommWWWInstance> self(this);
        auto answer = [self](bool blAnswer) {
            if (CommWWWInstance* exchange = self.Get()) exchange->OnSelectRetry(blAnswer);
        };
        if (hooks.ShowConfirm &&
            hooks.ShowConfirm(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR_RETRY, answer, true)) {
            if (hooks.CloseLoading) hooks.CloseLoading();
            retryWaiting_ = true;
            // False tells OnFailed to keep the exchange registered; OnSelectRetry decides its end
            // later.
            return false;
        }
        // Waiting for an answer that can never come would hold the exchange for good.
        Debug::LogWarning("[경고] 재시도 대화상자를 열 수 없어 실패로 처리함 (URL : " + URL + ")");
    }
    // Also reached when the retry dialog was refused, so with both flags set the error dialog is
    // tried next.
    if (IsSetCallFlag(endCommCallFlag::ALERT_ERROR)) {
        if (hooks.ShowConfirm)
            (void)hooks.ShowConfirm(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR, {}, false);
        if (hooks.CloseLoading) hooks.CloseLoading();
    }
    if (CallBack_Failure && comm_)
        comm_->StartCallBack(RunCallBack(CallBack_Failure, this, CallBackParam), "CallBack_Failure");
    return true;
}

bool CommWWWInstance::ReExecute() {
    if (Method == endCommMethod::UNKNOWN || URL.empty() || !comm_ || !comm_->IsRegistered(*this))
        return false;
    // The old routine must stop before the state is reset, or it would go on to watch the new
    // request beside the new routine.
    StopSend();
    DiscardWebObject();
    unreadableReply_ = false;
    retryWaiting_ = false;
    failureReported_ = false;
    // INTERNAL_RETRIED stays set, so the silent re-send is not granted again. ALERT_RETRY stays
    // too, so a re-send that fails can offer the dialog once more.
    ClearCallFlag(endCommCallFlag::DONE_COMM | endCommCallFlag::DONE_PROC | endCommCallFlag::DISPOSED);
    Debug::Log(
        TextFormat::Format("[안내] 웹 전송 재시도 (URL : {0}, Method {1})", {URL, MethodName(Method)}));
    comm_->StartSend(*this, Method);
    return true;
}

engine::Routine CommWWWInstance::OnConnectCheck() {
    // Waits only while the count is above the maximum; a count equal to it may send.
    while (comm_->GetActiveInstanceCount() > DEFINE_COMM::MAX_WEB_CONNECTION) {
        Debug::LogWarning(TextFormat::Format("[안내] 최대 연결 수 초과. 대기 중. (Pool : {0}, URL : {1})",
                                             {comm_->GetActiveInstanceCount(), URL}));
        co_await engine::WaitForSecondsRealtime{kSlotWait};
    }

    auto& client = engine::HttpClient::Instance();
    WebObject = Method == endCommMethod::POST ? client.PostForm(URL, WebForm, kClientTimeout)
                                              : client.Get(URL, kClientTimeout);
    const engine::Handle<CommWWWInstance> self(this);
    WebObject->SetOnFinished([self](engine::HttpRequest&) {
        if (CommWWWInstance* exchange = self.Get()) exchange->OnConnectSignal();
    });
    SetCallFlag(endCommCallFlag::REQUESTED);
    Debug::Log(TextFormat::Format("[안내] 웹 전송 실행 (Pool : {0}, Method : {1}, URL : {2})",
                                  {comm_->GetActiveInstanceCount(), MethodName(Method), URL}));
    // Set after the slot wait, so time spent queueing does not use up the connection time.
    deadline_ = Now() + DEFINE_COMM::CONNECT_TIMEOUT;

    // A request the client could not even start has ended already, and no handler follows.
    if (WebObject->IsDone()) {
        OnConnectSignal();
        co_return;
    }
    for (;;) {
        co_await engine::WaitForSecondsRealtime{kDeadlineCheck};
        // The request may have ended or been discarded during the wait, and then there is no
        // deadline left to watch.
        if (IsSetCallFlag(endCommCallFlag::DONE_COMM) || !WebObject) co_return;
        if (Now() > deadline_) {
            OnDeadline();
            co_return;
        }
    }
}

void CommWWWInstance::OnDeadline() {
    // Whether the request is still running or ended unnoticed, the exchange must end here:
    // nothing else would ever finish it.
    SetCallFlag(endCommCallFlag::DONE_COMM);
    // "TimeOut" does not match the reason for a silent re-send, so a timed-out send goes straight
    // to the failure path.
    OnFailed("TimeOut");
}

void CommWWWInstance::OnConnectSignal() {
    // Keeps a finish signal that follows the deadline from ending the same send twice.
    if (IsSetCallFlag(endCommCallFlag::DONE_COMM) || !WebObject) return;
    if (Now() > deadline_) {
        // An answer after the deadline counts for nothing.
        OnDeadline();
        return;
    }
    SetCallFlag(endCommCallFlag::DONE_COMM);
    if (IsSetCallFlag(endCommCallFlag::DISPOSED)) return;
    if (!WebObject->Error().empty()) {
        // OnFailed takes only a view of the reason and may destroy the request on its way, so the
        // text is copied first.
        const std::string reason = WebObject->Error();
        OnFailed(reason);
    } else {
        OnSuccess();
    }
}

void CommWWWInstance::OnSuccess() {
    const char* kind = WebObject ? engine::HttpResultName(WebObject->Result()) : "None";
    Debug::Log(TextFormat::Format("[안내] 웹 전송 완료 (URL : {0}, Data : {1})", {URL, kind}));
    CallSuccessCallBack();
    if (comm_) comm_->CompleteActiveInstance(*this);
}

void CommWWWInstance::OnFailed(std::string_view stReason) {
    Debug::LogError(TextFormat::Format("[경고] 웹 전송 실패 (URL : {0}, Error : {1})", {URL, stReason}));
    if (WebObject)
        Debug::LogError(TextFormat::Format("[경고] 웹 전송 실패 데이터 (Data : {0})",
                                           {engine::HttpResultName(GetResultKind())}));

    // One silent re-send is made, only for a connection error whose reason is exactly "Unknown
    // Error". The caller sees neither dialog nor callback for it.
    if (!IsSetCallFlag(endCommCallFlag::INTERNAL_RETRIED) && WebObject &&
        WebObject->Result() == engine::HttpResult::ConnectionError && stReason == "Unknown Error") {
        Debug::LogError("[경고] 웹 자동 재전송 요청 (Unknown Error)");
        // Set before the re-send so that a second failure of the same kind takes the normal path
        // instead of looping.
        SetCallFlag(endCommCallFlag::INTERNAL_RETRIED);
        (void)ReExecute();
        return;
    }
    if (CallFailureCallBack()) {
        SetCallFlag(endCommCallFlag::DISPOSED);
        DiscardWebObject();
        if (comm_) comm_->CompleteActiveInstance(*this);
    }
}

void CommWWWInstance::OnSelectRetry(bool blAnswer) {
    retryWaiting_ = false;
    if (blAnswer && ReExecute()) return;
    // Without this, OnFailed would open the retry dialog again right after the user declined it or
    // the re-send could not start.
    ClearCallFlag(endCommCallFlag::ALERT_RETRY);
    OnFailed(blAnswer ? "Retrying Failed" : "Retrying Canceled");
}

void CommWWWInstance::DropCallBacks() {
    CallBack_Success = nullptr;
    CallBack_Failure = nullptr;
}

void CommWWWInstance::StopSend() {
    if (!sendRoutine_.IsNull()) engine::RoutineScheduler::Main().Stop(sendRoutine_);
    sendRoutine_ = {};
}

void CommWWWInstance::DiscardWebObject() {
    // Destroying a request ends its transfer; nothing of it can fire afterwards.
    WebObject.reset();
}

// Ends the exchange without reporting anything: unlike OnFailed, it shows no dialog and starts no
// callback.
void CommWWWInstance::Dispose() {
    StopSend();
    DropCallBacks();
    SetCallFlag(endCommCallFlag::DISPOSED);
    DiscardWebObject();
}

}  // namespace game
