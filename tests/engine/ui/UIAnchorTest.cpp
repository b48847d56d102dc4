// Anchors: edge anchors with pixel offsets follow their target; chains update target first;
// side anchors place an object at a container's side; a chain of run-once anchors keeps the
// places it was laid at and survives a cycle.

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"

namespace engine::testing {
namespace {

class UIAnchorTest : public UiTest {
  protected:
    UISprite* Sprite(const std::string& name, GameObject* parent, Vec3 pos, int w, int h) {
        GameObject* o = Make(name, parent, pos);
        auto* s = o->AddComponent<UISprite>();
        s->SetDimensions(w, h);
        return s;
    }
};

TEST_F(UIAnchorTest, EdgeAnchorsFollowAResizedTarget) {
    UISprite* box = Sprite("Box", nullptr, {0, 0, 0}, 400, 200);
    UISprite* inner = Sprite("Inner", nullptr, {0, 0, 0}, 10, 10);
    inner->SetPivot(UIWidget::Pivot::BottomLeft);
    inner->SetAnchor(box->Owner(), 10, 20, -30, -40);  // left, bottom, right, top
    UiBox b = inner->WorldBox();
    EXPECT_FLOAT_EQ(b.minX, -190);
    EXPECT_FLOAT_EQ(b.minY, -80);
    EXPECT_FLOAT_EQ(b.maxX, 170);
    EXPECT_FLOAT_EQ(b.maxY, 60);

    // The target grows and moves; the next frame (or UpdateAnchors now) follows.
    box->SetDimensions(600, 300);
    box->Owner()->SetLocalPosition({100, 50, 0});
    Frame();
    b = inner->WorldBox();
    EXPECT_FLOAT_EQ(b.minX, -190);
    EXPECT_FLOAT_EQ(b.minY, -80);
    EXPECT_FLOAT_EQ(b.maxX, 370);
    EXPECT_FLOAT_EQ(b.maxY, 160);
    EXPECT_EQ(inner->Width(), 560);
    EXPECT_EQ(inner->Height(), 240);

    box->SetDimensions(100, 100);
    inner->UpdateAnchors();
    EXPECT_EQ(inner->Width(), 60);

    inner->ClearAnchors();
    box->SetDimensions(800, 800);
    Frame();
    EXPECT_EQ(inner->Width(), 60);
}

TEST_F(UIAnchorTest, OneAnchoredEdgeMovesTheWidgetAndKeepsItsSize) {
    UISprite* bar = Sprite("Bar", nullptr, {0, 0, 0}, 600, 100);
    UISprite* icon = Sprite("Icon", nullptr, {0, 0, 0}, 50, 50);
    icon->leftAnchor = {Handle<GameObject>(bar->Owner()), 1, 8};  // 8 px right of the bar's right edge
    icon->UpdateAnchors();
    EXPECT_FLOAT_EQ(icon->WorldBox().minX, 308);
    EXPECT_EQ(icon->Width(), 50);
    bar->SetWidth(200);
    Frame();
    EXPECT_FLOAT_EQ(icon->WorldBox().minX, 108);
    EXPECT_EQ(icon->Width(), 50);
}

TEST_F(UIAnchorTest, ChainUpdatesTargetsFirstWithinOneFrame) {
    UISprite* root = Sprite("Root", nullptr, {0, 0, 0}, 300, 300);
    // Created in reverse order, so a naive per-object update would lag a frame per link.
    UISprite* c = Sprite("C", nullptr, {0, 0, 0}, 10, 10);
    UISprite* b = Sprite("B", nullptr, {0, 0, 0}, 10, 10);
    b->SetAnchor(root->Owner(), 10, 10, -10, -10);
    c->SetAnchor(b->Owner(), 10, 10, -10, -10);
    EXPECT_EQ(c->Width(), 260);
    root->SetDimensions(500, 500);
    Frame();
    EXPECT_EQ(b->Width(), 480);
    EXPECT_EQ(c->Width(), 460);
}

TEST_F(UIAnchorTest, SideAnchorPlacesAtTheContainerSideWithPixelOffset) {
    UISprite* container = Sprite("Container", nullptr, {100, 100, 0}, 200, 100);
    GameObject* marker = Make("Marker");
    marker->SetLocalPosition({0, 0, -2});
    auto* anchor = marker->AddComponent<UIAnchor>();
    anchor->SetContainer(container->Owner());
    anchor->SetSide(UIAnchor::Side::TopRight);
    anchor->SetPixelOffset({-10, 5});
    anchor->UpdateAnchor();
    EXPECT_EQ(marker->Position(), (Vec3{190, 155, -2}));

    container->SetDimensions(400, 100);
    Frame();
    EXPECT_EQ(marker->Position(), (Vec3{290, 155, -2}));

    // Without a container the screen is the rectangle.
    anchor->SetContainer(nullptr);
    anchor->SetSide(UIAnchor::Side::Bottom);
    anchor->SetPixelOffset({0, 40});
    anchor->UpdateAnchor();
    EXPECT_EQ(marker->Position(), (Vec3{0, -683 + 40, -2}));
}

// A chain of run-once side anchors (world panels laid one above the other): once laid, the
// chain moves with its parent, and re-linking the lowest piece above the highest, which makes
// the links run in a circle, places only the piece asked for.
TEST_F(UIAnchorTest, RunOnceChainKeepsItsPlacesAndSurvivesACycle) {
    GameObject* content = Make("Content");
    GameObject* base = Make("Base");
    std::vector<UIAnchor*> links;
    GameObject* below = base;
    for (int i = 0; i < 3; ++i) {
        UISprite* piece = Sprite("Piece" + std::to_string(i), content, {}, 100, 300);
        auto* anchor = piece->Owner()->AddComponent<UIAnchor>();
        anchor->SetRunOnlyOnce(true);
        anchor->SetContainer(below);
        anchor->SetPixelOffset({0, i == 0 ? 0.0f : 200.0f});
        anchor->UpdateAnchor();
        links.push_back(anchor);
        below = piece->Owner();
    }
    ASSERT_EQ(links[2]->Owner()->Position().y, 400);

    // The content scrolls; a frame (and each piece's first update) leaves the pieces in place.
    content->SetLocalPosition({0, -1000, 0});
    Frame();
    EXPECT_EQ(links[0]->Owner()->Position().y, -1000);
    EXPECT_EQ(links[2]->Owner()->Position().y, -600);

    // The lowest piece goes on top; the next one still names it as its container.
    links[0]->SetContainer(links[2]->Owner());
    links[0]->SetPixelOffset({0, 200});
    links[0]->UpdateAnchor();
    EXPECT_EQ(links[0]->Owner()->Position().y, -400);
    EXPECT_EQ(links[1]->Owner()->Position().y, -800);

    // Placed again on request, a piece takes its container's present place.
    links[1]->UpdateAnchor();
    EXPECT_EQ(links[1]->Owner()->Position().y, -200);

    // Anchors that follow every frame and name each other in a circle still end.
    for (UIAnchor* link : links) link->SetRunOnlyOnce(false);
    links[2]->SetContainer(links[1]->Owner());
    Frame();
    EXPECT_EQ(links[1]->Owner()->Position().y - links[0]->Owner()->Position().y, 200);
}

}  // namespace
}  // namespace engine::testing
