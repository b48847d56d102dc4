// The play pack's picture notice in the shipped start-up: the lobby's notice chain fetches the
// picture from the embedded server, decodes it and shows it over the lobby, for a new player in
// English and for one whose game is set to Korean; confirming it goes on to the lobby.

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kPicture = "Menu_Notice/04. Content/_pnContents/_txImage";

class NoticePictureTest : public GameHarness {
  protected:
    // Answers the lobby's first-start popups as a player would until the picture notice shows.
    ::testing::AssertionResult ReachPictureNotice() {
        for (int frame = 0; frame < 90 * 60; ++frame) {
            if (auto picture = FindWithin(kPicture); picture && picture->kind == "UITexture") {
                Frames(30);  // the popup's opening animation
                return ::testing::AssertionSuccess();
            }
            if (auto notice = ClickableWithin("Menu_Notice/03. Footer/_btConfirm")) {
                ClickAt(notice->Center());
            } else if (auto claim = ClickableWithin("Menu_Attendance_Book/03. Bottom/_btClaim")) {
                ClickAt(claim->Center());
            } else if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                ClickAt(tutorial->Center());
            } else {
                Frame();
                continue;
            }
            Frames(30);
        }
        return ::testing::AssertionFailure() << "no picture notice; visible:\n" << Describe();
    }
};

TEST_F(NoticePictureTest, ThePictureNoticeShowsItsPictureInBothLanguages) {
    ASSERT_TRUE(ReachPictureNotice());
    const auto picture = FindWithin(kPicture);
    // As wide as the content; the picture (560 x 840) is taller than it and clipped.
    EXPECT_NEAR(picture->rect.w, 560, 1);
    EXPECT_TRUE(FindText("OK"));
    EXPECT_TRUE(Shot("notice-picture-ENG.png"));
    ASSERT_TRUE(ClickWithin("Menu_Notice/03. Footer/_btConfirm"));
    ASSERT_TRUE(ReachLobby());

    // A new player on a device whose game was set to Korean.
    RestartGame([this] {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::DataFolder::Set(dataDir);
        engine::PreferenceStore::Main().SetString("SelectLanguage", "KOR");
    });
    ASSERT_TRUE(ReachPictureNotice());
    EXPECT_TRUE(FindText("확인"));
    EXPECT_TRUE(Shot("notice-picture-KOR.png"));
    ASSERT_TRUE(ClickWithin("Menu_Notice/03. Footer/_btConfirm"));
    ASSERT_TRUE(ReachLobby());
}

}  // namespace
}  // namespace game::app_tests
