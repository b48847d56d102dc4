// The tween manager's lifecycle on a hand-driven clock, and the easing values where its
// equations differ from the usual ones.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIRect.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

using E = Ease::endEaseType;
using T = Ease::endTweenType;

// A rectangle that keeps its alpha in a plain field, so a test can read what the tween wrote
// through SetAlpha.
class FadingRect : public engine::UIRect {
  public:
    [[nodiscard]] float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float alpha = 1;
};

class EaseTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ease = Ease::Instance();
        // A new node sits at the origin with scale 1. Tests rely on this when they check that a
        // tween left its target alone.
        node = engine::GameObject::Create("Effect");
    }
    // Advances the clock by `seconds` and runs one tick of the tween list.
    void Tick(double seconds) {
        engine::Clock::Main().Advance(seconds);
        ease->OnTick();
    }
    // Builds a callback that counts its runs and keeps the parameter if one was given. The
    // parameter must be an int, as any_cast throws on another type. The callback refers to the
    // fixture, so it must not outlive the test.
    Ease::DelegateOnFinishTween CountFinish() {
        return [this](const std::any& param) {
            ++finished;
            if (param.has_value()) lastParam = std::any_cast<int>(param);
        };
    }

    Ease* ease = nullptr;
    engine::GameObject* node = nullptr;
    int finished = 0;
    int lastParam = 0;
};

TEST_F(EaseTest, TweenIsStampedOnItsFirstTickMovesThenFinishesWithoutAFinalStep) {
    ease->AddTween(E::LINEAR, T::TWEEN_LOCAL_POSITION, node, engine::Vec3{0, 0, 0}, engine::Vec3{100, 0, 0},
                   1.0f, CountFinish(), 7);
    Tick(0.25);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0) << "the first tick only stamps the start";

    // Time counts from the stamp at 0.25, not from AddTween. The clock now reads 0.5, so a quarter
    // of the second has passed and x is 25. The next ticks reach 0.75 and 0.95 of the way.
    Tick(0.25);
    EXPECT_NEAR(node->LocalPosition().x, 25, 1e-3);
    Tick(0.5);
    EXPECT_NEAR(node->LocalPosition().x, 75, 1e-3);
    Tick(0.2);
    EXPECT_NEAR(node->LocalPosition().x, 95, 1e-3);
    EXPECT_EQ(finished, 0);

    Tick(0.1);  // one second after the stamp
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(lastParam, 7);
    EXPECT_NEAR(node->LocalPosition().x, 95, 1e-3) << "the finishing tick applies nothing";
    EXPECT_TRUE(ease->MapEase().empty());
}

TEST_F(EaseTest, ZeroDurationFinishesOnTheSecondTickWithoutBeingApplied) {
    // The first tick stamps the start and the second finds the time already up, so neither the
    // start value 1 nor the end value 9 reaches the node.
    ease->AddTween(E::LINEAR, T::TWEEN_LOCAL_POSITION, node, engine::Vec3{1, 1, 0}, engine::Vec3{9, 9, 0},
                   0.0f, CountFinish());
    Tick(0.02);
    EXPECT_EQ(finished, 0);
    Tick(0.02);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0);
}

TEST_F(EaseTest, ASecondTweenForTheSameTargetReplacesTheFirstWhichNeverFinishes) {
    int firstFinished = 0;
    ease->AddTween(E::LINEAR, T::TWEEN_SCALE, node, 0.0f, 1.0f, 0.1f,
                   [&firstFinished](const std::any&) { ++firstFinished; });
    // Tweens are kept by a key made from the target, so this one takes the place of the first,
    // whose callback is dropped with it.
    ease->AddTween(E::LINEAR, T::TWEEN_SCALE, node, 0.0f, 1.0f, 0.1f, CountFinish());
    EXPECT_EQ(ease->MapEase().size(), 1u);

    ease->Remove(Ease::GetHashCode(node) + 12345);  // no tween of that key: nothing happens
    // The first tick stamps and the tween lasts one step, so four ticks leave room for rounding
    // and would also show a second finish.
    for (int i = 0; i < 4; ++i) Tick(0.1);

    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(finished, 1) << "a scale tween changes nothing but still finishes";
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
}

