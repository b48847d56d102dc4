/*
 * Sends commands and plain requests and owns their exchanges until they can be freed. CallCommand,
 * GetHTTP and PostHTTP register an exchange through PrepareCall, then StartSend starts its check
 * routine. Once an exchange carries DONE_PROC, UpdateActiveInstance disposes and frees it, but a
 * command waits while the reply queue still holds entries for it. Cancelled exchanges leave the
 * registry at once and wait in retired_ under the same rule. Callers only borrow the pointers they
 * get back, and the hooks and flag word are shared by the whole process.
 */
#include "net/comm/Comm.h"

#include <algorithm>

#include "core/define/DEFINE_COMM.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/platform/DebugHelper.h"
#include "core/text/TextFormat.h"
#include "engine/routines/RoutineScheduler.h"
#include "net/comm/CommLogText.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"

namespace game {
namespace {

struct CommState {
    CommHooks hooks;
    std::uint32_t flag = 0;
};

// Built on first use, so hooks can be set before a Comm object exists.
CommState& State() {
    static CommState state;
    return state;
}

engine::Lock& FlagLock() {
    static engine::Lock lock;
    return lock;
}

bool HasQueuedEntries(const CommWWWInstance& exchange) {
    // The command check comes first because the cast below is valid only for a CommCmdInstance.
    // With no usable reply queue nothing counts as queued, and the exchange may be freed.
    if (!exchange.IsCommand() || !Reception::IsUsable()) return false;
    return Reception::Instance()->IsExistCmdInstance(static_cast<const CommCmdInstance&>(exchange));
}

}  // namespace

CommHooks& Comm::Hooks() {
    return State().hooks;
}

void Comm::Awake() {
    Owner()->DontDestroyOnLoad();
}

void Comm::OnDestroy() {
    // Registered exchanges are disposed before they are freed; those in retired_ were disposed
    // when they were cancelled.
    for (srdActiveInstance& entry : ActiveInstanceList) entry.Instance->Dispose();
    ActiveInstanceList.clear();
    retired_.clear();
    Singleton<Comm>::OnDestroy();
}

CommCmdInstance* Comm::CallCommand(endCTOSCommand enCommand, endCommCallFlag enFlag, WWWCallBack vaSuccess,
                                   WWWCallBack vaFailure, CommTransferCallBacks vaTransfer, std::any obParam,
                                   std::vector<std::string> astArgs) {
    const std::string name(proto::MemberName(enCommand));
    // The form loop below reads i + 1, so an odd list would run past the end; it is refused before
    // anything is registered.
    if (astArgs.size() % 2 != 0) {
        Debug::LogError(TextFormat::Format("[에러] CTOS Command 파라메터 오류 (Command : {0})", {name}));
        return nullptr;
    }
    // Steps by two to test names only, so a value equal to the key is not taken for a Hash. A list
    // of GroupID and 7 grows to four strings and gives two form pairs.
    bool hasHash = false;
    for (std::size_t i = 0; i < astArgs.size() && !hasHash; i += 2)
        hasHash = astArgs[i] == DEFINE_COMM::SESSION_HASH_KEY;
    if (!hasHash) {
        // The server applies a command once per Hash; a re-send posts the kept form unchanged.
        astArgs.emplace_back(DEFINE_COMM::SESSION_HASH_KEY);
        astArgs.push_back(API::Int64ToStr(API::RandomInt64(), false));
    }

    auto created = std::make_unique<CommCmdInstance>(CommandAddress::CommandUrl(enCommand), enCommand);
    auto* exchange = static_cast<CommCmdInstance*>(PrepareCall(
        std::move(created), std::move(vaSuccess), std::move(vaFailure), std::move(obParam), enFlag));
    if (!exchange) return nullptr;
    // Set before ExecutePost, as the first step of the send runs inside that call.
    exchange->SetTransferCallBack(std::move(vaTransfer));

    engine::HttpForm form;
    form.reserve(astArgs.size() / 2);
    for (std::size_t i = 0; i < astArgs.size(); i += 2)
        form.emplace_back(API::EncodeBase64(astArgs[i], true), API::EncodeBase64(astArgs[i + 1], true));

    // Masked before the long-text logger splits it, so no piece can hold part of a secret.
    if ((enFlag & endCommCallFlag::NO_LOG) == endCommCallFlag::NONE && CommLogText::Enabled())
        DebugHelper::LongLog(Debug::MaskSecrets(TextFormat::Format(
            "[안내] 명령어 송신 (Command : {0}, Param : {1})", {name, CommLogText::Params(astArgs)})));
    ExecutePost(*exchange, std::move(form));
    return exchange;
}

CommWWWInstance* Comm::GetHTTP(std::string_view stURL, endCommCallFlag enFlag, WWWCallBack vaSuccess,
                               WWWCallBack vaFailure, std::any obParam) {
    CommWWWInstance* exchange =
        PrepareCall(std::make_unique<CommWWWInstance>(std::string(stURL)), std::move(vaSuccess),
                    std::move(vaFailure), std::move(obParam), enFlag);
    if (exchange) ExecuteGet(*exchange);
    return exchange;
}

CommWWWInstance* Comm::PostHTTP(std::string_view stURL, const std::map<std::string, std::string>& mapFields,
                                endCommCallFlag enFlag, WWWCallBack vaSuccess, WWWCallBack vaFailure,
                                std::any obParam) {
    CommWWWInstance* exchange =
        PrepareCall(std::make_unique<CommWWWInstance>(std::string(stURL)), std::move(vaSuccess),
                    std::move(vaFailure), std::move(obParam), enFlag);
    if (exchange) ExecutePost(*exchange, mapFields);
    return exchange;
}

CommWWWInstance* Comm::PrepareCall(std::unique_ptr<CommWWWInstance> ciInstance, WWWCallBack vaSuccess,
                                   WWWCallBack vaFailure, std::any obParam, endCommCallFlag enFlag) {
    const std::string key = API::GetURLFileName(ciInstance->GetURL());
    // Runs before the CANCEL_POSTCALL test: with both flags set, the older exchanges are gone by
    // then and the new call goes through.
    if ((enFlag & endCommCallFlag::CANCEL_PRECALL) != endCommCallFlag::NONE) CancelActiveInstance(key);
    // A refused call runs neither callback, so the caller learns of it from the null alone.
    if ((enFlag & endCommCallFlag::CANCEL_POSTCALL) != endCommCallFlag::NONE &&
        IsRegisteredActiveInstance(key))
        return nullptr;

    CommWWWInstance* exchange = ciInstance.get();
    exchange->comm_ = this;
    exchange->CallBack_Success = std::move(vaSuccess);
    exchange->CallBack_Failure = std::move(vaFailure);
    exchange->CallBackParam = std::move(obParam);
    // Flags the exchange already carries are kept, except INTERNAL_RETRIED, which is cleared so
    // the call starts as not yet retried.
    exchange->CallFlag = enFlag | (exchange->CallFlag & ~endCommCallFlag::INTERNAL_RETRIED);
    ActiveInstanceList.push_back({key, std::move(ciInstance)});
    return exchange;
}

bool Comm::IsRegisteredActiveInstance(std::string_view stKey) const {
    return std::any_of(ActiveInstanceList.begin(), ActiveInstanceList.end(),
                       [stKey](const srdActiveInstance& entry) { return entry.Key == stKey; });
}

bool Comm::IsRegistered(const CommWWWInstance& ciInstance) const {
    return std::any_of(ActiveInstanceList.begin(), ActiveInstanceList.end(),
                       [&](const srdActiveInstance& entry) { return entry.Instance.get() == &ciInstance; });
}

void Comm::CancelActiveInstance(std::string_view stKey) {
    for (std::size_t i = 0; i < ActiveInstanceList.size();) {
        if (ActiveInstanceList[i].Key != stKey) {
            ++i;
            continue;
        }
        // Taken out of the list before Dispose, so the registry no longer reports it from then on.
        // The index stays put because the erase moves the next entry into its place.
        std::unique_ptr<CommWWWInstance> exchange = std::move(ActiveInstanceList[i].Instance);
        ActiveInstanceList.erase(ActiveInstanceList.begin() + static_cast<std::ptrdiff_t>(i));
        exchange->Dispose();
        // Kept until the next tick at least: the caller may be inside one of its callbacks, and
        // its queued reply entries still run.
        retired_.push_back(std::move(exchange));
    }
}

void Comm::CompleteActiveInstance(CommWWWInstance& ciInstance) {
    // A late call for a cancelled exchange changes nothing.
    if (IsRegistered(ciInstance)) ciInstance.SetCallFlag(endCommCallFlag::DONE_PROC);
}

std::vector<const CommWWWInstance*> Comm::ActiveInstances() const {
    std::vector<const CommWWWInstance*> list;
    list.reserve(ActiveInstanceList.size());
    for (const srdActiveInstance& entry : ActiveInstanceList) list.push_back(entry.Instance.get());
    return list;
}

int Comm::GetActiveInstanceCount() const {
    int count = 0;
    for (const srdActiveInstance& entry : ActiveInstanceList) {
        const CommWWWInstance& exchange = *entry.Instance;
        // One exchange not yet sent, one under way and one processed but still listed count as 1.
        if (exchange.IsSetCallFlag(endCommCallFlag::REQUESTED) &&
            !exchange.IsSetCallFlag(endCommCallFlag::DONE_PROC))
            ++count;
    }
    return count;
}

void Comm::UpdateActiveInstance() {
    for (;;) {
        // Searches from the start after each removal, since erase invalidates the iterator. An
        // exchange whose reply entries are still queued is passed over and tried again on a later
        // tick.
        auto found = std::find_if(ActiveInstanceList.begin(), ActiveInstanceList.end(),
                                  [](const srdActiveInstance& e) {
                                      return e.Instance->IsSetCallFlag(endCommCallFlag::DONE_PROC) &&
                                             !HasQueuedEntries(*e.Instance);
                                  });
        if (found == ActiveInstanceList.end()) break;
        std::unique_ptr<CommWWWInstance> exchange = std::move(found->Instance);
        ActiveInstanceList.erase(found);
        exchange->Dispose();
    }
    FreeRetired();
}

void Comm::FreeRetired() {
    std::erase_if(retired_, [](const std::unique_ptr<CommWWWInstance>& exchange) {
        return !HasQueuedEntries(*exchange);
    });
}

void Comm::ExecuteGet(CommWWWInstance& ciInstance) {
    StartSend(ciInstance, endCommMethod::GET);
}

void Comm::ExecutePost(CommWWWInstance& ciInstance, engine::HttpForm vaForm) {
    // An exchange already in use keeps its form, and StartSend then refuses the second send.
    if (!ciInstance.WebObject) ciInstance.WebForm = std::move(vaForm);
    StartSend(ciInstance, endCommMethod::POST);
}

void Comm::ExecutePost(CommWWWInstance& ciInstance, const std::map<std::string, std::string>& mapFields) {
    // The pairs are copied unencoded, in the map's key order.
    ExecutePost(ciInstance, engine::HttpForm(mapFields.begin(), mapFields.end()));
}

void Comm::StartSend(CommWWWInstance& ciInstance, endCommMethod enMethod) {
    if (ciInstance.WebObject) {
        Debug::LogError("[경고] 이미 사용 중인 인스턴스");
        return;
    }
    if (ciInstance.URL.empty()) {
        Debug::LogError("[경고] 웹 전송 주소가 없음");
        // Left registered it would never finish; it fails like any send that cannot go out.
        ciInstance.Method = enMethod;
        ciInstance.OnFailed("No URL");
        return;
    }
    ciInstance.Method = enMethod;
    Debug::Log(TextFormat::Format(enMethod == endCommMethod::GET
                                      ? "[안내] 웹 전송 Get 시도 (Pool : {0}, URL : {1})"
                                      : "[안내] 웹 전송 Post 시도 (Pool : {0}, URL : {1})",
                                  {GetActiveInstanceCount(), ciInstance.URL}));
    // The first step runs now and may already re-send (a request that failed at once); the
    // handle kept is that of the newest send.
    const std::uint64_t send = ++ciInstance.sendCount_;
    const engine::RoutineHandle routine = engine::RoutineScheduler::Main().Start(
        ciInstance.Id(), ciInstance.OnConnectCheck(), "OnConnectCheck");
    // If this is send 1 and its first step re-sends, the nested call raises the count to 2 and
    // stores its own handle; the older one must not overwrite it.
    if (ciInstance.sendCount_ == send) ciInstance.sendRoutine_ = routine;
}

void Comm::StartCallBack(engine::Routine vaRoutine, std::string stName) {
    (void)StartRoutine(std::move(vaRoutine), std::move(stName));
}

void Comm::SetFlag(endCommFlag enFlag) {
    // The lock makes the read and write of the word one step, so two threads setting different
    // bits keep both.
    engine::LockGuard guard(FlagLock());
    State().flag |= static_cast<std::uint32_t>(enFlag);
}

void Comm::UnsetFlag(endCommFlag enFlag) {
    engine::LockGuard guard(FlagLock());
    State().flag &= ~static_cast<std::uint32_t>(enFlag);
}

bool Comm::IsSetFlag(endCommFlag enFlag) {
    engine::LockGuard guard(FlagLock());
    // True when at least one of the asked bits is set; NONE gives false.
    return (State().flag & static_cast<std::uint32_t>(enFlag)) != 0;
}

void Comm::ResetForTests() {
    // Assigned in place, so a reference taken from Hooks() stays valid and now sees the defaults.
    State() = CommState{};
    Singleton<Comm>::ResetForTests();
}

}  // namespace game
