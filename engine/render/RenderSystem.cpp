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

const std::vector<RenderSystem::Found>& RenderSystem::ActiveDrawables() {
    static std::vector<Found> found;
    static std::vector<int> paths;  // each one's place in the tree, from its root down
    struct Place {
        size_t at, length;
    };
    static std::vector<Place> places;
    static std::vector<uint32_t> order;
    static std::vector<Found> gathered;
    gathered.clear();
    paths.clear();
    places.clear();
    for (Drawable* d : Drawable::All()) {
        auto* c = dynamic_cast<Component*>(d);
        if (!c || !c->Enabled() || c->IsDestroyed() || !c->Owner() || !c->Owner()->ActiveInHierarchy())
            continue;
        // Its component's index, then its object's sibling indices up to the root, reversed.
        const size_t at = paths.size();
        const GameObject* o = c->Owner();
        int index = 0;
        while (index < o->ComponentCount() && o->ComponentAt(index) != c) ++index;
        paths.push_back(index);
        for (; o->Parent(); o = o->Parent()) paths.push_back(o->SiblingIndex());
        const int root = o->SiblingIndex();
        if (World::Main().Root(root) != o) {  // not in the world's tree: no walk meets it
            paths.resize(at);
            continue;
        }
        paths.push_back(root);
        std::reverse(paths.begin() + static_cast<std::ptrdiff_t>(at), paths.end());
        places.push_back({at, paths.size() - at});
        gathered.push_back({d, c});
    }
    order.resize(gathered.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // An object's components come before its children: its path is a prefix of theirs, and a
    // component's index is the last of its path, so compare objects first, then components.
    std::sort(order.begin(), order.end(), [](uint32_t a, uint32_t b) {
        const Place& pa = places[a];
        const Place& pb = places[b];
        const int* x = paths.data() + pa.at;
        const int* y = paths.data() + pb.at;
        const size_t na = pa.length - 1, nb = pb.length - 1;  // the object's part
        for (size_t k = 0; k < std::min(na, nb); ++k)
            if (x[k] != y[k]) return x[k] < y[k];
        if (na != nb) return na < nb;  // the same object path up to one's end: the ancestor first
        return x[na] < y[nb];
    });
    found.clear();
    for (uint32_t i : order) found.push_back(gathered[i]);
    return found;
}

void RenderSystem::DrawWorld(Renderer& renderer) {
    struct Item {
        Drawable* drawable;
        int order;
        float z;
    };
    static std::vector<Item> items;
    items.clear();
    const auto& skip = Main().worldSkip_;
    for (const Found& f : ActiveDrawables())
        if (!skip || !skip(*f.component))
            items.push_back({f.drawable, f.drawable->SortingOrder(), f.component->Owner()->Position().z});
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
