#include "engine/ui/UIAnchor.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

UICamera* UIAnchor::Camera() const {
    return camera_.Get();
}
void UIAnchor::SetCamera(UICamera* camera) {
    camera_ = Handle<UICamera>(camera);
}

void UIAnchor::UpdateAnchor() {
    GameObject* self = Owner();
    if (!self) return;
    if (placing_) return;  // a cycle of anchors: the one being placed stays where it is
    // Placed before it woke (its object still hidden): the template's container is found now.
    if (!containerPath_.empty() && !container_.Get()) ResolveContainer();
    placing_ = true;
    UiBox box = UiBox::FromCenter({0, 0}, {DesignSpace::kWidth, DesignSpace::kHeight});
    if (GameObject* c = container_.Get()) {
        // A container that is itself anchored is placed first, unless its anchor ran once and
        // is done: that place stands (its object may have moved with its parent since).
        if (auto* a = c->GetComponent<UIAnchor>(); a && a != this && !a->IsSettled()) a->UpdateAnchor();
        if (auto* w = c->GetComponent<UIWidget>(); w && w->IsAnchored()) w->UpdateAnchors();
        box = UIWidget::TargetBox(*c);
    }
    static constexpr float kX[] = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0.5f};
    static constexpr float kY[] = {0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 0.5f};
    const int i = static_cast<int>(side_);
    const float x = box.minX + box.Width() * (kX[i] + relativeOffset_.x) + pixelOffset_.x;
    const float y = box.minY + box.Height() * (kY[i] + relativeOffset_.y) + pixelOffset_.y;
    self->SetPosition({x, y, self->Position().z});
    ran_ = true;
    placing_ = false;
}

void UIAnchor::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIAnchor", Owner());
    side_ = static_cast<Side>(r.Choice(
        "side",
        {"BottomLeft", "Left", "TopLeft", "Top", "TopRight", "Right", "BottomRight", "Bottom", "Center"},
        static_cast<int>(side_)));
    pixelOffset_ = r.Vector2("pixelOffset", pixelOffset_);
    relativeOffset_ = r.Vector2("relativeOffset", relativeOffset_);
    runOnlyOnce_ = r.Bool("runOnlyOnce", runOnlyOnce_);
    containerPath_ = r.String("container", containerPath_);
}

void UIAnchor::ResolveContainer() {
    const std::string path = std::exchange(containerPath_, {});
    GameObject* c = UiObjectPath::Resolve(Owner(), path);
    if (!c) {
        Log::Warning("UIAnchor " + Owner()->Path() + ": container \"" + path +
                     "\" not found; anchored to the screen");
        return;
    }
    container_ = Handle<GameObject>(c);
}

void UIAnchor::Awake() {
    if (!containerPath_.empty()) ResolveContainer();
}

void UIAnchor::Start() {
    if (!IsSettled()) UpdateAnchor();
}

void UIAnchor::Update() {
    if (!runOnlyOnce_ || !ran_) UpdateAnchor();
}

}  // namespace engine
