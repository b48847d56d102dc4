// The add-on panels from their packaged templates: one live add-on per class, cloned by name
// when missing and anchored into its menu, the values they show and what their buttons do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/Tag.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/addons/PreAddOnCoffeeEvent.h"
#include "menus/addons/PreAddOnFriendInvite.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::menu_tests {
namespace {

// Each case starts with a TestMenu opened on layer 9 and a sprite container below it, into which
// Open puts an add-on looked up by its class name. From there the cases follow the add-on through
// the static active list, push values by class name through OnProcessState and read the widgets
// back, or press buttons and watch what reaches the device launcher. The list is keyed by class
// name, so at most one add-on per class is reachable by name even while two of them exist.
class PreAddOnTest : public PackagedMenuTest {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        screen = MakeMenu("MenuFriendInvite");
        Menu::OpenMenu("MenuFriendInvite", nullptr, 9);
        container = engine::GameObject::Create("_obAddOn", screen->Owner());
        // The container starts on a layer other than the menu camera's 9, so finding it on 9 later
        // proves that opening an add-on moved it.
        container->SetLayer(4);
        container->AddComponent<engine::UISprite>()->SetDimensions(560, 600);
    }
    void TearDown() override {
        // A case may install a launcher that captures its own local vector by reference. That
        // vector is gone once the test body ends, so the launcher is dropped before the rest of
        // the tear-down runs.
        engine::Device::Instance().SetLauncher({});
        PackagedMenuTest::TearDown();
    }
    // Gives null both when no add-on could be opened and when the one opened is not a T, because
    // of the dynamic_cast.
    template <class T>
    T* Open() {
        return dynamic_cast<T*>(PreAddOn::OpenPreAddOn(T::kClassName, screen, container));
    }

    TestMenu* screen = nullptr;
    engine::GameObject* container = nullptr;
};

TEST_F(PreAddOnTest, AnAddOnIsClonedOnceByItsClassNameAndAnchoredIntoItsMenu) {
    auto* invite = Open<PreAddOnFriendInvite>();
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->GetActive());
    EXPECT_EQ(invite->DataType, "PreAddOnFriendInvite");
    EXPECT_EQ(invite->AttachmentMenu.Get(), screen);
    EXPECT_EQ(invite->Owner()->Parent(), container);
    EXPECT_EQ(invite->Owner()->LocalScale(), engine::Vec3::One());
    EXPECT_EQ(container->Layer(), 9) << "the container moves to the menu camera's layer";
    EXPECT_EQ(invite->Components.AnchorMain->Container(), container);
    EXPECT_EQ(PreAddOn::ActivePreAddOnList().at("PreAddOnFriendInvite").Get(), invite);
    EXPECT_EQ(Open<PreAddOnFriendInvite>(), invite) << "the live one is taken";

    engine::LogCapture logs;
    // A class without a template yields null and a logged warning rather than a failure, so
    // callers have to check the result.
    EXPECT_EQ(PreAddOn::GetPreAddOn("PreAddOnLottery", screen, container), nullptr);
    EXPECT_TRUE(logs.Contains("[경고] 에드온 프리팹이 존재하지 않음 (PreAddOn : PreAddOnLottery)"));

    engine::World::Main().Destroy(invite->Owner());
    // The list is read one frame after the destroy, when the add-on is expected to have taken its
    // own entry out.
    RunFrames(1);
    EXPECT_EQ(PreAddOn::ActivePreAddOnList().count("PreAddOnFriendInvite"), 0u);
}

TEST_F(PreAddOnTest, AnotherAddOnOfAClassTakesThePlaceAndTheOlderOneLeavesItAlone) {
    auto* older = Open<PreAddOnFriendInvite>();
    // Cloning the prefab directly goes round the lookup that would return the live add-on, which
    // is how two of one class come to exist together.
    engine::GameObject* second =
        ResourceManager::Instance()->ClonePrefab("PreAddOnFriendInvite", container, true, false);
    auto* newer = second->GetComponent<PreAddOnFriendInvite>();
    EXPECT_EQ(PreAddOn::ActivePreAddOnList().at("PreAddOnFriendInvite").Get(), newer);
    // The older add-on leaves while the entry under its class name already belongs to the newer
    // one. Removing by name alone would erase the live add-on, so the entry may go only if it
    // still points at the one leaving.
    engine::World::Main().Destroy(older->Owner());
    RunFrames(1);
    EXPECT_EQ(PreAddOn::ActivePreAddOnList().at("PreAddOnFriendInvite").Get(), newer);
}

