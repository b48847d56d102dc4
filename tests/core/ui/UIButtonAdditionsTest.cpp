/*
 * Checks how UIButtonAdditions switches a button on and off, with the touch area present and with
 * it destroyed. Each case gets a fresh object carrying a label and a button, and the switch is
 * expected to act on the touch area first and on the button component only when no area is left.
 */
#include <gtest/gtest.h>

#include "core/ui/UIButtonAdditions.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UiKit.h"

namespace game {
namespace {

class UIButtonAdditionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngineState();
        engine::UiKit::Reset();
        auto* object = engine::GameObject::Create("_btOk");
        caption = object->AddComponent<engine::UILabel>();
        button = object->AddComponent<engine::UIButton>();
        // Nothing here adds a touch area: adding the button must have brought it, which the first
        // test asserts before using the pointer.
        area = object->GetComponent<engine::UITouchArea>();
    }
    void TearDown() override {
        engine::UiKit::Reset();
        engine::ResetEngineState();
    }
    engine::UILabel* caption = nullptr;
    engine::UIButton* button = nullptr;
    engine::UITouchArea* area = nullptr;
};

TEST_F(UIButtonAdditionsTest, ForcingOffDisablesTheTouchAreaAndShowsTheDisabledLookAtOnce) {
    ASSERT_NE(area, nullptr);
    UIButtonAdditions::SetEnabledForceSetState(*button, false);
    EXPECT_FALSE(area->Enabled());
    EXPECT_EQ(button->GetState(), engine::UIButton::State::Disabled);
    // No frame runs between the call and this check, so a gradual colour change would still show
    // the old colour.
    EXPECT_EQ(caption->GetColor(), button->disabledColor) << "no fade";
    EXPECT_TRUE(button->Enabled());

    UIButtonAdditions::SetEnabledForceSetState(*button, true);
    EXPECT_TRUE(area->Enabled());
    EXPECT_EQ(button->GetState(), engine::UIButton::State::Normal);
}

TEST_F(UIButtonAdditionsTest, WithoutATouchAreaTheButtonItselfIsSwitched) {
    // The component must really be gone before the call, so the destroy queue is flushed here.
    engine::World::Main().Destroy(area);
    engine::World::Main().FlushDestroyQueue();
    UIButtonAdditions::SetEnabledForceSetState(*button, false);
    EXPECT_FALSE(button->Enabled());
    UIButtonAdditions::SetEnabledForceSetState(*button, true);
    EXPECT_TRUE(button->Enabled());
}

}  // namespace
}  // namespace game
