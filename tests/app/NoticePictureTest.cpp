// The play pack's picture notice in the shipped start-up: the lobby's notice chain fetches the
// picture from the embedded server, decodes it and shows it over the lobby, for a new player in
// English and for one whose game is set to Korean; confirming it goes on to the lobby.

#include <SDL.h>
#include <SDL_image.h>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kPicture = "Menu_Notice/04. Content/_pnContents/_txImage";

class NoticePictureTest : public GameHarness {
  protected:
    // Pixels that differ between two pictures of the screen within `area` (design units).
    static int DifferingPixels(const std::string& a, const std::string& b, const engine::Rect& area) {
        SDL_Surface* loadedA = IMG_Load(a.c_str());
        SDL_Surface* loadedB = IMG_Load(b.c_str());
        if (!loadedA || !loadedB) return -1;
        SDL_Surface* first = SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* second = SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loadedA);
        SDL_FreeSurface(loadedB);
        const float sx = static_cast<float>(first->w) / 768, sy = static_cast<float>(first->h) / 1366;
        int differing = 0;
        for (int y = static_cast<int>(area.y * sy);
             y < static_cast<int>((area.y + area.h) * sy) && y < first->h; ++y)
            for (int x = static_cast<int>(area.x * sx);
                 x < static_cast<int>((area.x + area.w) * sx) && x < first->w; ++x) {
                const auto at = [&](SDL_Surface* s) {
                    return reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
                };
                if (x >= 0 && y >= 0 && at(first) != at(second)) ++differing;
            }
        SDL_FreeSurface(first);
        SDL_FreeSurface(second);
        return differing;
    }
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
    const std::string english = dataDir.string() + "-ENG.png";
    ASSERT_TRUE(game.Renderer().SavePng(english));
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
    // The pack holds the notice's picture in Korean too: that one shows, not the English one.
    const std::string korean = dataDir.string() + "-KOR.png";
    ASSERT_TRUE(game.Renderer().SavePng(korean));
    EXPECT_GT(DifferingPixels(english, korean, picture->rect), 2000) << "the English picture in Korean";
    std::filesystem::remove(english);
    std::filesystem::remove(korean);
    EXPECT_TRUE(Shot("notice-picture-KOR.png"));
    ASSERT_TRUE(ClickWithin("Menu_Notice/03. Footer/_btConfirm"));
    ASSERT_TRUE(ReachLobby());
}

// The picture is taller than the notice's content and cut at its foot; a drag scrolls the
// foot into view, and the content stops there.
TEST_F(NoticePictureTest, ATallPictureScrollsToItsFoot) {
    ASSERT_TRUE(ReachPictureNotice());
    const auto area = FindWithin("Menu_Notice/04. Content/_pnContents/_spDragArea");
    const auto before = FindWithin(kPicture);
    ASSERT_TRUE(area && before);
    const float foot = area->rect.y + area->rect.h;
    EXPECT_GT(before->rect.y + before->rect.h, foot + 20) << "the picture fits: nothing to scroll";
    const engine::Vec2 from{before->rect.x + before->rect.w / 2, before->rect.y + before->rect.h * 0.6f};
    Drag(from, {from.x, from.y - 300});
    Frames(120);  // the momentum and the spring back settle
    const auto after = FindWithin(kPicture);
    EXPECT_NEAR(after->rect.y + after->rect.h, foot, 2);
    Shot("notice-picture-scrolled-ENG.png");
}

}  // namespace
}  // namespace game::app_tests
