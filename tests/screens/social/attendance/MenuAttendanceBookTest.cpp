// The attendance book from its real template: the days stamped for a count with today's stamping
// animation, the reward labels and their icons, the claim and the advertisement bonus with what
// they send, opening by class name, and the screenshots.

#include <gtest/gtest.h>

#include "core/ads/AdMob.h"
#include "engine/ads/AdService.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "tests/screens/social/ProgressFixture.h"

namespace game::social_tests {
namespace {

using Day = MenuAttendanceBook::srdSlotDay;

// Opens the attendance book for a given number of days and reads its day slots back. Time moves
// through Advance and RunFrames, so the stamp's animation and the advertisement's delays can be
// checked between two moments. The advertisement services keep their state outside the test, so
// the tests that need them set them up through StartBonusAds and TearDown resets them each time.
// Claims are judged by what reaches `sent`.
class MenuAttendanceBookTest : public ProgressTest {
  protected:
    void TearDown() override {
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        ProgressTest::TearDown();
    }
    MenuAttendanceBook* Open(int count) {
        MenuAttendanceBook* book = MenuAttendanceBook::Show(backdrop, count);
        RunFrames(1);
        return book;
    }
    // Days count from 0 here, while the label on the slot counts from 1.
    static const Day& DayOf(MenuAttendanceBook* book, int day) {
        return book->Components.ArrayDaySlot[static_cast<std::size_t>(day)];
    }
    // Both the stamp and its background are needed. While today's stamp is still coming down the
    // background is hidden, so that day does not count yet.
    static bool Stamped(MenuAttendanceBook* book, int day) {
        return Shown(DayOf(book, day).ObjectStamp.Get()) && Shown(DayOf(book, day).ObjectStampBG.Get());
    }
    // Sets short, known delays and then waits a little longer than each: 0.2 for a start that
    // takes 0.1, and 0.3 for a load that takes 0.2. With `loaded` false it stops after the
    // settings, so no advertisement has been prepared when the button is clicked.
    static void StartBonusAds(bool loaded = true) {
        engine::AdSettings settings;
        settings.initDelaySeconds = 0.1;
        settings.loadDelaySeconds = 0.2;
        settings.rewardAfterSeconds = 2;
        engine::AdService::Instance().Configure(settings);
        AdMob::srdServices services;
        // A fixed roll keeps the outcome the same on every run.
        services.DisplayRoll = [] { return 0; };
        AdMob::SetServices(services);
        if (!loaded) return;
        AdMob::Instance()->Initialize(false);
        Advance(0.2);
        AdMob::Instance()->PrepareAd(endAds::REWARDED_EXTRA_BONUS);
        Advance(0.3);
    }
    engine::GameObject* ButtonNamed(MenuAttendanceBook* book, const char* name) {
        return book->Owner()->Find(std::string("03. Bottom/") + name);
    }
};

// The animation belongs to the slot at count - 1. Count 0 gives index -1, and count 25 gives 24,
// past the last slot, so neither animates; with 25 every day is stamped from the start.
TEST_F(MenuAttendanceBookTest, TheDaysAttendedAreStampedAndTodaysStampsItselfIn) {
    struct Case {
        int count;
        int today;  // -1: no animation
    };
    for (const Case c : {Case{0, -1}, Case{1, 0}, Case{5, 4}, Case{20, 19}, Case{25, -1}}) {
        SCOPED_TRACE(c.count);
        MenuAttendanceBook* book = Open(c.count);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->AttendanceDayCount, c.count);
        EXPECT_EQ(book->IndexTodayAttendance, c.count - 1);
        EXPECT_EQ(book->IsRoutineRunning("ProcessStamp"), c.today >= 0);
        for (int day = 0; day < AttendanceDays::MAX_ATTANDANCE_DAY; ++day)
            EXPECT_EQ(Stamped(book, day), day < c.count && day != c.today) << "at once, day " << day;
        // Follows the stamp through its stages: nothing at 0.4, shown and still shrinking at 0.6,
        // at rest with scale 1 at 1.1.
        if (c.today >= 0) {
            const Day& today = DayOf(book, c.today);
            Advance(0.4);
            EXPECT_FALSE(Shown(today.ObjectStamp.Get())) << "the stamp waits half a second";
            Advance(0.2);
            EXPECT_TRUE(Shown(today.ObjectStamp.Get()));
            EXPECT_FALSE(Shown(today.ObjectStampBG.Get())) << "its background shows when it lands";
            EXPECT_TRUE(today.TweenScaleStamp->Enabled()) << "the stamp comes down";
            Advance(0.5);
            EXPECT_FALSE(today.TweenScaleStamp->Enabled());
            EXPECT_FLOAT_EQ(today.ObjectStamp->LocalScale().x, 1.0f);
        }
        for (int day = 0; day < AttendanceDays::MAX_ATTANDANCE_DAY; ++day)
            EXPECT_EQ(Stamped(book, day), day < c.count) << "afterwards, day " << day;
        book->SetActive(false, true);
    }
}

// The icon's name and size and the text depend on the kind of reward, so the cases take in coins,
// diamonds and items of both sizes.
TEST_F(MenuAttendanceBookTest, EachDayShowsItsRewardWithItsIcon) {
    MenuAttendanceBook* book = Open(3);
    struct Case {
        int day;
        const char* sprite;
        int size;
        const char* desc;
    };
    // Coins and diamonds keep the template's icon size; items take theirs.
    const Case cases[] = {
        {0, "Icon_Coin_1", 64, "Coins +20"}, {1, "Icon_DIAMOND", 64, "Diamonds +3"},
        {2, "Icon_Item_01", 85, "Item +1"},  {16, "Icon_Item_14", 85, "Item +1"},
        {18, "Icon_Item_05", 95, "Item +1"}, {19, "Icon_Coin_1", 64, "Coins +200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const Day& day = DayOf(book, c.day);
        EXPECT_EQ(day.SpriteIcon->SpriteName(), c.sprite);
        EXPECT_EQ(day.SpriteIcon->Width(), c.size);
        EXPECT_EQ(day.SpriteIcon->Height(), c.size);
        EXPECT_EQ(day.LabelDesc->Text(), c.desc);
        EXPECT_EQ(day.LabelDay->Text(), std::to_string(c.day + 1));
    }
    // The book is already open when the language changes, so it is told to set its texts again.
    UseKorean();
    book->CoordinateLanguageByChangeLocalizationType();
    EXPECT_EQ(DayOf(book, 0).LabelDesc->Text(), "코인 +20");
}

// The number in the command tells the two claims apart: 0 for the plain one and 1 for the one with
// the bonus.
TEST_F(MenuAttendanceBookTest, ClaimAndTheAdvertisementBonus) {
    MenuAttendanceBook* book = Open(2);
    ASSERT_TRUE(Click(ButtonNamed(book, "_btClaim")));
    RunFrames(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"FUNC_ATTENDANCE_CLAIM 0"}));

