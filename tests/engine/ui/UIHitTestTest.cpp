// Hit tests: front to back by camera, panel depth and widget depth, cut by clip regions.

#include "UiTestSupport.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"

namespace engine::testing {
namespace {

class UIHitTestTest : public UiTest {
  protected:
    GameObject* Panel(const std::string& name, int depth) {
        GameObject* o = Make(name);
        o->AddComponent<UIPanel>()->SetDepth(depth);
        return o;
    }
    // A touchable sprite of the given size and depth, recording clicks by name.
    GameObject* Button(const std::string& name, GameObject* parent, Vec3 pos, Vec2 size, int depth) {
        GameObject* o = Make(name, parent, pos);
        auto* s = o->AddComponent<UISprite>();
        s->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
        s->SetDepth(depth);
        o->AddComponent<UITouchArea>();
        UIEventListener::Get(o)->onClick = [this](GameObject* g) { clicks.push_back(g->Name()); };
        return o;
    }
    std::string HitName(Vec2 p) {
        UITouchArea* a = UIInputRouter::Main().HitTest(p);
        return a ? a->Owner()->Name() : "none";
    }
    std::vector<std::string> clicks;
};

TEST_F(UIHitTestTest, PanelDepthWinsOverWidgetDepthAcrossOverlappingPanels) {
    GameObject* back = Panel("Back", 10);
    GameObject* front = Panel("Front", 20);
    Button("DeepWidgetInBackPanel", back, {0, 0, 0}, {300, 300}, 50);
    Button("ShallowWidgetInFrontPanel", front, {100, 0, 0}, {300, 300}, 1);
    Button("OnTopInFrontPanel", front, {120, 0, 0}, {100, 100}, 2);

    EXPECT_EQ(HitName({-100, 0}), "DeepWidgetInBackPanel");    // only the back one is there
    EXPECT_EQ(HitName({50, 0}), "ShallowWidgetInFrontPanel");  // front panel beats deeper widget
    EXPECT_EQ(HitName({120, 0}), "OnTopInFrontPanel");         // same panel: widget depth
    EXPECT_EQ(HitName({0, 400}), "none");

    front->GetComponent<UIPanel>()->SetDepth(5);
    EXPECT_EQ(HitName({50, 0}), "DeepWidgetInBackPanel");

    Tap({50, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"DeepWidgetInBackPanel"});
}

TEST_F(UIHitTestTest, ClippedScrollViewOnlyTakesTouchesInsideItsRegion) {
    GameObject* screen = Panel("Screen", 1);
    Button("Background", screen, {0, 0, 0}, {768, 1366}, 0);
    GameObject* list = Panel("List", 5);
    auto* panel = list->GetComponent<UIPanel>();
    panel->SetClipping(UIPanel::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0}, {400, 200});
    auto* view = list->AddComponent<UIScrollView>();
    // A tall row reaching far outside the clip region.
    Button("Row", list, {0, 0, 0}, {400, 1000}, 1);

    EXPECT_EQ(HitName({0, 50}), "Row");
    EXPECT_EQ(HitName({0, 300}), "Background");  // the row is there, but clipped away
    EXPECT_EQ(HitName({250, 0}), "Background");

    // Scrolling moves the content, not the window: the touch point inside still hits the row,
    // and the part of the row that came into view is touchable.
    view->MoveRelative({0, -400, 0});
    EXPECT_EQ(HitName({0, 50}), "Row");
    EXPECT_EQ(panel->ClipOffset().y, 400);
    EXPECT_EQ(HitName({0, 300}), "Background");
    view->MoveRelative({0, 1000, 0});  // net +600: the row now spans 100..1100 in the world
    EXPECT_EQ(HitName({0, 50}), "Background");
}

TEST_F(UIHitTestTest, InactiveDisabledAndCameralessLayersAreSkipped) {
    GameObject* p = Panel("P", 1);
    GameObject* top = Button("Top", p, {0, 0, 0}, {100, 100}, 9);
    Button("Under", p, {0, 0, 0}, {100, 100}, 1);
    EXPECT_EQ(HitName({0, 0}), "Top");
    top->GetComponent<UITouchArea>()->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0}), "Under");
    top->GetComponent<UITouchArea>()->SetEnabled(true);
    top->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "Under");
    top->SetActive(true);

    // Once cameras exist, only layers with a camera are touchable; higher camera depth first.
    GameObject* cam9 = Make("Camera9");
    cam9->SetLayer(9);
    cam9->AddComponent<UICamera>()->SetDepth(1);
    EXPECT_EQ(HitName({0, 0}), "none");
    p->SetLayerRecursively(9);
    EXPECT_EQ(HitName({0, 0}), "Top");
    GameObject* overlay = Panel("Overlay", 0);
    Button("Loading", overlay, {0, 0, 0}, {50, 50}, 0);
    overlay->SetLayerRecursively(19);
    GameObject* cam19 = Make("Camera19");
    cam19->SetLayer(19);
    cam19->AddComponent<UICamera>()->SetDepth(5);
    EXPECT_EQ(HitName({0, 0}), "Loading");
    EXPECT_EQ(UICamera::FindCameraForLayer(19), cam19->GetComponent<UICamera>());
    EXPECT_EQ(UICamera::FindCameraForLayer(15), nullptr);
}

