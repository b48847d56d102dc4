/*
 * Queues reply entries and runs their handlers in order of arrival. ProcessCommand finds the
 * handler, appends the entry and calls RunQueue, which also serves the tick and a released hold
 * through ProcessQueue. All exchanges share the one queue, so a run may first work off entries
 * left by others. FunctionList must be filled, by Awake or SetFunction, before a command can be
 * handled.
 */
#include "net/reception/Reception.h"

#include <algorithm>
#include <exception>

#include "core/app/Main.h"
#include "core/define/DEFINE_COMM.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/time/Clock.h"
#include "net/comm/CommLogText.h"

namespace game {
namespace {

bool& ClientOutdated() {
    static bool outdated = false;
    return outdated;
}

bool IsHeld() {
    return Main::IsSetFlag(Main::HOLD_PACKET);
}

std::string LogText(const CommCmdInstance& exchange, const engine::OrderedJson& data) {
    const bool shortLog = exchange.IsSetCallFlag(endCommCallFlag::SHORT_LOG);
    return CommLogText::Reply(data, shortLog ? static_cast<std::size_t>(DEFINE_COMM::SHORT_LOG_LENGTH) : 0);
}

}  // namespace

bool Reception::IsClientOutdated() {
    return ClientOutdated();
}

void Reception::SetClientOutdated() {
    ClientOutdated() = true;
}

// The verdict lives in a function static outside the singleton, so it has to be cleared on its
// own.
void Reception::ResetForTests() {
    ClientOutdated() = false;
    Singleton<Reception>::ResetForTests();
}

void Reception::Awake() {
    Owner()->DontDestroyOnLoad();
    // Only an empty map is filled, so a repeated Awake does not bring back handlers that
    // SetFunction removed or replaced. Rows without a function are left out, and ProcessCommand
    // then reports their commands as missing.
    if (!FunctionList.empty()) return;
    for (const srdFunctionList& row : FunctionListDef())
        if (row.Function) FunctionList.emplace(row.Command, row.Function);
}

void Reception::SetFunction(endSTOCCommand enCommand, ReceptionFunctionPointer vaFunction) {
    if (vaFunction)
        FunctionList.insert_or_assign(enCommand, std::move(vaFunction));
    else
        FunctionList.erase(enCommand);
}

std::optional<std::string> Reception::ProcessCommand(CommCmdInstance& ciInstance, endSTOCCommand enCommand,
                                                     engine::OrderedJson jsData) {
    const std::string name(proto::MemberName(enCommand));
    auto found = FunctionList.find(enCommand);
    if (found == FunctionList.end()) {
        Debug::LogError(
            TextFormat::Format("[경고] 명령어 없음 (Command : {0}, Json : {1})",
                               {name, CommLogText::Enabled() ? LogText(ciInstance, jsData) : ""}));
        return std::nullopt;
    }
    if (!ciInstance.IsSetCallFlag(endCommCallFlag::NO_LOG) && CommLogText::Enabled())
        Debug::Log(TextFormat::Format("[안내] 명령어 수신 (Command : {0}, Json : {1})",
                                      {name, LogText(ciInstance, jsData)}));

    // The entry gets its own copy of the handler, so a SetFunction made while it waits does not
    // change what it runs.
    ReceptionQueue.push_back(
        {found->second, engine::Handle<CommCmdInstance>(&ciInstance), enCommand, std::move(jsData)});
    if (IsHeld()) return std::nullopt;
    return RunQueue(&ciInstance);
}

void Reception::ProcessQueue() {
    (void)RunQueue(nullptr);
}

std::optional<std::string> Reception::RunQueue(const CommCmdInstance* dispatching) {
    // The hold is tested before each entry because a handler can set it: if the second of three
    // entries does, the third stays queued.
    while (!IsHeld() && !ReceptionQueue.empty()) {
        // The entry leaves the queue before its handler runs, so a handler that queues or runs
        // further commands cannot run this one twice.
        srdReceptionQueue entry = std::move(ReceptionQueue.front());
        ReceptionQueue.pop_front();
        CommCmdInstance* exchange = entry.CmdInstance.Get();
        const std::string name(proto::MemberName(entry.Command));
        if (!exchange) {
            // Only at shutdown: the transport and its exchanges are gone.
            Debug::LogWarning("[경고] 통신 인스턴스 없이 남은 명령어 폐기 (Command : " + name + ")");
            continue;
        }
        std::optional<std::string> failure;
        try {
            entry.Function(*exchange, entry.JsonData);
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown error";
        }
        if (failure) {
            // A failure of the entry being dispatched belongs to its reply; any other is the
            // queue's own and is only logged.
            if (exchange == dispatching) return failure;
            Debug::LogError(TextFormat::Format(
                "[경고] 명령어 처리 불가 (Command : {0}, Error : {1}, Stack : \n{2})", {name, *failure, ""}));
            continue;
        }
        // The handle is resolved again because the handler may have ended the exchange.
        if (CommCmdInstance* still = entry.CmdInstance.Get())
            still->CallTransferCallBack(entry.Command, entry.JsonData);
    }
    return std::nullopt;
}

void Reception::OnUpdate() {
    if (IsHeld()) {
        const double now = engine::Clock::Main().UnscaledTime();
        // The first tick that sees the hold notes the time; if that is 100.0, the first tick at
        // 130.0 or later releases it.
        if (holdSince_ < 0)
            holdSince_ = now;
        else if (now - holdSince_ >= HOLD_RELEASE_TIMEOUT)
            ReleaseHold("보류 시간 초과");
    } else {
        holdSince_ = -1;
    }
    ProcessQueue();
}

bool Reception::IsExistCmdInstance(const CommCmdInstance& ciInstance) const {
    const engine::ObjectId id = ciInstance.Id();
    // Counts waiting entries only; one whose handler is running has already left the queue.
    return std::any_of(ReceptionQueue.begin(), ReceptionQueue.end(),
                       [id](const srdReceptionQueue& entry) { return entry.CmdInstance.Id() == id; });
}

void Reception::OnSceneSwitchEnded() {
    if (IsHeld()) ReleaseHold("장면 전환 종료 후에도 보류 중");
}

void Reception::ReleaseHold(std::string_view stWhy) {
    Debug::LogWarning(TextFormat::Format("[경고] 패킷 보류 해제 (Reason : {0}, Queue : {1})",
                                         {stWhy, static_cast<int>(ReceptionQueue.size())}));
    // The flag must go first, since RunQueue does nothing while it is set.
    Main::UnsetFlag(Main::HOLD_PACKET);
    holdSince_ = -1;
    ProcessQueue();
}

}  // namespace game
