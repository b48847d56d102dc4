// Labels: colour markup, wrapping, overflow rules and the printed text and size.

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/objects/World.h"
#include "engine/ui/ColorMarkup.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UILabel.h"

namespace engine::testing {
namespace {

class UILabelTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        UIDrawer::SetRenderer(&renderer);  // measuring: each character is half the size wide
    }
    UILabel* Label(int w, int h, UILabel::Overflow overflow, const std::string& text, int size = 20) {
        auto* l = Make("_lbText")->AddComponent<UILabel>();
        l->SetDimensions(w, h);
        l->SetOverflow(overflow);
        l->SetFontSize(size);
        l->SetText(text);
        return l;
    }
    std::vector<DrawCall> Texts() {
        renderer.calls.clear();
        UIDrawer::Draw(renderer);
        std::vector<DrawCall> out;
        for (const auto& c : renderer.calls)
            if (c.kind == "text") out.push_back(c);
        return out;
    }
    RecordingRenderer renderer;
};

TEST_F(UILabelTest, ColourMarkupSplitsTheTextIntoRunsAndPopsBack) {
    UILabel* l =
        Label(400, 40, UILabel::Overflow::ClampContent, "Get [FF0000FF]3[-] stars [00FF0080]now[FFFFFF]!");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "Get ");
    EXPECT_EQ(texts[1].text, "3");
    EXPECT_EQ(texts[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(texts[2].text, " stars ");
    EXPECT_EQ(texts[2].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(texts[3].text, "now");
    EXPECT_NEAR(texts[3].color.a, 128.0f / 255, 1e-4);
    EXPECT_EQ(texts[4].text, "!");
    // Runs follow each other: "Get " is 4 characters of 10 units.
    EXPECT_FLOAT_EQ(texts[1].rect.x - texts[0].rect.x, 40);
    EXPECT_EQ(l->ProcessedText(), l->Text());  // it all fits: printed as written, tags kept
    EXPECT_FLOAT_EQ(l->PrintedSize().x, 16 * 10);
    EXPECT_EQ(ColorMarkup::Strip(l->Text()), "Get 3 stars now!");

    l->SetSupportEncoding(false);  // tags print as text: 48 characters, one run
    l->SetWidth(600);
    const auto raw = Texts();
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].text, l->Text());
    // Brackets that are no tag stay text.
    l->SetSupportEncoding(true);
    l->SetText("[GG0000] and [12345]");
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(UILabelTest, WrapsAtSpacesAndClampsToTheHeight) {
    UILabel* l = Label(100, 40, UILabel::Overflow::ClampContent, "one two three four five");
    // 10 characters per line, 2 lines of 20 fit into 40.
    EXPECT_EQ(l->ProcessedText(), "one two\nthree four");
    EXPECT_EQ(l->LineCount(), 2);
    EXPECT_NE(l->ProcessedText(), l->Text());
    EXPECT_FLOAT_EQ(l->PrintedSize().y, 40);

    l->SetOverflow(UILabel::Overflow::ResizeHeight);
    EXPECT_EQ(l->ProcessedText(), "one two\nthree four\nfive");
    EXPECT_EQ(l->Height(), 60);
    EXPECT_EQ(l->Width(), 100);

    l->SetOverflow(UILabel::Overflow::ResizeFreely);
    EXPECT_EQ(l->ProcessedText(), l->Text());
    EXPECT_EQ(l->Width(), 230);
    EXPECT_EQ(l->Height(), 20);

    // A word longer than the line breaks inside the word.
    l->SetOverflow(UILabel::Overflow::ClampContent);
    l->SetDimensions(50, 100);
    l->SetText("abcdefghijkl");
    EXPECT_EQ(l->ProcessedText(), "abcde\nfghij\nkl");
}

TEST_F(UILabelTest, LineSpacingAddsBetweenLinesAndNeverMeasuresBelowOneLine) {
    struct Case {
        int spacing;
        float height;  // three lines of 20
    };
    const Case cases[] = {{10, 80}, {0, 60}, {-5, 50}, {-20, 20}, {-50, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        UILabel* l = Label(400, 400, UILabel::Overflow::ResizeHeight, "a\nb\nc");
        l->SetSpacingY(c.spacing);
        EXPECT_EQ(l->LineCount(), 3);
        EXPECT_FLOAT_EQ(l->PrintedSize().y, c.height);
        EXPECT_EQ(l->Height(), static_cast<int>(c.height));
        // The lines never go upwards from the first.
        const std::vector<DrawCall> texts = Texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_LE(texts[0].rect.y, texts[2].rect.y);
        l->Owner()->SetActive(false);
    }
}

TEST_F(UILabelTest, ShrinkContentLowersTheFontUntilItFits) {
    UILabel* l = Label(100, 20, UILabel::Overflow::ShrinkContent, "twenty characters!!!");
    EXPECT_EQ(l->FinalFontSize(), 10);  // 20 characters of 5 units fill 100
    EXPECT_EQ(l->LineCount(), 1);
    l->SetText("short");
    EXPECT_EQ(l->FinalFontSize(), 20);
    l->SetText("");
    EXPECT_EQ(l->LineCount(), 0);
    EXPECT_EQ(l->PrintedSize(), (Vec2{0, 0}));
}

TEST_F(UILabelTest, ExplicitLineBreaksAndMaxLines) {
    UILabel* l = Label(400, 400, UILabel::Overflow::ClampContent, "a\nb\nc");
    EXPECT_EQ(l->LineCount(), 3);
    EXPECT_EQ(l->ProcessedText(), "a\nb\nc");
    l->SetMaxLineCount(2);
    EXPECT_EQ(l->ProcessedText(), "a\nb");
}

TEST_F(UILabelTest, AlignmentAndEffectsReachTheRenderer) {
    UILabel* l = Label(200, 20, UILabel::Overflow::ClampContent, "abcd");
    l->SetAlignment(UILabel::Alignment::Right);
    l->SetEffectStyle(UILabel::Effect::Outline);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The widget spans -100..100; right-aligned text of 40 units starts at 60 (design 444).
    EXPECT_FLOAT_EQ(texts[0].rect.x, 384 + 60);
    l->SetAlignment(UILabel::Alignment::Center);
    EXPECT_FLOAT_EQ(Texts()[0].rect.x, 384 - 20);
}

// A popup growing in scales its labels with it: the text is drawn at the parent's scale, inside
// the scaled box, not at full size over a panel that is still small.
TEST_F(UILabelTest, TextIsDrawnAtTheScaleOfItsParents) {
    GameObject* popup = Make("Popup");
    auto* l = Make("_lbTitle", popup)->AddComponent<UILabel>();
    l->SetDimensions(200, 20);
    l->SetFontSize(20);
    l->SetText("abcd");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_FLOAT_EQ(Texts()[0].rect.h, 20);
    popup->SetLocalScale({0.5f, 0.5f, 1});
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].rect.h, 10);
    // 40 units of text at full size, 20 at half, centred on the screen's middle (design 384).
    EXPECT_NEAR(texts[0].rect.x, 384 - 10, 0.5);
    EXPECT_LE(texts[0].rect.w, 21);
    popup->SetLocalScale({0.01f, 0.01f, 1});
    EXPECT_TRUE(Texts().empty()) << "a popup still closed to a point draws no text";
}