    // The bonus plays the advertisement first and claims once it has paid out.
    sent.clear();
    StartBonusAds();
    ASSERT_TRUE(Click(ButtonNamed(book, "_btBonus")));
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
    Advance(0.2);
    ASSERT_TRUE(engine::AdService::Instance().Overlay().has_value());
    // The reward is due after 2 seconds, so 2.5 is enough to earn it before the overlay is closed.
    // The claim is looked for after the closing.
    Advance(2.5);
    engine::AdService::Instance().CloseOverlay();
    Advance(0.1);
    EXPECT_EQ(sent, (std::vector<std::string>{"FUNC_ATTENDANCE_CLAIM 1"}));
    EXPECT_FALSE(Menu::IsActive("MenuLoading"));
    EXPECT_TRUE(book->GetVisible()) << "the claim's reply closes the book, not the click";
}

TEST_F(MenuAttendanceBookTest, AnAdvertisementThatCannotShowClaimsNothing) {
    MenuAttendanceBook* book = Open(2);
    // Without a prepared advertisement the bonus cannot be paid out. The player gets a dialog, the
    // loading screen goes away, and neither form of the claim is sent.
    StartBonusAds(false);
    ASSERT_TRUE(Click(ButtonNamed(book, "_btBonus")));
    Advance(7);  // three tries, two seconds apart
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(DialogIs(endConfirmType::DIALOG_ADS_CANNOT_SHOW)) << DialogText();
    EXPECT_FALSE(Menu::IsActive("MenuLoading"));
}

// Opening by name passes no count, so the book takes it from the player's data, which must be set
// beforehand. With 3, slots 0 to 2 are stamped, and 1.2 seconds is long enough for the last of
// them to land.
TEST_F(MenuAttendanceBookTest, OpenedByClassNameItLaysItselfOutFromThePlayersCount) {
    Mine::Instance()->Information.AttendanceCount = 3;
    auto* book = dynamic_cast<MenuAttendanceBook*>(Menu::OpenMenu("MenuAttendanceBook", backdrop, 9));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->AttendanceDayCount, 3);
    Advance(1.2);
    EXPECT_TRUE(Stamped(book, 2));
    EXPECT_FALSE(Stamped(book, 3));
}

TEST_F(MenuAttendanceBookTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        MenuAttendanceBook* book = Open(7);
        // Lets the seventh day's stamp land first, so the picture shows the finished page and not
        // a moment of the animation.
        Advance(1.2);
        ExpectReadable(book->Owner(), language);
        Shoot(std::string("attendance_book_") + language + ".png");
        book->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
