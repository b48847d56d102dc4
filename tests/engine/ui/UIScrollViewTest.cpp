// Scroll views: dragging, momentum, springing back inside the bounds, callbacks, scroll bars.

#include "UiTestSupport.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"

namespace engine::testing {
namespace {

// A vertical list 400 x 300 showing 10 rows of 100 (content 1000 high, from y 150 down).
class UIScrollViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        list = Make("01. WorldList");
        panel = list->AddComponent<UIPanel>();
        panel->SetClipping(UIPanel::Clipping::Clip);
        panel->SetBaseClipRegion({0, 0}, {400, 300});
        view = list->AddComponent<UIScrollView>();
        GameObject* grid = Make("_obGrid", list, {0, 100, 0});
        for (int i = 0; i < 10; ++i) {
            GameObject* row = Make("Row" + std::to_string(i), grid);
            row->AddComponent<UISprite>()->SetDimensions(400, 100);
            row->AddComponent<UITouchArea>();
            row->AddComponent<UIDragScrollView>();
        }
        auto* g = grid->AddComponent<UIGrid>();
        g->arrangement = UIGrid::Arrangement::Vertical;
        g->cellHeight = 100;
        g->Reposition();
    }
    float ScrollY() const { return list->LocalPosition().y; }

    GameObject* list = nullptr;
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
};

TEST_F(UIScrollViewTest, BoundsAreTheContentInPanelSpace) {
    const UiBox b = view->Bounds();
    EXPECT_FLOAT_EQ(b.maxY, 150);
    EXPECT_FLOAT_EQ(b.minY, -850);
    EXPECT_FLOAT_EQ(b.Width(), 400);
    EXPECT_EQ(view->ConstrainOffset(), (Vec3{0, 0, 0}));
    // Bounds are cached until invalidated.
    list->Find("_obGrid/Row9")->SetActive(false);
    EXPECT_FLOAT_EQ(view->Bounds().minY, -850);
    view->InvalidateBounds();
    EXPECT_FLOAT_EQ(view->Bounds().minY, -750);
}

TEST_F(UIScrollViewTest, DragMovesContentUnderAFixedWindowWithCallbacks) {
    std::vector<std::string> events;
    view->onDragStarted = [&] { events.push_back("started"); };
    view->onDragFinished = [&] { events.push_back("finished"); };
    view->onPress = [&](bool down) { events.push_back(down ? "press" : "release"); };
    std::vector<float> positions;
    view->onPositionChanged.push_back([&](Vec2 p) { positions.push_back(p.y); });

    Press({0, 0});
    Move({30, 100});  // vertical list: x is ignored
    EXPECT_FLOAT_EQ(ScrollY(), 100);
    EXPECT_FLOAT_EQ(list->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, -100);
    EXPECT_FLOAT_EQ(panel->FinalClipBox().maxY, 150);  // the window did not move
    Release({30, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "started", "release", "finished"}));
    EXPECT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.front(), 100);
}

TEST_F(UIScrollViewTest, MomentumCarriesOnAfterReleaseAndStops) {
    bool stopped = false;
    view->onStoppedMoving = [&] { stopped = true; };
    Press({0, 0});
    Move({0, 100});
    Move({0, 200});
    Release({0, 200});
    const float atRelease = ScrollY();
    Frames(5);
    EXPECT_GT(ScrollY(), atRelease);
    Frames(120);
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(view->CurrentMomentum().Length(), 0);
    EXPECT_EQ(view->ConstrainOffset(), (Vec3{0, 0, 0}));
}

TEST_F(UIScrollViewTest, DraggedPastTheTopItSpringsBack) {
    Press({0, 0});
    Move({0, -150});  // pulls the content down past its top edge
    EXPECT_LT(ScrollY(), 0);
    Release({0, -150});
    auto* spring = list->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->Enabled());
    Frames(120);
    EXPECT_NEAR(ScrollY(), 0, 0.01);
    EXPECT_FALSE(spring->Enabled());
    EXPECT_NEAR(panel->ClipOffset().y, 0, 0.01);
}

TEST_F(UIScrollViewTest, SpringMoveToATargetLandsAtOnceWithHugeStrength) {
    bool done = false;
    SpringPanel::Begin(list, {0, 400, 0}, 99999.9f)->onFinished = [&] { done = true; };
    Frame();
    EXPECT_FLOAT_EQ(ScrollY(), 400);
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, -400);
    EXPECT_TRUE(done);
}

TEST_F(UIScrollViewTest, RestrictAndDragAmountAndScrollBar) {
    view->MoveRelative({0, 2000, 0});
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    EXPECT_FLOAT_EQ(ScrollY(), 700);  // the last row's bottom sits at the window's bottom
    EXPECT_FALSE(view->RestrictWithinBounds(true));

    GameObject* barObject = Make("ScrollBar", nullptr, {250, 0, 0});
    auto* bg = barObject->AddComponent<UISprite>();
    bg->SetDimensions(20, 300);
    GameObject* thumb = Make("Thumb", barObject);
    auto* fg = thumb->AddComponent<UISprite>();
    auto* bar = barObject->AddComponent<UIScrollBar>();
    bar->SetWidgets(bg, fg);
    view->SetScrollBars(nullptr, bar);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_FLOAT_EQ(bar->BarSize(), 0.3f);
    EXPECT_EQ(fg->Height(), 90);

    view->SetDragAmount(0, 0.5f);
    EXPECT_FLOAT_EQ(ScrollY(), 350);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    bar->SetValue(0);  // the bar drives the view back
    EXPECT_FLOAT_EQ(ScrollY(), 0);
}

}  // namespace
}  // namespace engine::testing
