/*
 * Drives coroutines and delayed by-name calls from the loop's phases. Starting a routine puts it
 * in entries_ and runs its first step at once; a co_await inside it lands in await_transform,
 * which leaves the wait in the promise, and later RunFrame passes test that wait in IsReady and
 * resume the routine. Resume and Finish share the running and finished flags, so a routine stopped
 * from inside its own step is freed only after that step returns. Finished entries leave the list
 * in Compact, which holds off while a step is running. Delayed calls live apart in invokes_ and
 * are served by RunTimers.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// Frame times are sums of doubles: ten frames of 0.1 s must count as one second.
constexpr double kTimeEpsilon = 1e-9;

std::string OwnerPath(ObjectId owner) {
    Object* o = Object::ResolveIncludingPending(owner);
    if (auto* c = dynamic_cast<Component*>(o)) return c->Path();
    return o ? std::string("(object)") : std::string("(gone)");
}

// A null owner counts as alive, so a routine started without one runs until it ends or is stopped.
bool OwnerAlive(ObjectId owner) {
    return owner.IsNull() || Object::Resolve(owner) != nullptr;
}

}  // namespace

// ---- promise waits ----

namespace {
RoutineWait MakeWait(RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    return wait;
}

std::suspend_always Suspend(Routine::promise_type& p, RoutineWait wait) {
    p.wait = std::move(wait);
    p.suspendFrame = Clock::Main().FrameCount();
    return {};
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait wait = MakeWait(RoutineWait::Kind::Seconds);
    // Kept as an absolute time: a wait of 0.5 begun at engine time 2.0 is over once the clock
    // reads 2.5.
    wait.until = Clock::Main().Time() + w.seconds;
    return Suspend(*this, std::move(wait));
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    RoutineWait wait = MakeWait(RoutineWait::Kind::RealSeconds);
    wait.until = Clock::Main().UnscaledTime() + w.seconds;
    return Suspend(*this, std::move(wait));
}

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    RoutineWait wait = MakeWait(RoutineWait::Kind::Frames);
    // At least one frame: from frame 10, a count of 3 gives frame 13, while 0 or a negative count
    // gives frame 11.
    wait.frame = Clock::Main().FrameCount() + std::max(1, w.frames);
    return Suspend(*this, std::move(wait));
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Suspend(*this, MakeWait(RoutineWait::Kind::EndOfFrame));
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    RoutineWait wait = MakeWait(RoutineWait::Kind::Until);
    wait.condition = std::move(w.condition);
    return Suspend(*this, std::move(wait));
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    RoutineWait wait = MakeWait(RoutineWait::Kind::Until);
    auto condition = std::move(w.condition);
    // Stored as a negated Until wait. The test for an empty condition in IsReady sees only this
    // wrapper, which is not empty, so the inner function is checked here; calling an empty
    // std::function would throw.
    wait.condition = [condition] { return !condition || !condition(); };
    return Suspend(*this, std::move(wait));
}

Routine::promise_type::AwaitRoutine Routine::promise_type::await_transform(Routine child) {
    // The child becomes an entry of its own and runs its first step here, before the parent
    // suspends. Stopping the parent later doesn't stop the child, and an exception in the child is
    // logged by Finish, not passed on to the parent.
    RoutineHandle h = RoutineScheduler::Main().Start(owner, std::move(child));
    return AwaitRoutine{this, h};
}

Routine::promise_type::AwaitRoutine Routine::promise_type::await_transform(RoutineHandle running) {
    return AwaitRoutine{this, running};
}

bool Routine::promise_type::AwaitRoutine::await_ready() const noexcept {
    // When the child already ended in its first step, or the handle is null, the parent goes on
    // without suspending and loses no frame.
    return !RoutineScheduler::Main().IsRunning(child);
}

void Routine::promise_type::AwaitRoutine::await_suspend(std::coroutine_handle<>) noexcept {
    self->wait = MakeWait(RoutineWait::Kind::Routine);
    self->wait.routine = child;
    self->suspendFrame = Clock::Main().FrameCount();
}

// ---- scheduler ----

// Never destroyed, like the world whose components own its routines: a routine still waiting at
// exit stays with the process instead of being freed under objects that outlive the scheduler.
RoutineScheduler& RoutineScheduler::Main() {
    static RoutineScheduler* const scheduler = new RoutineScheduler;
    return *scheduler;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine, std::string name) {
    if (!routine.IsValid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->handle = routine.Release();
    // Set before the first step, because that step may already await a child, which takes its
    // owner from this field.
    entry->handle.promise().owner = owner;
    Entry* raw = entry.get();
    // Listed before the first step, so that code in the step can find and stop the routine. The
    // Entry itself is on the heap, so raw stays valid when a nested Start makes the vector grow.
    entries_.push_back(std::move(entry));
    const RoutineHandle result{raw->id};
    Resume(*raw);
    return result;
}

void RoutineScheduler::Resume(Entry& entry) {
    // Resuming a coroutine that is already executing is undefined behaviour, so a nested attempt
    // is ignored.
    if (entry.finished || entry.running) return;
    entry.running = true;
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;
    // A stop during the step could only set finished, since running was true; this second call of
    // Finish frees the frame.
    if (entry.finished || entry.handle.done()) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    if (entry.running || !entry.handle) return;  // freed when its resume returns
    // A routine stopped midway is not done, so this logs only those that ended by an exception.
    if (entry.handle.done() && entry.handle.promise().error) {
        try {
            std::rethrow_exception(entry.handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("routine '" + entry.name + "' of " + OwnerPath(entry.owner) + " threw: " + e.what());
        } catch (...) {
            Log::Error("routine '" + entry.name + "' of " + OwnerPath(entry.owner) +
                       " threw an unknown error");
        }
    }
    // The entry gives up its handle before the frame is destroyed. Destructors of the routine's
    // locals may call the scheduler again, and they then find an entry that is finished and has no
    // frame to free twice.
    auto handle = std::exchange(entry.handle, {});
    handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle.id)) Finish(*e);
}

void RoutineScheduler::StopNamed(ObjectId owner, std::string_view name) {
    // Walks by index because Finish can run destructors that start routines, and a growing vector
    // would invalidate iterators.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.finished && e.owner == owner && e.name == name) Finish(e);
    }
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.finished && e.owner == owner) Finish(e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return !handle.IsNull() && FindEntry(handle.id);
}

bool RoutineScheduler::IsRunning(ObjectId owner, std::string_view name) const {
    for (const auto& e : entries_)
        if (!e->finished && e->owner == owner && e->name == name) return true;
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += !e->finished;
    return n;
}

bool RoutineScheduler::IsReady(const Entry& entry) const {
    const auto& p = entry.handle.promise();
    const Clock& clock = Clock::Main();
    // Even a WaitUntil whose condition already holds costs one frame, which keeps a loop around
    // such a wait from spinning within a single pass.
    if (clock.FrameCount() <= p.suspendFrame) return false;  // waits begin next frame
    switch (p.wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Seconds:
            return clock.Time() + kTimeEpsilon >= p.wait.until;
        case RoutineWait::Kind::RealSeconds:
            return clock.UnscaledTime() + kTimeEpsilon >= p.wait.until;
        case RoutineWait::Kind::Frames:
            return clock.FrameCount() >= p.wait.frame;
        case RoutineWait::Kind::EndOfFrame:
            // RunEndOfFrame resumes these without asking IsReady, so a wait begun in this frame's
            // RunFrame can end in the same frame.
            return false;
        case RoutineWait::Kind::Until:
            return !p.wait.condition || p.wait.condition();
        case RoutineWait::Kind::Routine:
            // An awaited new child sits behind its parent in entries_. If it ends during the
            // RunFrame pass of frame 7, the parent was already checked in that pass and goes on in
            // frame 8.
            return !IsRunning(p.wait.routine);
    }
    return true;
}

void RoutineScheduler::RunFrame() {
    // The count is taken up front: routines started during the pass have just had their first step
    // in Start and wait for the next pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->finished || e->running) continue;
        if (!OwnerAlive(e->owner)) {
            Finish(*e);
            continue;
        }
        if (IsReady(*e)) Resume(*e);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->finished || e->running || e->handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame)
            continue;
        if (!OwnerAlive(e->owner)) {
            Finish(*e);
            continue;
        }
        Resume(*e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running && !e->handle; });
}

void RoutineScheduler::Invoke(ObjectId owner, std::string method, double delaySeconds,
                              double intervalSeconds) {
    invokes_.push_back(
        {owner, std::move(method), Clock::Main().Time() + std::max(0.0, delaySeconds), intervalSeconds});
}

void RoutineScheduler::CancelInvoke(ObjectId owner, std::string_view method) {
    // Only marked here; RunTimers erases at the end of its pass, so a handler may cancel calls
    // without shifting the indexes in use.
    for (auto& i : invokes_)
        if (i.owner == owner && i.method == method) i.cancelled = true;
}

void RoutineScheduler::CancelInvokes(ObjectId owner) {
    for (auto& i : invokes_)
        if (i.owner == owner) i.cancelled = true;
}

bool RoutineScheduler::IsInvoking(ObjectId owner, std::string_view method) const {
    for (const auto& i : invokes_)
        if (!i.cancelled && i.owner == owner && i.method == method) return true;
    return false;
}

void RoutineScheduler::RunTimers() {
    const double now = Clock::Main().Time();
    // Calls added by handlers wait for the next pass, even with no delay. Elements are indexed
    // afresh each time, as an added call may move the storage.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || now + kTimeEpsilon < invokes_[i].due) continue;
        auto* target = dynamic_cast<Component*>(Object::Resolve(invokes_[i].owner));
        if (!target) {
            invokes_[i].cancelled = true;
            continue;
        }
        // Settled before the handler runs, so the handler can cancel its own repeat, and
        // IsInvoking is already false for a single call. A late repeat doesn't pile up: due at 1.0
        // with interval 0.5, served at 3.0, it is next due at 3.0 and not at 1.5.
        if (invokes_[i].interval < 0)
            invokes_[i].cancelled = true;
        else
            invokes_[i].due = std::max(now, invokes_[i].due + invokes_[i].interval);
        const std::string method = invokes_[i].method;  // the handler may add invokes
        if (!target->Receive(method)) {
            ++MessageStats::misses;
            MessageStats::lastMiss = method;
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void RoutineScheduler::ReportInactiveOwner(const std::string& ownerPath, const std::string& name) {
    Log::Warning("routine '" + name + "' not started: " + ownerPath + " is inactive or destroyed");
}

void RoutineScheduler::Reset() {
    for (auto& e : entries_) {
        e->running = false;
        if (e->handle) std::exchange(e->handle, {}).destroy();
    }
    // nextId_ is not rewound, so a handle from before the reset can't name a routine started after
    // it.
    entries_.clear();
    invokes_.clear();
    depth_ = 0;
}

}  // namespace engine
