/*
 * Plays short sprite clips on a test object and checks which frame shows, when a clip completes,
 * and what is logged and drawn when a clip, sprite or file is not there. Time moves either through
 * Run or by hand through Advance, and the animator turns the elapsed time into a frame index. The
 * result is read back from the sprite's name, from the animator's current frame, or from the
 * commands that a NullRenderer records when the sprite draws.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SheetSprite.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

// The sprite and the animator are never handed to each other: sitting on the same object is what
// joins them. The failed assert that LoadLibrary would raise ends the case before its body, so the
// bodies can rely on a loaded library.
class SpriteAnimatorTest : public test::AnimTest {
  protected:
    void SetUp() override {
        test::AnimTest::SetUp();
        auto* unit = GameObject::Create("_obUnit");
        sprite = unit->AddComponent<SheetSprite>();
        sprite->SetSprite("Board", "");
        animator = unit->AddComponent<SpriteAnimator>();
        ASSERT_TRUE(animator->LoadLibrary("Clips/Board"));
    }
    SheetSprite* sprite = nullptr;
    SpriteAnimator* animator = nullptr;
};

TEST_F(SpriteAnimatorTest, AOnceClipCompletesAfterItsFramesAndCallsBackOnce) {
    std::vector<std::string> done;
    ASSERT_TRUE(animator->Play("Ice_Appear"));  // 3 frames at 10 per second
    // The callback is set after Play and still counts for the clip already running. It starts the
    // next clip from inside the completion, so the animator must not overwrite that new state once
    // the callback returns.
    animator->SetCompleted([&](SpriteAnimator& a, const SpriteClip& clip) {
        done.push_back(clip.name);
        a.Play("Ice_Stand");  // a callback may go on with the next clip
    });
    // Play shows the first frame at once, before any time has passed.
    EXPECT_EQ(sprite->SpriteName(), "Ice_0");
    // At 0.1 s a frame, 0.15 s falls in the second frame; the 0.2 s that follow bring the total to
    // 0.35 s, past the clip's 0.3 s.
    Run(0.15);
    EXPECT_EQ(sprite->SpriteName(), "Ice_1");
    EXPECT_TRUE(done.empty());
    Run(0.2);
    EXPECT_EQ(done, (std::vector<std::string>{"Ice_Appear"}));
    EXPECT_TRUE(animator->IsPlaying("Ice_Stand"));
    Run(2);
    EXPECT_EQ(done.size(), 1u);  // a looping clip never completes
}

TEST_F(SpriteAnimatorTest, WrapModesPickTheirFrames) {
    struct Step {
        const char* clip;
        float seconds;
        int frame;
    };
    // The expected frames fit 0.1 s a frame. Ice_Stand at 0.35 s is at step 3, which wraps to 0.
    // Ice_Bounce runs 0, 1, 2, 1, 0, so step 3 gives 1 and step 4 gives 0. Ice_Appear stays on its
    // last frame, 2.
    for (const Step& s :
         {Step{"Ice_Stand", 0.35f, 0}, Step{"Ice_Stand", 0.25f, 2}, Step{"Ice_Bounce", 0.35f, 1},
          Step{"Ice_Bounce", 0.45f, 0}, Step{"Ice_Appear", 5.0f, 2}}) {
        // Play on the clip that is already running starts it over. Without that, the second
        // Ice_Stand step would stand at 0.35 + 0.25 = 0.6 s and show frame 0, not 2.
        animator->Play(s.clip);
        animator->Advance(s.seconds);
        EXPECT_EQ(animator->CurrentFrame(), s.frame) << s.clip << " after " << s.seconds;
    }
    EXPECT_FALSE(animator->IsPlaying());  // the once clip has stopped on its last frame
}

TEST_F(SpriteAnimatorTest, StopHoldsTheFrameAndSetFrameJumps) {
    animator->Play("Ice_Stand");
    animator->SetFrame(2);
    EXPECT_EQ(sprite->SpriteName(), "Ice_2");
    animator->Stop();
    // Time goes on for a second, but a stopped animator leaves the sprite as it was.
    Run(1);
    EXPECT_EQ(sprite->SpriteName(), "Ice_2");
    animator->SetFrame(99);  // clamped
    EXPECT_EQ(animator->CurrentFrame(), 2);
    animator->Play("None");  // the blank clip shows nothing
    NullRenderer r;
    r.BeginFrame({});
    sprite->Draw(r);
    EXPECT_TRUE(r.Commands().empty());
}

// A rate past a thousand frames a second would overflow the frame count within the first
// frame; it reads as 30, as a missing or non-positive one does.
TEST_F(SpriteAnimatorTest, AnUnreasonableFrameRateIsLoggedAndPlaysAtThirty) {
    // The capture has to exist before AddClips, because the bad rate is reported while the clips
    // are read and not when they play.
    LogCapture log;
    ASSERT_TRUE(AnimDataCache::Main().AddClips("Clips/Fast", R"({"clips": {
        "Spin": {"fps": 777777777777777777710, "frames": ["Ice_0", "Ice_1", "Ice_2"]},
        "Still": {"fps": 1000, "frames": ["Ice_0", "Ice_1"]}}})"));
    const auto library = AnimDataCache::Main().Clips("Clips/Fast");
    EXPECT_FLOAT_EQ(library->Find("Spin")->fps, 30);
    // A thousand is the highest rate still taken as written.
    EXPECT_FLOAT_EQ(library->Find("Still")->fps, 1000);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite clips Clips/Fast: clip 'Spin' has frame rate"));
    animator->SetLibrary(library);
    ASSERT_TRUE(animator->Play("Spin"));
    // 0.05 s at 30 frames a second is 1.5 frames, which gives frame 1.
    animator->Advance(0.05f);
    EXPECT_EQ(animator->CurrentFrame(), 1);
    // 1e9 s at 30 a second is 3e10 frames, far past what a 32-bit int holds. The clip names no
    // wrap mode, so the test asks just for an index inside 0 to 2.
    animator->Advance(1.0e9f);  // a clip left playing for decades still shows one of its frames
    EXPECT_GE(animator->CurrentFrame(), 0);
    EXPECT_LT(animator->CurrentFrame(), 3);
}

TEST_F(SpriteAnimatorTest, UnknownClipsMissingFramesAndBadFilesAreLoggedAndDrawPlaceholders) {
    LogCapture log;
    animator->Play("Ice_Stand");
    // A failed Play also ends the clip that was running, and asking twice for the same unknown
    // name gives a single warning.
    EXPECT_FALSE(animator->Play("Lava"));
    EXPECT_FALSE(animator->Play("Lava"));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("sprite clips Clips/Board.json on _obUnit: no clip 'Lava'"));

    animator->Play("Ice_Gone");
    animator->Advance(0.15f);  // its second frame names a sprite the atlas lacks
    NullRenderer r;
    r.BeginFrame({});
    sprite->Draw(r);
    ASSERT_FALSE(r.Commands().empty());
    // The placeholder is drawn in half-clear magenta, so a missing sprite is visible on screen and
    // not just in the log.
    EXPECT_EQ(r.Commands().front().color, (Color{1, 0, 1, 0.55f}));
    EXPECT_TRUE(log.Contains("no sprite 'Ice_Missing'"));

    for (const char* path : {"Clips/Missing", "Clips/Broken"}) {
        // A capture for each path keeps one file's message from satisfying the check for the
        // other.
        LogCapture fileLog;
        GameObject* object = GameObject::Create("other");
        SheetSprite* otherSprite = object->AddComponent<SheetSprite>();
        SpriteAnimator* other = object->AddComponent<SpriteAnimator>();
        EXPECT_FALSE(other->LoadLibrary(path));
        // With no library loaded Play returns false, yet the sprite still draws its placeholder.
        EXPECT_FALSE(other->Play("Ice_Stand"));
        NullRenderer pr;
        pr.BeginFrame({});
        otherSprite->Draw(pr);
        ASSERT_FALSE(pr.Commands().empty());
        EXPECT_EQ(pr.Commands().front().color, (Color{1, 0, 1, 0.55f}));
        EXPECT_TRUE(fileLog.Contains(
            std::string("sprite clips ") + path + ".json: " +
            (std::string(path).ends_with("Missing") ? "missing" : "malformed: no \"clips\" object")));
    }
}

TEST_F(SpriteAnimatorTest, TheSpriteDrawsItsFormAtItsObjectWithItsScale) {
    animator->Play("Ice_Stand");
    sprite->Owner()->SetLocalPosition({100, 0, 0});
    sprite->SetScale({0.5f, 0.5f, 1});
    NullRenderer r;
    r.BeginFrame({});
    sprite->Draw(r);
    ASSERT_EQ(r.Commands().size(), 1u);
    EXPECT_EQ(r.Commands()[0].shape, ShapeKind::Diamond);
    // The rect is centred on the object. The world origin lands at (384, 683), x moves by 100, and
    // the halved scale gives a side of 50, so the corner is 25 back on both axes: (459, 658).
    EXPECT_EQ(r.Commands()[0].rect, (Rect{384 + 100 - 25, 683 - 25, 50, 50}));
}

}  // namespace
}  // namespace engine
