#pragma once
// RoutineScheduler runs every step routine and delayed invoke of the program. Each entry has an
// owner id; when the owner is destroyed or deactivated its entries end, so nothing fires into a
// dead object. The loop calls RunFrame in its routine phase, RunEndOfFrame near the frame's end
// and RunTimers in its timer phase.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class RoutineScheduler {
  public:
    static RoutineScheduler& Main();

    // Starts `routine` for `owner` and runs its first step now.
    RoutineHandle Start(ObjectId owner, Routine routine, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopNamed(ObjectId owner, std::string_view name);
    void StopAll(ObjectId owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] bool IsRunning(ObjectId owner, std::string_view name) const;
    [[nodiscard]] size_t RunningCount() const;

    // Delayed calls of a component's by-name handler; interval < 0 means once.
    void Invoke(ObjectId owner, std::string method, double delaySeconds, double intervalSeconds);
    void CancelInvoke(ObjectId owner, std::string_view method);
    void CancelInvokes(ObjectId owner);
    [[nodiscard]] bool IsInvoking(ObjectId owner, std::string_view method) const;
    [[nodiscard]] size_t PendingInvokeCount() const { return invokes_.size(); }

    void RunFrame();
    void RunEndOfFrame();
    void RunTimers();

    // A routine was asked to start on an owner that is inactive or destroyed: logged, not run.
    void ReportInactiveOwner(const std::string& ownerPath, const std::string& name);

    // Ends every routine and invoke (between tests).
    void Reset();

  private:
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        std::string name;
        Routine::Handle handle;
        bool running = false;  // inside resume: its frame can't be freed yet
        bool finished = false;
    };
    struct InvokeEntry {
        ObjectId owner;
        std::string method;
        double due = 0;
        double interval = -1;
        bool cancelled = false;
    };

    Entry* FindEntry(uint64_t id) const;
    [[nodiscard]] bool IsReady(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // nesting of resumes; compaction waits until the outermost returns

    friend struct Routine::promise_type::AwaitRoutine;
};

}  // namespace engine
