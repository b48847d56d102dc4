#pragma once
// UITweener is the base of the widget tweens: it moves a factor from 0 to 1 over `duration`
// after `delay`, once, looping or ping-ponging, eased by `method`, and hands the eased factor to
// the subclass (alpha, position, scale, rotation). Tweens advance in the frame's tweens phase
// (TweenRunner), on the engine clock (unscaled unless told otherwise); a tween ends with its
// object. When a one-shot tween ends it samples its end exactly, disables itself and runs its
// finished callbacks in the order they were added (a callback may add, remove or replace them).
// Use: auto* t = TweenAlpha::Begin(obj, 0.3f, 0); t->AddOnFinished([] { ... });

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/tween/Easing.h"

namespace engine {

class GameObject;

class UITweener : public Component {
  public:
    enum class Style { Once, Loop, PingPong };
    using Callback = std::function<void()>;

    EaseType method = EaseType::Linear;
    Style style = Style::Once;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    // Also sends this message to `eventReceiver` (or the own object) when finished.
    std::string callWhenFinished;
    Handle<GameObject> eventReceiver;

    ~UITweener() override;

    // Finished callbacks: Add returns an id for Remove; Set replaces them all with one.
    int AddOnFinished(Callback callback);
    void RemoveOnFinished(int id);
    void SetOnFinished(Callback callback);
    void ClearOnFinished();
    [[nodiscard]] size_t OnFinishedCount() const { return finished_.size(); }

    [[nodiscard]] float Factor() const { return factor_; }
    [[nodiscard]] bool IsForward() const { return amountSign_ > 0; }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Back to the start of the present direction, sampled there, and the delay waits again.
    void ResetToBeginning();
    // Applies the eased value of `factor` now.
    void Sample(float factor, bool isFinished);

    // One step of the tween (the tween runner calls it).
    void Tick(float deltaSeconds);

    void ApplyFields(const TemplateFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Applies the eased factor (0 = from, 1 = to).
    virtual void OnUpdate(float value, bool isFinished) = 0;
    void ApplyTweenerFields(const TemplateFields& fields, const char* component);
    // The tween of type T on `object` (added when missing), set to run `duration` forward.
    template <class T>
    static T* BeginOn(GameObject* object, float seconds) {
        if (!object) return nullptr;
        T* t = object->template GetComponent<T>();
        if (!t) t = object->template AddComponent<T>();
        t->started_ = false;
        t->factor_ = 0;
        t->amountSign_ = 1;
        t->duration = seconds;
        t->SetEnabled(true);
        return t;
    }

  private:
    struct Finished {
        int id;
        Callback callback;
    };
    void Finish();

    float factor_ = 0;
    float amountSign_ = 1;
    bool started_ = false;
    double startTime_ = 0;
    std::vector<Finished> finished_;
    int nextId_ = 1;
};

}  // namespace engine
