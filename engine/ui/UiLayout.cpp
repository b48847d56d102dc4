#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

std::vector<GameObject*> UiLayout::Children(GameObject* parent, bool hideInactive, bool sortByName) {
    std::vector<GameObject*> children;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        GameObject* c = parent->Child(i);
        if (c->IsDestroyed() || (hideInactive && !c->ActiveSelf())) continue;
        children.push_back(c);
    }
    if (sortByName)
        std::stable_sort(children.begin(), children.end(),
                         [](GameObject* a, GameObject* b) { return a->Name() < b->Name(); });
    return children;
}

void UiLayout::Finished(GameObject* parent, const std::function<void()>& onReposition) {
    if (auto* view = parent->GetComponentInParent<UIScrollView>()) view->InvalidateBounds();
    // A copy, so a callback that replaces the layout's callback does not pull it from under us.
    if (auto f = onReposition) f();
}

}  // namespace engine
