#pragma once
// UITouchHandler is what a component implements to receive touches on its object's touch area:
// press and release, drags (the movement since the last drag event, in UI units, y up), a
// click when a press ends without dragging on the same area (or where that area moved from
// under the finger, nothing in front of it there), and wheel turns over the area
// (a handler that takes one returns true; otherwise the scroll view above the area scrolls).
// The input router calls these.
// Use: class SwipeArea : public Component, public UITouchHandler { void OnTouchDrag(Vec2 d) override; };

#include "engine/util/Vec.h"

namespace engine {

class UITouchHandler {
  public:
    virtual ~UITouchHandler() = default;
    virtual void OnTouchPress(bool /*pressed*/) {}
    virtual void OnTouchClick() {}
    virtual void OnTouchDragStart() {}
    virtual void OnTouchDrag(Vec2 /*delta*/) {}
    virtual void OnTouchDragEnd() {}
    // Wheel steps (y > 0 away from the user); true when this handler used them.
    virtual bool OnTouchWheel(Vec2 /*steps*/) { return false; }
};

}  // namespace engine
