// The table-driven tween helper: keys, easing, callbacks by method name, dead targets.

#include "UiTestSupport.h"
#include "engine/log/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/iTween.h"

namespace engine::testing {
namespace {

// Drives tweens described by key and value lists and checks both the motion and the messages they
// send by method name. This component is the receiver: it notes the names and arguments of the
// messages it handles, in two lists that share their indexes. Tests start a tween, step
// quarter-second frames, then compare the log, the transform and the number of tweens still
// running. That number matters because ended, stopped and orphaned tweens must all leave the list.
class MessageLog : public Component {
  public:
    void Awake() override {
        // The handler copies the name pointer. It points to a string literal, which lives as long
        // as the program, so the copy stays valid after the loop.
        for (const char* name : {"OnMoveUpdate", "OnMoveEnd", "OnStart", "OnValue"})
            SetHandler(name, [this, name](const Message& m) {
                calls.push_back(name);
                args.push_back(m);
            });
    }
    std::vector<std::string> calls;
    std::vector<Message> args;
};

class iTweenTest : public UiTest {};

TEST_F(iTweenTest, MoveToEasesToTheTargetAndSendsCompletionWithItsParameter) {
    GameObject* scene = Make("SceneRoom");
    auto* log = scene->AddComponent<MessageLog>();
    GameObject* unit = Make("Unit");
    unit->SetLocalPosition({0, 0, -0.5f});
    // Keys and values alternate in one flat list. The completion message goes to the scene, not to
    // the moving unit, because a target is named.
    iTween::MoveTo(unit, iTween::Hash("position", Vec3{100, 0, -0.5f}, "islocal", true, "time", 1.0f,
                                      "easetype", "easeInOutCubic", "oncomplete", "OnMoveEnd",
                                      "oncompletetarget", scene, "oncompleteparams", 77));
    Frame(0.25);
    // Ease-in-out cubic is 4 * t^3 in its first half, so a quarter of the time covers only 6.25 of
    // the 100 units.
    EXPECT_NEAR(unit->LocalPosition().x, Easing::Apply(EaseType::EaseInOutCubic, 0, 100, 0.25f), 1e-3);
    Frames(2, 0.25);
    EXPECT_TRUE(log->calls.empty());
    Frame(0.25);
    EXPECT_EQ(unit->LocalPosition(), (Vec3{100, 0, -0.5f}));
    ASSERT_EQ(log->calls, std::vector<std::string>{"OnMoveEnd"});
    // any_cast needs the exact type, so this also shows that the parameter is still an int.
    EXPECT_EQ(std::any_cast<int>(log->args[0]), 77);
    EXPECT_EQ(iTween::Count(), 0u);
}

TEST_F(iTweenTest, UpdateCallbacksEveryFrameAndSkippingTheFirstFrame) {
    GameObject* scene = Make("Scene");
    auto* log = scene->AddComponent<MessageLog>();
    GameObject* unit = Make("Unit");
    iTween::MoveTo(
        unit, iTween::Hash("x", 50.0, "time", 0.5f, "easetype", "linear", "skipfirstframe", true, "onupdate",
                           "OnMoveUpdate", "onupdatetarget", scene, "onupdateparams", std::string("record")));
    Frame(0.25);  // skipped: no move, no update
    EXPECT_FLOAT_EQ(unit->LocalPosition().x, 0);
    EXPECT_TRUE(log->calls.empty());
    // The skipped frame's time is not counted, so the 0.5 s tween is halfway here and ends one
    // frame later.
    Frame(0.25);
    EXPECT_FLOAT_EQ(unit->LocalPosition().x, 25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(unit->LocalPosition().x, 50);
    ASSERT_EQ(log->calls.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(log->args[1]), "record");
}

TEST_F(iTweenTest, ValueToSendsTheValueAndScaleToScales) {
    GameObject* o = Make("Gauge");
    auto* log = o->AddComponent<MessageLog>();
    // No update target is given, so the messages go to the tweened object itself, which carries
    // the log.
    iTween::ValueTo(o, iTween::Hash("from", 0.0f, "to", 10.0f, "time", 1.0f, "easetype", "linear", "onupdate",
                                    "OnValue", "delay", 0.5f));
    iTween::ScaleTo(o, iTween::Hash("scale", Vec3{2, 2, 1}, "time", 0.5f, "easetype", "linear"));
    Frames(2, 0.25);  // the value tween still waits
    EXPECT_TRUE(log->calls.empty());
    EXPECT_NEAR(o->LocalScale().x, 2, 1e-4);
    Frame(0.25);
    ASSERT_EQ(log->calls.size(), 1u);
    // The delay took two frames; the third is a quarter of the way from 0 to 10.
    EXPECT_FLOAT_EQ(std::any_cast<float>(log->args[0]), 2.5f);
}

TEST_F(iTweenTest, DestroyedTargetIsDroppedAndStopEndsWithoutCallbacks) {
    GameObject* scene = Make("Scene");
    auto* log = scene->AddComponent<MessageLog>();
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    for (GameObject* o : {a, b})
        iTween::MoveTo(
            o, iTween::Hash("x", 10, "time", 0.5f, "oncomplete", "OnMoveEnd", "oncompletetarget", scene));
    Frame(0.25);
    // One tween loses its object and the other is stopped by hand; neither may report completion,
    // though the frames below run well past 0.5 s.
    World::Main().Destroy(a);
    iTween::Stop(b);
    Frames(4, 0.25);
    EXPECT_TRUE(log->calls.empty());
    EXPECT_EQ(iTween::Count(), 0u);

    // The completion target dying mid-tween: the tween ends quietly.
    GameObject* c = Make("C");
    iTween::MoveTo(c,
                   iTween::Hash("x", 10, "time", 0.5f, "oncomplete", "OnMoveEnd", "oncompletetarget", scene));
    World::Main().Destroy(scene);
    Frames(4, 0.25);
    // Losing the receiver does not stop the motion. The target is written as an int here and as a
    // double or float elsewhere, and "x" accepts them all.
    EXPECT_FLOAT_EQ(c->Position().x, 10);
}

TEST_F(iTweenTest, CompletionMayStopOrStartTweens) {
    GameObject* o = Make("Chain");
    class Chainer : public Component {
      public:
        void Awake() override {
            SetHandler("OnMoveEnd", [this](const Message&) {
                ++ends;
                // Stops the owner's tweens from inside the completion message of one of them, so
                // the list of tweens has to survive being changed at that point.
                iTween::Stop(Owner());
                // Starts a second tween after the first end only, otherwise the chain would go on
                // forever.
                if (ends == 1)
                    iTween::MoveTo(Owner(), iTween::Hash("x", 0, "time", 0.25f, "oncomplete", "OnMoveEnd"));
            });
        }
        int ends = 0;
    };
    auto* chainer = o->AddComponent<Chainer>();
    iTween::MoveTo(o, iTween::Hash("x", 40, "time", 0.25f, "oncomplete", "OnMoveEnd"));
    Frame(0.25);
    EXPECT_EQ(chainer->ends, 1);
    // The tween counted is the new one, back to 0; the finished one is gone.
    EXPECT_EQ(iTween::Count(o), 1u);
    Frame(0.25);
    EXPECT_EQ(chainer->ends, 2);
    EXPECT_FLOAT_EQ(o->Position().x, 0);
}

TEST_F(iTweenTest, BadKeysAndValuesAreLoggedAndIgnored) {
    LogCapture capture;
    GameObject* o = Make("Unit");
    // The misspelt key is dropped along with its vector, so "x" alone decides where the unit goes.
    iTween::MoveTo(o,
                   iTween::Hash("positon", Vec3{1, 1, 1}, "time", "fast", "easetype", "wobbly", "x", 5.0f));
    EXPECT_TRUE(capture.Contains("unknown key \"positon\""));
    EXPECT_TRUE(capture.Contains("\"time\" should be a number"));
    EXPECT_TRUE(capture.Contains("\"easetype\" should be an ease name"));
    iTween::ValueTo(o, iTween::Hash("to", 1.0f));
    EXPECT_TRUE(capture.Contains("needs \"from\" and \"to\""));
    // A null target must be tolerated even when the keys are good.
    iTween::MoveTo(nullptr, iTween::Hash("x", 1));
    // 80 frames of 1/60 s are about 1.33 s, enough to pass the default duration.
    Frames(80);
    EXPECT_FLOAT_EQ(o->Position().x, 5);  // the good keys still work (default time 1 s)
}

// Curves run from 0 to 100 here, so the expected value reads as a percentage.
struct EaseCase {
    EaseType type;
    float t;
    float expected;
};

TEST(EasingTest, CurvesMatchTheTable) {
    // Times outside 0 to 1 are clamped: linear at 1.5 gives the end value. Ease-out quint at 0.5
    // is 1 - 0.5^5 = 0.96875.
    const EaseCase cases[] = {
        {EaseType::EaseInExpo, 0, 100.0f / 1024},  // no special case at the start
        {EaseType::EaseInElastic, 0, 0},
        {EaseType::EaseOutElastic, 1, 100},
        {EaseType::Linear, 1.5f, 100},
        {EaseType::Spring, -0.2f, 0},
        {EaseType::EaseOutQuint, 0.5f, 96.875f},
        {EaseType::EaseInOutQuart, 0.5f, 50},
        {EaseType::EaseOutBounce, 1, 100},
        {EaseType::EaseInQuad, 0.5f, 25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Apply(c.type, 0, 100, c.t), c.expected, 1e-3)
            << static_cast<int>(c.type) << " at " << c.t;
    // Interpolates angles the short way round: 350 to 10 climbs 20 degrees, passing 360 halfway,
    // and 10 to 350 drops 20, passing 0.
    EXPECT_NEAR(Easing::Clerp(350, 10, 0.5f), 360, 1e-4);
    EXPECT_NEAR(Easing::Clerp(10, 350, 0.5f), 0, 1e-4);
    // A punch takes an amplitude instead of two end values, and is zero at both ends.
    EXPECT_EQ(Easing::Punch(3, 0), 0);
    EXPECT_EQ(Easing::Punch(3, 1), 0);
    EXPECT_EQ(Easing::FromName("easeOutQuint"), EaseType::EaseOutQuint);
    // Names match whatever their case.
    EXPECT_EQ(Easing::FromName("EASEINOUTCUBIC"), EaseType::EaseInOutCubic);
    EXPECT_FALSE(Easing::FromName("nope").has_value());
    // Punch has no curve of the common form, so a caller of Get must be ready for null.
    EXPECT_EQ(Easing::Get(EaseType::Punch), nullptr);
}

}  // namespace
}  // namespace engine::testing
