// Toggles, sliders, text input, popup lists, grids and tables driven by touches and keys.

#include "UiTestSupport.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITouchArea.h"

namespace engine::testing {
namespace {

class UIControlsTest : public UiTest {
  protected:
    // The sprite gives the object its size and the touch area lets it be hit, so the control a
    // test adds next can respond to taps.
    GameObject* Touchable(const std::string& name, Vec3 pos, int w, int h, GameObject* parent = nullptr) {
        GameObject* o = Make(name, parent, pos);
        o->AddComponent<UISprite>()->SetDimensions(w, h);
        o->AddComponent<UITouchArea>();
        return o;
    }
};

TEST_F(UIControlsTest, ToggleGroupKeepsOneOn) {
    std::vector<std::string> changes;
    UIToggle* tabs[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* o =
            Touchable("Tab" + std::to_string(i), {static_cast<float>(i) * 200 - 200, 0, 0}, 150, 80);
        GameObject* check = Make("Check", o);
        check->AddComponent<UISprite>();
        tabs[i] = o->AddComponent<UIToggle>();
        tabs[i]->group = 7;
        tabs[i]->SetCheckmark(check);
        // The index is captured by value because the loop variable is gone when the callback runs.
        tabs[i]->onChange.push_back(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    tabs[0]->SetValue(true);
    Tap({200, 0});
    EXPECT_TRUE(tabs[2]->Value());
    EXPECT_FALSE(tabs[0]->Value());
    Tap({200, 0});  // clicking the one that is on keeps it on
    EXPECT_TRUE(tabs[2]->Value());
    // The old toggle reports off before the new one reports on, and tapping the active one again
    // adds nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(7), tabs[2]);
    EXPECT_FLOAT_EQ(tabs[0]->Owner()->Find("Check")->GetComponent<UISprite>()->Alpha(), 0);
    EXPECT_FLOAT_EQ(tabs[2]->Owner()->Find("Check")->GetComponent<UISprite>()->Alpha(), 1);

    // Without a group a toggle may be switched off by a second tap, unlike the tabs above.
    UIToggle* lone = Touchable("Sound", {0, 300, 0}, 100, 100)->AddComponent<UIToggle>();
    Tap({0, 300});
    EXPECT_TRUE(lone->Value());
    Tap({0, 300});
    EXPECT_FALSE(lone->Value());
}

TEST_F(UIControlsTest, SliderFollowsTheFingerInSteps) {
    GameObject* o = Touchable("Volume", {0, 0, 0}, 400, 40);
    GameObject* fill = Make("Fill", o);
    auto* fg = fill->AddComponent<UISprite>();
    fg->SetType(UISprite::Type::Filled);
    auto* slider = o->AddComponent<UISlider>();
    slider->SetForeground(fg);
    // Five steps give the values 0, 0.25, 0.5, 0.75 and 1.
    slider->numberOfSteps = 5;
    std::vector<float> values;
    slider->onChange.push_back([&](float v) { values.push_back(v); });
    // The slider spans x -200 to 200, so -100 is 100 of 400 units along. In the same way 90 is
    // 290/400 = 0.725.
    Press({-100, 0});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fg->FillAmount(), 0.25f);
    Move({90, 0});  // 0.725 snaps to 0.75
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // Far beyond the right end, the finger still holds the slider and the value stops at 1.
    Move({500, 0});
    Release({500, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    // The release at the same place changes nothing, so it adds no fourth entry.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1}));
}

TEST_F(UIControlsTest, TextInputTakesTypedTextUpToItsLimitAndSubmits) {
    GameObject* o = Touchable("_inNick", {0, 0, 0}, 300, 60);
    GameObject* text = Make("Label", o);
    auto* label = text->AddComponent<UILabel>();
    auto* input = o->AddComponent<UIInput>();
    input->defaultText = "Nickname";
    input->characterLimit = 4;
    input->SetLabel(label);
    std::vector<std::string> changes, submits;
    input->onChange.push_back([&](const std::string& v) { changes.push_back(v); });
    input->onSubmit.push_back([&](const std::string& v) { submits.push_back(v); });
    // The placeholder appears in the label while the value itself stays empty.
    EXPECT_EQ(label->Text(), "Nickname");

    Application::Main().PushEvent(TextInput{"ab"});
    Frame();
    EXPECT_TRUE(input->Value().empty());  // not selected yet

    Tap({0, 0});
    EXPECT_TRUE(input->IsSelected());
    // All three events are queued for one frame and must be handled in order, so that Enter
    // submits the text typed before it.
    Application::Main().PushEvent(TextInput{"하나"});
    Application::Main().PushEvent(TextInput{"xyz"});
    Application::Main().PushEvent(KeyPressed{KeyCode::Enter});
    Frame();
    // The limit counts characters, not bytes: the two Hangul syllables take six bytes in UTF-8 but
    // two places, leaving room for x and y while z is dropped.
    EXPECT_EQ(input->Value(), "하나xy");
    EXPECT_EQ(label->Text(), "하나xy");
    // Each text event reports its own change, even when several arrive in the same frame.
    EXPECT_EQ(changes, (std::vector<std::string>{"하나", "하나xy"}));
    EXPECT_EQ(submits, std::vector<std::string>{"하나xy"});

    Tap({0, 400});  // touching elsewhere deselects
    EXPECT_FALSE(input->IsSelected());
}

TEST_F(UIControlsTest, AFieldIsTouchableByItselfAndEditsWholeCharactersWithTheKeyboardOnWhileSelected) {
    // A field with no touch area of its own in front of a catcher: the click is the field's.
    int behind = 0;
    // Counts clicks that reach the large area behind the field, to show which of the two took the
    // touch.
    struct Catcher : Component, UITouchHandler {
        int* clicks = nullptr;
        void OnTouchClick() override { ++*clicks; }
    };
    Touchable("Behind", {0, 0, 0}, 800, 800)->AddComponent<Catcher>()->clicks = &behind;
    GameObject* o = Make("_obInput", nullptr, {0, 0, 0});
    auto* sprite = o->AddComponent<UISprite>();
    sprite->SetDimensions(300, 60);
    // Higher than the catcher's depth, so the field is in front where they overlap.
    sprite->SetDepth(5);
    auto* label = Make("_lbInput", o)->AddComponent<UILabel>();
    // The label is not handed to the field here, yet it shows the text below, so the field has to
    // find it among its children.
    auto* input = o->AddComponent<UIInput>();
    input->characterLimit = 8;
    EXPECT_EQ(input->Composition(), "");
    EXPECT_FALSE(Application::Main().TextInputActive());

    Tap({100, 0});
    EXPECT_EQ(behind, 0);
    ASSERT_TRUE(input->IsSelected());
    EXPECT_TRUE(Application::Main().TextInputActive()) << "the platform delivers text while selected";

    // An input method composes the third syllable before it commits it.
    Application::Main().PushEvent(TextInput{"가나"});
    // Text still being composed is shown after the value but is not part of it until a text event
    // commits it.
    Application::Main().PushEvent(TextComposition{"ㄷ"});
    Frame();
    EXPECT_EQ(label->Text(), "가나ㄷ");
    EXPECT_EQ(input->Value(), "가나");
    Application::Main().PushEvent(TextComposition{"다"});
    Application::Main().PushEvent(KeyPressed{KeyCode::Backspace});  // the composition's, not ours
    // The commit replaces the composition instead of adding to it, and the Backspace sent while
    // composing must not remove a syllable from the value.
    Application::Main().PushEvent(TextInput{"다"});
    Frame();
    EXPECT_EQ(input->Value(), "가나다");
    EXPECT_EQ(label->Text(), "가나다");

    struct Case {
        std::vector<InputEvent> keys;
        std::string value;
    };
    // The cases build on each other: each starts from the value the one before left, the first
    // from the three syllables above. The third sends four Backspaces to three characters, and the
    // last shows that control characters in typed text are dropped.
    const Case cases[] = {
        {{KeyPressed{KeyCode::Backspace}}, "가나"},  // a whole syllable goes
        {{TextInput{"é!"}, KeyPressed{KeyCode::Backspace}}, "가나é"},
        {{KeyPressed{KeyCode::Backspace}, KeyPressed{KeyCode::Backspace}, KeyPressed{KeyCode::Backspace},
          KeyPressed{KeyCode::Backspace}},
         ""},  // an empty field stays empty
        {{TextInput{"\b\t"}, TextInput{"ab"}}, "ab"},
    };
    for (const Case& c : cases) {
        for (const InputEvent& e : c.keys) Application::Main().PushEvent(e);
        Frame();
        EXPECT_EQ(input->Value(), c.value);
    }

    Application::Main().PushEvent(TextComposition{"ㅎ"});
    Frame();
    // Outside the 60 unit high field but still on the 800 unit catcher, which therefore gets its
    // first click.
    Tap({0, 300});  // elsewhere: the field lets go, the composition with it
    EXPECT_FALSE(input->IsSelected());
    EXPECT_FALSE(Application::Main().TextInputActive());
    // The pending composition is discarded, not committed, so the label falls back to the plain
    // value.
    EXPECT_EQ(label->Text(), "ab");
    EXPECT_EQ(behind, 1);
}

TEST_F(UIControlsTest, PopupListOpensChoosesAndCloses) {
    GameObject* o = Touchable("_popLanguage", {0, 0, 0}, 200, 40);
    GameObject* text = Make("Label", o);
    auto* popup = o->AddComponent<UIPopupList>();
    popup->items = {"ENG", "KOR"};
    popup->SetLabel(text->AddComponent<UILabel>());
    std::string chosen;
    popup->onChange.push_back([&](const std::string& v) { chosen = v; });
    Tap({0, 0});
    ASSERT_TRUE(popup->IsOpen());
    // Rows count from zero, so this is KOR. Tapping the centre of its box goes through the real
    // hit test and does not depend on where the list opens.
    GameObject* row = popup->Row(1);
    ASSERT_NE(row, nullptr);
    Tap(row->GetComponent<UISprite>()->WorldBox().Center());
    EXPECT_EQ(chosen, "KOR");
    EXPECT_EQ(popup->Value(), "KOR");
    EXPECT_EQ(text->GetComponent<UILabel>()->Text(), "KOR");
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(UIControlsTest, GridAndTableLayOutTheirChildren) {
    GameObject* g = Make("_obGrid");
    // Created out of alphabetical order, so the positions below hold only if the grid sorts by
    // name.
    for (const char* n : {"c", "a", "b", "d"}) Make(n, g)->AddComponent<UISprite>();
    Make("hidden", g)->SetActive(false);
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 3;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    grid->Reposition();
    // Sorted as a, b, c, d with three to a line, c is third at x 200 and d starts the second line,
    // one cell height down.
    EXPECT_EQ(g->Find("a")->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(g->Find("c")->LocalPosition(), (Vec3{200, 0, 0}));
    EXPECT_EQ(g->Find("d")->LocalPosition(), (Vec3{0, -50, 0}));

    GameObject* t = Make("_obTable");
    const int heights[] = {40, 80, 20};
    for (int i = 0; i < 3; ++i)
        Make("r" + std::to_string(i), t)->AddComponent<UISprite>()->SetDimensions(100, heights[i]);
    auto* table = t->AddComponent<UITable>();
    table->columns = 1;
    // Padding applies above and below each row, so heights of 40 and 80 take up 50 and 90.
    table->padding = {0, 5};
    table->Reposition();
    // Each row's top sits under the previous row plus padding; boxes are centred on the rows.
    EXPECT_FLOAT_EQ(t->Find("r0")->LocalPosition().y, -5 - 20);
    // The centre of r1 is the 50 used by r0, plus 5 of padding, plus half of 80: 95 down.
    EXPECT_FLOAT_EQ(t->Find("r1")->LocalPosition().y, -50 - 5 - 40);
    EXPECT_FLOAT_EQ(t->Find("r2")->LocalPosition().y, -50 - 90 - 5 - 10);
    // The column starts at x 0, so a sprite 100 wide has its centre at 50.
    EXPECT_FLOAT_EQ(t->Find("r0")->LocalPosition().x, 50);
}

}  // namespace
}  // namespace engine::testing
