// The helpers every screen shares: counting labels, the fade and scale pop run by name, sprite
// names, ranks and shortened labels, texts and pictures by address, and the delayed stage-start
// popup; on a hand-driven clock, with recording hooks in place of the transport and the screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "menus/popups/LoadingCircle.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::menu_tests {
namespace {

// Gives the tests one open menu to hang labels and sprites on. Hooks are reset on both sides of a
// test because they are shared and the recording lambdas hold references to a test's local
// variables, which must not be called after it ends.
class MenuHelpersTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        MenuHooks::Reset();
        menu = MakeMenu("MenuGameEnd");
        Menu::OpenMenu("MenuGameEnd", nullptr, 9);
    }
    void TearDown() override {
        MenuHooks::Reset();
        MenuTest::TearDown();
    }
    // The label is a child of the menu, so destroying the menu takes it along.
    engine::UILabel* NewLabel(const std::string& name) {
        return engine::GameObject::Create(name, menu->Owner())->AddComponent<engine::UILabel>();
    }
    // Runs a single frame of the given length, so Step(0.5) is one long frame and not many short
    // ones.
    static void Step(double seconds) { engine::Application::Main().RunFrame(seconds); }

    TestMenu* menu = nullptr;
};

TEST_F(MenuHelpersTest, ACountStartsAtZeroAndSpeedsUpToItsValue) {
    engine::UILabel* score = NewLabel("_lbScore");
    // Counts to 100 within one second. The last argument turns on thousands separators, as the
    // 1,500 further down shows.
    menu->AddGradualLabel(100, score, 1.0f, false);
    EXPECT_TRUE(menu->Update_GradualLabel());
    EXPECT_EQ(score->Text(), "0");
    Step(0.5);
    menu->Update_GradualLabel();
    // Half the time gives 30 of 100 and not 50, because the count starts slowly.
    EXPECT_EQ(score->Text(), "30");
    // The clock now stands at 1.1 seconds, past the end. The label has to stop at exactly 100, and
    // the update that finishes a count still returns true; false means the list was already empty.
    Step(0.6);
    EXPECT_TRUE(menu->Update_GradualLabel());
    EXPECT_EQ(score->Text(), "100");
    EXPECT_TRUE(menu->ListGradualLabel.empty());
    EXPECT_FALSE(menu->Update_GradualLabel()) << "nothing left";

    // A final value of 0 shows at once; two counts ending in one frame both end there.
    engine::UILabel* zero = NewLabel("_lbZero");
    engine::UILabel* a = NewLabel("_lbA");
    engine::UILabel* b = NewLabel("_lbB");
    menu->AddGradualLabel(0, zero, 1.0f, false);
    menu->AddGradualLabel(1500, a, 0.2f, true);
    menu->AddGradualLabel(7, b, 0.2f, false);
    menu->Update_GradualLabel();
    EXPECT_EQ(zero->Text(), "0");
    // The count to 0 has left the list after one update, while the other two still run.
    EXPECT_EQ(menu->ListGradualLabel.size(), 2u);
    // Both remaining counts end in this one pass, so removing the first from the list must not
    // skip the second.
    Step(0.25);
    menu->Update_GradualLabel();
    EXPECT_EQ(a->Text(), "1,500");
    EXPECT_EQ(b->Text(), "7");
    EXPECT_TRUE(menu->ListGradualLabel.empty());
}

TEST_F(MenuHelpersTest, RemovingAllCountsShowsTheirValuesAndALostLabelIsSkipped) {
    engine::UILabel* coins = NewLabel("_lbCoins");
    engine::UILabel* lost = NewLabel("_lbLost");
    menu->AddGradualLabel(25000, coins, MenuGradualLabels::GRADUAL_TIME, true);
    menu->AddGradualLabel(9, lost, MenuGradualLabels::GRADUAL_TIME, false);
    // The label goes while its count is still listed. The entry has to be dropped without touching
    // the dead label, and must not keep the other count from finishing.
    engine::World::Main().Destroy(lost->Owner());
    RunFrames(1);
    // Jumps straight to the final values, with no time passed for the counting. The result tells
    // whether there was anything to remove.
    EXPECT_TRUE(menu->RemoveAllGradualLabel());
    EXPECT_EQ(coins->Text(), "25,000");
    EXPECT_TRUE(menu->ListGradualLabel.empty());
    EXPECT_FALSE(menu->RemoveAllGradualLabel());
}

