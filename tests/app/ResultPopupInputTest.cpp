// The result popup of the shipped start-up as it grows in over the board: after a lost stage its
// texts grow with it, so "Out of moves", "+5 moves" and "Play again" never lie over one another
// full size on a panel that is still small (looked at in the drawn frames); after a clear, Next
// tapped while the popup still grows goes on to the next stage.

#include "engine/objects/World.h"
#include "screens/play/result/MenuGameEnd.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kFailedTitle =
    "Menu_Game_End/MainObject/02. ResultContents/_obFailed/_spSubtitle/_lbTitle";
constexpr const char* kResultTab = "Menu_Game_End/MainObject/02. ResultContents/_obResult/";

class ResultPopupInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    std::optional<std::uint64_t> Seed() override { return kRecordedSeed; }

    // The box the result popup's widgets take on the screen now (each scaled as it is drawn).
    static engine::Rect PopupBox() {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const auto& w : Visible()) {
            if (w.path.find("Menu_Game_End/MainObject/") == std::string::npos) continue;
            left = std::min(left, w.rect.x);
            top = std::min(top, w.rect.y);
            right = std::max(right, w.rect.x + w.rect.w);
            bottom = std::max(bottom, w.rect.y + w.rect.h);
        }
        return {left, top, right - left, bottom - top};
    }
    // Near-white pixels of the frame last drawn around `box` (past `margin`, within `reach`):
    // what a text drawn larger than the popup it belongs to spills over the dark board.
    int SpilledAround(const engine::Rect& box, float margin, float reach) {
        const Surface frame = DrawnFrame();
        if (!frame) return -1;
        // The picture may be drawn at another size than the design's.
        const float sx = static_cast<float>(frame->w) / 768, sy = static_cast<float>(frame->h) / 1366;
        const auto within = [](float v, float from, float to) { return v >= from && v <= to; };
        int spilled = 0;
        for (int y = 0; y < frame->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
            const float dy = static_cast<float>(y) / sy;
            for (int x = 0; x < frame->w; ++x) {
                const float dx = static_cast<float>(x) / sx;
                const bool near = within(dx, box.x - reach, box.x + box.w + reach) &&
                                  within(dy, box.y - reach, box.y + box.h + reach);
                const bool on = within(dx, box.x - margin, box.x + box.w + margin) &&
                                within(dy, box.y - margin, box.y + box.h + margin);
                if (!near || on) continue;
                const std::uint32_t p = row[x];
                if (((p >> 16) & 0xFF) > 245 && ((p >> 8) & 0xFF) > 245 && (p & 0xFF) > 245) ++spilled;
            }
        }
        return spilled;
    }
    // Stage 1 begun from the map in the run's language.
    void BeginStageOne() {
        ASSERT_TRUE(ReachLobby());
        ASSERT_TRUE(ChooseLanguage(GetParam()));
        ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
        ASSERT_TRUE(OpenStage(1));
        ASSERT_TRUE(BeginStage());
    }
};

TEST_P(ResultPopupInputTest, TheFailedResultsTextsGrowWithItsPanel) {
    const std::string suffix = GetParam() == std::string("English") ? "en" : "ko";
    ASSERT_NO_FATAL_FAILURE(BeginStageOne());
    // Swipes that merge as little as they can, until the failed result begins to grow in.
    std::vector<std::string> log;
    bool opening = false;
    for (int frame = 0; frame < 60 * 90 && !opening; ++frame) {
        if (FindWithin(kFailedTitle)) {
            opening = true;
        } else if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
            ClickAt(tutorial->Center());
            Frames(30);
        } else if (Idle() && !FindWithin("Menu_Quest/")) {
            Swipe(LosingSwipe());
            // Past the swipe, the frames run one at a time so the opening is not skipped.
        } else {
            Frame();
        }
    }
    ASSERT_TRUE(opening) << "no failed result; visible:\n" << Describe();
    bool small = false;
    for (int frame = 0; frame < 40; ++frame, Frame()) {
        const auto title = FindWithin(kFailedTitle);
        if (!title || title->text.empty()) continue;
        const engine::Rect box = PopupBox();
        if (box.w < 200) small = true;
        if (frame == 3) Shot("result-failed-opening-" + suffix + ".png");
        // A margin for the texts' outlines and rounding; the reach covers a full-size title.
        EXPECT_EQ(SpilledAround(box, 6, 160), 0)
            << "frame " << frame << ": texts drawn past the popup, " << box.w << " wide";
    }
    EXPECT_TRUE(small) << "the popup was already grown when first seen";
    ASSERT_TRUE(ClickableName("_bt_RESTART", 300));
    Frames(30);
    Shot("result-failed-" + suffix + ".png");
}

// The scale the result popup is drawn at now (1 once grown in).
float PopupScale() {
    auto* screen = engine::World::Main().FindObjectOfType<MenuGameEnd>(false);
    engine::GameObject* main = screen ? screen->Owner()->Find("MainObject") : nullptr;
    return main ? main->LocalScale().x : 0;
}

// Next as a player taps it the moment it shows: the popup grows between the press and the
// release, so the button has moved from under the finger by then; the tap still counts.
TEST_P(ResultPopupInputTest, NextTappedWhileTheClearedResultGrowsInGoesOn) {
    const std::string suffix = GetParam() == std::string("English") ? "en" : "ko";
    ASSERT_NO_FATAL_FAILURE(BeginStageOne());
    // Swipes chosen from the board at a hand's pace, until Next first takes a touch; past each
    // swipe the frames run one at a time so the opening is not skipped.
    std::optional<engine::VisibleWidget> next;
    auto lastSwipe = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60 * 90 && !next; ++frame) {
        next = ClickableWithin(std::string(kResultTab) + "_bt_CONTINUE");
        if (!next) next = ClickableWithin(std::string(kResultTab) + "_bt_STAR_CONTINUE");
        if (next) break;
        if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
            ClickAt(tutorial->Center());
            Frames(30);
        } else if (Idle() && !FindWithin("Menu_Quest/")) {
            std::this_thread::sleep_until(lastSwipe + std::chrono::milliseconds(250));
            lastSwipe = std::chrono::steady_clock::now();
            Swipe(Choose());
        } else {
            Frame();
        }
    }
    ASSERT_TRUE(next) << "no Next after the stage; visible:\n" << Describe();
    // Tapped about halfway, where a player sees it.
    ASSERT_TRUE(RunUntil([] { return PopupScale() >= 0.4f; }, 60, "the popup halfway grown"));
    const float scale = PopupScale();
    ASSERT_LT(scale, 0.8f) << "the popup had grown in before it was seen halfway";
    next = ClickableWithin(std::string(next->path));
    ASSERT_TRUE(next);
    Shot("result-next-growing-" + suffix + ".png");
    ClickAt(next->Center());
    EXPECT_GT(PopupScale(), scale) << "the popup did not grow between the press and the release";
    // Nothing more is touched: the tap alone leaves the room for the map.
    ASSERT_TRUE(RunUntil([] { return Scene::GetPresentSceneType() == endSceneType::LOBBY; }, 60 * 20,
                         "the map after Next"));
    Frames(30);
    Shot("result-next-tapped-" + suffix + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultPopupInputTest, ::testing::Values("English", "한국어"));

}  // namespace
}  // namespace game::app_tests
