// Scripted input: the script reader's lines and errors, the player feeding the loop's input
// queue frame by frame (so the UI's own hit tests and drags see it), and the visible-widget list
// a script dumps.

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/VisibleWidgets.h"

namespace engine::testing {
namespace {

TEST(InputScriptTest, ReadsEveryStepInDesignUnits) {
    const InputScript s = InputScript::Parse(
        "# first start\n\nwait 1.5\nclick 384 700\ndrag 100 200 300 200\nkey Escape\nkey a\n"
        "text 닉네임 two words\nshot out/a.png\ndump out/a.json\r\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.steps.size(), 8u);
    EXPECT_EQ(s.steps[0].kind, ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(s.steps[0].seconds, 1.5);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[1].from.x, 384);
    EXPECT_EQ(s.steps[1].from.y, 700);
    EXPECT_EQ(s.steps[2].to.x, 300);
    EXPECT_EQ(s.steps[4].text, "a");
    // Everything after the keyword is one argument, so inner spaces survive.
    EXPECT_EQ(s.steps[5].text, "닉네임 two words");
    EXPECT_EQ(s.steps[7].kind, ScriptStep::Kind::Dump);
    EXPECT_EQ(s.steps[7].text, "out/a.json");  // the line's CR is not part of the file name
}

// A recorded run is written step by step and must replay frame for frame.
TEST(InputScriptTest, AStepWrittenAsALineReadsBackAsTheSameStep) {
    const InputScript s = InputScript::Parse(
        "wait 0.25\nclick 384.5 700\ndrag 100 200 300 -20\nkey Escape\ntext 닉네임 two\nshot a b.png\ndump "
        "x.json\n");
    ASSERT_EQ(s.error, "");
    std::string written;
    for (const ScriptStep& step : s.steps) written += InputScript::Line(step) + "\n";
    // Waits are written with six decimals, while coordinates keep just the digits they need. File
    // names with spaces need no quoting.
    EXPECT_EQ(written,
              "wait 0.250000\nclick 384.5 700\ndrag 100 200 300 -20\nkey Escape\ntext 닉네임 two\n"
              "shot a b.png\ndump x.json\n");
    // Seven frames at 1/60 s: the written wait is not longer than those frames, and six fall short.
    ScriptStep wait;
    // 7/60 is 0.11666..., so the writer has to cut it to 0.116666. Rounding to 0.116667 would
    // exceed the seven summed frames by about 3e-7, far more than the 1e-9 tolerance, and the
    // replay would wait an eighth frame.
    wait.seconds = 7.0 / 60;
    const InputScript back = InputScript::Parse(InputScript::Line(wait));
    ASSERT_EQ(back.steps.size(), 1u);
    double frames = 0;
    for (int i = 0; i < 7; ++i) frames += 1.0 / 60;
    EXPECT_LE(back.steps[0].seconds, frames + 1e-9);
    // Six frames are 0.1 s, so the value read back must stay above that or the replay would run a
    // frame early.
    EXPECT_GT(back.steps[0].seconds, 6.0 / 60 + 1e-9);
}

TEST(InputScriptTest, ABadLineStopsTheWholeScriptWithItsNumber) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"wait", "line 2: wait needs seconds (0 or more)"},
        {"wait -1", "line 2: wait needs seconds (0 or more)"},
        {"wait 1s", "line 2: wait needs seconds (0 or more)"},
        {"click 10", "line 2: click needs X Y"},
        {"click 10 20 30", "line 2: unexpected words after click"},
        {"drag 1 2 3", "line 2: drag needs X1 Y1 X2 Y2"},
        {"key Space", "line 2: key needs Escape, Return, BackSpace or one letter or digit, got 'Space'"},
        {"text", "line 2: text needs something to type"},
        {"shot", "line 2: shot needs a file"},
        {"tap 1 2", "line 2: unknown step 'tap'"},
    };
    for (const auto& c : cases) {
        // The bad line sits between two good ones. An empty step list shows that the valid first
        // line is dropped too, so a script with a typo does not run halfway.
        const InputScript s = InputScript::Parse(std::string("wait 1\n") + c.line + "\nclick 1 1\n");
        EXPECT_EQ(s.error, c.error) << c.line;
        EXPECT_TRUE(s.steps.empty()) << c.line;
    }
    // A file that cannot be opened reports through the same error field, with no line number to
    // give.
    EXPECT_EQ(InputScript::Load("/nonexistent/script.txt").error,
              "cannot read the script /nonexistent/script.txt");
}

