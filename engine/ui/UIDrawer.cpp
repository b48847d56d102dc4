#include "engine/ui/UIDrawer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiRegistry.h"

namespace engine {
namespace {

Renderer* g_renderer = nullptr;

struct Entry {
    float cameraDepth;
    int panelDepth;
    const UIPanel* panel;
    int widgetDepth;
    size_t order;
    UIWidget* widget;    // a widget, or
    Drawable* drawable;  // a figure inside a panel
    GameObject* owner;
};

// Panels of equal depth draw in a fixed order (by id), never by address.
uint64_t PanelKey(const UIPanel* panel) {
    if (!panel) return 0;
    return (static_cast<uint64_t>(panel->Id().slot) << 32) | panel->Id().generation;
}

}  // namespace

bool UIDrawer::DrawsInPanel(const Component& component) {
    return component.Owner() && component.Owner()->GetComponentInParent<UIPanel>() != nullptr;
}

void UIDrawer::SetRenderer(Renderer* renderer) {
    g_renderer = renderer;
}
Renderer* UIDrawer::CurrentRenderer() {
    return g_renderer ? g_renderer : RenderSystem::Main().CurrentRenderer();
}

size_t UIDrawer::DrawCurrent() {
    Renderer* r = CurrentRenderer();
    return r ? Draw(*r) : 0;
}

size_t UIDrawer::Draw(Renderer& renderer) {
    static std::vector<Entry> entries;
    entries.clear();
    const auto& widgets = UiRegistry<UIWidget>::Items();
    for (size_t i = 0; i < widgets.size(); ++i) {
        UIWidget* w = widgets[i];
        GameObject* o = w->Owner();
        if (!o || !w->Enabled() || !o->ActiveInHierarchy()) continue;
        float cameraDepth = 0;
        if (!UICamera::LayerVisible(o->Layer(), &cameraDepth)) continue;
        const UIPanel* panel = w->Panel();
        if (panel && !panel->Enabled()) continue;
        entries.push_back({cameraDepth, panel ? panel->Depth() : 0, panel, w->Depth(), i, w, nullptr, o});
    }
    const size_t widgetCount = entries.size();
    World::Main().ForEachComponent([&](Component& c) {
        auto* d = dynamic_cast<Drawable*>(&c);
        if (!d) return;
        const UIPanel* panel = c.Owner()->GetComponentInParent<UIPanel>();
        if (!panel || !panel->Enabled()) return;
        float cameraDepth = 0;
        if (!UICamera::LayerVisible(c.Owner()->Layer(), &cameraDepth)) return;
        entries.push_back({cameraDepth, panel->Depth(), panel, d->SortingOrder(),
                           widgetCount + entries.size(), nullptr, d, c.Owner()});
    });
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panel != b.panel) return PanelKey(a.panel) < PanelKey(b.panel);
        if (a.widgetDepth != b.widgetDepth) return a.widgetDepth < b.widgetDepth;
        return a.order < b.order;
    });

    size_t drawn = 0;
    const UIPanel* clipPanel = nullptr;
    bool clipped = false;
    UiBox clip;
    for (const Entry& e : entries) {
        if (e.panel != clipPanel) {
            clipPanel = e.panel;
            clipped = e.panel && e.panel->HasClippingInChain();
            if (clipped) clip = e.panel->FinalClipBox();
            renderer.SetClip(clipped ? std::optional<Rect>(clip.ToScreen()) : std::nullopt);
        }
        if (e.drawable) {
            e.drawable->Draw(renderer);
            ++drawn;
            continue;
        }
        const UiBox box = e.widget->WorldBox();
        if (clipped && !clip.Overlaps(box)) continue;
        const float alpha = e.widget->FinalAlpha();
        if (alpha <= 0.001f) continue;
        e.widget->Draw(renderer, box.ToScreen(), alpha);
        ++drawn;
    }
    if (clipped) renderer.SetClip(std::nullopt);
    return drawn;
}

}  // namespace engine
