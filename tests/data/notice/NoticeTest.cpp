#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

using S = endNoticeShowType;
using T = endNoticeType;

constexpr std::int64_t kNoon = 1'767'268'800'000;  // 2026-01-01 12:00 UTC
constexpr double kHour = 3600.0;

// The coroutine keeps the address as its own parameter, so it does not depend on the closure that
// started it, but the counted int must outlive the run.
engine::Routine CountFinish(int* finished) {
    ++*finished;
    co_return;
}

std::vector<int> Indexes(const std::vector<srdNoticeElement>& notices) {
    std::vector<int> indexes;
    for (const auto& notice : notices) indexes.push_back(notice.Index);
    return indexes;
}

// The notice screen: records what it shows and, when told to close, asks for the next notice
// with what it was given, as the real screen does.
class RecordingNoticeScreen {
  public:
    std::vector<std::string> shown;
    // When false, the service reports no screen, so ShowNotice returns false and leaves the notice
    // in its list.
    bool present = true;
    bool closeAtOnce = false;

    void Install() {
        // Both services hold a plain pointer to this object, so it must stay alive for as long as
        // ShowNotice can be called with them installed.
        Notice::SetServices({
            .FetchNoticeScreen = [this] { return present; },
            .ShowNoticeScreen =
                [this](S type, const srdNoticeElement& notice, const Notice::NoticeCallBack& callback) {
                    shown.push_back(std::string(MemberName(type)) + " " + std::to_string(notice.Index) + " " +
                                    notice.URL);
                    // Type and callback must be stored before Close, which passes both back to
                    // ShowNotice; otherwise an immediate close would ask with the values of the
                    // previous notice.
                    type_ = type;
                    callback_ = callback;
                    if (closeAtOnce) Close();
                },
        });
    }
    void Close() { Notice::Instance()->ShowNotice(type_, callback_); }

  private:
    S type_ = S::NO_NOTICE;
    Notice::NoticeCallBack callback_;
};

class NoticeTest : public DataTest {
  protected:
    // The clock is fixed before a test parses or hides anything, which lets stored hide times be
    // compared to the exact millisecond.
    void SetUp() override {
        DataTest::SetUp();
        engine::Clock::Main().UseManualWallClock(kNoon);
        notice_ = Notice::Instance();
    }
    Notice* notice_ = nullptr;
};

// The parts of a line are index, kind, show type, URL and confirm parameter. Missing parts fall
// back to IMAGE, NORMAL and empty strings. An index is unique per show type, not overall: the
// second NORMAL 12 is dropped, while the IMMEDIATE 12 is kept.
TEST_F(NoticeTest, LinesFillTheListsOfTheirShowTypeInArrivalOrder) {
    notice_->Parse_Notice(
        "12|IMAGE|NORMAL|http://notice/12.png|EVENT_12\r\n"
        "7|TEXT|INSPECTION|http://notice/7.txt\r\n"
        "3|TEXT_NOHIDE\n"
        "4\n"
        "5|IMAGE_URL|NORMAL\n"
        "12|TEXT|NORMAL|http://notice/again.txt\n"
        "12|TEXT|IMMEDIATE|http://notice/12.txt\n"
        "9|TEXT|DEVELOPMENT|a|b|c\n");
    EXPECT_EQ(Indexes(notice_->Notices(S::NORMAL)), (std::vector<int>{12, 3, 4, 5}));
    EXPECT_EQ(Indexes(notice_->Notices(S::INSPECTION)), (std::vector<int>{7}));
    EXPECT_EQ(Indexes(notice_->Notices(S::IMMEDIATE)), (std::vector<int>{12}));
    EXPECT_EQ(Indexes(notice_->Notices(S::DEVELOPMENT)), (std::vector<int>{9}));

    const srdNoticeElement& full = notice_->Notices(S::NORMAL)[0];
    EXPECT_EQ(full, srdNoticeElement(12, T::IMAGE, S::NORMAL, "http://notice/12.png", "EVENT_12"))
        << "the first of an index that is still waiting stays";
    EXPECT_EQ(notice_->Notices(S::NORMAL)[1], srdNoticeElement(3, T::TEXT_NOHIDE, S::NORMAL, "", ""));
    EXPECT_EQ(notice_->Notices(S::NORMAL)[2], srdNoticeElement(4, T::IMAGE, S::NORMAL, "", ""))
        << "index only";
    EXPECT_EQ(notice_->Notices(S::INSPECTION)[0].URL, "http://notice/7.txt") << "no carriage return kept";
    EXPECT_EQ(notice_->Notices(S::DEVELOPMENT)[0].ConfirmEventParam, "b") << "further parts are ignored";
    EXPECT_TRUE(notice_->IsInitialized());
}

