#pragma once
// UIDragScrollView passes the touches on its object (a row, an icon, the list's background) to
// the scroll view above it, so the player can drag the list by anything in it, or turn the
// mouse wheel over it.
// Use: row->AddComponent<UITouchArea>(); row->AddComponent<UIDragScrollView>();

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Component, public UITouchHandler {
  public:
    void SetScrollView(UIScrollView* view);
    [[nodiscard]] UIScrollView* ScrollView() const;

    void OnTouchPress(bool pressed) override;
    void OnTouchDrag(Vec2 delta) override;
    bool OnTouchWheel(Vec2 steps) override;

  private:
    Handle<UIScrollView> view_;
};

}  // namespace engine
