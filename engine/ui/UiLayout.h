#pragma once
// UiLayout holds the steps that the layout components (UIGrid, UITable) share around their own
// placing: which children they place, and what follows a layout. Stateless.
// Use: for (GameObject* c : UiLayout::Children(Owner(), hideInactive, sorted)) ...

#include <functional>
#include <vector>

namespace engine {

class GameObject;

struct UiLayout {
    // The children of `parent` to lay out: not destroyed, and active when hideInactive is set;
    // in child order, or by name (ties keep child order) when sortByName is set.
    [[nodiscard]] static std::vector<GameObject*> Children(GameObject* parent, bool hideInactive,
                                                           bool sortByName);
    // After a layout: an enclosing scroll view refreshes its bounds, then the callback runs.
    static void Finished(GameObject* parent, const std::function<void()>& onReposition);
};

}  // namespace engine
