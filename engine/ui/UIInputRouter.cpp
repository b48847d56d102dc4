#include "engine/ui/UIInputRouter.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/app/Application.h"
#include "engine/time/Clock.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UITouchHandler.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {

// Where an area comes in the hit order: by camera, panel depth, widget depth, and among equals
// the later one, as it is drawn later.
struct HitOrder {
    float camera = 0;
    int panel = 0;
    int widget = 0;
    std::size_t index = 0;
    [[nodiscard]] bool InFrontOf(const HitOrder& o) const {
        return std::tie(camera, panel, widget, index) > std::tie(o.camera, o.panel, o.widget, o.index);
    }
};

// The order of an area that takes touches now; nothing when it takes none.
std::optional<HitOrder> OrderOf(UITouchArea* area, std::size_t index) {
    GameObject* o = area ? area->Owner() : nullptr;
    if (!o || !area->Enabled() || !o->ActiveInHierarchy()) return std::nullopt;
    HitOrder order;
    if (!UICamera::LayerVisible(o->Layer(), &order.camera)) return std::nullopt;
    const UIPanel* panel = UIPanel::Find(o);
    order.panel = panel ? panel->Depth() : 0;
    order.widget = area->HitDepth();
    order.index = index;
    return order;
}

std::optional<HitOrder> OrderOf(UITouchArea* area) {
    const auto& areas = UiRegistry<UITouchArea>::Items();
    const auto at = std::find(areas.begin(), areas.end(), area);
    if (at == areas.end()) return std::nullopt;
    return OrderOf(area, static_cast<std::size_t>(at - areas.begin()));
}

}  // namespace

UIInputRouter& UIInputRouter::Main() {
    static UIInputRouter router;
    return router;
}

void UIInputRouter::Reset() {
    fingers_.clear();
    backFrame_ = -1;
    backHandler_ = nullptr;
    backInterceptors_.clear();
    lastPosition_ = {};
    selected_ = {};
    Application::Main().SetTextInputActive(false);
}

UITouchArea* UIInputRouter::HitTest(Vec2 p) const {
    UITouchArea* best = nullptr;
    HitOrder bestOrder;
    const auto& areas = UiRegistry<UITouchArea>::Items();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        UITouchArea* area = areas[i];
        if (!area->Owner() || !area->WorldBox().Contains(p)) continue;
        const std::optional<HitOrder> order = OrderOf(area, i);
        if (!order || (best && !order->InFrontOf(bestOrder))) continue;
        const UIPanel* panel = UIPanel::Find(area->Owner());
        if (panel && !panel->IsVisible(p)) continue;  // clipped away (checked last: it walks the tree)
        best = area;
        bestOrder = *order;
    }
    return best;
}

bool UIInputRouter::TapReaches(GameObject* pressed, Vec2 p) const {
    UITouchArea* hit = HitTest(p);
    if (hit && hit->Owner() == pressed) return true;
    // The finger stayed put but what it pressed moved or shrank from under it (a popup growing
    // in): the tap is still its own unless something drawn in front of it now holds the point
    // (a popup opened over it between the press and the release).
    const std::optional<HitOrder> own = OrderOf(pressed->GetComponent<UITouchArea>());
    if (!own) return false;
    const std::optional<HitOrder> there = hit ? OrderOf(hit) : std::nullopt;
    return !there || own->InFrontOf(*there);
}

template <class F>
void UIInputRouter::Deliver(GameObject* object, F&& call) {
    if (!object) return;
    // Collect first: a handler may add, remove or destroy components while we deliver.
    std::vector<ObjectId> ids;
    for (int i = 0; i < object->ComponentCount(); ++i)
        if (dynamic_cast<UITouchHandler*>(object->ComponentAt(i)))
            ids.push_back(object->ComponentAt(i)->Id());
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Component*>(Object::Resolve(id));
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<UITouchHandler*>(c)) call(*h);
    }
}

GameObject* UIInputRouter::PressedObject(int finger) const {
    auto it = fingers_.find(finger);
    return it == fingers_.end() ? nullptr : it->second.pressed.Get();
}

int UIInputRouter::AddBackInterceptor(std::function<bool()> interceptor) {
    backInterceptors_.emplace_back(nextInterceptorId_, std::move(interceptor));
    return nextInterceptorId_++;
}

void UIInputRouter::RemoveBackInterceptor(int id) {
    std::erase_if(backInterceptors_, [id](const auto& entry) { return entry.first == id; });
}

bool UIInputRouter::WasBackPressed() const {
    return backFrame_ == Clock::Main().FrameCount();
}

UIInput* UIInputRouter::Selected() const {
    return selected_.Get();
}

void UIInputRouter::Select(UIInput* input) {
    UIInput* old = selected_.Get();
    if (old == input) return;
    selected_ = engine::Handle<UIInput>(input);
    if (old) old->OnSelect(false);
    if (input) input->OnSelect(true);
    Application::Main().SetTextInputActive(selected_.Get() != nullptr);
}

