// Scroll views: dragging, momentum, springing back inside the bounds, callbacks, scroll bars, and
// the mouse wheel at a point of the screen.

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

// A wheel turn at a UI world point, in wheel steps (y > 0 away from the user), then one frame.
void WheelAt(Vec2 world, float dy, float dx = 0) {
    const Vec2 at = UIRoot::WorldToDesign(world);
    Application::Main().PushEvent(Wheel{at.x, at.y, dx, dy});
    Application::Main().RunFrame(1.0 / 60);
}

TEST_F(UIScrollViewTest, TheWheelOverAListScrollsItAsAShortDragWithoutMomentum) {
    std::vector<std::string> events;
    view->onDragStarted = [&] { events.push_back("started"); };
    view->onDragFinished = [&] { events.push_back("finished"); };
    view->onPress = [&](bool down) { events.push_back(down ? "press" : "release"); };

    WheelAt({0, 0}, -1);  // towards the player: the rows below come up
    EXPECT_FLOAT_EQ(ScrollY(), UIScrollView::kWheelStep);
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, -UIScrollView::kWheelStep);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "started", "release", "finished"}));
    Frames(30);
    EXPECT_FLOAT_EQ(ScrollY(), UIScrollView::kWheelStep) << "no glide after a wheel step";
    WheelAt({100, -100}, -2.5f);
    EXPECT_FLOAT_EQ(ScrollY(), 3.5f * UIScrollView::kWheelStep);
    WheelAt({0, 0}, 3.5f);
    EXPECT_NEAR(ScrollY(), 0, 0.01);

    // Past the top the content gives way and springs back, as after a drag.
    WheelAt({0, 0}, 1);
    EXPECT_LT(ScrollY(), 0);
    EXPECT_TRUE(list->GetComponent<SpringPanel>()->Enabled());
    Frames(120);
    EXPECT_NEAR(ScrollY(), 0, 0.01);
}

TEST_F(UIScrollViewTest, TheWheelScrollsOnlyTheViewUnderThePointerAndNotWhileHeld) {
    // Outside the list's window, and over a dialog panel in front of it: nothing moves.
    WheelAt({0, 400}, -1);
    GameObject* dialog = Make("Dialog");
    dialog->AddComponent<UIPanel>()->SetDepth(5);
    GameObject* body = Make("Body", dialog, {0, -100, 0});
    body->AddComponent<UISprite>()->SetDimensions(300, 100);
    body->AddComponent<UITouchArea>();
    WheelAt({0, -100}, -1);
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    // Over a row that is no drag area of its own, the list still takes the wheel.
    dialog->SetActive(false);
    list->Find("_obGrid/Row0")->GetComponent<UIDragScrollView>()->SetEnabled(false);
    WheelAt({0, 100}, -1);
    EXPECT_FLOAT_EQ(ScrollY(), UIScrollView::kWheelStep);

    // A finger holding the list owns it.
    Press({0, 0});
    WheelAt({0, 0}, -1);
    EXPECT_FLOAT_EQ(ScrollY(), UIScrollView::kWheelStep);
    Release({0, 0});

    // A horizontal strip takes the vertical wheel too: down shows what lies to the right.
    view->movement = UIScrollView::Movement::Horizontal;
    view->restrictWithinPanel = false;
    const float x = list->LocalPosition().x;
    WheelAt({0, 0}, -1);
    EXPECT_FLOAT_EQ(list->LocalPosition().x, x - UIScrollView::kWheelStep);
}

}  // namespace
}  // namespace engine::testing
