#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/objects/GameObject.h"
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

}  // namespace
}  // namespace engine