TEST_F(MenuHelpersTest, AFadeRunByNameStepsLinearlyAndFinishesOnce) {
    auto* panel = menu->Owner()->GetComponent<engine::UIPanel>();
    int finished = 0;
    menu->Fade_Duration = 0.3f;
    // Set to -1 before each fade here, as the mark of one that has not begun; a start time left
    // from an earlier fade would put the new one partway through.
    menu->Fade_TimeStart = -1;
    menu->FadeAlpha_Start = 0;
    menu->FadeAlpha_End = 1;
    menu->FadeAlphaRect = engine::Handle<engine::UIRect>(panel);
    menu->OnFadeFinish = [&finished] { ++finished; };
    // The fade is driven by the method's name, so that name must match the one the menu knows. It
    // runs every 0.033 seconds while the frames below last 0.01, so the alpha moves in steps of
    // several frames.
    menu->InvokeRepeating("UpdateAlpha", 0, 0.033);
    Step(0.01);  // the first run starts the fade
    const double start = engine::Clock::Main().Time();
    while (engine::Clock::Main().Time() - start < 0.15) Step(0.01);
    // At about 0.15 of 0.3 seconds the alpha should be near 0.5. It can lag by one repeat, 0.033 /
    // 0.3 = 0.11, which the tolerance of 0.12 allows for.
    EXPECT_NEAR(panel->Alpha(), (engine::Clock::Main().Time() - start) / 0.3, 0.12);
    // Another 0.4 seconds run well past the end, giving a repeated finish the chance to show up in
    // the counter.
    for (int i = 0; i < 40; ++i) Step(0.01);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(menu->IsInvoking("UpdateAlpha"));
    // The panel still exists; the fade has let go of its handle, so a later run has no old target
    // to change.
    EXPECT_FALSE(menu->FadeAlphaRect.IsAlive());
}

TEST_F(MenuHelpersTest, AScalePopEndsExactlyAtItsEndAndAFadeWithoutTargetStops) {
    engine::GameObject* body = engine::GameObject::Create("_obBody", menu->Owner());
    menu->Fade_Duration = 0.2f;
    menu->Fade_TimeStart = -1;
    menu->FadeSclaeObject = engine::Handle<engine::GameObject>(body);
    menu->InvokeRepeating("UpdateScale", 0, 0.01);
    Step(0.01);
    // Ten frames of 0.01 are half of the 0.2 second duration, and 0.5 cubed is 0.125. The scale
    // should be near 0.001 + 0.999 * 0.125 = 0.126; the tolerance leaves room for one frame more
    // or less.
    for (int i = 0; i < 10; ++i) Step(0.01);
    // Halfway the cubic curve has done an eighth of the way.
    EXPECT_NEAR(body->LocalScale().x, 0.001f + 0.999f * 0.125f, 0.06f);
    for (int i = 0; i < 15; ++i) Step(0.01);
    // Compared exactly: the last run has to set the full scale itself, since a computed value
    // could stay slightly off.
    EXPECT_EQ(body->LocalScale(), engine::Vec3::One());
    EXPECT_FALSE(menu->IsInvoking("UpdateScale"));

    // The rectangle goes away in the middle of a fade: the fade stops itself.
    engine::GameObject* shade = engine::GameObject::Create("_spShade", menu->Owner());
    // One second is longer than the three steps below together, so the fade cannot end by running
    // out its time.
    menu->Fade_Duration = 1;
    menu->Fade_TimeStart = -1;
    menu->FadeAlphaRect = engine::Handle<engine::UIRect>(shade->AddComponent<engine::UISprite>());
    int finished = 0;
    menu->OnFadeFinish = [&finished] { ++finished; };
    menu->InvokeRepeating("UpdateAlpha", 0, 0.033);
    Step(0.1);
    engine::World::Main().Destroy(shade);
    // Two more frames give the destruction time to take effect and the repeating call time to find
    // its target gone.
    Step(0.1);
    Step(0.1);
    EXPECT_FALSE(menu->IsInvoking("UpdateAlpha"));
    // A fade given up halfway is not reported as finished, so whatever waits for the finish does
    // not run.
    EXPECT_EQ(finished, 0);
}

