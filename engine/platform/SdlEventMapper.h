#pragma once
// SdlEventMapper turns SDL events into the engine's input events in design units: the mouse and
// touch fingers become touches (letterbox-mapped; the mouse is finger 0), Escape and the Android
// back key become Back, Return becomes Enter, Backspace stays Backspace, typed text stays text,
// closing the window asks to quit; focus and minimising go to the application's focus and pause
// notices. Separate from the window so tests can feed it synthetic SDL events.
// Use: mapper.SetLetterbox(box); mapper.Handle(sdlEvent);

#include <map>

#include "engine/platform/Letterbox.h"

union SDL_Event;

namespace engine {

class SdlEventMapper {
  public:
    void SetLetterbox(const Letterbox& box) { box_ = box; }
    void SetWindowSize(int width, int height) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
    // Pushes what the event means into the Application. Returns false for events it ignores.
    bool Handle(const SDL_Event& event);

  private:
    int FingerIndex(long long fingerId, bool allocate);

    Letterbox box_ = Letterbox::Fit(768, 1366);
    int windowWidth_ = 768, windowHeight_ = 1366;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;  // SDL finger ids to small touch numbers (1 and up)
};

}  // namespace engine
