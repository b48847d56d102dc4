#pragma once
// Ease is the game's own small tween engine: it moves one value of a target (a node's local
// position, or the alpha of a UI rectangle) from a start to an end value along one of 32
// easing curves, advanced on the fixed-rate tick. At most one tween runs per target, keyed by
// the target's hash code. It also holds the easing equations. A manager singleton that lives
// for the run; targets are held by weak id, so a target destroyed mid-tween is simply dropped.
// Use: Ease::Instance()->AddTween(Ease::endEaseType::EASE_OUT_QUAD, Ease::endTweenType::TWEEN_LOCAL_POSITION,
//          node, node->LocalPosition(), destination, 0.4f, onFinish, param);

#include <any>
#include <array>
#include <functional>
#include <map>
#include <typeindex>
#include <variant>

#include "core/app/Singleton.h"
#include "engine/objects/Object.h"
#include "engine/util/Vec.h"

namespace game {

class Ease : public Singleton<Ease> {
  public:
    enum class endTweenType {
        NONE = -1,
        TWEEN_SCALE = 1,
        TWEEN_LOCAL_POSITION = 2,
        TWEEN_ALPHA = 4,
        TWEEN_COUNT_MAX = 5,
    };

    enum class endEaseType {
        NONE = -1,
        EASE_IN_QUAD = 0,
        EASE_OUT_QUAD,
        EASE_IN_OUT_QUAD,
        EASE_IN_CUBIC,
        EASE_OUT_CUBIC,
        EASE_IN_OUT_CUBIC,
        EASE_IN_QUART,
        EASE_OUT_QUART,
        EASE_IN_OUT_QUART,
        EASE_IN_QUINT,
        EASE_OUT_QUINT,
        EASE_IN_OUT_QUINT,
        EASE_IN_SINE,
        EASE_OUT_SINE,
        EASE_IN_OUT_SINE,
        EASE_IN_EXPO,
        EASE_OUT_EXPO,
        EASE_IN_OUT_EXPO,
        EASE_IN_CIRC,
        EASE_OUT_CIRC,
        EASE_IN_OUT_CIRC,
        LINEAR,
        SPRING,
        EASE_IN_BOUNCE,
        EASE_OUT_BOUNCE,
        EASE_IN_OUT_BOUNCE,
        EASE_IN_BACK,
        EASE_OUT_BACK,
        EASE_IN_OUT_BACK,
        EASE_IN_ELASTIC,
        EASE_OUT_ELASTIC,
        EASE_IN_OUT_ELASTIC,
        PUNCH,
        EASE_TYPE_MAX_COUNT,
    };

    using DelegateEase = float (*)(float flStart, float flEnd, float flValue);
    using DelegateOnFinishTween = std::function<void(const std::any& param)>;
    // A tween value: a float (alpha) or a 3D vector (position).
    using Value = std::variant<float, engine::Vec3>;

    class cldEaseElement {
      public:
        endEaseType TypeEase = endEaseType::NONE;
        endTweenType TypeTween = endTweenType::NONE;
        engine::ObjectId InstanceObject;  // weak: resolves to nothing once the target is destroyed
        std::type_index Type_InstanceObject = typeid(void);
        int HashCode_InstanceObject = 0;
        Value Value_To = 0.0f;    // the START value
        Value Value_From = 0.0f;  // the END value
        std::any Param;
        float Duration = 0;
        float StartTime = 0;
        float EndTime = -1;
        DelegateOnFinishTween Callback_OnFinish;
        // Tells a replaced entry from its replacement while a tick walks its copy.
        unsigned long long Serial = 0;
    };

    // A tween description in an effect row.
    class cldTweenElement {
      public:
        cldTweenElement(endEaseType enEaseType, endTweenType enTweenType)
            : TypeEase(enEaseType), TypeTween(enTweenType) {}
        endEaseType TypeEase;
        endTweenType TypeTween;
    };

    static const std::array<DelegateEase, static_cast<int>(endEaseType::EASE_TYPE_MAX_COUNT)> EASE_FUNC;

