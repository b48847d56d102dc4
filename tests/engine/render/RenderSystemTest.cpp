#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/render/Drawable.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Draws one rect whose colour's red channel carries its id.
class Marker final : public Component, public Drawable {
  public:
    Marker(float id, int order) : id_(id), order_(order) {}
    void Draw(Renderer& r) override { r.FillRect({0, 0, 1, 1}, {id_, 0, 0, 1}); }
    [[nodiscard]] int SortingOrder() const override { return order_; }

  private:
    float id_;
    int order_;
};

using RenderSystemTest = test::RenderTest;

TEST_F(RenderSystemTest, DrawsByOrderThenFarToNearAndSkipsInactive) {
    NullRenderer r;
    RenderSystem::Main().SetRenderer(&r);
    RenderSystem::Main().Attach();
    auto* near = GameObject::Create("near");
    near->SetLocalPosition({0, 0, -30});
    near->AddComponent<Marker>(1.0f, 0);
    auto* far = GameObject::Create("far");
    far->SetLocalPosition({0, 0, -10});
    far->AddComponent<Marker>(2.0f, 0);
    auto* front = GameObject::Create("front");
    front->SetLocalPosition({0, 0, 50});
    front->AddComponent<Marker>(3.0f, 3000);  // a high render order beats depth
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Marker>(4.0f, 0);
    hidden->SetActive(false);
    RenderSystem::Main().AddPass(10, [](Renderer& rr) { rr.FillRect({0, 0, 1, 1}, {5, 0, 0, 1}); });
    RenderSystem::Main().AddPass(-10, [](Renderer& rr) { rr.FillRect({0, 0, 1, 1}, {6, 0, 0, 1}); });

    Application::Main().RunFrame(1.0 / 60);

    std::vector<float> ids;
    for (const auto& c : r.Commands()) ids.push_back(c.color.r);
    EXPECT_EQ(ids, (std::vector<float>{6, 2, 1, 3, 5}));
    EXPECT_EQ(r.FrameCount(), 1);
    EXPECT_EQ(RenderSystem::Main().FramesDrawn(), 1);
}

// Drawables of equal order and depth draw in the order a walk of the tree meets them, whatever
// order they were made in, and only while they and every object above them are on: after
// moves between parents, a change of sibling order, a parent turned off and back, a component
// disabled and one destroyed.
TEST_F(RenderSystemTest, TiesDrawInTreeOrderAsTheTreeChanges) {
    NullRenderer r;
    RenderSystem::Main().SetRenderer(&r);
    RenderSystem::Main().Attach();
    const auto drawn = [&] {
        Application::Main().RunFrame(1.0 / 60);
        std::vector<float> ids;
        for (const auto& c : r.Commands()) ids.push_back(c.color.r);
        return ids;
    };
    auto* b = GameObject::Create("b");
    auto* a = GameObject::Create("a");
    auto* leaf = GameObject::Create("leaf", b);
    leaf->AddComponent<Marker>(3.0f, 0);
    b->AddComponent<Marker>(2.0f, 0);  // an object's own come before its children's
    a->AddComponent<Marker>(4.0f, 0);
    auto* second = a->AddComponent<Marker>(5.0f, 0);
    auto* early = GameObject::Create("early", a);
    early->AddComponent<Marker>(6.0f, 0);
    auto* late = GameObject::Create("late", a);
    late->AddComponent<Marker>(7.0f, 0);
    EXPECT_EQ(drawn(), (std::vector<float>{2, 3, 4, 5, 6, 7}));

    late->SetSiblingIndex(0);
    leaf->SetParent(early);
    EXPECT_EQ(drawn(), (std::vector<float>{2, 4, 5, 7, 6, 3}));

    early->SetActive(false);
    second->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<float>{2, 4, 7}));
    early->SetActive(true);
    World::Main().Destroy(late);
    EXPECT_EQ(drawn(), (std::vector<float>{2, 4, 6, 3}));
}

}  // namespace
}  // namespace engine