TEST_F(MenuHelpersTest, SpriteNamesFollowTheIdsTheyAreMadeFrom) {
    // An id that matches no family, such as the empty one or function.turn.1, falls back to the
    // gift. Item ids carry their number into the name, so reward.item.210.1 gives Icon_Item_210,
    // while item 280 has a roulette picture of its own.
    const std::pair<std::string, std::string> products[] = {
        {"", "Icon_GIFT"},
        {".coin.1", "Icon_GIFT"},  // the family must come after the first character
        {"reward.coin.1", "Icon_COIN"},
        {"item.230.1.coin.2", "Icon_COIN"},  // the earlier row wins
        {"shop.cloud.3", "Icon_CLOUD_SLOT"},
        {"sale.diamond.10", "Icon_DIAMOND"},
        {"reward.item.210.1", "Icon_Item_210"},
        {"reward.item.280.1", "Icon_Roulette_Item_280"},
        {"function.turn.1", "Icon_GIFT"},
    };
    for (const auto& [id, sprite] : products) EXPECT_EQ(Menu::GetProductIconImageName(id), sprite) << id;

    EXPECT_EQ(Menu::GetIconImageName("STAR"), "Icon_STAR");
    EXPECT_EQ(Menu::GetIconImageName(endIconType::CLOUD_SLOT), "Icon_CLOUD_SLOT");
    EXPECT_EQ(Menu::GetItemImageName(endItemIndex::ITEM_INDEX_REMIX, false), "Icon_Item_320");
    // A disabled item keeps its number and gains a suffix, whereas the disabled background below
    // is one picture shared without a number.
    EXPECT_EQ(Menu::GetItemImageName(endItemIndex::ITEM_INDEX_BOMB, true), "Icon_Item_350_Disable");
    EXPECT_EQ(Menu::GetItemBGImageName(endItemIndex::ITEM_INDEX_STAFF, false), "Icon_Item_BG_310");
    EXPECT_EQ(Menu::GetItemBGImageName(endItemIndex::ITEM_INDEX_STAFF, true), "Icon_Item_BG_Disable");
    EXPECT_EQ(Menu::GetGradeImageName(3), "Image_Grade_03");
    // A negative id stands for no known mate and gives the question box. Other ids are padded to
    // at least two digits, so 7 becomes 07 and 112 stays as it is.
    EXPECT_EQ(Menu::GetMateImageName(-1), "Image_Questtion_Box");
    EXPECT_EQ(Menu::GetMateImageName(7), "07");
    EXPECT_EQ(Menu::GetMateImageName(112), "112");
}

TEST_F(MenuHelpersTest, ARankShowsAsATrophyOrANumber) {
    auto* trophy = engine::GameObject::Create("_spRank", menu->Owner())->AddComponent<engine::UISprite>();
    engine::UILabel* number = NewLabel("_lbRank");
    // One of the two objects is shown and the other hidden, so both are checked after each change.
    // The number is printed without separators, as 1234 shows.
    Menu::CoordinateRank(trophy, number, 2);
    EXPECT_EQ(trophy->SpriteName(), "Image_Trophy_02");
    EXPECT_TRUE(trophy->Owner()->ActiveSelf());
    EXPECT_FALSE(number->Owner()->ActiveSelf());

    Menu::CoordinateRank(trophy, number, 1234);
    EXPECT_EQ(number->Text(), "1234");
    EXPECT_FALSE(trophy->Owner()->ActiveSelf());
    EXPECT_TRUE(number->Owner()->ActiveSelf());

    engine::LogCapture logs;
    // Zero is not a rank: the call logs a warning with the value and leaves the number from the
    // call before.
    Menu::CoordinateRank(trophy, number, 0);
    EXPECT_TRUE(logs.Contains("[경고] CoordinateRank : 잘못된 순위가 입력이 되었습니다. (Value : 0)"));
    EXPECT_EQ(number->Text(), "1234");
}

TEST_F(MenuHelpersTest, ALabelCutShortEndsInDots) {
    engine::UILabel* name = NewLabel("_lbName");
    name->SetFont("Font_GodoM");
    name->SetFontSize(30);
    // The label must clamp its content in a fixed size; otherwise nothing is cut and there is
    // nothing to shorten.
    name->SetOverflow(engine::UILabel::Overflow::ClampContent);
    name->SetDimensions(120, 40);

    name->SetText("Ann");
    Menu::CoordinateLimitLengthLabel(*name);
    EXPECT_EQ(name->Text(), "Ann") << "printed in full";

    name->SetText("Bartholomew the Brave");
    // Read before the call, because the call replaces the text this is taken from. If the label
    // printed "Barthol", the result would be "Bart...": the last three characters make room for
    // the dots.
    const std::string printed = name->ProcessedText();
    ASSERT_NE(printed, name->Text()) << "the test label must cut this name";
    Menu::CoordinateLimitLengthLabel(*name);
    EXPECT_EQ(name->Text(), printed.substr(0, printed.size() - 3) + "...");

    name->SetText("가나다라마바사아자차카타파하");
    // These letters take three bytes each in UTF-8, so cutting three bytes removes one whole
    // letter and cannot split one.
    const std::string wide = name->ProcessedText();
    ASSERT_NE(wide, name->Text());
    Menu::CoordinateLimitLengthLabel(*name);
    // A wide last character gives its place to the dots alone (three bytes in UTF-8).
    EXPECT_EQ(name->Text(), wide.substr(0, wide.size() - 3) + "...");
}

