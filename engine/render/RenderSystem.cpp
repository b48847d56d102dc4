#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/render/Drawable.h"

namespace engine {

RenderSystem& RenderSystem::Main() {
    static RenderSystem system;
    return system;
}

int RenderSystem::AddPass(int order, Pass pass) {
    passes_.push_back({nextId_, order, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return nextId_++;
}

void RenderSystem::RemovePass(int id) {
    std::erase_if(passes_, [id](const Entry& e) { return e.id == id; });
}

void RenderSystem::Attach() {
    if (hookId_ != 0) Application::Main().RemovePhaseHook(hookId_);
    hookId_ = Application::Main().AddPhaseHook(FramePhase::Draw, [this] { DrawFrame(); });
}

void RenderSystem::DrawFrame() {
    if (!renderer_) return;
    renderer_->BeginFrame(clear_);
    bool worldDrawn = false;
    const auto passes = passes_;  // a pass may add or remove passes
    for (const auto& p : passes) {
        if (!worldDrawn && p.order > kWorldPassOrder) {
            DrawWorld(*renderer_);
            worldDrawn = true;
        }
        renderer_->SetClip(std::nullopt);
        p.pass(*renderer_);
    }
    if (!worldDrawn) DrawWorld(*renderer_);
    renderer_->SetClip(std::nullopt);
    renderer_->EndFrame();
    ++frames_;
    if (present_) present_();
}

void RenderSystem::DrawWorld(Renderer& renderer) {
    struct Item {
        Drawable* drawable;
        int order;
        float z;
    };
    std::vector<Item> items;
    const auto& skip = Main().worldSkip_;
    World::Main().ForEachComponent([&items, &skip](Component& c) {
        auto* d = dynamic_cast<Drawable*>(&c);
        if (!d || (skip && skip(c))) return;  // the skip walks up the tree: drawables only
        items.push_back({d, d->SortingOrder(), c.Owner()->Position().z});
    });
    // Lower z is nearer, so higher z draws first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    for (const auto& item : items) item.drawable->Draw(renderer);
}

void RenderSystem::Reset() {
    renderer_ = nullptr;
    passes_.clear();
    present_ = nullptr;
    worldSkip_ = nullptr;
    hookId_ = 0;
    frames_ = 0;
}

}  // namespace engine
