/*
 * Turns frame time into a factor between 0 and 1, eases it and passes it to the subclass through
 * OnUpdate. Enabling a tween registers it with TweenRunner, whose Tick then drives it; disabling
 * takes it off again. The sign of amountSign_ gives the direction, and started_ marks whether the
 * delay has begun to count.
 */
#include "engine/tween/UITweener.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

UITweener::~UITweener() {
    TweenRunner::Main().Remove(this);
}
void UITweener::OnEnable() {
    TweenRunner::Main().Add(this);
}
void UITweener::OnDisable() {
    TweenRunner::Main().Remove(this);
}

// Ids count up and are not reused, so Finish can tell a removed callback from one added later.
int UITweener::AddOnFinished(Callback callback) {
    finished_.push_back({nextId_, std::move(callback)});
    return nextId_++;
}

void UITweener::RemoveOnFinished(int id) {
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
}

void UITweener::SetOnFinished(Callback callback) {
    finished_.clear();
    AddOnFinished(std::move(callback));
}

void UITweener::ClearOnFinished() {
    finished_.clear();
}

void UITweener::Play(bool forward) {
    amountSign_ = forward ? 1.0f : -1.0f;
    SetEnabled(true);
}

void UITweener::Toggle() {
    // A tween that ended forward (factor 1) turns back; one resting at 0 goes forward whatever its
    // last direction.
    if (factor_ > 0)
        amountSign_ = -amountSign_;
    else
        amountSign_ = 1;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    // Clearing started_ makes the next Tick set a new startTime_. The enabled state is left alone.
    started_ = false;
    factor_ = amountSign_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(Easing::Apply(method, 0, 1, factor), isFinished);
}

void UITweener::Tick(float dt) {
    const Clock& clock = Clock::Main();
    const double now = ignoreTimeScale ? clock.UnscaledTime() : clock.Time();
    if (!started_) {
        started_ = true;
        startTime_ = now + delay;
    }
    // With a delay of 0.5 first ticked at 10.0, nothing is sampled before 10.5; a frame at 10.52
    // then advances by 0.02 at most.
    if (now < startTime_) return;
    // Avoids dividing by zero below. A looping style samples its end on each tick here and does
    // not finish.
    if (duration <= 0) {
        factor_ = amountSign_ > 0 ? 1.0f : 0.0f;
        Sample(factor_, true);
        if (style == Style::Once) Finish();
        return;
    }
    // A tween whose delay ends inside this frame only advances by the part after the delay.
    const float step = delay > 0 ? std::min(dt, static_cast<float>(now - startTime_)) : dt;
    factor_ += amountSign_ * step / duration;
    if (style == Style::Loop) {
        // Keeps the overshoot so the speed stays even: 1.25 becomes 0.25, and -0.25 becomes 0.75
        // in reverse.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // The overshoot is reflected: 1.25 becomes 0.75 going back, and -0.25 becomes 0.25 going
        // forward.
        if (factor_ > 1) {
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountSign_ = -amountSign_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountSign_ = -amountSign_;
        }
    }
    if (style == Style::Once && ((amountSign_ > 0 && factor_ >= 1) || (amountSign_ < 0 && factor_ <= 0))) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Sample(factor_, true);
        Finish();
        return;
    }
    Sample(factor_, false);
}

void UITweener::Finish() {
    // Disabled before the callbacks run, so a callback that calls Play leaves the tween enabled.
    SetEnabled(false);
    const Handle<UITweener> self(this);
    // Walk a copy: callbacks may change the list; one removed meanwhile does not run.
    const auto callbacks = finished_;
    for (const auto& f : callbacks) {
        // A callback may destroy this tween, after which finished_ must not be read.
        if (!self.IsAlive()) return;
        const bool stillThere =
            std::any_of(finished_.begin(), finished_.end(), [&](const Finished& g) { return g.id == f.id; });
        if (stillThere && f.callback) f.callback();
    }
    if (!self.IsAlive() || callWhenFinished.empty()) return;
    // An unset receiver means the own object; one that was set but has since been destroyed gets
    // no message.
    GameObject* receiver = eventReceiver.Id().IsNull() ? Owner() : eventReceiver.Get();
    if (receiver) receiver->SendMessage(callWhenFinished, Message(Handle<UITweener>(this)));
}

void UITweener::ApplyTweenerFields(const TemplateFields& fields, const char* component) {
    UiFieldReader r(fields, component, Owner());
    const std::string ease = r.String("method", "");
    if (!ease.empty()) {
        if (auto e = Easing::FromName(ease))
            method = *e;
        else
            Log::Warning(std::string(component) + " " + Owner()->Path() + ": unknown ease \"" + ease +
                         "\"; using linear");
    }
    // The chosen index is cast to Style, so these names must stay in the order of the enum.
    style = static_cast<Style>(r.Choice("style", {"Once", "Loop", "PingPong"}, static_cast<int>(style)));
    duration = r.Float("duration", duration);
    delay = r.Float("delay", delay);
    ignoreTimeScale = r.Bool("ignoreTimeScale", ignoreTimeScale);
    tweenGroup = r.Int("tweenGroup", tweenGroup);
    callWhenFinished = r.String("callWhenFinished", callWhenFinished);
    // A tween in a template waits to be played unless it says otherwise.
    SetEnabled(r.Bool("playOnStart", false));
}

void UITweener::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "UITweener");
}

}  // namespace engine