TEST_F(EaseTest, RemoveDropsTheTweenWithoutItsCallback) {
    ease->AddTween(E::LINEAR, T::TWEEN_LOCAL_POSITION, node, engine::Vec3{}, engine::Vec3{10, 0, 0}, 0.1f,
                   CountFinish());
    Tick(0.05);
    ease->Remove(Ease::GetHashCode(node));
    // These ticks run well past the 0.1 s duration, so a tween that was still listed would have
    // called back.
    for (int i = 0; i < 4; ++i) Tick(0.1);
    EXPECT_EQ(finished, 0);
}

TEST_F(EaseTest, AlphaTweenDrivesTheUiRectangle) {
    auto* rect = node->AddComponent<FadingRect>();
    // The target is the rectangle component and not its node, and no callback is given. The first
    // tick stamps, then half of the second passes, so alpha falls from 1 to 0.5.
    ease->AddTween(E::LINEAR, T::TWEEN_ALPHA, rect, 1.0f, 0.0f, 1.0f);
    Tick(0.1);
    Tick(0.5);
    EXPECT_NEAR(rect->alpha, 0.5f, 1e-4);
}

TEST_F(EaseTest, TweenOfADestroyedTargetIsDroppedUntouched) {
    ease->AddTween(E::LINEAR, T::TWEEN_LOCAL_POSITION, node, engine::Vec3{}, engine::Vec3{10, 0, 0}, 0.3f,
                   CountFinish());
    Tick(0.1);
    engine::World::Main().Destroy(node);
    // The flush is what really removes the node. From here on the tween must notice that its
    // target is gone before it touches it.
    engine::World::Main().FlushDestroyQueue();

    for (int i = 0; i < 5; ++i) Tick(0.1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(ease->MapEase().empty());
}

TEST_F(EaseTest, TweenAddedByAFinishCallbackStartsOnTheNextTick) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    // The zero duration makes this tween finish on the second tick, so both additions happen while
    // the manager is still walking its list.
    ease->AddTween(E::LINEAR, T::TWEEN_SCALE, node, 0.0f, 1.0f, 0.0f, [&](const std::any&) {
        ease->AddTween(E::LINEAR, T::TWEEN_LOCAL_POSITION, other, engine::Vec3{}, engine::Vec3{10, 0, 0},
                       1.0f);
        // The same target again: the new tween must survive the end of the old one.
        ease->AddTween(E::LINEAR, T::TWEEN_SCALE, node, 0.0f, 1.0f, 1.0f, CountFinish());
    });
    Tick(0.1);
    Tick(0.1);  // finishes, adds two
    // One entry is for the other node and one for the first node. The old tween shares its key
    // with the latter, so removing by key after the callback would lose the new one.
    ASSERT_EQ(ease->MapEase().size(), 2u);
    // An end time of -1 marks a tween that has not had its first tick.
    for (const auto& [key, element] : ease->MapEase())
        EXPECT_EQ(element.EndTime, -1) << "not stamped in that pass";
    Tick(0.1);
    // The tick before this one stamped the start, so half of the one-second duration has passed
    // and x is halfway to 10.
    Tick(0.5);
    EXPECT_NEAR(other->LocalPosition().x, 5, 1e-3);
}

