/*
 * Checks a SkeletonAnimation: playing animations, telling listeners when they complete, changing
 * skins, drawing and coping with bad files. SetAnimation starts a track, updates move it on, and
 * the AnimationState calls the handlers registered by name at the end of each pass. Drawing goes
 * to a NullRenderer, whose recorded commands show the position, colour and text of the parts.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public test::AnimTest {
  protected:
    void SetUp() override {
        test::AnimTest::SetUp();
        figure = GameObject::Create("_privateRoomMonster")->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(figure->LoadSkeletonData("Skeletons/Unit"));
    }
    SkeletonAnimation* figure = nullptr;
};

TEST_F(SkeletonAnimationTest, ACompletionEventArrivesAfterTheAnimationsLength) {
    std::vector<TrackEntry> completed;
    figure->State().AddComplete("OnAppearComplete", [&](const TrackEntry& e) { completed.push_back(e); });
    ASSERT_NE(figure->SetAnimation("Appear", false), nullptr);  // 0.4 s long
    // 0.35 s is short of the 0.4 s length; the next 0.1 s crosses it.
    Run(0.35);
    EXPECT_TRUE(completed.empty());
    Run(0.1);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].animation, "Appear");
    EXPECT_EQ(completed[0].track, 0);
    Run(1.0);
    EXPECT_EQ(completed.size(), 1u);  // a one-shot completes once
    // A finished one-shot stays the current animation and is not replaced by an empty one.
    EXPECT_EQ(figure->CurrentAnimationName(), "Appear");
}

TEST_F(SkeletonAnimationTest, ALoopingAnimationCompletesEveryPass) {
    int passes = 0;
    // Keeps the latest loopCount, not a count of calls: after 3.5 s of a 1 s loop it is 3.
    figure->State().AddComplete("count", [&](const TrackEntry& e) { passes = e.loopCount; });
    figure->SetAnimation("Idle", true);  // 1 s long
    Run(3.5);
    EXPECT_EQ(passes, 3);
}

TEST_F(SkeletonAnimationTest, AHandlerThatRemovesItselfRunsOncePerRegistrationAndMayPlayTheNext) {
    int runs = 0;
    AnimationState& state = figure->State();
    // Removes its own registration and starts another animation while the completion is being
    // handed out, so the state must survive changes to its handlers during the calls.
    const auto onComplete = [&](const TrackEntry&) {
        ++runs;
        state.RemoveComplete("OnDamageComplete");
        state.SetAnimation(0, "Idle", true);
    };
    state.AddComplete("OnDamageComplete", onComplete);
    figure->SetAnimation("Jump", false);
    Run(0.35);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(figure->CurrentAnimationName(), "Idle");
    EXPECT_EQ(state.CompleteCount("OnDamageComplete"), 0);
    Run(2.0);
    EXPECT_EQ(runs, 1);  // the looping idle completes, but nobody listens any more

    // Registered twice, as two plays in a row would: both registrations hear the completion.
    state.AddComplete("OnDamageComplete", onComplete);
    state.AddComplete("OnDamageComplete", onComplete);
    figure->SetAnimation("Jump", false);
    Run(0.35);
    // One run from before plus two for this completion: the first handler's removal must not keep
    // the second from being called.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(state.CompleteCount("OnDamageComplete"), 0);
}

TEST_F(SkeletonAnimationTest, SkinsRestyleThePartsAndUnknownNamesAreLogged) {
    LogCapture log;
    EXPECT_TRUE(figure->SetSkin("BOARD_UNIT_TYPE_2"));
    EXPECT_FALSE(figure->SetSkin("BOARD_UNIT_TYPE_4096"));
    // A refused skin leaves the earlier one in place.
    EXPECT_EQ(figure->Skin(), "BOARD_UNIT_TYPE_2");
    EXPECT_TRUE(log.Contains("no skin 'BOARD_UNIT_TYPE_4096'"));
    EXPECT_EQ(figure->SetAnimation("Fly", true), nullptr);
    EXPECT_TRUE(log.Contains("skeleton Skeletons/Unit.json on _privateRoomMonster: no animation 'Fly'"));

    NullRenderer r;
    r.BeginFrame({});
    // A step of zero seconds poses the figure without moving time on.
    figure->Update(0);
    figure->Draw(r);
    ASSERT_GE(r.Commands().size(), 3u);  // body, face, the face's glyph
    EXPECT_NEAR(r.Commands()[0].color.g, 0xCD / 255.0f, 1e-3);
    EXPECT_EQ(r.Commands()[2].text, "2");
}

TEST_F(SkeletonAnimationTest, TheFigureMovesWithItsAnimationAndItsObject) {
    figure->Owner()->SetLocalPosition({0, 212.5f, 0});
    figure->SetAnimation("Jump", false);
    NullRenderer r;
    // Each call begins a new frame, so the first command is the body as drawn now.
    const auto bodyTop = [&] {
        r.BeginFrame({});
        figure->Draw(r);
        return r.Commands().front().rect.y;
    };
    figure->Update(0);
    const float rest = bodyTop();
    // Screen y runs downwards, so the object's height is subtracted: 683 - 212.5 = 470.5 is the
    // centre, and 50 less gives the top at 420.5.
    EXPECT_NEAR(rest, 1366 / 2.0f - 212.5f - 50, 0.01);  // centred at the object, y up
    figure->Update(0.15f);
    EXPECT_NEAR(bodyTop(), rest - 30, 0.01);  // the jump's top, 30 units up
    // Clearing the state drops the animation, and the next update brings the body back from the
    // jump to its rest position.
    figure->ClearState();
    figure->Update(0);
    EXPECT_EQ(figure->CurrentAnimationName(), "");
    EXPECT_NEAR(bodyTop(), rest, 0.01);
    // Released data (a figure going away) draws nothing at all.
    figure->ClearSkeletonData();
    r.BeginFrame({});
    figure->Draw(r);
    EXPECT_TRUE(r.Commands().empty());
}

TEST_F(SkeletonAnimationTest, AMissingOrMalformedFileIsLoggedAndDrawsAPlaceholder) {
    for (const char* path : {"Skeletons/Missing", "Skeletons/Broken"}) {
        LogCapture log;
        auto* other = GameObject::Create("other")->AddComponent<SkeletonAnimation>();
        EXPECT_FALSE(other->LoadSkeletonData(path));
        // Without data no animation can start, so callers get null and must not use the entry
        // unchecked.
        EXPECT_EQ(other->SetAnimation("Idle", true), nullptr);
        NullRenderer r;
        r.BeginFrame({});
        other->Update(1);
        other->Draw(r);
        ASSERT_FALSE(r.Commands().empty());
        // A translucent magenta shape stands in for the figure, so a failed load can be seen on
        // screen. This differs from data released on purpose, which draws nothing.
        EXPECT_EQ(r.Commands().front().color, (Color{1, 0, 1, 0.55f}));
        const std::string file = std::string("skeleton ") + path + ".json: ";
        EXPECT_TRUE(log.Contains(
            file + (std::string(path).ends_with("Missing") ? "missing" : "malformed: no \"parts\" list")))
            << log.Records().front().text;
    }
}

}  // namespace
}  // namespace engine
