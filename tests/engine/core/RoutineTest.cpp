/*
 * Tests coroutines owned by a component, and delayed calls by name, under a clock that moves just
 * as far as the test's frames take it. Starting a routine runs it up to its first wait; later
 * frames resume it once that wait is over. Stopping it, switching its owner off or destroying the
 * owner ends it. The cases watch progress through local counters, flags and lists that the
 * routines write to.
 */
#include "engine/log/Log.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The Recorder has no journal here, so its hooks stay silent and it serves as a plain
        // component that can own routines.
        host = GameObject::Create("host")->AddComponent<Recorder>();
    }
    Recorder* host = nullptr;
};

// The list is held by reference across the wait, so the caller's vector must outlive the routine.
// The time prints as "1.000000" and is cut to three characters, giving "1.0".
Routine Steps(std::vector<std::string>& out, double wait) {
    out.push_back("first");
    co_await WaitForSeconds{wait};
    out.push_back("after " + std::to_string(Clock::Main().Time()).substr(0, 3));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsUseTheInjectedClock) {
    std::vector<std::string> out;
    host->StartRoutine(Steps(out, 1.0), "steps");
    EXPECT_EQ(out, std::vector<std::string>{"first"});
    Frames(5, 0.1);  // 0.5 s
    EXPECT_EQ(out.size(), 1u);
    EXPECT_TRUE(host->IsRoutineRunning("steps"));
    Frames(5, 0.1);  // 1.0 s
    EXPECT_EQ(out.back(), "after 1.0");
    EXPECT_FALSE(host->IsRoutineRunning("steps"));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    bool scaled = false, real = false;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda is
    // kept in a local that is still there whenever the routine resumes.
    auto scaledWait = [&]() -> Routine {
        co_await WaitForSeconds{1.0};
        scaled = true;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitForSecondsRealtime{1.0};
        real = true;
    };
    host->StartRoutine(scaledWait());
    host->StartRoutine(realWait());
    // The scale is set after both waits have begun and still applies. Ten frames of 0.1 s make 1.0
    // s of real time but 0.5 s of scaled time, so the scaled wait needs ten more.
    Clock::Main().SetTimeScale(0.5);
    Frames(10, 0.1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Frames(10, 0.1);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, ARoutineEndsWithItsOwnerAndNeverResumesIntoIt) {
    int resumed = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++resumed;
        }
    };
    host->StartRoutine(loop(), "loop");
    Frames(3);
    EXPECT_EQ(resumed, 3);
    host->Owner()->SetActive(false);  // deactivation ends it
    Frames(3);
    EXPECT_EQ(resumed, 3);

    host->Owner()->SetActive(true);
    // Switching the owner back on does not revive the old routine, so a new one is started. Its
    // first step stops at the wait before it can count.
    host->StartRoutine(loop(), "loop");
    World::Main().Destroy(host->Owner());  // so does destruction, at once
    Frames(3);
    EXPECT_EQ(resumed, 3);
    // The scheduler must hold no leftover entry, which the counter alone would not show.
    EXPECT_EQ(RoutineScheduler::Main().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByNameAndRestartSupersede) {
    int a = 0;
    auto tick = [&]() -> Routine {
        for (;;) {
            ++a;
            co_await NextFrame{};
        }
    };
    host->StartRoutine(tick(), "tick");
    // Each start runs a first step, so the count is 2 here. If the first routine had survived, the
    // next frame would add two and give 4 instead of 3.
    host->RestartRoutine(tick(), "tick");
    EXPECT_EQ(a, 2);
    Frame();
    EXPECT_EQ(a, 3) << "only one 'tick' runs after a restart";
    host->StopRoutine("tick");
    Frame();
    EXPECT_EQ(a, 3);
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> out;
    auto child = [&]() -> Routine {
        out.push_back("child start");
        co_await WaitFrames{2};
        out.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        out.push_back("parent start");
        // Awaiting the child runs its first step at once, inside the parent's own start.
        co_await child();
        out.push_back("parent end");
    };
    host->StartRoutine(parent());
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
    // The child waits two frames. The third leaves room for the parent, so the test does not fix
    // whether the parent resumes in the same frame as the child ends.
    Frames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, WaitUntilAndARoutineThatStopsItself) {
    bool flag = false, done = false;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        done = true;
        // The routine keeps running after this call until its next co_await, and from there it is
        // not resumed. The second frame after the flag is set would otherwise reach the line that
        // clears done.
        host->StopAllRoutines();  // safe from inside
        co_await NextFrame{};
        done = false;  // never reached
    };
    host->StartRoutine(waiter());
    Frames(2);
    EXPECT_FALSE(done);
    flag = true;
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedWithItsOwnersPath) {
    LogCapture log;
    auto bad = []() -> Routine {
        // Waiting first makes the throw happen while a frame resumes the routine, not inside
        // StartRoutine. The exception must be caught there, as one that left Frame would fail the
        // test.
        co_await NextFrame{};
        throw std::runtime_error("table row 7 is empty");
    };
    host->StartRoutine(bad(), "LoadTable");
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine 'LoadTable' of host threw: table row 7 is empty"));
}

TEST_F(RoutineTest, StartOnAnInactiveOwnerIsRefusedAndLogged) {
    LogCapture log;
    host->Owner()->SetActive(false);
    auto r = []() -> Routine { co_return; };
    // A refused start gives back a null handle, so a caller can tell without reading the log.
    EXPECT_TRUE(host->StartRoutine(r(), "late").IsNull());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "routine 'late' not started"));
}

TEST_F(RoutineTest, InvokeOnceRepeatingAndCancelByName) {
    int once = 0, repeat = 0;
    host->SetHandler("Once", [&](const Message&) { ++once; });
    host->SetHandler("Ping", [&](const Message&) { ++repeat; });
    // Invoke finds its target by name through the handlers set above. The first number is the
    // delay, and the repeating form takes the interval after it.
    host->Invoke("Once", 0.5);
    host->InvokeRepeating("Ping", 0.2, 0.2);
    Frames(10, 0.1);  // 1.0 s: Ping at 0.2, 0.4, 0.6, 0.8, 1.0
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 5);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    host->CancelInvoke("Ping");
    Frames(10, 0.1);
    EXPECT_EQ(repeat, 5);
    EXPECT_FALSE(host->IsInvoking("Ping"));
}

TEST_F(RoutineTest, InvokesOfADestroyedComponentNeverFire) {
    int fired = 0;
    host->SetHandler("Fire", [&](const Message&) { ++fired; });
    host->Invoke("Fire", 0.1);
    // This destroys the component alone and not its object. The 0.5 s that follow are well past
    // the 0.1 s delay, so a call still pending would have fired.
    World::Main().Destroy(host);
    Frames(5, 0.1);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace engine::testing