void UIInputRouter::Began(int finger, Vec2 p) {
    // A finger that begins again without having ended (a lost event) releases what it held.
    if (fingers_.count(finger)) Ended(finger, fingers_[finger].last, false);
    UITouchArea* hit = HitTest(p);
    GameObject* object = hit ? hit->Owner() : nullptr;
    fingers_[finger] = {engine::Handle<GameObject>(object), p, p, false};
    if (object && !object->GetComponent<UIInput>()) Select(nullptr);
    if (!object) Select(nullptr);
    Deliver(object, [](UITouchHandler& h) { h.OnTouchPress(true); });
}

void UIInputRouter::Moved(int finger, Vec2 p) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    if (!f.dragging) {
        if ((p - f.start).Length() < kDragThreshold) return;
        f.dragging = true;
        Deliver(f.pressed.Get(), [](UITouchHandler& h) { h.OnTouchDragStart(); });
    }
    const Vec2 delta = p - f.last;
    f.last = p;
    Deliver(f.pressed.Get(), [delta](UITouchHandler& h) { h.OnTouchDrag(delta); });
}

void UIInputRouter::Ended(int finger, Vec2 p, bool canClick) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Finger f = it->second;
    fingers_.erase(it);
    if (p.x != f.last.x || p.y != f.last.y) {
        if (f.dragging || (p - f.start).Length() >= kDragThreshold) {
            if (!f.dragging) Deliver(f.pressed.Get(), [](UITouchHandler& h) { h.OnTouchDragStart(); });
            f.dragging = true;
            const Vec2 delta = p - f.last;
            Deliver(f.pressed.Get(), [delta](UITouchHandler& h) { h.OnTouchDrag(delta); });
        }
    }
    GameObject* pressed = f.pressed.Get();
    Deliver(pressed, [](UITouchHandler& h) { h.OnTouchPress(false); });
    if (f.dragging) Deliver(f.pressed.Get(), [](UITouchHandler& h) { h.OnTouchDragEnd(); });
    if (canClick && !f.dragging && f.pressed.Get() && TapReaches(f.pressed.Get(), p))
        Deliver(f.pressed.Get(), [](UITouchHandler& h) { h.OnTouchClick(); });
}

void UIInputRouter::Wheeled(Vec2 p, Vec2 steps) {
    UITouchArea* hit = HitTest(p);
    GameObject* object = hit ? hit->Owner() : nullptr;
    if (!object) return;
    bool taken = false;
    Deliver(object, [&taken, steps](UITouchHandler& h) { taken = h.OnTouchWheel(steps) || taken; });
    if (taken) return;
    // Anything inside a scroll view scrolls it, as on a desktop; a dialog over the view is not
    // inside it, so it keeps the wheel from the view behind.
    if (UIScrollView* view = object->GetComponentInParent<UIScrollView>(); view && view->IsActiveAndEnabled())
        view->Scroll(steps);
}

void UIInputRouter::Handle(const InputEvent& event) {
    if (auto* e = std::get_if<TouchBegan>(&event)) {
        lastPosition_ = UIRoot::DesignToWorld(e->position);
        Began(e->finger, lastPosition_);
    } else if (auto* e = std::get_if<TouchMoved>(&event)) {
        lastPosition_ = UIRoot::DesignToWorld(e->position);
        Moved(e->finger, lastPosition_);
    } else if (auto* e = std::get_if<TouchEnded>(&event)) {
        lastPosition_ = UIRoot::DesignToWorld(e->position);
        Ended(e->finger, lastPosition_);
    } else if (auto* e = std::get_if<KeyPressed>(&event)) {
        if (e->key == KeyCode::Back) {
            // Over a copy: an interceptor may remove itself (an overlay that closes).
            const auto interceptors = backInterceptors_;
            for (auto it = interceptors.rbegin(); it != interceptors.rend(); ++it)
                if (it->second && it->second()) return;
            backFrame_ = Clock::Main().FrameCount();
            if (auto handler = backHandler_) handler();
        } else if (e->key == KeyCode::Enter) {
            if (UIInput* input = Selected()) input->Submit();
        } else if (e->key == KeyCode::Backspace) {
            if (UIInput* input = Selected()) input->DeleteBack();
        }
    } else if (auto* e = std::get_if<TextInput>(&event)) {
        if (UIInput* input = Selected()) input->Append(e->text);
    } else if (auto* e = std::get_if<TextComposition>(&event)) {
        if (UIInput* input = Selected()) input->SetComposition(e->text);
    } else if (auto* e = std::get_if<Wheel>(&event)) {
        Wheeled(UIRoot::DesignToWorld({e->x, e->y}), {e->dx, e->dy});
    }
}

}  // namespace engine
