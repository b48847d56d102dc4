// The explanation bubbles (their visible times and fades, a repeated ask that only renews the
// time, the board-unit bubble sized to its text, the tutorial holding bubbles back, the dimming
// and the back key by opener) and the paged beginner tips.

#include <gtest/gtest.h>

#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIWidget.h"
#include "engine/video/VideoService.h"
#include "menus/base/PrefabClickPrevention.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/guides/MenuTutorialBeginner.h"
#include "screens/play/ready/MenuGameReady.h"
#include "tests/screens/play/PlayScreenTest.h"

namespace game::play_tests {
namespace {

using Tab = MenuSubtitle::endTabType;
using menu_tests::TestMenu;

class SubtitleTest : public PlayScreenTest {
  protected:
    // The lobby has to be entered before the anchor is made, since the anchor is created under the
    // lobby's object.
    void SetUp() override {
        PlayScreenTest::SetUp();
        EnterLobby();
        anchorObject = engine::GameObject::Create("_spGoal", lobby->Owner());
        anchorObject->SetLocalPosition({0, 200, 0});
    }
    // Without an opener the lobby asks. The result can be null, as it is when the tutorial holds
    // the bubble back, so a test that expects a bubble should check it before use. One frame runs
    // after each request, which the timings below have to allow for.
    MenuSubtitle* Ask(Tab tab, Menu* opener = nullptr, const std::string& text = "",
                      bool duringTutorial = false) {
        MenuSubtitle* overlay =
            MenuSubtitle::Show(opener ? opener : lobby, tab, anchorObject, "", text, "", duringTutorial);
        RunFrames(1);
        return overlay;
    }
    static bool TabShown(const MenuSubtitle* overlay, Tab tab) {
        return overlay->Tab(tab).ObjectMain->ActiveInHierarchy();
    }
    engine::GameObject* anchorObject = nullptr;
};

TEST_F(SubtitleTest, EachBubbleStaysForItsTimeThenFadesAndTheOverlayHidesAfterTheLast) {
    // Three bubbles with different lifetimes share one overlay. They are asked for almost at once,
    // so the steps below can check them running out one after another.
    MenuSubtitle* overlay = Ask(Tab::DESC_NOT_MOVE);
    ASSERT_NE(overlay, nullptr);
    Ask(Tab::DESC_NOT_ENOUGH_COIN);
    Ask(Tab::DESC_QUEST);
    // Ask passed an empty text, so the labels show the bubble's own texts from the localization
    // table.
    EXPECT_EQ(overlay->Tab(Tab::DESC_NOT_MOVE).LabelValue->Text(), Text("TEXT_SUBTITLE_DESC_NOT_MOVE"));
    EXPECT_EQ(overlay->Tab(Tab::DESC_QUEST).LabelTitle->Text(), Text("Text_Subtitle_Name_DESC_QUEST"));
    EXPECT_EQ(overlay->Tab(Tab::DESC_QUEST).LabelValue->Text(), Text("Text_Subtitle_Desc_DESC_QUEST"));

    // One second of showing, half a second of fading and a margin of 0.1 s. The first bubble is
    // gone at 1.6 s while the second still shows; it is gone in turn at 2.6 s.
    Advance(1.0 + 0.5 + 0.1);
    EXPECT_FALSE(TabShown(overlay, Tab::DESC_NOT_MOVE));
    EXPECT_TRUE(TabShown(overlay, Tab::DESC_NOT_ENOUGH_COIN));
    Advance(1.0);
    EXPECT_FALSE(TabShown(overlay, Tab::DESC_NOT_ENOUGH_COIN));
    EXPECT_TRUE(TabShown(overlay, Tab::DESC_QUEST));
    EXPECT_TRUE(overlay->GetActive());
    // Brings the total to 5.6 s, just past the 5 s and the 0.5 s fade of the quest bubble. The
    // overlay itself may hide only now.
    Advance(3.0);
    EXPECT_FALSE(overlay->GetActive()) << "5 s and the fade after the last bubble";
}

TEST_F(SubtitleTest, AskingAgainWithTheSameTextOnlyRenewsTheTime) {
    MenuSubtitle* overlay = Ask(Tab::SCORE_INCREASE);
    Advance(3.0);
    // The pointer is kept through all later requests, so the test relies on the tab reusing the
    // same tween.
    const engine::TweenAlpha* tween = overlay->Tab(Tab::SCORE_INCREASE).TWAlpha.Get();
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f);
    Ask(Tab::SCORE_INCREASE);
    EXPECT_FLOAT_EQ(tween->Value(), 1.0f) << "no second fade-in";
    // This is 7.5 s after the first request but only 4.5 s after the second. Without the renewal
    // the bubble would be gone by now.
    Advance(4.5);
    EXPECT_TRUE(TabShown(overlay, Tab::SCORE_INCREASE)) << "the renewed time has not run out";
    // Now 5.7 s after the renewal, so the 5 s and the fade are both over.
    Advance(1.2);
    EXPECT_FALSE(overlay->GetActive());

