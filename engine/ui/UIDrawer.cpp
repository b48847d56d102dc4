/*
 * Gathers the visible widgets and the figures inside panels into one list, sorts it back to front
 * and draws it with each panel's clip. DrawOrder keeps the last list's keys and order, so a frame
 * with the same keys skips the sort. The gathered list is rebuilt on each call, since boxes, alpha
 * and clip regions may change while the order stays the same.
 */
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
    uint64_t panelKey;
    int widgetDepth;
    size_t order;   // breaks ties: a widget's place in the registry, a figure's after them
    uint32_t slot;  // place in the list as gathered
    const UIPanel* panel;
    UIWidget* widget;    // a widget, or
    Drawable* drawable;  // a figure inside a panel

    // Leaves out the pointers and the slot: an equal key list may come from other objects, so Draw
    // takes its pointers from the fresh entries and only the indices from DrawOrder.
    [[nodiscard]] bool SameKey(const Entry& o) const {
        return cameraDepth == o.cameraDepth && panelDepth == o.panelDepth && panelKey == o.panelKey &&
               widgetDepth == o.widgetDepth && order == o.order;
    }
};

// Panels of equal depth draw in a fixed order (by id), never by address.
uint64_t PanelKey(const UIPanel* panel) {
    if (!panel) return 0;
    // Slot in the high half, generation in the low: slot 3 with generation 2 gives 0x300000002.
    return (static_cast<uint64_t>(panel->Id().slot) << 32) | panel->Id().generation;
}

// The draw order of a list of entries, sorted again only when a key or the list changed: most
// frames move things without changing what is drawn over what.
class DrawOrder {
  public:
    // Returns indices into `entries`, back to front; the reference holds until the next call
    // changes it. The comparison goes position by position, so gathering the same items in another
    // sequence also causes a sort.
    const std::vector<uint32_t>& Of(const std::vector<Entry>& entries) {
        const bool same = entries.size() == keys_.size() &&
                          std::equal(entries.begin(), entries.end(), keys_.begin(),
                                     [](const Entry& a, const Entry& b) { return a.SameKey(b); });
        if (same) return order_;
        keys_ = entries;
        std::sort(keys_.begin(), keys_.end(), [](const Entry& a, const Entry& b) {
            if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
            if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
            if (a.panelKey != b.panelKey) return a.panelKey < b.panelKey;
            if (a.widgetDepth != b.widgetDepth) return a.widgetDepth < b.widgetDepth;
            return a.order < b.order;
        });
        order_.resize(keys_.size());
        // Widget depths 5, 1, 3 at slots 0, 1, 2 become the order 1, 2, 0 when the other keys are
        // equal.
        for (size_t i = 0; i < keys_.size(); ++i) order_[i] = keys_[i].slot;
        // Back in gathered order, to compare the next frame's list with.
        keys_ = entries;
        return order_;
    }

  private:
    std::vector<Entry> keys_;  // the list last sorted, as gathered
    std::vector<uint32_t> order_;
};

}  // namespace

bool UIDrawer::DrawsInPanel(const Component& component) {
    // Does not ask whether the panel is enabled; Draw leaves out the figures of a disabled panel
    // itself.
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
    // Both statics live across calls, to reuse their memory and the sorted order. A Draw started
    // from within a widget's or figure's Draw would clear the list being walked.
    static std::vector<Entry> entries;
    static DrawOrder drawOrder;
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
        // A widget without a panel sorts as panel depth 0 with key 0, so it comes before a panel
        // of depth 0 under the same camera depth.
        entries.push_back({cameraDepth, panel ? panel->Depth() : 0, PanelKey(panel), w->Depth(), i,
                           static_cast<uint32_t>(entries.size()), panel, w, nullptr});
    }
    const size_t widgetCount = entries.size();
    for (const RenderSystem::Found& f : RenderSystem::ActiveDrawables()) {
        const Component& c = *f.component;
        const UIPanel* panel = c.Owner()->GetComponentInParent<UIPanel>();
        if (!panel || !panel->Enabled()) continue;
        float cameraDepth = 0;
        if (!UICamera::LayerVisible(c.Owner()->Layer(), &cameraDepth)) continue;
        entries.push_back({cameraDepth, panel->Depth(), PanelKey(panel), f.drawable->SortingOrder(),
                           widgetCount + entries.size(), static_cast<uint32_t>(entries.size()), panel,
                           nullptr, f.drawable});
    }

    size_t drawn = 0;
    const UIPanel* clipPanel = nullptr;
    bool clipped = false;
    UiBox clip;
    for (uint32_t index : drawOrder.Of(entries)) {
        const Entry& e = entries[index];
        // The clip is set only when the panel changes. Sorting by panel key keeps these changes
        // few; a panel whose items lie at different camera depths may come up again, and its clip
        // is then set anew.
        if (e.panel != clipPanel) {
            clipPanel = e.panel;
            clipped = e.panel && e.panel->HasClippingInChain();
            if (clipped) clip = e.panel->FinalClipBox();
            renderer.SetClip(clipped ? std::optional<Rect>(clip.ToScreen()) : std::nullopt);
        }
        if (e.drawable) {
            // Figures skip the overlap and alpha tests below and rely on the renderer's clip; they
            // count in the result too.
            e.drawable->Draw(renderer);
            ++drawn;
            continue;
        }
        const UiBox box = e.widget->WorldBox();
        // Leaves out widgets wholly outside the clip region, such as rows scrolled out of a list;
        // those partly inside are cut by the renderer.
        if (clipped && !clip.Overlaps(box)) continue;
        const float alpha = e.widget->FinalAlpha();
        if (alpha <= 0.001f) continue;
        e.widget->Draw(renderer, box.ToScreen(), alpha);
        ++drawn;
    }
    // Whatever draws next with this renderer must not inherit the last panel's clip.
    if (clipped) renderer.SetClip(std::nullopt);
    return drawn;
}

}  // namespace engine
