/*
 * Translates SDL events into the application's own queue and its focus and pause state. Pointer
 * positions pass through box_ first, so listeners receive design units. The mouse is reported as
 * finger 0 and real touches are numbered from 1, with mouseDown_ and fingers_ carrying each press
 * from its start to its release. Handle returns true when it acted on the event and false when it
 * ignored it.
 */
#include "engine/platform/SdlEventMapper.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"

namespace engine {

int SdlEventMapper::FingerIndex(long long fingerId, bool allocate) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    // Only a finger-down may claim a number; -1 tells Handle that this finger has no recorded
    // start.
    if (!allocate) return -1;
    // The lowest free number, so a second finger is 2 while the first is down.
    int n = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
    fingers_[fingerId] = n;
    return n;
}

bool SdlEventMapper::Handle(const SDL_Event& e) {
    Application& app = Application::Main();
    switch (e.type) {
        case SDL_QUIT:
            app.PushEvent(QuitRequested{});
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    app.PushEvent(QuitRequested{});
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    app.SetFocused(true);
                    return true;
                // Losing focus does not pause: only minimising calls SetPaused(true), and
                // restoring undoes it.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    app.SetFocused(false);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    app.SetPaused(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    app.SetPaused(false);
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also synthesise mouse events from touches, marked SDL_TOUCH_MOUSEID.
            // Dropping them here and in the other mouse cases stops one tap from arriving both as
            // finger 0 and as a numbered finger.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
            mouseDown_ = true;
            app.PushEvent(
                TouchBegan{0, box_.ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return true;
        case SDL_MOUSEMOTION:
            // Hovering without the left button held is not a touch, so it produces no TouchMoved.
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return false;
            app.PushEvent(
                TouchMoved{0, box_.ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after an accepted press, so each TouchEnded for finger 0 has a
            // matching TouchBegan.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_ || e.button.which == SDL_TOUCH_MOUSEID)
                return false;
            mouseDown_ = false;
            app.PushEvent(
                TouchEnded{0, box_.ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            const Vec2 p = box_.ToDesign(e.tfinger.x * static_cast<float>(windowWidth_),
                                         e.tfinger.y * static_cast<float>(windowHeight_));
            const int finger =
                FingerIndex(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (finger < 0) return false;
            if (e.type == SDL_FINGERDOWN) app.PushEvent(TouchBegan{finger, p});
            if (e.type == SDL_FINGERMOTION) app.PushEvent(TouchMoved{finger, p});
            if (e.type == SDL_FINGERUP) {
                app.PushEvent(TouchEnded{finger, p});
                // Frees the number once the end is queued. If fingers 1 and 2 are down and 1
                // lifts, the next touch becomes 1 while the other stays 2.
                fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With flipped (natural) scrolling SDL reports the opposite sign, so negating both
            // axes gives listeners one convention.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 p =
                box_.ToDesign(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            app.PushEvent(Wheel{p.x, p.y, sign * e.wheel.preciseX, sign * e.wheel.preciseY});
            return true;
        }
        case SDL_KEYDOWN:
            // A held Backspace keeps deleting, as in any text field; other keys count once.
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                app.PushEvent(KeyPressed{KeyCode::Backspace});
                return true;
            }
            // Must come after the Backspace test, or held Backspace would be dropped with the
            // other repeats.
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                app.PushEvent(KeyPressed{KeyCode::Back});
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                app.PushEvent(KeyPressed{KeyCode::Enter});
            } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                app.PushEvent(KeyPressed{KeyCode::Backspace});
            } else {
                // The key's identity is not passed on; typed characters arrive separately through
                // SDL_TEXTINPUT.
                app.PushEvent(KeyPressed{KeyCode::Other});
            }
            return true;
        case SDL_TEXTINPUT:
            app.PushEvent(TextInput{e.text.text});
            return true;
        // Text still being composed in an input method, kept apart from the committed text above.
        case SDL_TEXTEDITING:
            app.PushEvent(TextComposition{e.edit.text});
            return true;
        default:
            return false;
    }
}

}  // namespace engine