    // Another text lays the bubble out again and fades it in afresh.
    overlay = Ask(Tab::SCORE_INCREASE);
    // Gives the fade-in time to finish, so that an alpha below 1 after the next request can only
    // come from a new fade.
    Advance(1.0);
    Ask(Tab::SCORE_INCREASE, nullptr, "Keep going!");
    EXPECT_LT(tween->Value(), 1.0f);
    EXPECT_EQ(overlay->Tab(Tab::SCORE_INCREASE).LabelValue->Text(), "Keep going!");
}

TEST_F(SubtitleTest, TheBoardUnitBubbleShowsTheUnitAndIsAsWideAsItsPictureAndText) {
    // Calls Show directly because Ask leaves the unit name empty.
    MenuSubtitle* overlay = MenuSubtitle::Show(lobby, Tab::DESC_WATERDROP, anchorObject, "", "Merge two 2s!",
                                               "BOARD_UNIT_TYPE_2", false);
    RunFrames(1);
    const MenuSubtitle::srdTab& tab = overlay->Tab(Tab::DESC_WATERDROP);
    EXPECT_EQ(tab.SpriteImage->SpriteName(), "BOARD_UNIT_TYPE_2");
    EXPECT_EQ(tab.LabelValue->Text(), "Merge two 2s!");
    // The width is the picture, the gap before the label and the printed text added up. The cast
    // then drops the fraction: 60 + 10 + 120.6 would give 190.
    const float expected = static_cast<float>(tab.SpriteImage->Width()) + tab.AnchorValue->PixelOffset().x +
                           tab.LabelValue->PrintedSize().x;
    EXPECT_EQ(tab.WidgetMain->Width(), static_cast<int>(expected));
    // Guards the sum above, which an unmeasured text of width 0 could also satisfy.
    EXPECT_GT(tab.LabelValue->PrintedSize().x, 0.0f);
}

TEST_F(SubtitleTest, WhileTheTutorialIsUpOnlyBubblesAskedForDuringItShow) {
    TestMenu* tutorial = MakeMenu("MenuTutorial");
    tutorial->SetActive(true, true);
    ASSERT_TRUE(Menu::IsActive("MenuTutorial"));
    // The flag duringTutorial is left false here, so the request is refused and no overlay comes
    // back.
    EXPECT_EQ(Ask(Tab::DESC_QUEST), nullptr);
    MenuSubtitle* overlay = Ask(Tab::DESC_WATERDROP, tutorial, "", true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(TabShown(overlay, Tab::DESC_WATERDROP));
    // A bubble of the tutorial follows the tutorial's back-key state and dimming.
    tutorial->escapeState = false;
    // The overlay has no answer of its own here: the opener's state was just set to false, and the
    // overlay must report the same.
    EXPECT_FALSE(overlay->IsCloseByEscapeKeyState());
}

TEST_F(SubtitleTest, TheDimPanelAndTheBackKeyFollowTheOpener) {
    // The first opener is a room display, under which no dim panel may appear. The second, further
    // down, is a popup, which does get one.
    TestMenu* display = MakeMenu("MenuRoomPrivate");
    display->SetActive(true, true);
    MenuSubtitle* overlay = Ask(Tab::DESC_QUEST, display);
    EXPECT_FALSE(Menu::ClickPrevention()->GetActive()) << "the board stays playable under a bubble";
    EXPECT_TRUE(overlay->IsCloseByEscapeKeyState());
    // Hides the overlay so that the next request starts fresh with a different opener.
    overlay->SetActive(false, true);

    MenuGameReady* popup = MenuGameReady::Show(lobby, 12);
    RunFrames(1);
    overlay = Ask(Tab::DESC_NOT_ENOUGH_HEART, popup);
    // The panel has to lie directly beneath the popup, one depth lower, so that it covers what is
    // behind without covering the popup itself.
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), popup->PanelDepth() - 1);
    // This query also acts: it closes the opener popup and answers false so that the overlay is
    // not closed by the same key press. The check on the popup below therefore has to come after
    // it.
    EXPECT_FALSE(overlay->IsCloseByEscapeKeyState());
    EXPECT_FALSE(popup->GetActive()) << "the back key closes the start popup under the bubble";
}

