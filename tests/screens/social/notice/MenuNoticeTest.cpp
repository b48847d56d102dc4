// The notice popup from its real template, fed by the real notice manager over a recording text
// download: a chain of notices shown one after another in arrival order down to the finish
// routine (a text or a picture that cannot be fetched is skipped), picture notices decoded and
// shown at their proportions (bytes that are no picture skipped), the don't-show-again rule by
// notice kind, tall texts scrolling, the event and link buttons, and screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/device/Device.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "screens/social/notice/MenuNotice.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

class MenuNoticeTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        Notice::Instance()->ClearNoticeList();
        // Answers come a frame later, as over the network.
        MenuHooks::Main().GetHTTP = [this](const std::string& url, MenuHooks::WebAnswer ok,
                                           MenuHooks::WebAnswer failed) {
            fetched.push_back(url);
            const auto found = pages.find(url);
            pending.push_back([=, this] {
                if (found == pages.end())
                    failed({url, true, {}});
                else
                    ok({url, false, found->second});
            });
        };
        engine::Device::Instance().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        engine::Device::Instance().SetLauncher({});
        SocialTest::TearDown();
    }

    // One frame, then the downloads asked for answer.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            auto answers = std::move(pending);
            pending.clear();
            for (auto& answer : answers) answer();
        }
        RunFrames(1);
    }
    void StartChain(const std::string& lines) {
        Notice::Instance()->Parse_Notice(lines);
        Notice::Instance()->ShowNotice(endNoticeShowType::NORMAL, [this]() -> engine::Routine {
            ++finished;
            co_return;
        });
        // A picture is asked for in the game's language first, then as given: two answers.
        Step(2);
    }
    static MenuNotice* Popup() {
        return dynamic_cast<MenuNotice*>(Menu::RegisteredMenu(MenuNotice::kClassName));
    }
    static bool PopupShown() { return Popup() && Popup()->GetVisible(); }
    static std::string PopupText() {
        return Popup() ? Popup()->Components.LabelNotice->Text() : std::string();
    }
    static engine::GameObject* Footer(const std::string& name) {
        return Popup()->Owner()->Find("03. Footer/" + name);
    }

    // The kept pictures go to a folder of the test's own.
    struct ScratchPictures {
        ScratchPictures() {
            std::filesystem::remove_all(path);
            engine::DataFolder::Set(path);
        }
        ~ScratchPictures() {
            engine::DataFolder::Set({});
            std::filesystem::remove_all(path);
        }
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("notice-pictures-" + std::to_string(::getpid()));
    };
    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/screens/social/notice/" + name,
                         std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::map<std::string, std::string> pages{
        {"https://n.test/1.txt", "Welcome to the spring festival!"},
        {"https://n.test/2.txt", "Double stars all weekend."},
        {"https://n.test/5.txt", "[FF0000]Maintenance[-] on Monday."},
    };
    std::vector<std::string> fetched;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> opened;
    int finished = 0;
};

TEST_F(MenuNoticeTest, AChainShowsEachNoticeInOrderAndSkipsWhatCannotLoad) {
    EnterScene("SceneLobby");
    StartChain(
        "1|TEXT|NORMAL|https://n.test/1.txt|\n"
        "2|TEXT_NOHIDE|NORMAL|https://n.test/2.txt|https://events.test/stars\n"
        "3|IMAGE|NORMAL|https://n.test/3.png|\n"
        "4|TEXT|NORMAL|https://n.test/missing.txt|\n"
        "5|TEXT|NORMAL|https://n.test/5.txt|\n"
        "6|TEXT|INSPECTION|https://n.test/6.txt|");
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->PresentIndex, 1);
    EXPECT_EQ(PopupText(), "Welcome to the spring festival!");
    EXPECT_FALSE(MenuNotice::IsCoordinating());
    EXPECT_FALSE(Shown(Footer("_btEvent")));

    ASSERT_TRUE(Click(Footer("_btConfirm")));
    Step();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->PresentIndex, 2);
    EXPECT_TRUE(Shown(Footer("_btEvent")));
    ASSERT_TRUE(Click(Footer("_btEvent")));
    Step();
    EXPECT_EQ(opened, std::vector<std::string>{"https://events.test/stars"});

    // The picture notice's picture cannot be fetched, in the language's form nor as given:
    // skipped, like notice 4's text; notice 5 shows, its words as written.
    Step(3);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->PresentIndex, 5);
    EXPECT_EQ(PopupText(), "[FF0000]Maintenance[-] on Monday.");
    EXPECT_FALSE(Popup()->Components.LabelNotice->SupportEncoding());
    EXPECT_EQ(finished, 0);

    // The back key closes the last one, and the finish routine runs once.
    engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
    Step(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fetched, (std::vector<std::string>{"https://n.test/1.txt", "https://n.test/2.txt",
                                                 "https://n.test/3.ENG.png", "https://n.test/3.png",
                                                 "https://n.test/missing.txt", "https://n.test/5.txt"}));
    // Notices of another show type wait for their own turn.
    EXPECT_TRUE(Notice::Instance()->HasNotice(endNoticeShowType::INSPECTION));
}