// The labels a font change lays out again are the world's, inactive ones too, however labels
// come and go: each alive once, none freed.
TEST_F(UILabelTest, EveryLabelAliveIsListedOnceAsLabelsComeAndGo) {
    const auto listed = [] {
        std::vector<UILabel*> every = UILabel::Every();
        std::vector<UILabel*> world = World::Main().FindObjectsOfType<UILabel>(true);
        std::sort(every.begin(), every.end());
        std::sort(world.begin(), world.end());
        return every == world;
    };
    std::vector<GameObject*> objects;
    GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    for (int i = 0; i < 24; ++i) {
        GameObject* o = Make("_lb" + std::to_string(i), i % 3 == 0 ? hidden : nullptr);
        o->AddComponent<UILabel>();
        if (i % 4 == 0) Make("_lbInner", o)->AddComponent<UILabel>();
        objects.push_back(o);
    }
    ASSERT_EQ(UILabel::Every().size(), 30u);
    ASSERT_TRUE(listed());
    // Freed out of the order they came in: the first, the last, from the middle, a whole tree.
    for (const int i : {0, 23, 11, 12, 5, 4}) {
        World::Main().Destroy(objects[static_cast<size_t>(i)]);
        World::Main().FlushDestroyQueue();
        ASSERT_TRUE(listed()) << "after label " << i;
    }
    World::Main().Destroy(hidden);
    World::Main().FlushDestroyQueue();
    EXPECT_TRUE(listed());
    Make("_lbLate")->AddComponent<UILabel>();
    EXPECT_TRUE(listed());
    ResetEngineState();
    EXPECT_TRUE(UILabel::Every().empty());
}

}  // namespace
}  // namespace engine::testing