TEST_F(SubtitleTest, ARealOpeningDropsTheBubblesOfAnotherOpenerAndATabOutOfRangeHidesAll) {
    MenuSubtitle* overlay = Ask(Tab::DESC_QUEST);
    TestMenu* other = MakeMenu("MenuOption");
    other->SetActive(true, true);
    // The different opener is what makes the overlay drop the lobby's quest bubble. Requests from
    // the same opener add to the bubbles already up, as the first test shows.
    Ask(Tab::DESC_GEM, other, "Gems!");
    EXPECT_FALSE(TabShown(overlay, Tab::DESC_QUEST));
    EXPECT_TRUE(TabShown(overlay, Tab::DESC_GEM));
    // MAX_COUNT is one past the last valid tab. It must not be used as an index, and the overlay
    // hides instead.
    overlay->CoordinateTab(Tab::MAX_COUNT, anchorObject, "", "", "", -1, -1);
    EXPECT_FALSE(overlay->GetActive());
}

TEST_F(SubtitleTest, APixelOffsetPlacesTheBubbleFromItsContainer) {
    MenuSubtitle* overlay =
        MenuSubtitle::Show(lobby, Tab::DESC_RANKING, anchorObject, Point{40, -120}, "", "");
    RunFrames(1);
    const MenuSubtitle::srdTab& tab = overlay->Tab(Tab::DESC_RANKING);
    EXPECT_EQ(tab.Anchor->PixelOffset().x, 40.0f);
    EXPECT_EQ(tab.Anchor->PixelOffset().y, -120.0f);
    // World positions are compared with a tolerance of half a unit, while the offsets above are
    // compared exactly.
    EXPECT_NEAR(tab.ObjectMain->Position().x, anchorObject->Position().x + 40, 0.5);
    EXPECT_NEAR(tab.ObjectMain->Position().y, anchorObject->Position().y - 120, 0.5);
}

// ---- beginner tips ----

class TipsTest : public PlayScreenTest {
  protected:
    // Enters the lobby on each call, so a test that opens the tips a second time goes through
    // OpenMenu with the existing lobby instead.
    MenuTutorialBeginner* Open() {
        auto* tips = Menu::OpenMenu<MenuTutorialBeginner>(EnterLobby(), 9);
        RunFrames(1);
        return tips;
    }
    // Starts the click routine with the button object directly instead of tapping the screen. That
    // way even a hidden button can be pressed, which the checks at both ends of the pages need.
    void Press(MenuTutorialBeginner* tips, const char* button) {
        tips->StartRoutine(tips->OnClickFunc(tips->Owner()->Find(std::string("00. Content/") + button)));
        RunFrames(1);
    }
};