// The fetched bytes are decoded and shown as wide as the content, as high as the picture's
// proportions make it; bytes that are no picture are skipped like a failed fetch.
TEST_F(MenuNoticeTest, APictureNoticeShowsItsFetchedPictureAndScrollsWhenTall) {
    const ScratchPictures folder;
    pages["https://n.test/short.png"] = Fixture("short.png");
    pages["https://n.test/tall.png"] = Fixture("tall.png");
    pages["https://n.test/words.png"] = "Double stars all weekend.";
    StartChain(
        "30|IMAGE|NORMAL|https://n.test/short.png|\n"
        "31|IMAGE_NOHIDE|NORMAL|https://n.test/tall.png|\n"
        "32|IMAGE|NORMAL|https://n.test/words.png|\n"
        "33|TEXT|NORMAL|https://n.test/1.txt|");
    struct Case {
        int index;
        int height;
        bool scrolls;
    };
    for (const Case& c : {Case{30, 400, false}, Case{31, 840, true}}) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(PopupShown());
        MenuNotice* popup = Popup();
        EXPECT_EQ(popup->PresentIndex, c.index);
        EXPECT_FALSE(MenuNotice::IsCoordinating());
        engine::GameObject* picture = popup->Components.TextureNotice.Get();
        auto* texture = picture->GetComponent<engine::UITexture>();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->Enabled());
        EXPECT_TRUE(std::filesystem::exists(texture->File())) << texture->File();
        EXPECT_EQ(texture->Width(), 560);
        EXPECT_EQ(texture->Height(), c.height);
        EXPECT_FALSE(picture->GetComponent<engine::UISprite>()->Enabled());
        EXPECT_FALSE(Shown(picture->Find("PreLoadingCircle"))) << "the circle goes with the picture";
        EXPECT_FALSE(Shown(popup->Components.LabelNotice->Owner()));
        EXPECT_EQ(popup->Components.ScrollView->Enabled(), c.scrolls);
        ASSERT_TRUE(Click(Footer("_btConfirm")));
        Step(3);
    }
    // The words are no picture: skipped, and the text notice after them shows.
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->PresentIndex, 33);
    EXPECT_EQ(PopupText(), "Welcome to the spring festival!");
    EXPECT_FALSE(Menu::URLTexutreList()["https://n.test/words.png"].has_value());
}

TEST_F(MenuNoticeTest, DontShowAgainHoldsForADayOnlyForHideableKinds) {
    struct Case {
        const char* kind;
        bool comesBack;
    };
    const Case cases[] = {{"TEXT", false}, {"TEXT_NOHIDE", true}};
    int index = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string line = std::to_string(index) + "|" + c.kind + "|NORMAL|https://n.test/1.txt|";
        StartChain(line);
        ASSERT_TRUE(PopupShown());
        ASSERT_TRUE(Click(Footer("_btHide")));
        Step();
        EXPECT_FALSE(PopupShown());
        EXPECT_TRUE(engine::PreferenceStore::Main().HasKey(std::to_string(index)));
        // The next day's list, read again a few hours later.
        now += 3 * 3'600'000LL;
        Notice::Instance()->Parse_Notice(line);
        EXPECT_EQ(Notice::Instance()->HasNotice(endNoticeShowType::NORMAL), c.comesBack);
        // A day later every kind comes back.
        now += 22 * 3'600'000LL;
        Notice::Instance()->ClearNoticeList();
        Notice::Instance()->Parse_Notice(line);
        EXPECT_TRUE(Notice::Instance()->HasNotice(endNoticeShowType::NORMAL));
        Notice::Instance()->ClearNoticeList();
        ++index;
    }
}

