// Drawing: panels by depth, widgets by depth, clip regions, alpha, renderer absent.

#include "UiTestSupport.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace engine::testing {
namespace {

class UIDrawerTest : public UiTest {
  protected:
    UISprite* Sprite(const std::string& sprite, GameObject* parent, int depth, Vec3 pos = {},
                     int size = 100) {
        auto* s = Make(sprite, parent, pos)->AddComponent<UISprite>();
        s->SetAtlas("Atlas");
        s->SetSpriteName(sprite);
        s->SetDepth(depth);
        s->SetDimensions(size, size);
        return s;
    }
    std::vector<DrawCall> Draw() {
        renderer.calls.clear();
        UIDrawer::Draw(renderer);
        return renderer.calls;
    }
    RecordingRenderer renderer;
};

TEST_F(UIDrawerTest, PanelsByDepthThenWidgetsByDepth) {
    sprites.Add("Atlas", "Red", {1, 0, 0, 1});
    sprites.Add("Atlas", "Green", {0, 1, 0, 1});
    sprites.Add("Atlas", "Blue", {0, 0, 1, 1});
    GameObject* front = Make("Front");
    front->AddComponent<UIPanel>()->SetDepth(20);
    GameObject* back = Make("Back");
    back->AddComponent<UIPanel>()->SetDepth(10);
    Sprite("Red", front, 0);
    Sprite("Blue", back, 5);
    Sprite("Green", back, 1);
    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(calls[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(calls[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(calls[0].rect, (Rect{334, 633, 100, 100}));
}

// The pass keeps each widget's panel and its order between frames; each change to the tree or a
// depth shows in the next frame's order.
TEST_F(UIDrawerTest, TheOrderFollowsReparentsPanelsAddedOrRemovedAndDepths) {
    sprites.Add("Atlas", "R", {1, 0, 0, 1});
    sprites.Add("Atlas", "G", {0, 1, 0, 1});
    sprites.Add("Atlas", "B", {0, 0, 1, 1});
    auto order = [&] {
        std::string names;
        for (const DrawCall& c : Draw()) names += c.color.r > 0 ? "R" : c.color.g > 0 ? "G" : "B";
        return names;
    };
    GameObject* front = Make("Front");
    auto* frontPanel = front->AddComponent<UIPanel>();
    frontPanel->SetDepth(20);
    frontPanel->SetAlpha(0.5f);
    GameObject* back = Make("Back");
    auto* backPanel = back->AddComponent<UIPanel>();
    backPanel->SetDepth(10);
    GameObject* row = Make("Row", back);
    UISprite* red = Sprite("R", front, 5);
    UISprite* green = Sprite("G", row, 1);
    Sprite("B", back, 3);
    EXPECT_EQ(order(), "GBR");
    EXPECT_EQ(order(), "GBR");

    row->SetParent(front);  // the green sprite moves with its parent
    EXPECT_EQ(order(), "BGR");
    EXPECT_FLOAT_EQ(Draw()[1].color.a, 0.5f);  // faded by its new panel

    red->SetDepth(0);
    EXPECT_EQ(order(), "BRG");
    backPanel->SetDepth(30);
    EXPECT_EQ(order(), "RGB");

    auto* own = row->AddComponent<UIPanel>();
    own->SetDepth(40);
    EXPECT_EQ(order(), "RBG");
    World::Main().Destroy(own);
    EXPECT_EQ(order(), "RGB");
    World::Main().FlushDestroyQueue();
    EXPECT_EQ(order(), "RGB");

    row->SetParent(nullptr);  // a root of its own: no panel at all, drawn first
    EXPECT_EQ(order(), "GRB");
    EXPECT_FLOAT_EQ(Draw()[0].color.a, 1.0f);  // nothing above fades it now
    green->SetEnabled(false);
    EXPECT_EQ(order(), "RB");
}

// A figure that draws one rect of its colour, like a skeleton's part.
class Figure : public Component, public Drawable {
  public:
    Figure(Color c, int order) : color(c), order(order) {}
    void Draw(Renderer& r) override { r.FillRect({0, 0, 10, 10}, color); }
    int SortingOrder() const override { return order; }
    Color color;
    int order;
};

TEST_F(UIDrawerTest, FiguresInsideAPanelDrawWithItsWidgetsByOrderAndNotInTheWorldPass) {
    sprites.Add("Atlas", "Cell", {1, 1, 1, 1});
    sprites.Add("Atlas", "Popup", {0, 0, 1, 1});
    GameObject* board = Make("Board");
    board->AddComponent<UIPanel>()->SetDepth(10);
    GameObject* popup = Make("Popup");
    popup->AddComponent<UIPanel>()->SetDepth(20);
    Sprite("Cell", board, 0);
    Make("unit", board)->AddComponent<Figure>(Color{1, 0, 0, 1}, 5);
    Sprite("Popup", popup, 0);
    Make("free figure")->AddComponent<Figure>(Color{0, 1, 0, 1}, 0);

    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].color, (Color{1, 1, 1, 1}));  // the cell, behind the unit on it
    EXPECT_EQ(calls[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(calls[2].color, (Color{0, 0, 1, 1}));  // the popup's panel covers both

    renderer.calls.clear();
    RenderSystem::DrawWorld(renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);  // only the figure outside every panel
    EXPECT_EQ(renderer.calls[0].color, (Color{0, 1, 0, 1}));
}

TEST_F(UIDrawerTest, ClippingCullsOutsideWidgetsAndSetsTheClipRect) {
    sprites.Add("Atlas", "Row", {1, 1, 1, 1});
    GameObject* list = Make("List", nullptr, {0, 100, 0});
    auto* panel = list->AddComponent<UIPanel>();
    panel->SetClipping(UIPanel::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0}, {300, 200});
    UISprite* inside = Sprite("Row", list, 1, {0, 0, 0});
    UISprite* outside = Sprite("Row", list, 1, {0, -400, 0});
    EXPECT_TRUE(panel->IsVisible(*inside));
    EXPECT_FALSE(panel->IsVisible(*outside));
    const auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].clip.has_value());
    EXPECT_EQ(*calls[0].clip, (Rect{234, 483, 300, 200}));
    EXPECT_FALSE(renderer.clip.has_value());  // reset after the pass

    // A nested clipping panel is cut by its parent's region too.
    GameObject* inner = Make("Inner", list);
    auto* innerPanel = inner->AddComponent<UIPanel>();
    innerPanel->SetClipping(UIPanel::Clipping::Clip);
    innerPanel->SetBaseClipRegion({100, 0}, {300, 100});
    EXPECT_EQ(innerPanel->FinalClipBox(), (UiBox{-50, 50, 150, 150}));
}

TEST_F(UIDrawerTest, AlphaMultipliesDownTheTreeAndInvisibleWidgetsAreSkipped) {
    sprites.Add("Atlas", "Dim", {1, 1, 1, 1});
    GameObject* p = Make("P");
    auto* panel = p->AddComponent<UIPanel>();
    panel->SetAlpha(0.5f);
    UISprite* parent = Sprite("Dim", p, 1);
    UISprite* child = Sprite("Dim", parent->Owner(), 2);
    parent->SetAlpha(0.5f);
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(calls[1].color.a, 0.25f);
    child->SetAlpha(0);
    EXPECT_EQ(Draw().size(), 1u);
    p->SetActive(false);
    EXPECT_TRUE(Draw().empty());
    // A sprite whose atlas entry is missing draws nothing and breaks nothing.
    p->SetActive(true);
    parent->SetSpriteName("Missing");
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UIDrawerTest, FilledSpritesDrawTheirShare) {
    sprites.Add("Atlas", "Gauge", {1, 1, 0, 1});
    UISprite* gauge = Sprite("Gauge", nullptr, 1, {}, 200);
    gauge->SetType(UISprite::Type::Filled);
    gauge->SetFillAmount(0.25f);
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 50);
    gauge->SetFillDirection(UISprite::FillDirection::Vertical);
    gauge->SetFillAmount(0.5f);
    calls = Draw();
    EXPECT_FLOAT_EQ(calls[0].rect.h, 100);
    EXPECT_FLOAT_EQ(calls[0].rect.y, 683);  // the lower half
    gauge->SetFillAmount(0);
    EXPECT_TRUE(Draw().empty());
    gauge->SetFillAmount(1);
    gauge->SetDimensions(10, 10);
    gauge->MakePixelPerfect();
    EXPECT_EQ(gauge->Width(), 64);
}

TEST_F(UIDrawerTest, NoRendererDrawsNothing) {
    sprites.Add("Atlas", "Red", {1, 0, 0, 1});
    Sprite("Red", nullptr, 0);
    EXPECT_EQ(UIDrawer::DrawCurrent(), 0u);
    Frame();  // no renderer attached: the frame draws nothing and breaks nothing
    // The UI is a pass of the render system, drawn after the world.
    RenderSystem::Main().SetRenderer(&renderer);
    RenderSystem::Main().Attach();
    Frame();
    EXPECT_EQ(renderer.calls.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
