#pragma once
// UIEventListener turns the touches on its object into callbacks, for code that wants to hear
// an object's press, click and drags without writing a component (the lobby's world map, the
// board's swipe area). Callbacks get the object; a callback may destroy it.
// Use: UIEventListener::Get(area)->onDrag = [](GameObject*, Vec2 d) { ... };

#include <functional>

#include "engine/objects/Component.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class GameObject;

class UIEventListener : public Component, public UITouchHandler {
  public:
    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vec2)> onDrag;
    std::function<void(GameObject*)> onDragEnd;

    // The listener of `object`, added when it has none.
    static UIEventListener* Get(GameObject* object);

    void OnTouchPress(bool pressed) override;
    void OnTouchClick() override;
    void OnTouchDragStart() override;
    void OnTouchDrag(Vec2 delta) override;
    void OnTouchDragEnd() override;
};

}  // namespace engine
