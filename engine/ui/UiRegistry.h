#pragma once
// UiRegistry<T> is the list of live, enabled UI components of one kind (panels, widgets, touch
// areas, cameras), so the drawer and the hit test walk a flat list instead of the object tree.
// Components add themselves when enabled and remove themselves when disabled or destroyed;
// the list holds plain pointers and never owns. Nothing calls out while a walk runs.
// Use: UiRegistry<UIPanel>::Add(this); for (UIPanel* p : UiRegistry<UIPanel>::Items()) ...

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class UiRegistry {
  public:
    static void Add(T* item) {
        auto& list = List();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) {
        auto& list = List();
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    [[nodiscard]] static const std::vector<T*>& Items() { return List(); }
    static void Clear() { List().clear(); }

  private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