TEST_F(TipsTest, ThePagesRunFromOneToSixWithTheirPicturesAndCaptions) {
    MenuTutorialBeginner* tips = Open();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->IndexTransform->Text(), "1 / 6");
    EXPECT_FALSE(tips->PrevButton->ActiveSelf());
    EXPECT_TRUE(tips->NextButton->ActiveSelf());
    EXPECT_EQ(tips->ImageTransform->SpriteName(), "Image_Tip_Info_1");
    EXPECT_EQ(tips->TurotialTransform->Text(), Text("TEXT_TUTORIAL_BEGINNER_1"));
    // Five presses lead from page 1 to page 6.
    for (int page = 2; page <= 6; ++page) Press(tips, "_btNext");
    EXPECT_EQ(tips->IndexTransform->Text(), "6 / 6");
    EXPECT_FALSE(tips->NextButton->ActiveSelf());
    EXPECT_TRUE(tips->PrevButton->ActiveSelf());
    EXPECT_EQ(tips->ImageTransform->SpriteName(), "Image_Tip_Info_6");
    EXPECT_EQ(tips->ImageTransform->Width(), 627);
    EXPECT_EQ(tips->ImageTransform->Height(), 416);
    // The next button is hidden on the last page, but its handler still runs here and must keep
    // the index in range.
    Press(tips, "_btNext");
    // PageIndex counts from 0, so 5 stands for the page labelled "6 / 6".
    EXPECT_EQ(tips->PageIndex, 5) << "nothing past the last page";
    Press(tips, "_btPrev");
    EXPECT_EQ(tips->IndexTransform->Text(), "5 / 6");
    // Caption keys do not follow the page numbers: page 5 shows the caption numbered 3. Keep this
    // in mind when reordering the tips.
    EXPECT_EQ(tips->TurotialTransform->Text(), Text("TEXT_TUTORIAL_BEGINNER_3"));
}

TEST_F(TipsTest, CloseHidesTheTipsAndTheyStartAtTheFirstPageAgain) {
    MenuTutorialBeginner* tips = Open();
    Press(tips, "_btNext");
    Press(tips, "_btPrev");
    // The second step back is made on the first page and must leave the index at 0 rather than
    // take it below.
    Press(tips, "_btPrev");
    EXPECT_EQ(tips->PageIndex, 0);
    // Moves off the first page before closing; otherwise the reopened popup would show "1 / 6"
    // even without a reset.
    Press(tips, "_btNext");
    Press(tips, "_btClose");
    EXPECT_FALSE(tips->GetActive());
    tips = Menu::OpenMenu<MenuTutorialBeginner>(lobby, 9);
    RunFrames(1);
    EXPECT_EQ(tips->IndexTransform->Text(), "1 / 6");
}

TEST_F(TipsTest, AVideoPagePlaysOnTheSurfaceAndAnUnknownMediaOnlyLogs) {
    MenuTutorialBeginner* tips = Open();
    // LayPage takes an entry directly, so a video page can be tried without one in the tip list.
    // The clip's name is bare, and the player's source gains the "Videos/" folder in front.
    MenuTutorialBeginner::srdTipList video{MenuTutorialBeginner::tutorialMediaType::VIDEO,
                                           "Tutorial_Missing",
                                           "TEXT_TUTORIAL_BEGINNER_2",
                                           600,
                                           340,
                                           0,
                                           10};
    tips->LayPage(video);
    EXPECT_FALSE(tips->ImageTransform->Owner()->ActiveSelf());
    EXPECT_EQ(tips->TutorialPlayer.Source(), "Videos/Tutorial_Missing");
    EXPECT_EQ(tips->VideoTextureTransform->Width(), 600);

    // The value 7 is cast in to reach the branch for a media type the popup does not know.
    MenuTutorialBeginner::srdTipList odd{
        static_cast<MenuTutorialBeginner::tutorialMediaType>(7), "x", "TEXT_TUTORIAL_BEGINNER_4", 1, 1, 0, 0};
    tips->LayPage(odd);
    EXPECT_TRUE(log.Contains("[에러] Media Type이 잘못지정 되었습니다. 7"));
    // The caption is laid out even when the media type is rejected, so the page still has its
    // text.
    EXPECT_EQ(tips->TurotialTransform->Text(), Text("TEXT_TUTORIAL_BEGINNER_4"));
    // LayPage only fills in the content. The page index stays where it was, so the counter still
    // shows the first page.
    EXPECT_EQ(tips->IndexTransform->Text(), "1 / 6");
}

}  // namespace
}  // namespace game::play_tests