TEST_F(PreAddOnTest, TheGoalMarksAreReachedAtTenTwentyAndThirtyInvitations) {
    auto* invite = Open<PreAddOnFriendInvite>();
    // Pairs of invitation count and marks reached: 29 passes 10 and 20 but not 30, so 2. The
    // closing 0 comes after 35 and shows that reached marks are also undone.
    const std::pair<int, int> cases[] = {{9, 0}, {10, 1}, {29, 2}, {35, 3}, {0, 0}};
    for (const auto& [count, reached] : cases) {
        PreAddOn::OnProcessState("PreAddOnFriendInvite", count);
        EXPECT_EQ(invite->InviteCount, count);
        EXPECT_EQ(invite->Components.LBValue->Text(), std::to_string(count));
        for (int i = 0; i < PreAddOnFriendInvite::COUNT_INVITE_PURPOSE_ARRAY; ++i) {
            const auto& mark = invite->Components.ArrayPurpose[i];
            const bool done = i < reached;
            EXPECT_EQ(mark.GOComplete->ActiveSelf(), done) << count << " mark " << i;
            // A reached mark is dimmed to half tint and an open one is back at full. One colour
            // channel is sampled on each of the background, icon and label.
            const engine::Color tint = mark.SPBG->GetColor();
            EXPECT_FLOAT_EQ(tint.r, done ? 0.5f : 1.0f) << count << " mark " << i;
            EXPECT_FLOAT_EQ(mark.SPIcon->GetColor().g, done ? 0.5f : 1.0f);
            EXPECT_FLOAT_EQ(mark.LBValue->GetColor().b, done ? 0.5f : 1.0f);
        }
    }
    engine::LogCapture logs;
    // The type of the value decides, not its content: a string of digits is refused too. The 0
    // expected next is the count left by the last pair of the table.
    PreAddOn::OnProcessState("PreAddOnFriendInvite", std::string("12"));
    EXPECT_EQ(invite->InviteCount, 0) << "not a number: nothing changes";
    EXPECT_TRUE(logs.Contains("[경고] 에드온에 숫자가 아닌 값이 전달됨"));
    PreAddOn::OnProcessState("PreAddOnNobody", 3);  // no such add-on: nothing
}

TEST_F(PreAddOnTest, TheCoffeeBannerOpensTheEventPageOutsideTheApp) {
    std::vector<std::string> opened;
    // Records the last launch argument, which is where the address is expected, and reports
    // success without starting anything.
    engine::Device::Instance().SetLauncher([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    auto* coffee = Open<PreAddOnCoffeeEvent>();
    ASSERT_NE(coffee, nullptr);
    RunFrames(1);
    for (const auto& tag : coffee->Components.TagArray) EXPECT_TRUE(tag.IsAlive());
    PreAddOn::OnProcessState("PreAddOnCoffeeEvent", 4);
    EXPECT_EQ(coffee->Components.LBValue->Text(), "4");

    engine::GameObject* banner = coffee->Owner()->Find("_spBanner");
    engine::GameObject* info = coffee->Owner()->Find("_btEvent_Info");
    engine::GameObject* progress = coffee->Owner()->Find("_btEvent_Progress");
    banner->GetComponent<engine::UIButtonMessage>()->tag2 = "https://event.example/coffee";
    info->GetComponent<engine::UIButtonMessage>()->tag2 = "https://event.example/coffee/info";
    progress->GetComponent<engine::UIButtonMessage>()->tag2 = "https://event.example/coffee/progress";
    // This button is pressed through real touch input, which also proves it can be hit on screen;
    // the other two get their message sent directly.
    TapOn(*info);
    ASSERT_TRUE(Click(banner));
    ASSERT_TRUE(Click(progress));
    // Three presses give two launches: the progress button's message is delivered, yet its address
    // is not opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://event.example/coffee/info",
                                                "https://event.example/coffee"}));

    engine::LogCapture logs;
    // Without an address the click is still delivered, so Click returns true, but it ends in a
    // warning and the launch count stays at 2.
    banner->GetComponent<engine::UIButtonMessage>()->tag2.clear();
    ASSERT_TRUE(Click(banner));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(logs.Contains("[경고] 이벤트 주소가 없는 버튼"));
}

}  // namespace
}  // namespace game::menu_tests
