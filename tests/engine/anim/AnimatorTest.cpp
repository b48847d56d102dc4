/*
 * Drives an Animator through the Popup controller and checks its states, parameters, events and
 * fault handling. Parameters set by a test take effect when Run steps frames, which move the state
 * machine on and send animation events by name to the object's components. EventRecorder sits on
 * the same object and turns those events into text, so their order and number can be compared.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

// Records the animation events its object receives by name.
class EventRecorder final : public Component {
  public:
    void Awake() override {
        // Handlers are registered under the names the animation events carry. The step event
        // brings an int, and any_cast would throw on another payload type.
        SetHandler("OnComplete_Animator", [this](const Message&) { events.push_back("complete"); });
        SetHandler("OnEvent_Step", [this](const Message& m) {
            events.push_back("step " + std::to_string(std::any_cast<int>(m)));
        });
    }
    std::vector<std::string> events;
};

class AnimatorTest : public test::AnimTest {
  protected:
    void SetUp() override {
        test::AnimTest::SetUp();
        object = GameObject::Create("_obAnimator");
        recorder = object->AddComponent<EventRecorder>();
        animator = object->AddComponent<Animator>();
        ASSERT_TRUE(animator->LoadController("Animators/Popup"));
    }
    [[nodiscard]] bool In(const char* path) const {
        // States are compared by the hash of their full path, layer name included, such as "Base
        // Layer.None".
        return animator->GetCurrentAnimatorStateInfo(0).fullPathHash == Animator::StringToHash(path);
    }
    GameObject* object = nullptr;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerMovesToTheNextStateAndIsUsedUp) {
    Run(0.5);
    EXPECT_TRUE(In("Base Layer.None"));
    animator->SetTrigger("tgPlay");
    // A single frame is enough to take the transition and use up the trigger.
    Run(0.05);
    EXPECT_TRUE(In("Base Layer.Appear"));
    EXPECT_FALSE(animator->IsTriggerSet("tgPlay"));
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // IsName accepts the short state name as well as telling other states apart.
    EXPECT_TRUE(info.IsName("Appear"));
    EXPECT_FALSE(info.IsName("Base Layer.Stand"));
}

TEST_F(AnimatorTest, ExitTimesBoolsAndAnyStateDriveTheRestOfTheMachine) {
    animator->SetBool("Active_Animation", true);
    Run(0.05);
    EXPECT_TRUE(In("Base Layer.Appear"));
    // Appear lasts 0.5 s. This run stays inside it, and the 0.15 s after it goes past the end,
    // where the machine moves on to Stand without a new parameter.
    Run(0.4);
    EXPECT_TRUE(In("Base Layer.Appear"));
    Run(0.15);  // past the state's length
    EXPECT_TRUE(In("Base Layer.Stand"));
    animator->SetBool("Deactivate_Animation", true);
    Run(0.05);
    EXPECT_TRUE(In("Base Layer.Disappear"));
    Run(0.3);
    // Back in None, but the bool still holds, so None goes straight on to Appear again.
    EXPECT_TRUE(In("Base Layer.Appear"));
    animator->SetTrigger("tgNone");
    // Cleared along with the trigger, because None would otherwise lead straight back to Appear.
    animator->SetBool("Active_Animation", false);
    Run(0.05);
    EXPECT_TRUE(In("Base Layer.None"));
}

TEST_F(AnimatorTest, AnimationEventsCallMethodsByNameAtTheirTimes) {
    animator->SetTrigger("tgPlay");
    Run(0.05);
    // The event at the start of Appear fires in the very frame that enters the state.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"step 0"}));
    Run(0.5);  // Appear ends (its event at 0.5), Stand begins
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"step 0", "complete"}));
    Run(2.0);  // Stand loops twice: its event each pass
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"step 0", "complete", "step 1", "step 1"}));
}

TEST_F(AnimatorTest, DisablingForgetsTheStateAndParameters) {
    animator->SetTrigger("tgPlay");
    animator->SetBool("Deactivate_Animation", true);
    Run(0.05);
    object->SetActive(false);
    // The checks follow without a frame in between, so the reset belongs to switching the object
    // off and on, not to the next update.
    object->SetActive(true);
    EXPECT_TRUE(In("Base Layer.None"));
    EXPECT_FALSE(animator->GetBool("Deactivate_Animation"));
}

// Four calls are wrong but three warnings are expected, since the repeated tgMissing is logged
// once. The others are tgPlay used as a bool and the state Nowhere.
TEST_F(AnimatorTest, UnknownParametersAndStatesAreLoggedOnce) {
    LogCapture log;
    animator->SetTrigger("tgMissing");
    animator->SetTrigger("tgMissing");
    animator->SetBool("tgPlay", true);  // a trigger is not a bool
    EXPECT_FALSE(animator->Play("Nowhere"));
    // Play switches at once, without waiting for a frame.
    EXPECT_TRUE(animator->Play("Base Layer.Stand"));
    EXPECT_TRUE(In("Base Layer.Stand"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(
        log.Contains("animator Animators/Popup.json on _obAnimator: no trigger parameter 'tgMissing'"));
    EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
}

TEST_F(AnimatorTest, AMissingOrMalformedControllerLeavesAnAnimatorWithoutLayers) {
    for (const char* path : {"Animators/Missing", "Animators/Broken"}) {
        LogCapture log;
        auto* other = GameObject::Create("other")->AddComponent<Animator>();
        EXPECT_FALSE(other->LoadController(path));
        EXPECT_EQ(other->LayerCount(), 0);
        // Setting parameters and running frames must do no harm without layers; the state hash
        // then reads 0.
        other->SetTrigger("tgPlay");
        Run(0.1);
        EXPECT_EQ(other->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
        EXPECT_TRUE(log.Contains(
            std::string("animator ") + path + ".json: " +
            (std::string(path).ends_with("Missing") ? "missing" : "malformed: no \"layers\" list")));
    }
}

TEST(AnimatorHash, IsStableAndTellsPathsApart) {
    // One side is a literal and the other a string built at run time, so the hash must depend on
    // the characters and not on the address.
    EXPECT_EQ(Animator::StringToHash("Base Layer.AniClip_MenuQuest_None"),
              Animator::StringToHash(std::string("Base Layer.") + "AniClip_MenuQuest_None"));
    EXPECT_NE(Animator::StringToHash("Base Layer.AniClip_MenuQuest_None"),
              Animator::StringToHash("Base Layer.AniClip_MenuQuest_Stand"));
    // 0 is what an animator without layers reports, so a hash must not come out as 0.
    EXPECT_NE(Animator::StringToHash(""), 0);
}

}  // namespace
}  // namespace engine