// Puts a button and a larger board on one panel and records what scripted input does to them.
// Design units start at the top left with y downward and the world origin at (384, 683), so world
// (0, 300) is design (384, 383).
class ScriptPlayerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* screen = Make("Screen");
        screen->AddComponent<UIPanel>()->SetDepth(1);
        button = Make("Button", screen, {0, 300, 0});  // design (384, 383)
        auto* sprite = button->AddComponent<UISprite>();
        sprite->SetDimensions(200, 80);
        button->AddComponent<UITouchArea>();
        UIEventListener::Get(button)->onClick = [this](GameObject*) {
            // Keeps the frame number rather than a count, so tests can tell on which frame a click
            // landed.
            clicks.push_back(Clock::Main().FrameCount());
        };
        // Covers design x 134 to 634 and y 633 to 1133, which leaves room for a 200 unit swipe
        // that starts and ends on it.
        board = Make("Board", screen, {0, -200, 0});  // design (384, 883)
        board->AddComponent<UISprite>()->SetDimensions(500, 500);
        board->AddComponent<UITouchArea>();
        auto* listener = UIEventListener::Get(board);
        listener->onDragStart = [this](GameObject*) { journal.push_back("start"); };
        // Deltas are summed, so a test can check the whole distance without depending on how it
        // was split between frames.
        listener->onDrag = [this](GameObject*, Vec2 delta) {
            journal.push_back("drag");
            dragged = dragged + delta;
        };
        listener->onDragEnd = [this](GameObject*) { journal.push_back("end"); };
        listener->onClick = [this](GameObject*) { journal.push_back("click"); };
    }
    // Parses the text, wires the outputs and the end callback, then attaches the player; nothing
    // runs until frames are stepped. The callbacks are set before Attach so that no report can be
    // missed.
    ScriptPlayer& Play(const std::string& text) {
        const InputScript script = InputScript::Parse(text);
        EXPECT_EQ(script.error, "");
        player = std::make_unique<ScriptPlayer>(
            script.steps, ScriptPlayer::Outputs{.shot =
                                                    [this](const std::string& file) {
                                                        written.push_back("shot " + file);
                                                        return true;
                                                    },
                                                .dump =
                                                    [this](const std::string& file) {
                                                        written.push_back("dump " + file);
                                                        // A false return stands for an output that could not
                                                        // be produced, which the player counts as a failure.
                                                        return file != "bad";
                                                    }});
        player->onDone = [this] { doneFrame = Clock::Main().FrameCount(); };
        player->Attach();
        return *player;
    }
    // Frames until the script is done and has said so, at most `limit`.
    int RunToEnd(int limit = 600) {
        int frames = 0;
        while (doneFrame < 0 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    GameObject* button = nullptr;
    GameObject* board = nullptr;
    std::vector<int64_t> clicks;
    std::vector<std::string> journal;
    std::vector<std::string> written;
    Vec2 dragged{};
    std::unique_ptr<ScriptPlayer> player;
    // Negative until the end is reported. Play does not set it back, so a fixture runs one script;
    // a second RunToEnd would return 0 at once.
    int64_t doneFrame = -1;
};

TEST_F(ScriptPlayerTest, AClickPressesAndReleasesInTwoFramesThroughTheHitTest) {
    Play("click 384 383\nclick 384 40\nclick 384 383\n");
    // The clicks take frames 1-2, 3-4 and 5-6. The middle one, at design y 40, is above the
    // button's top edge at 343, so frame 4 is absent from the list below.
    EXPECT_EQ(RunToEnd(), 7);  // three clicks of two frames, then the frame that reports the end
    // Each click lands on its release frame; the one beside the button hits nothing.
    EXPECT_EQ(clicks, (std::vector<int64_t>{2, 6}));
    EXPECT_TRUE(player->Done());
    EXPECT_EQ(player->Failures(), 0);
}

TEST_F(ScriptPlayerTest, ADragMovesOverSeveralFramesAsOneSwipe) {
    // Both ends lie on the board, 200 units apart at the same height.
    Play("drag 384 883 584 883\n");
    RunToEnd();
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal.front(), "start");
    EXPECT_EQ(journal.back(), "end");
    // Several moves, not one jump, and no click at the end of a swipe.
    EXPECT_GE(std::count(journal.begin(), journal.end(), "drag"), ScriptPlayer::kDragFrames - 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 0);
    EXPECT_FLOAT_EQ(dragged.x, 200);  // right in design units is right in the world
    EXPECT_FLOAT_EQ(dragged.y, 0);
}

TEST_F(ScriptPlayerTest, WaitsCountFrameTimeAndOutputsHappenOnTheFrameReached) {
    // The zero wait must not cost a frame, or the last dump would come a frame later and the total
    // would be 32.
    Play("wait 0.5\nshot a.png\ndump bad\nwait 0\ndump b.json\n");
    EXPECT_EQ(RunToEnd(), 31);  // 30 frames of 1/60 s, then the outputs and the end at once
    EXPECT_EQ(written, (std::vector<std::string>{"shot a.png", "dump bad", "dump b.json"}));
    // The failed dump is counted, yet the script carries on to b.json.
    EXPECT_EQ(player->Failures(), 1);
}

