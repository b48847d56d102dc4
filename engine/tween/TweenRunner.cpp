/*
 * Keeps the list of enabled tweens, which add and remove themselves as they are enabled and
 * disabled, and steps them with the frame time.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/time/Clock.h"
#include "engine/tween/UITweener.h"

namespace engine {

TweenRunner& TweenRunner::Main() {
    static TweenRunner runner;
    return runner;
}

// Adding twice keeps one entry; a second would advance the tween twice per frame.
void TweenRunner::Add(UITweener* tween) {
    const Handle<UITweener> h(tween);
    if (std::find(tweens_.begin(), tweens_.end(), h) == tweens_.end()) tweens_.push_back(h);
}

void TweenRunner::Remove(UITweener* tween) {
    const Handle<UITweener> h(tween);
    std::erase(tweens_, h);
}

void TweenRunner::Tick() {
    std::erase_if(tweens_, [](const Handle<UITweener>& h) { return !h.IsAlive(); });
    // A tween's step can change tweens_ through its callbacks; one added meanwhile first runs next
    // frame.
    const auto tweens = tweens_;
    const Clock& clock = Clock::Main();
    for (const auto& h : tweens) {
        UITweener* t = h.Get();
        if (!t || !t->IsActiveAndEnabled()) continue;
        t->Tick(static_cast<float>(t->ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime()));
    }
}

}  // namespace engine