TEST_F(MenuHelpersTest, ObjectsWaitForOneAddressAtATime) {
    engine::GameObject* notice = engine::GameObject::Create("_lbNotice", menu->Owner());
    // Two tables are kept in step: the objects waiting for an address, and the address an object
    // waits for. Adding the same pair twice leaves one entry, and a new address takes the object
    // off the old list, so a late answer for the old one cannot reach it.
    menu->AddURLRequestObject("https://a.example/notice", notice);
    menu->AddURLRequestObject("https://a.example/notice", notice);
    EXPECT_EQ(Menu::URLRequestList()["https://a.example/notice"].size(), 1u);
    menu->AddURLRequestObject("https://b.example/notice", notice);
    EXPECT_TRUE(Menu::URLRequestList()["https://a.example/notice"].empty());
    EXPECT_EQ(Menu::URLRequestList()["https://b.example/notice"].size(), 1u);
    EXPECT_EQ(Menu::URLRequestObjectList().at(engine::Handle<engine::GameObject>(notice).Id()),
              "https://b.example/notice");
}

TEST_F(MenuHelpersTest, ADownloadedTextReachesTheWaitingLabelsOnlyWhenItSucceeded) {
    std::vector<std::string> asked;
    MenuHooks::WebAnswer success, failure;
    // Keeps both callbacks instead of answering, so the test decides when and how the download
    // ends. The flag in the answer marks an error.
    MenuHooks::Main().GetHTTP = [&](const std::string& url, MenuHooks::WebAnswer ok,
                                    MenuHooks::WebAnswer fail) {
        asked.push_back(url);
        success = std::move(ok);
        failure = std::move(fail);
    };
    const std::string url = "https://notice.example/1.txt";
    engine::GameObject* plain = engine::GameObject::Create("_obText", menu->Owner());
    // Starts hidden and without a label, so the later success has to add one and show the object.
    plain->SetActive(false);
    engine::UILabel* old = NewLabel("_lbOld");
    old->SetText("old");

    menu->AddURLRequestObject(url, plain);
    menu->AddURLRequestObject(url, old->Owner());
    // One request serves all objects waiting for the address, including the label that did not ask
    // for it.
    menu->CoordinateLabelByURL(plain, url);
    EXPECT_EQ(asked, std::vector<std::string>{url});
    // Arrives through the success callback but with the error flag set. The old text stays, and
    // both tables are emptied, which is why the objects are added again below.
    success({url, true, "ignored"});  // a reply with an error
    EXPECT_EQ(old->Text(), "old");
    EXPECT_EQ(Menu::URLRequestList().count(url), 0u);
    EXPECT_TRUE(Menu::URLRequestObjectList().empty());

    menu->AddURLRequestObject(url, plain);
    menu->AddURLRequestObject(url, old->Owner());
    menu->CoordinateLabelByURL(plain, url);
    success({url, false, "Server check on Monday"});
    ASSERT_NE(plain->GetComponent<engine::UILabel>(), nullptr) << "a label is added where none was";
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_EQ(plain->GetComponent<engine::UILabel>()->Text(), "Server check on Monday");
    EXPECT_EQ(old->Text(), "Server check on Monday");

    // A failure forgets the waiting list; a menu gone before the answer hears nothing.
    menu->AddURLRequestObject(url, old->Owner());
    menu->CoordinateLabelByURL(old->Owner(), url);
    // The failure callback clears less than the error reply above: the waiting list goes, but the
    // object's own entry remains.
    failure({url, true, {}});
    EXPECT_EQ(Menu::URLRequestList().count(url), 0u);
    EXPECT_EQ(Menu::URLRequestObjectList().size(), 1u) << "the object's own entry stays";
    menu->AddURLRequestObject(url, old->Owner());
    menu->CoordinateLabelByURL(old->Owner(), url);
    engine::World::Main().Destroy(menu->Owner());
    RunFrames(1);
    // The callback outlives the menu, so it has to notice that the menu is gone before using it.
    // The waiting list staying in place shows that it did nothing.
    success({url, false, "late"});
    EXPECT_EQ(Menu::URLRequestList().count(url), 1u);
}

