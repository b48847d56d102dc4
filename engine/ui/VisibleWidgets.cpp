/*
 * Collect walks the registered widgets, drops those that would not show, describes the rest and
 * sorts them into drawing order. ToJson turns such a list into text, and Dump joins the two and
 * writes a file. The tests in Collect run before an entry is filled, so hidden widgets cost no
 * path building or hit test.
 */
#include "engine/ui/VisibleWidgets.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/ColorMarkup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiRegistry.h"

namespace engine {
namespace {

// An entry with its sort keys, compared from top to bottom: camera, panel depth, widget depth,
// then position in the registry.
struct Sorted {
    float camera;
    int panel;
    int depth;
    size_t order;
    VisibleWidget entry;
};

}  // namespace

std::vector<VisibleWidget> VisibleWidgets::Collect() {
    std::vector<Sorted> found;
    const auto& widgets = UiRegistry<UIWidget>::Items();
    for (size_t i = 0; i < widgets.size(); ++i) {
        UIWidget* w = widgets[i];
        GameObject* o = w->Owner();
        if (!o || !w->Enabled() || !o->ActiveInHierarchy()) continue;
        float camera = 0;
        if (!UICamera::LayerVisible(o->Layer(), &camera)) continue;
        const UIPanel* panel = w->Panel();
        // A widget without a panel is kept and sorts as if its panel had depth 0; only a disabled
        // panel hides it.
        if (panel && !panel->Enabled()) continue;
        const UiBox box = w->WorldBox();
        // Overlaps is strict, so a box that merely touches the clip edge counts as clipped away. A
        // partly clipped widget stays, with its whole box as rect.
        if (panel && panel->HasClippingInChain() && !panel->FinalClipBox().Overlaps(box)) continue;
        const float alpha = w->FinalAlpha();
        if (alpha <= 0.001f) continue;

        VisibleWidget v;
        v.name = o->Name();
        v.path = o->Path();
        v.rect = box.ToScreen();
        v.alpha = alpha;
        if (auto* label = dynamic_cast<UILabel*>(w)) {
            v.kind = "UILabel";
            v.text = ColorMarkup::Strip(label->Text());
        } else if (auto* sprite = dynamic_cast<UISprite*>(w)) {
            v.kind = "UISprite";
            v.sprite = sprite->SpriteName();
        } else if (auto* texture = dynamic_cast<UITexture*>(w)) {
            v.kind = "UITexture";
            v.sprite = texture->PlaceholderSprite();
        } else {
            v.kind = "UIWidget";
        }
        // The button decides when the object has both; with neither, enabled stays unset and
        // ToJson leaves it out.
        if (auto* button = o->GetComponent<UIButton>()) {
            v.enabled = button->IsEnabled();
        } else if (auto* area = o->GetComponent<UITouchArea>()) {
            v.enabled = area->Enabled();
        }
        // Hit-tests the centre of the unclipped box, in world space with y up, not the converted
        // v.rect.
        const UITouchArea* hit = UIInputRouter::Main().HitTest(box.Center());
        if (GameObject* reached = hit ? hit->Owner() : nullptr) {
            v.hitPath = reached->Path();
            // Climbs from the widget's object until it meets the one reached. A caption below a
            // button gives true when the button is reached; an unrelated object covering the
            // centre leaves hit false, while hitPath still names it.
            for (const GameObject* up = o; up && !v.hit; up = up->Parent()) v.hit = up == reached;
        }
        found.push_back({camera, panel ? panel->Depth() : 0, w->Depth(), i, std::move(v)});
    }
    // Lower values come first, so the last entry is the frontmost. The registry position settles
    // equal depths.
    std::stable_sort(found.begin(), found.end(), [](const Sorted& a, const Sorted& b) {
        if (a.camera != b.camera) return a.camera < b.camera;
        if (a.panel != b.panel) return a.panel < b.panel;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    std::vector<VisibleWidget> out;
    out.reserve(found.size());
    for (Sorted& s : found) out.push_back(std::move(s.entry));
    return out;
}

// Empty texts and unset values are left out, so a reader must not expect every key. The "hit" key
// holds hitPath; the hit flag itself is not written.
std::string VisibleWidgets::ToJson(const std::vector<VisibleWidget>& widgets) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const VisibleWidget& w : widgets) {
        nlohmann::ordered_json entry;
        entry["class"] = w.kind;
        entry["name"] = w.name;
        entry["path"] = w.path;
        if (!w.text.empty()) entry["text"] = w.text;
        if (!w.sprite.empty()) entry["sprite"] = w.sprite;
        entry["rect"] = {w.rect.x, w.rect.y, w.rect.w, w.rect.h};
        entry["alpha"] = w.alpha;
        if (w.enabled) entry["enabled"] = *w.enabled;
        if (!w.hitPath.empty()) entry["hit"] = w.hitPath;
        list.push_back(std::move(entry));
    }
    // Invalid UTF-8 in a label is shown replaced, not a failed dump.
    return list.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool VisibleWidgets::Dump(const std::string& file) {
    // Opened before Collect runs, so an unwritable path fails early; an existing file is emptied.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("dump: cannot write " + file);
        return false;
    }
    out << ToJson(Collect()) << '\n';
    return static_cast<bool>(out);
}

}  // namespace engine