TEST_F(ScriptPlayerTest, KeysAndTextReachTheSelectedTextField) {
    GameObject* field = Make("Field", button->Parent(), {0, 0, 0});  // design (384, 683)
    field->AddComponent<UISprite>()->SetDimensions(300, 60);
    field->AddComponent<UITouchArea>();
    auto* input = field->AddComponent<UIInput>();
    std::vector<std::string> submitted;
    input->onSubmit.push_back([&](const std::string& text) { submitted.push_back(text); });
    bool back = false;
    UIInputRouter::Main().SetBackHandler([&] { back = true; });

    // The click has to come first, since it selects the field that receives the typing. Key and
    // text steps append to the same value, Return submits it, and Escape gets through to the back
    // handler.
    Play("click 384 683\nkey h\nkey 1\ntext 이름\nkey Return\nkey Escape\n");
    RunToEnd();
    EXPECT_EQ(input->Value(), "h1이름");
    EXPECT_EQ(submitted, std::vector<std::string>{"h1이름"});
    EXPECT_TRUE(back);
}

TEST_F(ScriptPlayerTest, VisibleWidgetsListWhatIsDrawnWhereThePlayerSeesIt) {
    GameObject* title = Make("Title", button->Parent(), {0, 500, 0});
    auto* label = title->AddComponent<UILabel>();
    // The colour codes are markup, so the list must carry the text as drawn, without them.
    label->SetText("[FF0000]Start[-] game");
    label->SetDimensions(300, 40);
    // Two ways of not being drawn are covered: zero alpha here and an inactive object below.
    GameObject* faded = Make("Faded", button->Parent(), {0, 0, 0});
    faded->AddComponent<UISprite>()->SetAlpha(0);
    GameObject* off = Make("Off", button->Parent(), {0, 0, 0});
    off->AddComponent<UISprite>();
    off->SetActive(false);
    button->GetComponent<UISprite>()->SetSpriteName("Button_Green");
    // Centred on the button and drawn above it, so it would take the touch if its touch area were
    // enabled.
    GameObject* cover = Make("Cover", button->Parent(), {0, 300, 0});  // over the board's button
    auto* coverSprite = cover->AddComponent<UISprite>();
    coverSprite->SetDimensions(50, 50);
    coverSprite->SetDepth(5);
    cover->AddComponent<UITouchArea>()->SetEnabled(false);
    Frame();

    const std::vector<VisibleWidget> seen = VisibleWidgets::Collect();
    // Returns a pointer into the collected list, which stays unchanged for the rest of the test,
    // or null when no widget has that name.
    auto find = [&](const std::string& name) -> const VisibleWidget* {
        for (const VisibleWidget& w : seen)
            if (w.name == name) return &w;
        return nullptr;
    };
    EXPECT_EQ(find("Faded"), nullptr);
    EXPECT_EQ(find("Off"), nullptr);
    const VisibleWidget* t = find("Title");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, "UILabel");
    EXPECT_EQ(t->text, "Start game");
    EXPECT_EQ(t->path, "Screen/Title");
    // The flag has three states: no value without a touch area, as here, false for the disabled
    // cover and true for the button.
    EXPECT_FALSE(t->enabled.has_value());
    const VisibleWidget* b = find("Button");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprite, "Button_Green");
    // The rectangle is in design units from its top-left corner: the centre (384, 383) less half
    // of 200 by 80 gives (284, 343).
    EXPECT_EQ(b->rect, (Rect{284, 343, 200, 80}));
    EXPECT_EQ(b->enabled, true);
    // The disabled cover lets the touch through to the button under it.
    EXPECT_TRUE(b->hit);
    EXPECT_EQ(b->hitPath, "Screen/Button");
    EXPECT_EQ(find("Cover")->enabled, false);
    EXPECT_FALSE(find("Cover")->hit);
    EXPECT_FALSE(t->hit);

    const auto json = nlohmann::json::parse(VisibleWidgets::ToJson(seen));
    ASSERT_TRUE(json.is_array());
    // Without this flag the loop would pass on a list that has no button entry at all.
    bool sawButton = false;
    for (const auto& entry : json)
        if (entry["name"] == "Button") {
            sawButton = true;
            EXPECT_EQ(entry["class"], "UISprite");
            EXPECT_EQ(entry["rect"], nlohmann::json::array({284, 343, 200, 80}));
            EXPECT_EQ(entry["enabled"], true);
            // In the JSON the hit is the path of the object that takes the touch, not a boolean.
            EXPECT_EQ(entry["hit"], "Screen/Button");
        }
    EXPECT_TRUE(sawButton);
}

}  // namespace
}  // namespace engine::testing
