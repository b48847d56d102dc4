// The event list from its real template: two banners and three placeholders, a banner's click
// opening its page (the settings may name another), a placeholder's click opening nothing, and
// the screenshots.

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/ui/UIButtonMessage.h"
#include "screens/social/events/MenuEventList.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

// Shows the event list and clicks its slots while a recording launcher stands in for the device's
// own, so a page that would open is noted in `opened` instead. Each shown slot carries its event
// key in `tag`, and a banner carries its page address in `tag2`. A click is judged by what reaches
// the launcher: a banner adds its address, a placeholder adds nothing.
class MenuEventListTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        engine::Device::Instance().SetLauncher([this](const std::vector<std::string>& argv) {
            // The last argument is taken as the address. An empty command line is still recorded,
            // as an empty string, so no launch goes unnoticed.
            opened.push_back(argv.empty() ? std::string() : argv.back());
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(MenuEventListTest, TwoBannersAndThreePlaceholdersOpenTheirPages) {
    // Set before Show, so the slot can pick the address up when the list is filled.
    Main::SetSetting("URL_EVENT_REGEN_ITEM", "https://events.test/regen", false);
    MenuEventList* list = MenuEventList::Show(backdrop);
    ASSERT_NE(list, nullptr);
    RunFrames(1);
    EXPECT_EQ(list->MAX_SLOT_COUNT, 6);
    const char* keys[] = {"EVENT_FIRST_PURCHASE", "EVENT_REGEN_ITEM", "EVENT_COMING_SOON",
                          "EVENT_COMING_SOON", "EVENT_COMING_SOON"};
    for (int i = 0; i < list->MAX_SLOT_COUNT; ++i) {
        SCOPED_TRACE(i);
        const MenuEventList::srdSlot& slot = list->Components.ArraySlot[static_cast<std::size_t>(i)];
        EXPECT_EQ(Shown(slot.Object.Get()), i < 5);
        // There are six slots but five keys, so the hidden sixth must be skipped before keys[i] is
        // read.
        if (i >= 5) continue;
        EXPECT_EQ(slot.BtuttonMessage->tag, keys[i]);
        EXPECT_EQ(slot.Sprite->SpriteName(), std::string("Image_Banner_") + keys[i]);
        if (i > 0) {
            // Previous y minus this y equals -SLOT_STEP when each slot sits at the previous y plus
            // SLOT_STEP.
            const float step =
                list->Components.ArraySlot[static_cast<std::size_t>(i - 1)].Object->Position().y -
                slot.Object->Position().y;
            EXPECT_FLOAT_EQ(step, -MenuEventList::SLOT_STEP);
        }
    }
    EXPECT_EQ(list->Components.ArraySlot[1].BtuttonMessage->tag2, "https://events.test/regen");
    // This test sets no address for the first banner, so it only checks that there is one.
    EXPECT_FALSE(list->Components.ArraySlot[0].BtuttonMessage->tag2.empty());

    ASSERT_TRUE(Click(list->Components.ArraySlot[1].Object.Get()));
    RunFrames(1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://events.test/regen"});
    ASSERT_TRUE(Click(list->Components.ArraySlot[3].Object.Get()));
    RunFrames(1);
    // Still the one entry from the banner: the placeholder in slot 3 launched nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MenuEventListTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        MenuEventList* list = MenuEventList::Show(backdrop);
        // Runs after Show, so the list is already up when the menus are told of the language, and
        // before its texts are checked.
        Menu::OnChangeLocalizationType();
        ExpectReadable(list->Owner(), language);
        Shoot(std::string("event_list_") + language + ".png");
        list->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