TEST_F(MenuHelpersTest, PicturesAreAskedForOncePerAddressAndShownInPlaceOfTheSprite) {
    int asked = 0;
    MenuHooks::Main().GetHTTP = [&asked](const std::string& url, MenuHooks::WebAnswer,
                                         MenuHooks::WebAnswer fail) {
        ++asked;
        // Fails at once, inside the request itself, so the result is stored before the next call.
        fail({url, true, {}});
    };
    // The empty address asks for nothing, the first real call asks once, and the repeat finds the
    // stored failure. An address that failed is therefore not tried again.
    Menu::GetTextureByURL("");
    Menu::GetTextureByURL("https://p.example/me.png");
    Menu::GetTextureByURL("https://p.example/me.png");
    EXPECT_EQ(asked, 1);
    // Counted first, because the index operator on the next line would create a missing entry.
    ASSERT_EQ(Menu::URLTexutreList().count("https://p.example/me.png"), 1u);
    EXPECT_FALSE(Menu::URLTexutreList()["https://p.example/me.png"].has_value());

    engine::GameObject* portrait = engine::GameObject::Create("_spPortrait", menu->Owner());
    auto* sprite = portrait->AddComponent<engine::UISprite>();
    // Size and depth are set before the spinner is added, since it takes its own from the picture:
    // 80 % of 90 is 72, and depth 6 + 1 puts it in front.
    sprite->SetDimensions(90, 80);
    sprite->SetDepth(6);
    engine::GameObject* circle = engine::GameObject::Create(LoadingCircle::CHILD_NAME, portrait);
    circle->AddComponent<engine::UISprite>();
    circle->AddComponent<LoadingCircle>();
    EXPECT_EQ(circle->GetComponent<engine::UISprite>()->Width(), 72) << "80 % of the picture";
    EXPECT_EQ(circle->GetComponent<engine::UISprite>()->Depth(), 7);

    // The texture takes over the sprite's size and depth, so the picture fills the same place in
    // the same drawing order. The sprite is disabled and not removed, which lets the call without
    // a picture bring it back.
    menu->CoordinateUITexture(portrait, std::string("Images/portrait.png"));
    auto* texture = portrait->GetComponent<engine::UITexture>();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->File(), "Images/portrait.png");
    EXPECT_EQ(texture->Width(), 90);
    EXPECT_EQ(texture->Depth(), 6);
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_FALSE(circle->ActiveSelf()) << "the spinner goes once the picture is set";

    menu->CoordinateUITexture(portrait, std::nullopt);
    EXPECT_FALSE(texture->Enabled());
    EXPECT_TRUE(sprite->Enabled());
}

TEST_F(MenuHelpersTest, TheStageStartPopupOpensAfterTheDelayOverTheLobbyWorldOnly) {
    std::vector<int> shown;
    // The popup is asked for through this hook; the check inside it runs whenever the hook is
    // called, so a wrong opener fails even if the stage is right.
    MenuHooks::Main().ShowGameReady = [&shown](Menu* opener, int stage) {
        EXPECT_EQ(opener->ClassName(), "MenuLobbyWorld");
        shown.push_back(stage);
    };
    TestMenu* world = MakeMenu("MenuLobbyWorld");
    Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
    // The delay runs in a routine on the menu: after 0.4 of its 0.5 seconds nothing has opened,
    // and at 0.6 stage 14 is asked for.
    world->StartRoutine(world->OnRequestStageInformation(14, 0.5f));
    Step(0.4);
    EXPECT_TRUE(shown.empty());
    Step(0.2);
    EXPECT_EQ(shown, std::vector<int>{14});

    // Not while the popup already shows, and not over another screen.
    MakeMenu("MenuGameReady");
    Menu::OpenMenu("MenuGameReady", world, 9);
    // Opening the popup may have changed the highest menu. Putting the world back leaves the open
    // popup as the reason stage 15 is refused.
    Menu::SetHighestMenu(world);
    world->StartRoutine(world->OnRequestStageInformation(15, 0.1f));
    Step(0.2);
    Menu::CloseMenu("MenuGameReady");
    // The reverse case: the popup is closed and another menu is highest, so stage 16 is refused
    // for that alone. Both waits of 0.2 seconds exceed the 0.1 delay, so neither stage is merely
    // late.
    Menu::SetHighestMenu(menu);
    world->StartRoutine(world->OnRequestStageInformation(16, 0.1f));
    Step(0.2);
    EXPECT_EQ(shown, std::vector<int>{14});
}

}  // namespace
}  // namespace game::menu_tests
