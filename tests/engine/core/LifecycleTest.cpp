/*
 * Pins down the order in which the engine calls component hooks and runs the phases of a frame.
 * Recorder and PhaseProbe components, together with hooks on the application, append a line to a
 * shared list as they are called, and each case compares or counts those lines after stepping
 * frames by hand. Lists are cleared between steps so that a comparison covers one step alone.
 */
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class LifecycleTest : public EngineTest {};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreationAndEnableRunTopDownAndStartBeforeFirstUpdate) {
    Journal journal;
    auto* root = GameObject::Create("root");
    // The root is switched off before the components are added, so both are held back and a single
    // SetActive later wakes the whole tree in one pass.
    root->SetActive(false);
    auto* child = GameObject::Create("child", root);
    root->AddComponent<Recorder>(&journal);
    child->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.lines.empty());  // nothing wakes while inactive

    root->SetActive(true);
    // Each object finishes Awake and OnEnable before its child begins, so a child may count on a
    // parent that is already set up.
    EXPECT_EQ(journal.lines, (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    journal.lines.clear();
    Frame();
    // The hooks go phase by phase across all objects, not object by object. Recorder also notes
    // FixedUpdate, so the exact list shows that no fixed tick fell in this frame.
    EXPECT_EQ(journal.lines, (Lines{"root.Start", "child.Start", "root.Update", "child.Update",
                                    "root.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndDestroyRunBottomUp) {
    Journal journal;
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    root->AddComponent<Recorder>(&journal);
    child->AddComponent<Recorder>(&journal);
    Frame();
    journal.lines.clear();
    root->SetActive(false);
    EXPECT_EQ(journal.lines, (Lines{"child.OnDisable", "root.OnDisable"}));
    journal.lines.clear();
    // The tree is already inactive here, so destroying it adds OnDestroy lines without a second
    // round of OnDisable.
    World::Main().Destroy(root);
    Frame();
    EXPECT_EQ(journal.lines, (Lines{"child.OnDestroy", "root.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedTicksRunAtTheFixedRateWhateverTheFrameLength) {
    Journal journal;
    GameObject::Create("ticker")->AddComponent<Recorder>(&journal);
    Clock::Main().SetFixedDeltaTime(0.02);
    Frame(0);     // starts the component; ticks begin after Start
    Frame(0.05);  // two ticks fit, 0.01 carries over
    Frame(0.01);  // the carry makes a third
    // The frames add up to 0.06 s, or three steps of 0.02. If the rest of 0.01 s were dropped
    // between frames, the count would be 2.
    long ticks = std::count(journal.lines.begin(), journal.lines.end(), "ticker.FixedUpdate");
    EXPECT_EQ(ticks, 3);
}

// Records the loop's phases as they run.
class PhaseProbe : public Component {
  public:
    explicit PhaseProbe(Lines* out) : out_(out) {}
    void Update() override {
        out_->push_back("update");
        // Each Update starts another routine, so in the second frame one routine takes its first
        // step while the one from the frame before resumes.
        StartRoutine(Step(), "step");
    }
    void LateUpdate() override { out_->push_back("late"); }
    void OnDestroy() override { out_->push_back("destroyed"); }

  private:
    Routine Step() {
        out_->push_back("routine first step");
        co_await NextFrame{};
        out_->push_back("routine resumed");
        co_await WaitForEndOfFrame{};
        out_->push_back("end of frame");
    }
    // The list belongs to the test and must outlive the probe, since OnDestroy still writes to it.
    Lines* out_;
};

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    Lines order;
    auto& app = Application::Main();
    app.AddPhaseHook(FramePhase::HttpPoll, [&] { order.push_back("http"); });
    app.AddInputHandler([&](const InputEvent&) { order.push_back("input"); });
    app.AddPhaseHook(FramePhase::TweensAndTimers, [&] { order.push_back("tweens"); });
    app.AddPhaseHook(FramePhase::Draw, [&] { order.push_back("draw"); });
    auto* probe = GameObject::Create("probe");
    probe->AddComponent<PhaseProbe>(&order);
    Frame();  // Start runs; Update starts the routine
    order.clear();

    app.PushEvent(TouchBegan{0, {1, 1}});
    // The posted work runs late in the frame, after the tweens, and the destruction it asks for is
    // carried out before Draw. That is why "destroyed" stands between "posted" and "draw".
    app.Post([&] {
        order.push_back("posted");
        World::Main().Destroy(probe);
    });
    Frame();
    EXPECT_EQ(order, (Lines{"http", "input", "update", "routine first step", "routine resumed", "late",
                            "tweens", "posted", "destroyed", "draw"}))
        << "a routine started in Update resumes after NextFrame in the next frame's routine phase; "
           "the destroyed owner ends it before its end-of-frame step";
    // A further frame shows that the probe is not destroyed twice and that its routines do not
    // resume after it is gone.
    Frame();
    EXPECT_EQ(std::count(order.begin(), order.end(), "destroyed"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "end of frame"), 0);
}

}  // namespace
}  // namespace engine::testing
