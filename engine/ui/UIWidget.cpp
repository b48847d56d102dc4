/*
 * Keeps a widget's size, pivot, depth and colour, and derives its rectangle from them and from its
 * anchors. Template fields store anchor targets as paths, Awake turns these into handles, and
 * OnEnable, Start or Update then runs UpdateAnchors, as updateAnchors selects. UpdateAnchors works
 * in world space and writes the result back as a size and a position. anchorFrame_ records the
 * frame of the last run, so widgets in an anchor chain are not worked out again in the same frame.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

UIWidget::~UIWidget() {
    UiRegistry<UIWidget>::Remove(this);
}

void UIWidget::SetWidth(int w) {
    SetDimensions(w, height_);
}
void UIWidget::SetHeight(int h) {
    SetDimensions(width_, h);
}
void UIWidget::SetDimensions(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    // An unchanged size stops here, so anchors that give the same size on each frame cause neither
    // Invalidate nor OnResized.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Invalidate();
    OnResized();
}
void UIWidget::SetPivot(Pivot p) {
    pivot_ = p;
    Invalidate();
}
void UIWidget::SetDepth(int depth) {
    depth_ = depth;
    Invalidate();
}
void UIWidget::SetColor(Color c) {
    color_ = c;
    Invalidate();
}
void UIWidget::SetAlpha(float alpha) {
    color_.a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    Invalidate();
}

// Pivots are numbered row by row from the top left, three to a row, and the result is a share of
// the size with y up. Right is 5: column 2 gives x = 1 and row 1 gives y = 0.5. Reordering the
// pivots would break this.
Vec2 UIWidget::PivotOffset() const {
    const int i = static_cast<int>(pivot_);
    const float col = static_cast<float>(i % 3) * 0.5f;
    const float row = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {col, row};
}

// The pivot sits at the local origin: a 100 by 40 widget with pivot TopLeft, offset (0, 1), spans
// x 0 to 100 and y -40 to 0.
UiBox UIWidget::LocalBox() const {
    const Vec2 p = PivotOffset();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {-p.x * w, -p.y * h, (1 - p.x) * w, (1 - p.y) * h};
}

UiBox UIWidget::WorldBox() const {
    const UiBox local = LocalBox();
    const GameObject* o = Owner();
    if (!o) return local;
    const Vec3 a = o->LocalToWorld({local.minX, local.minY, 0});
    const Vec3 b = o->LocalToWorld({local.maxX, local.maxY, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

UIPanel* UIWidget::Panel() const {
    return panel_.Get([this] { return UIPanel::Find(Owner()); });
}

void UIWidget::OnParentChanged() {
    UIRect::OnParentChanged();
    // A new parent can mean another panel, so the next call to Panel must search again.
    panel_.Forget();
}

// A widget's rectangle comes first, then the clip box of a panel that clips. Any other target is a
// single point, where the relative part of an anchor has no effect and just the absolute offset
// counts.
UiBox UIWidget::TargetBox(const GameObject& target) {
    if (auto* w = target.GetComponent<UIWidget>()) return w->WorldBox();
    if (auto* p = target.GetComponent<UIPanel>(); p && p->Clips()) {
        const UiBox local = p->LocalClipBox();
        const Vec3 a = target.LocalToWorld({local.minX, local.minY, 0});
        const Vec3 b = target.LocalToWorld({local.maxX, local.maxY, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    const Vec3 p = target.Position();
    return {p.x, p.y, p.x, p.y};
}

bool UIWidget::IsAnchored() const {
    return leftAnchor.IsSet() || rightAnchor.IsSet() || bottomAnchor.IsSet() || topAnchor.IsSet();
}

// Left and bottom are measured from the target's low edges, right and top from its high ones. For
// a target from x = 0 to 100, left = 8 and right = -8 give edges at 8 and 92.
void UIWidget::SetAnchor(GameObject* target, float left, float bottom, float right, float top) {
    const Handle<GameObject> h(target);
    leftAnchor = {h, 0, left};
    bottomAnchor = {h, 0, bottom};
    rightAnchor = {h, 1, right};
    topAnchor = {h, 1, top};
    ResetAnchors();
    UpdateAnchors();
}

void UIWidget::ClearAnchors() {
    leftAnchor = {};
    rightAnchor = {};
    bottomAnchor = {};
    topAnchor = {};
}

void UIWidget::UpdateAnchors() {
    GameObject* self = Owner();
    if (!self || anchoring_ || !IsAnchored()) return;
    // Ends cycles: if two widgets are anchored to each other, the call that comes back to the
    // first one returns at once.
    anchoring_ = true;
    // A chain: bring every anchored target up to date first.
    for (AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        if (GameObject* t = a->target.Get())
            if (auto* tw = t->GetComponent<UIWidget>();
                tw && tw != this && tw->IsAnchored() && tw->anchorFrame_ != Clock::Main().FrameCount())
                tw->UpdateAnchors();

    // Measured after the targets are up to date, since a target that is also a parent carries this
    // widget along when it moves.
    const UiBox current = WorldBox();
    float l = current.minX, r = current.maxX, b = current.minY, t = current.maxY;
    auto edge = [](const AnchorPoint& a, bool horizontal, float fallback) {
        GameObject* target = a.target.Get();
        if (!target) return fallback;
        const UiBox box = TargetBox(*target);
        const float lo = horizontal ? box.minX : box.minY;
        const float hi = horizontal ? box.maxX : box.maxY;
        // For a target from 100 to 300, relative 0.5 and absolute 10 give 100 + 200 * 0.5 + 10 =
        // 210.
        return lo + (hi - lo) * a.relative + a.absolute;
    };
    l = edge(leftAnchor, true, l);
    r = edge(rightAnchor, true, r);
    b = edge(bottomAnchor, false, b);
    t = edge(topAnchor, false, t);
    // An edge that is not anchored keeps the size: it moves with its anchored opposite.
    if (leftAnchor.IsSet() != rightAnchor.IsSet()) {
        // With the left edge anchored at 20 and a width of 100, the right edge becomes 120.
        const float w = current.Width();
        if (leftAnchor.IsSet())
            r = l + w;
        else
            l = r - w;
    }
    if (bottomAnchor.IsSet() != topAnchor.IsSet()) {
        const float h = current.Height();
        if (bottomAnchor.IsSet())
            t = b + h;
        else
            b = t - h;
    }
    const Vec3 scale = self->LossyScale();
    // The size is stored in local units, so the world size is divided by the scale: 200 at scale 2
    // is stored as 100. A zero scale counts as 1 to avoid dividing by zero, and a negative one
    // gives up its sign so that the size stays positive.
    const float sx = scale.x == 0 ? 1 : std::fabs(scale.x), sy = scale.y == 0 ? 1 : std::fabs(scale.y);
    SetDimensions(static_cast<int>(std::lround((r - l) / sx)), static_cast<int>(std::lround((t - b) / sy)));
    const Vec2 p = PivotOffset();
    const Vec3 world = self->Position();
    // The object's position is its pivot point, so it is placed at the pivot's share of the new
    // rectangle. For TopLeft that is (l, t). Depth along z stays as it was.
    self->SetPosition({l + (r - l) * p.x, b + (t - b) * p.y, world.z});
    anchorFrame_ = Clock::Main().FrameCount();
    anchoring_ = false;
}

// Subclasses call this with their own component name for the field reader. Fields that are absent
// keep their present value, except within an anchor entry, where defaults apply.
void UIWidget::ApplyWidgetFields(const TemplateFields& fields, const char* component) {
    UiFieldReader r(fields, component, Owner());
    SetDimensions(r.Int("width", width_), r.Int("height", height_));
    pivot_ = static_cast<Pivot>(r.Choice(
        "pivot",
        {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"},
        static_cast<int>(pivot_)));
    depth_ = r.Int("depth", depth_);
    color_ = r.Colour("color", color_);
    // Read after the colour, so a separate alpha wins over the one in "color".
    if (r.Has("alpha")) color_.a = r.Float("alpha", color_.a);
    updateAnchors = static_cast<AnchorUpdate>(
        r.Choice("updateAnchors", {"OnUpdate", "OnEnable", "OnStart"}, static_cast<int>(updateAnchors)));
    // "anchor": {"target": "path", "left": 0, "bottom": 0, "right": 0, "top": 0} anchors all four
    // edges; "leftAnchor": {"target": "path", "relative": 0, "absolute": 8} one edge.
    const char* names[4] = {"leftAnchor", "rightAnchor", "bottomAnchor", "topAnchor"};
    const auto& raw = fields.Raw();
    if (raw.is_object() && raw.contains("anchor")) {
        const TemplateFields a(raw["anchor"]);
        UiFieldReader ar(a, component, Owner());
        const std::string target = ar.String("target", "");
        const float offsets[4] = {ar.Float("left", 0), ar.Float("right", 0), ar.Float("bottom", 0),
                                  ar.Float("top", 0)};
        for (int i = 0; i < 4; ++i) {
            anchorPath_[i] = target;
            // Each edge has two slots, relative then absolute, so the right edge (i = 1) uses 2
            // and 3. Indexes 1 and 3 are right and top, which start from the target's far side.
            anchorFields_[i * 2] = (i == 1 || i == 3) ? 1.0f : 0.0f;
            anchorFields_[i * 2 + 1] = offsets[i];
        }
    }
    // Runs after "anchor", so an entry for one edge replaces all that "anchor" gave that edge, its
    // target included. Without a target of its own the path becomes empty and Awake skips the
    // edge.
    for (int i = 0; i < 4; ++i) {
        if (!raw.is_object() || !raw.contains(names[i])) continue;
        const TemplateFields a(raw[names[i]]);
        UiFieldReader ar(a, component, Owner());
        anchorPath_[i] = ar.String("target", "");
        anchorFields_[i * 2] = ar.Float("relative", (i == 1 || i == 3) ? 1.0f : 0.0f);
        anchorFields_[i * 2 + 1] = ar.Float("absolute", 0);
    }
}

void UIWidget::ApplyFields(const TemplateFields& fields) {
    ApplyWidgetFields(fields, "UIWidget");
}

void UIWidget::Awake() {
    // Anchor targets named in a template resolve once the whole tree exists.
    AnchorPoint* points[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
    for (int i = 0; i < 4; ++i) {
        // An empty path leaves the edge alone, so an anchor already set in code survives.
        if (anchorPath_[i].empty()) continue;
        GameObject* target = UiObjectPath::Resolve(Owner(), anchorPath_[i]);
        if (!target) {
            Log::Warning("UIWidget " + Owner()->Path() + ": anchor target \"" + anchorPath_[i] +
                         "\" not found; edge left unanchored");
            continue;
        }
        *points[i] = {Handle<GameObject>(target), anchorFields_[i * 2], anchorFields_[i * 2 + 1]};
    }
}

void UIWidget::OnEnable() {
    UiRegistry<UIWidget>::Add(this);
    if (updateAnchors == AnchorUpdate::OnEnable) {
        ResetAnchors();
        UpdateAnchors();
    }
}

void UIWidget::Start() {
    if (updateAnchors == AnchorUpdate::OnStart) {
        ResetAnchors();
        UpdateAnchors();
    }
}

void UIWidget::Update() {
    // Skips the work if a widget anchored to this one has already brought it up to date in this
    // frame.
    if (updateAnchors == AnchorUpdate::OnUpdate && anchorFrame_ != Clock::Main().FrameCount())
        UpdateAnchors();
}

void UIWidget::OnDisable() {
    UiRegistry<UIWidget>::Remove(this);
}

}  // namespace engine