    // The key a target's tween lives under.
    [[nodiscard]] static int GetHashCode(const engine::Object* vaObject);

    // Registers a tween for the target, replacing any tween it has (the replaced one never
    // finishes). Nothing moves until the tick after next: the first tick stamps the start.
    void AddTween(endEaseType enEaseType, endTweenType enTweenType, engine::Object* vaObject,
                  Value vaValue_To, Value vaValue_From, float flDuration,
                  DelegateOnFinishTween vaCallback_OnFinish = {}, std::any vaCallbackParam = {});
    // Drops the tween of that key without its finish callback.
    void Remove(int itHashCode);
    void Initialize() {}

    [[nodiscard]] const std::map<int, cldEaseElement>& MapEase() const { return Map_Ease; }

    [[nodiscard]] static float ApplyFloatTargets(endEaseType enEaseType, float flStart, float flEnd,
                                                 float flPercentage);
    [[nodiscard]] static engine::Vec3 ApplyVector3Targets(endEaseType enEaseType, engine::Vec3 vStart,
                                                          engine::Vec3 vEnd, float flPercentage);
    static void ApplyColorTargets() {}
    static void ApplyVector2Targets() {}

    // One pass of the tween list; the fixed-rate tick calls it.
    void OnTick();
    void FixedUpdate() override { OnTick(); }

    // Easing equations: f(start, end, fraction of the duration).
    static float easeInQuad(float flStart, float flEnd, float flValue);
    static float easeOutQuad(float flStart, float flEnd, float flValue);
    static float easeInOutQuad(float flStart, float flEnd, float flValue);
    static float easeInCubic(float flStart, float flEnd, float flValue);
    static float easeOutCubic(float flStart, float flEnd, float flValue);
    static float easeInOutCubic(float flStart, float flEnd, float flValue);
    static float easeInQuart(float flStart, float flEnd, float flValue);
    static float easeOutQuart(float flStart, float flEnd, float flValue);
    static float easeInOutQuart(float flStart, float flEnd, float flValue);
    static float easeInQuint(float flStart, float flEnd, float flValue);
    static float easeOutQuint(float flStart, float flEnd, float flValue);
    static float easeInOutQuint(float flStart, float flEnd, float flValue);
    static float easeInSine(float flStart, float flEnd, float flValue);
    static float easeOutSine(float flStart, float flEnd, float flValue);
    static float easeInOutSine(float flStart, float flEnd, float flValue);
    static float easeInExpo(float flStart, float flEnd, float flValue);
    static float easeOutExpo(float flStart, float flEnd, float flValue);
    static float easeInOutExpo(float flStart, float flEnd, float flValue);
    static float easeInCirc(float flStart, float flEnd, float flValue);
    static float easeOutCirc(float flStart, float flEnd, float flValue);
    static float easeInOutCirc(float flStart, float flEnd, float flValue);
    static float linear(float flStart, float flEnd, float flValue);
    static float spring(float flStart, float flEnd, float flValue);
    static float easeInBounce(float flStart, float flEnd, float flValue);
    static float easeOutBounce(float flStart, float flEnd, float flValue);
    static float easeInOutBounce(float flStart, float flEnd, float flValue);
    static float easeInBack(float flStart, float flEnd, float flValue);
    static float easeOutBack(float flStart, float flEnd, float flValue);
    static float easeInOutBack(float flStart, float flEnd, float flValue);
    static float easeInElastic(float flStart, float flEnd, float flValue);
    static float easeOutElastic(float flStart, float flEnd, float flValue);
    static float easeInOutElastic(float flStart, float flEnd, float flValue);
    // Angles in degrees, the short way round the circle.
    static float clerp(float flStart, float flEnd, float flValue);
    // A decaying shake: 0 at both ends.
    static float punch(float flAmplitude, float flValue);

  private:
    // False when the target is gone; the tween is then dropped untouched.
    bool Apply(const cldEaseElement& element, float flTime);

    std::map<int, cldEaseElement> Map_Ease;
    unsigned long long nextSerial_ = 1;
};

}  // namespace game
