/*
 * Supplies the box and depth that hit tests use, taken from the set values or from the object's
 * widget. Enabling registers the area and disabling removes it.
 */
#include "engine/ui/UITouchArea.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

UITouchArea::~UITouchArea() {
    UiRegistry<UITouchArea>::Remove(this);
}
void UITouchArea::OnEnable() {
    UiRegistry<UITouchArea>::Add(this);
}
void UITouchArea::OnDisable() {
    UiRegistry<UITouchArea>::Remove(this);
}

UIWidget* UITouchArea::Widget() const {
    // The remembered widget counts only while it lives and still belongs to this object; otherwise
    // it is looked up again.
    if (UIWidget* w = widget_.Get(); w && w->Owner() == Owner()) return w;
    UIWidget* w = Owner() ? Owner()->GetComponent<UIWidget>() : nullptr;
    widget_ = Handle<UIWidget>(w);
    return w;
}

UiBox UITouchArea::WorldBox() const {
    const GameObject* o = Owner();
    if (!o) return {};
    // One side of zero or less is enough to use the widget's rectangle: a size of {0, 50} does so
    // too.
    if (size_.x <= 0 || size_.y <= 0) {
        if (UIWidget* w = Widget()) return w->WorldBox();
        return {};
    }
    const UiBox local = UiBox::FromCenter(center_, size_);
    const Vec3 a = o->LocalToWorld({local.minX, local.minY, 0});
    const Vec3 b = o->LocalToWorld({local.maxX, local.maxY, 0});
    // A negative scale swaps the corners, so min and max put them back in order.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int UITouchArea::HitDepth() const {
    if (UIWidget* w = Widget()) return w->Depth();
    return depth_;
}

void UITouchArea::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UITouchArea", Owner());
    center_ = r.Vector2("center", center_);
    size_ = r.Vector2("size", size_);
    depth_ = r.Int("depth", depth_);
}

}  // namespace engine