// A word in the index place reads as 0, so a blank line taken for a record could turn up as a 0
// beside the 8.
TEST_F(NoticeTest, ATrailingLineFeedOrBlankLineMakesNoNotice) {
    notice_->Parse_Notice("8|TEXT|NORMAL|http://notice/8.txt\n\n   \n");
    EXPECT_EQ(Indexes(notice_->Notices(S::NORMAL)), (std::vector<int>{8}));
}

TEST_F(NoticeTest, LinesWhoseKindOrShowTypeNamesNoListAreLoggedAndLeftOut) {
    notice_->Parse_Notice(
        "1|VIDEO|NORMAL\n"
        "2|TEXT|NO_NOTICE\n"
        "3|TEXT|MAX_TYPE_COUNT\n"
        "4|MAX_NOTICE_COUNT|NORMAL\n"
        "-1|TEXT|NORMAL\n"
        "x|TEXT|NORMAL\n");
    EXPECT_EQ(Indexes(notice_->Notices(S::NORMAL)), (std::vector<int>{0}))
        << "a word for the index reads as 0";
    // The five are the unknown kind, the two show types without a list, the kind MAX_NOTICE_COUNT
    // and the index -1. The line starting with x passes without a warning.
    EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), 5);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "Line : 2|TEXT|NO_NOTICE"));
}

TEST_F(NoticeTest, TheManagerIsInitialisedByTheGameSetUpOrAnyNoticeText) {
    EXPECT_FALSE(notice_->IsInitialized());
    notice_->Parse_Notice("");
    EXPECT_TRUE(notice_->IsInitialized());
    EXPECT_FALSE(notice_->HasNotice(S::NORMAL));

    Notice::ResetForTests();
    engine::ResetEngineState();
    // The instance is fetched again after the reset, and the rest of the test uses it instead of
    // the fixture's pointer, which was taken before.
    Notice* fresh = Notice::Instance();
    EXPECT_FALSE(fresh->IsInitialized());
    fresh->ReadNotice();
    EXPECT_TRUE(fresh->IsInitialized());
}

TEST_F(NoticeTest, AHiddenNoticeStaysAwayForADayAndTheTimeIsStoredAsEpochMilliseconds) {
    const std::string text = "12|TEXT|NORMAL|http://notice/12.txt";
    notice_->Parse_Notice(text + "\n12|TEXT|IMMEDIATE|http://notice/12.txt");
    notice_->SetHideNotice(12);
    EXPECT_FALSE(notice_->HasNotice(S::NORMAL));
    EXPECT_FALSE(notice_->HasNotice(S::IMMEDIATE)) << "hiding removes the index from every list";
    // The preference key is the bare index, so one stored time covers that index under every show
    // type.
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("12"), std::to_string(kNoon + Notice::DELAY_DAY_MS));

    engine::Clock::Main().Advance(23 * kHour);
    notice_->Parse_Notice(text);
    EXPECT_FALSE(notice_->HasNotice(S::NORMAL));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info,
                               "[안내] 공지사항 Skip 요청 (Index 12, Address : http://notice/12.txt)"));
    // The hide time for 12 is still stored and still running here; the kind alone lets this line
    // through.
    notice_->Parse_Notice("12|TEXT_NOHIDE|NORMAL|http://notice/12.txt");
    EXPECT_TRUE(notice_->HasNotice(S::NORMAL)) << "a notice that may not be hidden is never skipped";

    // Without clearing, the TEXT_NOHIDE notice would still be waiting and the last check would
    // pass whatever the hide time did. The two hours bring the total to 25, past the delay that
    // still held at 23.
    notice_->ClearNoticeList();
    engine::Clock::Main().Advance(2 * kHour);
    notice_->Parse_Notice(text);
    EXPECT_TRUE(notice_->HasNotice(S::NORMAL)) << "the next day it comes back";
}

