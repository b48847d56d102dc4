#pragma once
// UIInputRouter turns the loop's input events into UI touches: a press on the front-most touch
// area under the finger (by camera depth, panel depth, widget depth, cut by clip regions), drags
// with the movement since the last drag event once the finger moved past the drag threshold,
// the release, and a click when a finger that never dragged lifts on the pressed area, or off
// it with nothing drawn in front of that area there (the area moved from under the finger).
// It remembers touched objects by weak handle, so a handler that destroys its object is safe.
// A wheel turn goes to the touch area under the pointer, then to the scroll view above it.
// Typed and composing text, Backspace and Enter go to the selected text input, which has the
// platform's text input on while it is selected; Back (Escape) is recorded for the frame.
// Use: UIInputRouter::Main().HitTest(worldPoint);  (UiKit feeds it the loop's events)

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/app/InputEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"

namespace engine {

class UITouchArea;
class UIInput;

class UIInputRouter {
  public:
    static constexpr float kDragThreshold = 10;

    static UIInputRouter& Main();

    void Handle(const InputEvent& event);

    // The front-most touch area at a UI world point, or nullptr.
    [[nodiscard]] UITouchArea* HitTest(Vec2 worldPoint) const;

    // The object a finger pressed (nullptr when none or it is gone).
    [[nodiscard]] GameObject* PressedObject(int finger = 0) const;
    // True in the frame the back key arrived.
    [[nodiscard]] bool WasBackPressed() const;
    // Called for every back key press, after it is recorded.
    void SetBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    // Asked first on every back key, newest first: one that answers true takes the press, which
    // is then neither recorded for the frame nor handed to the back handler (a modal overlay
    // keeps Escape from the screens under it). Returns the id for RemoveBackInterceptor.
    int AddBackInterceptor(std::function<bool()> interceptor);
    void RemoveBackInterceptor(int id);
    // The world position of the last touch event.
    [[nodiscard]] Vec2 LastTouchPosition() const { return lastPosition_; }

    [[nodiscard]] UIInput* Selected() const;
    void Select(UIInput* input);

    void Reset();

  private:
    struct Finger {
        engine::Handle<GameObject> pressed;
        Vec2 start{};
        Vec2 last{};
        bool dragging = false;
    };
    template <class F>
    static void Deliver(GameObject* object, F&& call);

    void Began(int finger, Vec2 world);
    void Moved(int finger, Vec2 world);
    void Ended(int finger, Vec2 world, bool canClick = true);
    // Whether a tap (a press that never dragged) released at `world` clicks `pressed`.
    [[nodiscard]] bool TapReaches(GameObject* pressed, Vec2 world) const;
    void Wheeled(Vec2 world, Vec2 steps);

    std::map<int, Finger> fingers_;
    int64_t backFrame_ = -1;
    std::function<void()> backHandler_;
    std::vector<std::pair<int, std::function<bool()>>> backInterceptors_;
    int nextInterceptorId_ = 1;
    Vec2 lastPosition_{};
    engine::Handle<UIInput> selected_;
};

}  // namespace engine
