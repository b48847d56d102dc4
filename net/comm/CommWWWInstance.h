#pragma once
// CommWWWInstance is one exchange with a web server: the request of its present send, the form
// kept for a re-send, the caller's callbacks and param, and the call flags that record its
// progress (sent, finished, processed, disposed, silently re-sent). Comm creates and owns
// every exchange: it lives from registration until it is reaped (or cancelled and no queued
// reply entry refers to it any more). A pointer to it holds until then; anything that waits
// longer keeps an engine::Handle<CommWWWInstance>, which resolves to nothing once it is gone.
// Use: if (auto* exchange = comm->GetHTTP(url, endCommCallFlag::NONE, onDone, {}, {}))
//          exchange->SetCallBackParam(std::string("notice"));

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "net/comm/CommTypes.h"

namespace game {

class Comm;

class CommWWWInstance : public engine::Object {
  public:
    explicit CommWWWInstance(std::string stURL);
    ~CommWWWInstance() override;

    // The request of the present send; null before the first send and once discarded.
    [[nodiscard]] engine::HttpRequest* GetWebObject() const { return WebObject.get(); }
    [[nodiscard]] const std::string& GetURL() const { return URL; }
    [[nodiscard]] endCommMethod GetMethod() const { return Method; }
    // The form of a POST as it travels (names and values already encoded for a command).
    [[nodiscard]] const engine::HttpForm& GetWebForm() const { return WebForm; }
    [[nodiscard]] const std::any& GetCallBackParam() const { return CallBackParam; }
    void SetCallBackParam(std::any obParam) { CallBackParam = std::move(obParam); }
    void SetSuccessCallBack(CommWWWCallBack vaCallBack) { CallBack_Success = std::move(vaCallBack); }
    void SetFailureCallBack(CommWWWCallBack vaCallBack) { CallBack_Failure = std::move(vaCallBack); }

    void SetCallFlag(endCommCallFlag enFlag) { CallFlag = CallFlag | enFlag; }
    void ClearCallFlag(endCommCallFlag enFlag) { CallFlag = CallFlag & ~enFlag; }
    // True when any of the given bits is set.
    [[nodiscard]] bool IsSetCallFlag(endCommCallFlag enFlag) const {
        return (CallFlag & enFlag) != endCommCallFlag::NONE;
    }
    [[nodiscard]] endCommCallFlag GetCallFlag() const { return CallFlag; }

    // The present send's result kind; DataProcessingError when an answer came but its body
    // could not be read; InProgress without a request.
    [[nodiscard]] engine::HttpResult GetResultKind() const;
    [[nodiscard]] virtual bool IsCommand() const { return false; }

    // Starts the success callback, if any, with this exchange and its param.
    void CallSuccessCallBack();
    // The failure path: the retry dialog (true is never returned while it waits), else the
    // error dialog when asked and the failure callback. True when the exchange is finished with.
    bool CallFailureCallBack();
    // A fresh send of the same URL and kept form with its own deadline; false when there is
    // nothing to re-send (no method, no URL, or no longer registered).
    bool ReExecute();

  protected:
    friend class Comm;

    // The send routine: waits for a free slot, sends, then watches the deadline.
    virtual engine::Routine OnConnectCheck();
    // The present request has ended.
    virtual void OnConnectSignal();
    virtual void OnSuccess();
    virtual void OnFailed(std::string_view stReason);
    // Forgets the caller's callbacks (a cancelled or reaped exchange tells nobody anything).
    virtual void DropCallBacks();

    // Marks the answer as unreadable, so that the failure log names a data-processing error.
    void MarkUnreadableReply() { unreadableReply_ = true; }
    // The retry dialog of this send is open and its answer decides how the exchange ends.
    [[nodiscard]] bool IsRetryWaiting() const { return retryWaiting_; }
    // The failure path ran for this send (a reply handler may run it itself).
    [[nodiscard]] bool HasReportedFailure() const { return failureReported_; }
    [[nodiscard]] Comm& Owner() const { return *comm_; }

  private:
    void OnDeadline();
    void OnSelectRetry(bool blAnswer);
    void StopSend();
    void DiscardWebObject();
    // Cancelled or reaped: the send stops, callbacks go, DISPOSED, the request is discarded.
    void Dispose();

    std::unique_ptr<engine::HttpRequest> WebObject;
    engine::HttpForm WebForm;
    std::string URL;
    endCommMethod Method = endCommMethod::UNKNOWN;
    CommWWWCallBack CallBack_Success;
    CommWWWCallBack CallBack_Failure;
    std::any CallBackParam;
    endCommCallFlag CallFlag = endCommCallFlag::NONE;

    Comm* comm_ = nullptr;  // the owner, set when registered; outlives the exchange
    double deadline_ = 0;   // engine unscaled seconds
    engine::RoutineHandle sendRoutine_;
    std::uint64_t sendCount_ = 0;
    bool unreadableReply_ = false;
    bool retryWaiting_ = false;
    bool failureReported_ = false;
};

}  // namespace game
