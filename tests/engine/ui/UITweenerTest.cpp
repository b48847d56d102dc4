// Widget tweens on the injected clock: timing, styles, finished callbacks and dead targets.

#include "UiTestSupport.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace engine::testing {
namespace {

// Steps tweens through quarter-second frames and compares the alpha, position, scale or rotation
// they write with values worked out by hand. A tween comes either from Begin, which returns the
// component for further settings before the first frame, or from a component added and filled in
// field by field. Callbacks record into local variables, so both their order and their absence can
// be checked.
class UITweenerTest : public UiTest {
  protected:
    // A quarter is exact in binary, so four frames add up to exactly 1 s and a tween ends on the
    // expected frame, not one later through rounding.
    static constexpr double kFrame = 0.25;  // easy numbers
};

TEST_F(UITweenerTest, FinishedCallbacksRunInOrderOnceTheDurationHasPassed) {
    GameObject* o = Make("Fade");
    o->AddComponent<UISprite>();
    auto* t = TweenAlpha::Begin(o, 1.0f, 0.0f);
    std::vector<std::string> order;
    t->AddOnFinished([&] { order.push_back("first"); });
    const int second = t->AddOnFinished([&] { order.push_back("second"); });
    t->AddOnFinished([&] { order.push_back("third"); });
    t->RemoveOnFinished(second);

    Frames(3, kFrame);
    EXPECT_TRUE(order.empty());
    // Three frames are 0.75 of the way from 1 to 0, which leaves 0.25.
    EXPECT_NEAR(o->GetComponent<UISprite>()->Alpha(), 0.25f, 1e-4);
    Frame(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_FLOAT_EQ(o->GetComponent<UISprite>()->Alpha(), 0);
    EXPECT_FALSE(t->Enabled());
    Frames(4, kFrame);
    EXPECT_EQ(order.size(), 2u);  // finished once
}

TEST_F(UITweenerTest, CallbacksMayRemoveOrReplaceEachOtherWhileFinishing) {
    GameObject* o = Make("Mover");
    auto* t = TweenPosition::Begin(o, 0.5f, {0, 100, 0});
    std::vector<std::string> order;
    // Captured by reference, because the id is known only after the first callback has been
    // registered.
    int later = 0;
    t->AddOnFinished([&] {
        order.push_back("a");
        t->RemoveOnFinished(later);                           // removed before its turn: skipped
        t->AddOnFinished([&] { order.push_back("added"); });  // runs at the next finish
    });
    later = t->AddOnFinished([&] { order.push_back("b"); });
    Frames(2, kFrame);
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_EQ(o->LocalPosition(), (Vec3{0, 100, 0}));

    // Replaces the whole list, including the "added" callback that was waiting for this finish, so
    // that name does not show up below.
    t->SetOnFinished([&] { order.push_back("replaced"); });
    t->PlayReverse();
    Frames(2, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "replaced"}));
    EXPECT_EQ(o->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(UITweenerTest, DelayLoopPingPongAndResetToBeginning) {
    GameObject* o = Make("Pulse");
    auto* t = o->AddComponent<TweenScale>();
    t->from = {1, 1, 1};
    t->to = {2, 2, 1};
    t->duration = 1;
    t->delay = 0.5f;
    t->style = UITweener::Style::PingPong;
    t->ResetToBeginning();
    t->PlayForward();
    Frame(kFrame);  // stamps the start: delay runs from here
    Frame(kFrame);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1);
    Frames(2, kFrame);  // delay over, 0.25 in
    // The start is stamped at 0.25 s and the delay lasts until 0.75 s, so at 1.0 s the tween is a
    // quarter in: 1 + 0.25.
    EXPECT_NEAR(o->LocalScale().x, 1.25f, 1e-4);
    Frames(4, kFrame);  // past the end: coming back
    // A full second later progress is 1.25, which ping-pong folds back to 0.75 and so to a scale
    // of 1.75.
    EXPECT_NEAR(o->LocalScale().x, 1.75f, 1e-4);
    EXPECT_FALSE(t->IsForward());
    EXPECT_TRUE(t->Enabled());

    t->style = UITweener::Style::Loop;
    // The tween was on its way back, so it is turned forward before the reset. The reset writes
    // the start scale at once, without a frame.
    t->PlayForward();
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1);
}

TEST_F(UITweenerTest, RotationShortWayAndSample) {
    GameObject* o = Make("Dial");
    auto* t = o->AddComponent<TweenRotation>();
    t->from = 350;
    t->to = 10;
    t->shortWay = true;
    t->Sample(0.5f, false);
    // The short way from 350 to 10 is 20 degrees up through 370, so the middle is 360. The plain
    // middle checked below is (350 + 10) / 2 = 180.
    EXPECT_NEAR(o->LocalRotation(), 360, 1e-3);
    t->shortWay = false;
    t->Sample(0.5f, false);
    EXPECT_NEAR(o->LocalRotation(), 180, 1e-3);
}

TEST_F(UITweenerTest, TweenOfADestroyedObjectIsDroppedUntouched) {
    GameObject* o = Make("Gone");
    o->AddComponent<UISprite>();
    auto* t = TweenAlpha::Begin(o, 1.0f, 0.0f);
    bool finished = false;
    t->AddOnFinished([&] { finished = true; });
    Frame(kFrame);
    World::Main().Destroy(o);
    Frames(8, kFrame);
    EXPECT_FALSE(finished);
}

TEST_F(UITweenerTest, PanelAlphaFadesEveryWidgetBelow) {
    GameObject* p = Make("Overlay");
    auto* panel = p->AddComponent<UIPanel>();
    GameObject* child = Make("Child", p);
    auto* sprite = child->AddComponent<UISprite>();
    sprite->SetAlpha(0.5f);
    // The arguments are duration and target; the start is overridden to 1 before the first frame
    // runs.
    TweenAlpha::Begin(p, 0.5f, 0.5f)->from = 1;
    Frames(2, kFrame);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.5f);
    // Final alpha multiplies the sprite's own 0.5 by the panel's 0.5.
    EXPECT_FLOAT_EQ(sprite->FinalAlpha(), 0.25f);
}

TEST_F(UITweenerTest, AlphaAnimatorOnARootDrivesItsPanel) {
    GameObject* root = Make("Menu_Loading");
    auto* panel = root->AddComponent<UIPanel>();
    auto* animator = root->AddComponent<AnimatedAlpha>();
    TweenAlpha::Begin(root, 0.5f, 0.75f)->from = 0;
    Frame(kFrame);
    // Half of the 0.5 s has passed, so the value is half of 0.75.
    EXPECT_FLOAT_EQ(animator->Alpha(), 0.375f);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.375f);
    panel->SetAlpha(1);  // written behind its back: the animator wins again by the frame's end
    Frame(kFrame);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.75f);
}

TEST_F(UITweenerTest, TimeScaleOnlySlowsTweensThatAskForIt) {
    Clock::Main().SetTimeScale(0);
    GameObject* a = Make("Unscaled");
    GameObject* b = Make("Scaled");
    TweenPosition::Begin(a, 1, {100, 0, 0});
    // Tweens ignore the time scale by default, so this one has to opt in to being stopped by it.
    TweenPosition::Begin(b, 1, {100, 0, 0})->ignoreTimeScale = false;
    Frames(2, kFrame);
    EXPECT_NEAR(a->LocalPosition().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0);
}

}  // namespace
}  // namespace engine::testing