TEST_F(NoticeTest, AStoredHideTimeThatIsNoNumberHidesNothing) {
    // Read as a date, this would lie far in the future and hide the notice; the stored value
    // counts only as a number of milliseconds.
    engine::PreferenceStore::Main().SetString("12", "2099/12/31 PM 11:59:59");
    notice_->Parse_Notice("12|TEXT|NORMAL|http://notice/12.txt");
    EXPECT_TRUE(notice_->HasNotice(S::NORMAL));
}

TEST_F(NoticeTest, NoticesOfAShowTypeAreShownOneAfterAnotherAndThenTheFinishRoutineRuns) {
    RecordingNoticeScreen screen;
    screen.Install();
    notice_->Parse_Notice("1|TEXT|NORMAL|a\n2|IMAGE|NORMAL|b\n3|TEXT|INSPECTION|c");
    int finished = 0;
    const Notice::NoticeCallBack done = [&] { return CountFinish(&finished); };

    EXPECT_TRUE(notice_->ShowNotice(S::NORMAL, done));
    EXPECT_EQ(screen.shown, (std::vector<std::string>{"NORMAL 1 a"}));
    EXPECT_EQ(Indexes(notice_->Notices(S::NORMAL)), (std::vector<int>{2}))
        << "a shown notice leaves its list";
    // The first close shows notice 2; the second finds the NORMAL list empty and runs the finish
    // routine instead.
    screen.Close();
    screen.Close();
    EXPECT_EQ(screen.shown, (std::vector<std::string>{"NORMAL 1 a", "NORMAL 2 b"}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(notice_->HasNotice(S::INSPECTION)) << "other show types wait";
}

// Here ShowNotice re-enters itself: showing 1 closes at once and shows 2, which closes and finds
// nothing left. A notice must therefore leave its list before the screen is called, or the inner
// call would show it again. The outer calls must not run the finish routine a second time.
TEST_F(NoticeTest, AScreenThatClosesAtOnceStillShowsEachNoticeOnce) {
    RecordingNoticeScreen screen;
    screen.closeAtOnce = true;
    screen.Install();
    notice_->Parse_Notice("1|TEXT|NORMAL|a\n2|TEXT|NORMAL|b");
    int finished = 0;
    notice_->ShowNotice(S::NORMAL, [&] { return CountFinish(&finished); });
    EXPECT_EQ(screen.shown, (std::vector<std::string>{"NORMAL 1 a", "NORMAL 2 b"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(NoticeTest, WithNothingToShowOrNoScreenTheFinishRoutineRunsOnceAtOnce) {
    RecordingNoticeScreen screen;
    screen.Install();
    int finished = 0;
    const Notice::NoticeCallBack done = [&] { return CountFinish(&finished); };
    EXPECT_FALSE(notice_->ShowNotice(S::INSPECTION, done));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(screen.shown.empty());

    notice_->Parse_Notice("1|TEXT|NORMAL|a");
    screen.present = false;
    EXPECT_FALSE(notice_->ShowNotice(S::NORMAL, done));
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(notice_->HasNotice(S::NORMAL)) << "the notice waits for a screen";

    EXPECT_FALSE(notice_->ShowNotice(S::NO_NOTICE, nullptr)) << "no list and no routine";
    Notice::SetServices({});
    // Notice 1 is still waiting from the step above, so the false comes from the empty services
    // and not from an empty list.
    EXPECT_FALSE(notice_->ShowNotice(S::NORMAL, done));
    EXPECT_EQ(finished, 3);
}

TEST_F(NoticeTest, DeletingAnIndexTakesItFromEveryList) {
    notice_->Parse_Notice("5|TEXT|NORMAL\n5|TEXT|INSPECTION\n6|TEXT|INSPECTION");
    notice_->DeleteNotice(5);
    EXPECT_FALSE(notice_->HasNotice(S::NORMAL));
    EXPECT_EQ(Indexes(notice_->Notices(S::INSPECTION)), (std::vector<int>{6}));
    // MAX_TYPE_COUNT has no list of its own, and asking about it answers false.
    EXPECT_FALSE(notice_->HasNotice(S::MAX_TYPE_COUNT));
}

// Being initialised means that the request has ended, not that there are notices to show.
TEST_F(NoticeTest, AFailedNoticeRequestMarksTheManagerInitialised) {
    notice_->StartRoutine(notice_->OnWebFailure_Notice(nullptr, {}), "failure");
    EXPECT_TRUE(notice_->IsInitialized());
    EXPECT_TRUE(logs_.Contains("OnWebFailure_Notice"));
}

}  // namespace
}  // namespace game::data_tests