TEST_F(UIHitTestTest, PressDragReleaseAndClickReachTheTouchArea) {
    GameObject* p = Panel("P", 1);
    GameObject* area = Button("Swipe", p, {0, 0, 0}, {500, 500}, 1);
    std::vector<std::string> events;
    Vec2 total{};
    auto* l = UIEventListener::Get(area);
    l->onPress = [&](GameObject*, bool down) { events.push_back(down ? "press" : "release"); };
    l->onDragStart = [&](GameObject*) { events.push_back("dragstart"); };
    l->onDrag = [&](GameObject*, Vec2 d) {
        events.push_back("drag");
        total = total + d;
    };
    l->onDragEnd = [&](GameObject*) { events.push_back("dragend"); };
    l->onClick = [&](GameObject*) { events.push_back("click"); };

    Press({0, 0});
    Move({4, 0});  // under the drag threshold: nothing yet
    Move({30, 5});
    Move({80, 10});
    Release({80, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "dragstart", "drag", "drag", "release", "dragend"}));
    EXPECT_FLOAT_EQ(total.x, 80);  // deltas add up to the whole movement since the press
    EXPECT_FLOAT_EQ(total.y, 10);

    events.clear();
    Tap({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));

    // Released elsewhere: no click.
    events.clear();
    Press({0, 0});
    Release({300, 300});
    EXPECT_EQ(events.back(), "dragend");
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 0);
}

// A finger that stays put keeps its tap when the button moves from under it (a popup growing
// in), whether the dim behind or nothing holds the point then; not when a dialog opened over
// the point, or the button stopped taking touches. A release a step off a button that stayed
// is a tap too.
TEST_F(UIHitTestTest, ATapKeepsTheButtonThatMovedFromUnderTheFinger) {
    Button("Dim", Panel("Back", 1), {0, 0, 0}, {400, 400}, 0);
    struct Case {
        const char* what;
        Vec2 press, release;
        std::function<void(GameObject* next)> between;  // while the finger is down
        std::vector<std::string> clicks;
    };
    const auto moveUp = [](GameObject* next) {
        next->SetLocalPosition(next->LocalPosition() + Vec3{0, 60, 0});
    };
    GameObject* dialog = nullptr;
    const Case cases[] = {
        {"moved, the dim behind", {0, 0}, {0, 0}, moveUp, {"Next"}},
        {"moved, nothing behind", {300, 0}, {300, 0}, moveUp, {"Next"}},
        {"moved, a dialog opened over the point",
         {0, 0},
         {0, 0},
         [&](GameObject* next) {
             moveUp(next);
             dialog = Button("Dialog", Panel("Dialog", 9), {0, 0, 0}, {100, 100}, 0);
         },
         {}},
        {"moved, no longer touchable",
         {0, 0},
         {0, 0},
         [&](GameObject* next) {
             moveUp(next);
             next->GetComponent<UITouchArea>()->SetEnabled(false);
         },
         {}},
        {"stayed, released a step off it", {45, 0}, {53, 0}, [](GameObject*) {}, {"Next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* next =
            Button("Next", Panel("Popup", 5), {c.press.x < 100 ? 0.0f : c.press.x, 0, 0}, {100, 40}, 1);
        clicks.clear();
        Press(c.press);
        c.between(next);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks);
        // Out of the way of the next case.
        next->SetActive(false);
        if (dialog) dialog->SetActive(false);
    }
}

TEST_F(UIHitTestTest, LostReleaseIsMadeUpBeforeTheNextPress) {
    GameObject* p = Panel("P", 1);
    GameObject* a = Button("A", p, {-200, 0, 0}, {100, 100}, 1);
    int releases = 0;
    UIEventListener::Get(a)->onPress = [&](GameObject*, bool down) { releases += down ? 0 : 1; };
    Press({-200, 0});
    Press({200, 0});  // the same finger again: no TouchEnded came for the first press
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(UIInputRouter::Main().PressedObject(), nullptr);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIHitTestTest, BackKeyIsRecordedForItsFrame) {
    int calls = 0;
    UIInputRouter::Main().SetBackHandler([&] { ++calls; });
    Application::Main().PushEvent(KeyPressed{KeyCode::Back});
    Frame();
    EXPECT_TRUE(UIInputRouter::Main().WasBackPressed());
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_FALSE(UIInputRouter::Main().WasBackPressed());
}

}  // namespace
}  // namespace engine::testing
