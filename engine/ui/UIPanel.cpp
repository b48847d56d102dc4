/*
 * Works out which part of the world a panel lets show. A clip box starts in the panel's local
 * space, is taken to world space and is cut by the other clipping panels up the parent chain; the
 * visibility tests compare a widget or a point with the result. Nothing is cached, so a moved
 * panel counts from the next query.
 */
#include "engine/ui/UIPanel.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {
namespace {

UiBox ScreenBox() {
    return UiBox::FromCenter({0, 0}, {DesignSpace::kWidth, DesignSpace::kHeight});
}

// The two corners are sorted again after the transform, so a mirrored object still yields a box
// with its minimum below its maximum.
UiBox ToWorld(const GameObject& object, const UiBox& local) {
    const Vec3 a = object.LocalToWorld({local.minX, local.minY, 0});
    const Vec3 b = object.LocalToWorld({local.maxX, local.maxY, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

UiBox UIPanel::LocalClipBox() const {
    return UiBox::FromCenter(clipCenter_ + clipOffset_, clipSize_);
}

bool UIPanel::HasClippingInChain() const {
    for (const GameObject* o = Owner(); o; o = o->Parent())
        if (auto* p = o->GetComponent<UIPanel>(); p && p->Clips()) return true;
    return false;
}

UiBox UIPanel::FinalClipBox() const {
    UiBox box = ScreenBox();
    bool any = false;
    for (const GameObject* o = Owner(); o; o = o->Parent()) {
        auto* p = o->GetComponent<UIPanel>();
        if (!p || !p->Clips()) continue;
        const UiBox world = ToWorld(*o, p->LocalClipBox());
        // The first region found replaces the screen box instead of being cut by it. After that, x
        // ranges 0 to 600 and 200 to 900 leave 200 to 600.
        box = any ? box.Intersect(world) : world;
        any = true;
    }
    return box;
}

bool UIPanel::IsVisible(const UIWidget& widget) const {
    // Without this test, a widget beyond the screen would be hidden by the screen box FinalClipBox
    // falls back to.
    if (!HasClippingInChain()) return true;
    return FinalClipBox().Overlaps(widget.WorldBox());
}

bool UIPanel::IsVisible(Vec2 worldPoint) const {
    if (!HasClippingInChain()) return true;
    return FinalClipBox().Contains(worldPoint);
}

UIPanel* UIPanel::Find(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* p = o->GetComponent<UIPanel>()) return p;
    return nullptr;
}

void UIPanel::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIPanel", Owner());
    depth_ = r.Int("depth", depth_);
    // Goes through the setter to keep alpha between 0 and 1.
    SetAlpha(r.Float("alpha", alpha_));
    clipping_ = static_cast<Clipping>(r.Choice("clipping", {"None", "Clip"}, static_cast<int>(clipping_)));
    clipCenter_ = r.Vector2("clipCenter", clipCenter_);
    clipSize_ = r.Vector2("clipSize", clipSize_);
    clipOffset_ = r.Vector2("clipOffset", clipOffset_);
    clipSoftness_ = r.Vector2("clipSoftness", clipSoftness_);
}

}  // namespace engine