TEST_F(MenuNoticeTest, ATallTextScrollsInsideTheClipAndAShortOneDoesNot) {
    std::string tall;
    for (int i = 0; i < 40; ++i) tall += "Line " + std::to_string(i) + " of the update notes.\n";
    pages["https://n.test/tall.txt"] = tall;
    StartChain("7|TEXT|NORMAL|https://n.test/1.txt|\n8|TEXT|NORMAL|https://n.test/tall.txt|");
    MenuNotice* popup = Popup();
    ASSERT_TRUE(PopupShown());
    EXPECT_LE(popup->Components.LabelNotice->Height(), MenuNotice::Height);
    EXPECT_FALSE(popup->Components.ScrollView->Enabled());
    EXPECT_FLOAT_EQ(popup->Components.PanelContent->BaseClipSize().y, 771);

    ASSERT_TRUE(Click(Footer("_btConfirm")));
    Step();
    ASSERT_EQ(popup->PresentIndex, 8);
    EXPECT_GT(popup->Components.LabelNotice->Height(), MenuNotice::Height);
    EXPECT_TRUE(popup->Components.ScrollView->Enabled());
    EXPECT_FLOAT_EQ(popup->Components.PanelContent->BaseClipSize().y, 771);
    EXPECT_EQ(popup->Components.SpriteBG->Height(), 820);
}

TEST_F(MenuNoticeTest, EventAndLinkButtonsOpenOnlyWebLinks) {
    StartChain("9|TEXT|NORMAL|https://n.test/1.txt|");
    MenuNotice* popup = Popup();
    ASSERT_TRUE(PopupShown());
    // Without an event link the event button is hidden, and does nothing at all.
    EXPECT_FALSE(Shown(Footer("_btEvent")));
    Footer("_btEvent")->SetActive(true);
    ASSERT_TRUE(Click(Footer("_btEvent")));
    Step();
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(opened.empty());

    // A link button opens its link and the popup stays; only http and https open.
    engine::GameObject* link = Footer("_btEvent");
    auto* message = link->GetComponent<engine::UIButtonMessage>();
    message->tag = "LINK_URL";
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "https://help.test/faq"}) {
        message->tag2 = address;
        ASSERT_TRUE(message->Send());
        Step();
        EXPECT_TRUE(PopupShown());
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://help.test/faq"});
    // A notice's own event link is refused the same way.
    popup->ConfirmCallbackParam = "intent://open";
    popup->OnClickEvent();
    EXPECT_EQ(opened.size(), 1u);

    ASSERT_TRUE(Click(popup->Owner()->Find("01. Title/_btClose")));
    Step();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(finished, 1);
}

TEST_F(MenuNoticeTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    pages["https://n.test/en.txt"] =
        "Spring Festival is here!\n\nClear any three stages every day this week to earn a bonus heart "
        "and a lucky card ticket.\n\nThe festival ends on Sunday at midnight.";
    pages["https://n.test/ko.txt"] =
        "봄 축제가 시작되었어요!\n\n이번 주 동안 매일 스테이지 세 개를 깨면 보너스 하트와 행운의 카드 "
        "뽑기권을 "
        "드려요.\n\n축제는 일요일 자정에 끝나요.";
    StartChain("20|TEXT|NORMAL|https://n.test/en.txt|https://events.test/spring");
    ExpectReadable(Popup()->Owner(), "ENG");
    Shoot("notice_ENG.png");
    ASSERT_TRUE(Click(Footer("_btConfirm")));
    Step(2);
    UseKorean();
    StartChain("21|TEXT|NORMAL|https://n.test/ko.txt|https://events.test/spring");
    ExpectReadable(Popup()->Owner(), "KOR");
    Shoot("notice_KOR.png");
    ASSERT_TRUE(Click(Footer("_btConfirm")));
    Step(2);
}

TEST_F(MenuNoticeTest, PictureScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    const ScratchPictures folder;
    pages["https://n.test/tall.png"] = Fixture("tall.png");
    // The Korean picture of the notice: shorter, so it is told from the common one by its height.
    pages["https://n.test/tall.KOR.png"] = Fixture("short.png");
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        StartChain(std::string(language) == "KOR" ? "41|IMAGE|NORMAL|https://n.test/tall.png|"
                                                  : "40|IMAGE|NORMAL|https://n.test/tall.png|");
        ASSERT_TRUE(PopupShown());
        ExpectReadable(Popup()->Owner(), language);
        EXPECT_EQ(Popup()->Components.TextureNotice->GetComponent<engine::UITexture>()->Height(),
                  std::string(language) == "KOR" ? 400 : 840);
        Shoot(std::string("notice_picture_") + language + ".png");
        ASSERT_TRUE(Click(Footer("_btConfirm")));
        Step(2);
    }
}

}  // namespace
}  // namespace game::social_tests