TEST(EaseEquationTest, EveryCurveStartsAndEndsOnItsValuesExceptExpo) {
    // The enum value is the index into the function table, so PUNCH must stay behind all the
    // curves that have an entry.
    for (int index = 0; index < static_cast<int>(E::PUNCH); ++index) {
        SCOPED_TRACE(::testing::Message() << "ease " << index);
        const Ease::DelegateEase f = Ease::EASE_FUNC[static_cast<size_t>(index)];
        ASSERT_NE(f, nullptr);
        const auto type = static_cast<E>(index);
        const float atStart = f(10, 20, 0);
        const float atEnd = f(10, 20, 1);
        // The exponential curves use powers of two that do not reach zero. At the start the factor
        // is 2 to the power -10, or 1/1024, so a range of 10 begins at about 10.0098. The in-out
        // form spends half the range on each side, hence 5/1024 at both ends.
        if (type == E::EASE_IN_EXPO) {
            EXPECT_FLOAT_EQ(atStart, 10 + 10.0f / 1024);
        } else if (type == E::EASE_IN_OUT_EXPO) {
            EXPECT_FLOAT_EQ(atStart, 10 + 5.0f / 1024);
            EXPECT_FLOAT_EQ(atEnd, 20 - 5.0f / 1024);
        } else if (type == E::EASE_OUT_EXPO) {
            EXPECT_FLOAT_EQ(atEnd, 20 - 10.0f / 1024);
        }
        // The in curve misses just its start and the out curve just its end, so each is still held
        // to the exact value on its other side.
        if (type != E::EASE_IN_EXPO && type != E::EASE_IN_OUT_EXPO) {
            EXPECT_NEAR(atStart, 10, 1e-4);
        }
        if (type != E::EASE_OUT_EXPO && type != E::EASE_IN_OUT_EXPO) {
            EXPECT_NEAR(atEnd, 20, 1e-4);
        }
    }
    // Punch takes an amplitude and a fraction instead of a start, an end and a fraction, so it
    // does not fit this table.
    EXPECT_EQ(Ease::EASE_FUNC[static_cast<size_t>(E::PUNCH)], nullptr);
    // The apply step gives the end itself at a full fraction, whatever the curve.
    EXPECT_FLOAT_EQ(Ease::ApplyFloatTargets(E::EASE_OUT_EXPO, 10, 20, 1), 20);
}

// Linear and spring hold fractions outside 0 to 1 at the nearer end. Clerp turns the short way
// round without wrapping its result: from 350 to 10 is +20, so halfway is 360, and from 10 to 350
// is -20, so halfway is 0. From 10 to 50 is less than half a turn and gives a plain 30.
TEST(EaseEquationTest, ValuesThatDifferFromTheUsualForms) {
    struct Case {
        const char* what;
        float value;
        float expected;
    };
    // In-out elastic dips 1/128 below its start at a quarter and rises the same amount above its
    // end at three quarters. Punch at 0.075 is at the crest of its wave, which leaves just the
    // decay, 2 to the power -0.75, about 0.595.
    const Case cases[] = {
        // In-out elastic keeps the 0.3 period of the other two elastic curves.
        {"easeInOutElastic(0.25)", Ease::easeInOutElastic(0, 1, 0.25f), -0.0078125f},
        {"easeInOutElastic(0.75)", Ease::easeInOutElastic(0, 1, 0.75f), 1.0078125f},
        {"easeInElastic(0)", Ease::easeInElastic(3, 8, 0), 3},
        {"linear(1.5)", Ease::linear(2, 4, 1.5f), 4},
        {"linear(-1)", Ease::linear(2, 4, -1), 2},
        {"spring(-0.2)", Ease::spring(2, 4, -0.2f), 2},
        {"spring(1)", Ease::spring(2, 4, 1), 4},
        {"clerp(350, 10, 0.5)", Ease::clerp(350, 10, 0.5f), 360},
        {"clerp(10, 350, 0.5)", Ease::clerp(10, 350, 0.5f), 0},
        {"clerp(10, 50, 0.5)", Ease::clerp(10, 50, 0.5f), 30},
        {"punch(3, 0)", Ease::punch(3, 0), 0},
        {"punch(3, 1)", Ease::punch(3, 1), 0},
        {"punch(1, 0.075)", Ease::punch(1, 0.075f), std::pow(2.0f, -0.75f)},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-5) << c.what;
}

}  // namespace
}  // namespace game::testing
