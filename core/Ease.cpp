/*
 * Runs timed changes of position and alpha on engine objects. AddTween() stores one entry per
 * object in Map_Ease, and OnTick() starts, applies or finishes each entry by the main clock.
 * Apply() turns the elapsed time into a fraction and passes it to the curve that EASE_FUNC holds
 * for the ease type. Entries keep an object id, not a pointer, so a destroyed target is noticed at
 * the next tick. The curves are pure functions of start, end and fraction.
 */
#include "core/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4;  // 0.075: amplitude equal to the change
// With this value easeInBack and easeOutBack pass the start or end by about 10 percent of the
// change.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

// Indexed by the numeric value of endEaseType, so the order here must follow the enum.
// ApplyFloatTargets() tests for the null slot before it calls.
const std::array<Ease::DelegateEase, static_cast<int>(Ease::endEaseType::EASE_TYPE_MAX_COUNT)>
    Ease::EASE_FUNC = {
        &Ease::easeInQuad,
        &Ease::easeOutQuad,
        &Ease::easeInOutQuad,
        &Ease::easeInCubic,
        &Ease::easeOutCubic,
        &Ease::easeInOutCubic,
        &Ease::easeInQuart,
        &Ease::easeOutQuart,
        &Ease::easeInOutQuart,
        &Ease::easeInQuint,
        &Ease::easeOutQuint,
        &Ease::easeInOutQuint,
        &Ease::easeInSine,
        &Ease::easeOutSine,
        &Ease::easeInOutSine,
        &Ease::easeInExpo,
        &Ease::easeOutExpo,
        &Ease::easeInOutExpo,
        &Ease::easeInCirc,
        &Ease::easeOutCirc,
        &Ease::easeInOutCirc,
        &Ease::linear,
        &Ease::spring,
        &Ease::easeInBounce,
        &Ease::easeOutBounce,
        &Ease::easeInOutBounce,
        &Ease::easeInBack,
        &Ease::easeOutBack,
        &Ease::easeInOutBack,
        &Ease::easeInElastic,
        &Ease::easeOutElastic,
        &Ease::easeInOutElastic,
        nullptr,  // PUNCH is no curve for a tween
};

// Packs the low 24 bits of the slot and, above them, the low 8 bits of the generation: slot 5 with
// generation 2 gives 0x02000005. A slot in its next generation thus gets a different key. Null
// gives 0.
int Ease::GetHashCode(const engine::Object* vaObject) {
    if (!vaObject) return 0;
    const engine::ObjectId id = vaObject->Id();
    return static_cast<int>((id.slot & 0x00FFFFFFu) | (id.generation << 24));
}

// The key is the object alone, so a second tween on it replaces the first, even one of another
// type, and the first one's callback is not run. Apply() reads Value_To as the start of the motion
// and Value_From as its end.
void Ease::AddTween(endEaseType enEaseType, endTweenType enTweenType, engine::Object* vaObject,
                    Value vaValue_To, Value vaValue_From, float flDuration,
                    DelegateOnFinishTween vaCallback_OnFinish, std::any vaCallbackParam) {
    if (!vaObject) {
        Debug::LogWarning("[경고] 트윈 대상이 없어 트윈을 등록하지 않음");
        return;
    }
    cldEaseElement element;
    element.TypeEase = enEaseType;
    element.TypeTween = enTweenType;
    element.InstanceObject = vaObject->Id();
    element.Type_InstanceObject = typeid(*vaObject);
    element.HashCode_InstanceObject = GetHashCode(vaObject);
    element.Value_To = vaValue_To;
    element.Value_From = vaValue_From;
    element.Param = std::move(vaCallbackParam);
    element.Duration = flDuration;
    // Marks a tween that has not begun; the first tick that sees it sets the real times.
    element.EndTime = -1;
    element.Callback_OnFinish = std::move(vaCallback_OnFinish);
    element.Serial = nextSerial_++;
    Map_Ease[element.HashCode_InstanceObject] = std::move(element);
}

void Ease::Remove(int itHashCode) {
    Map_Ease.erase(itHashCode);
}

// A tween with Duration 2 first seen at time 10 gets EndTime 12 and moves nothing in that tick. At
// 11 it is applied with fraction 0.5, and at 12 the callback runs in place of Apply(). A destroyed
// target ends its tween without the callback.
void Ease::OnTick() {
    if (Map_Ease.empty()) return;
    // Walk a copy: tweens added or replaced by a finish callback wait for the next tick.
    std::vector<cldEaseElement> pass;
    pass.reserve(Map_Ease.size());
    for (const auto& [key, element] : Map_Ease) pass.push_back(element);
    const float time = static_cast<float>(engine::Clock::Main().Time());

    // Writes back only to the entry this pass read, never to a replacement made meanwhile.
    auto current = [this](const cldEaseElement& element) -> cldEaseElement* {
        auto it = Map_Ease.find(element.HashCode_InstanceObject);
        return it != Map_Ease.end() && it->second.Serial == element.Serial ? &it->second : nullptr;
    };

    for (cldEaseElement& element : pass) {
        if (!engine::Object::Resolve(element.InstanceObject)) {
            if (current(element)) {
                Debug::LogWarning("[경고] 트윈 대상이 파괴되어 트윈을 제거함 (HashCode : " +
                                  std::to_string(element.HashCode_InstanceObject) + ")");
                Map_Ease.erase(element.HashCode_InstanceObject);
            }
            continue;
        }
        if (element.EndTime == -1) {
            // The times go to the map entry, as pass holds copies that are gone after this tick.
            if (cldEaseElement* live = current(element)) {
                live->StartTime = time;
                live->EndTime = time + live->Duration;
            }
            continue;
        }
        if (time >= element.EndTime) {
            // The callback may add a tween for the same object. That one has a new Serial, so the
            // erase below leaves it in place.
            if (element.Callback_OnFinish) element.Callback_OnFinish(element.Param);
            if (current(element)) Map_Ease.erase(element.HashCode_InstanceObject);
            continue;
        }
        Apply(element, time);
    }
}

bool Ease::Apply(const cldEaseElement& element, float flTime) {
    engine::Object* target = engine::Object::Resolve(element.InstanceObject);
    if (!target) return false;
    // Capped at 1 for a late tick; a Duration of zero or less counts as finished, which avoids the
    // division.
    const float fraction = element.Duration > 0
                               ? std::min(element.Duration, flTime - element.StartTime) / element.Duration
                               : 1.0f;
    switch (element.TypeTween) {
        case endTweenType::TWEEN_LOCAL_POSITION: {
            // The target may be a game object or a component; a component moves its owner. Values
            // that are not vectors leave the position untouched.
            auto* node = dynamic_cast<engine::GameObject*>(target);
            if (!node)
                if (auto* component = dynamic_cast<engine::Component*>(target)) node = component->Owner();
            const auto* from = std::get_if<engine::Vec3>(&element.Value_To);
            const auto* to = std::get_if<engine::Vec3>(&element.Value_From);
            if (node && from && to)
                node->SetLocalPosition(ApplyVector3Targets(element.TypeEase, *from, *to, fraction));
            break;
        }
        case endTweenType::TWEEN_ALPHA: {
            auto* rect = dynamic_cast<engine::UIRect*>(target);
            if (!rect)
                if (auto* node = dynamic_cast<engine::GameObject*>(target))
                    rect = node->GetComponent<engine::UIRect>();
            const auto* from = std::get_if<float>(&element.Value_To);
            const auto* to = std::get_if<float>(&element.Value_From);
            if (rect && from && to) rect->SetAlpha(ApplyFloatTargets(element.TypeEase, *from, *to, fraction));
            break;
        }
        default:
            break;  // other kinds only wait out their time
    }
    return true;
}

// Exactly 1 returns the end without the curve, since some curves stop short: easeOutExpo reaches
// only 1023/1024 of the change. Below 1, an ease with no function logs a warning and holds the
// start.
float Ease::ApplyFloatTargets(endEaseType enEaseType, float flStart, float flEnd, float flPercentage) {
    if (flPercentage == 1.0f) return flEnd;
    const int index = static_cast<int>(enEaseType);
    if (index < 0 || index >= static_cast<int>(EASE_FUNC.size()) || !EASE_FUNC[static_cast<size_t>(index)]) {
        Debug::LogWarning("[경고] 트윈에 쓸 수 없는 이징 (EaseType : " + std::to_string(index) + ")");
        return flStart;
    }
    return EASE_FUNC[static_cast<size_t>(index)](flStart, flEnd, flPercentage);
}

engine::Vec3 Ease::ApplyVector3Targets(endEaseType enEaseType, engine::Vec3 vStart, engine::Vec3 vEnd,
                                       float flPercentage) {
    return {ApplyFloatTargets(enEaseType, vStart.x, vEnd.x, flPercentage),
            ApplyFloatTargets(enEaseType, vStart.y, vEnd.y, flPercentage),
            ApplyFloatTargets(enEaseType, vStart.z, vEnd.z, flPercentage)};
}

float Ease::easeInQuad(float s, float e, float t) {
    return (e - s) * t * t + s;
}
float Ease::easeOutQuad(float s, float e, float t) {
    return -(e - s) * t * (t - 2) + s;
}
// Doubling t gives each half its own range of 0 to 1. From 0 to 10 at t = 0.75, t becomes 1.5,
// then 0.5, and the result is 8.75.
float Ease::easeInOutQuad(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t + s;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + s;
}
float Ease::easeInCubic(float s, float e, float t) {
    return (e - s) * t * t * t + s;
}
// With t shifted to run from -1 to 0, the cube plus 1 climbs from 0 to 1: halfway from 0 to 10
// gives 8.75.
float Ease::easeOutCubic(float s, float e, float t) {
    t -= 1;
    return (e - s) * (t * t * t + 1) + s;
}
float Ease::easeInOutCubic(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t * t + s;
    t -= 2;
    return c / 2 * (t * t * t + 2) + s;
}
float Ease::easeInQuart(float s, float e, float t) {
    return (e - s) * t * t * t * t + s;
}
// An even power is positive for the shifted t as well, so the sign is turned outside, unlike in
// the cubic and quintic forms.
float Ease::easeOutQuart(float s, float e, float t) {
    t -= 1;
    return -(e - s) * (t * t * t * t - 1) + s;
}
float Ease::easeInOutQuart(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t * t * t + s;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + s;
}
float Ease::easeInQuint(float s, float e, float t) {
    return (e - s) * t * t * t * t * t + s;
}
float Ease::easeOutQuint(float s, float e, float t) {
    t -= 1;
    return (e - s) * (t * t * t * t * t + 1) + s;
}
float Ease::easeInOutQuint(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t * t * t * t + s;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + s;
}
float Ease::easeInSine(float s, float e, float t) {
    const float c = e - s;
    return -c * std::cos(t * (kPi / 2)) + c + s;
}
float Ease::easeOutSine(float s, float e, float t) {
    return (e - s) * std::sin(t * (kPi / 2)) + s;
}
// The cosine falls from 1 to -1, so the product rises from 0 to the whole change.
float Ease::easeInOutSine(float s, float e, float t) {
    return -(e - s) / 2 * (std::cos(kPi * t) - 1) + s;
}
// Expo keeps no special cases at the ends: t = 0 is off the start by change / 1024.
float Ease::easeInExpo(float s, float e, float t) {
    return (e - s) * std::pow(2.0f, 10 * (t - 1)) + s;
}
float Ease::easeOutExpo(float s, float e, float t) {
    return (e - s) * (1 - std::pow(2.0f, -10 * t)) + s;
}
float Ease::easeInOutExpo(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + s;
    t -= 1;
    return c / 2 * (2 - std::pow(2.0f, -10 * t)) + s;
}
// The root needs t within -1 to 1 and gives NaN beyond; the cap in Apply() keeps to that.
float Ease::easeInCirc(float s, float e, float t) {
    return -(e - s) * (std::sqrt(1 - t * t) - 1) + s;
}
float Ease::easeOutCirc(float s, float e, float t) {
    t -= 1;
    return (e - s) * std::sqrt(1 - t * t) + s;
}
float Ease::easeInOutCirc(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + s;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + s;
}
float Ease::linear(float s, float e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return s + (e - s) * t;
}
// The sine makes the swing and the power of 1 - t damps it to nothing at t = 1. Without the clamp,
// t above 1 would raise a negative number to 2.2 and give NaN.
float Ease::spring(float s, float e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float value =
        (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    return s + (e - s) * value;
}
// Four parabolas that meet at the end value: 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1 / 2.75. The added constants are the low points of the rebounds; from 0 to 10 the first rebound
// dips to 7.5.
float Ease::easeOutBounce(float s, float e, float t) {
    const float c = e - s;
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + s;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + s;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + s;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + s;
}
// Mirrors the out form in time and value; it works from 0 so that s is added just once.
float Ease::easeInBounce(float s, float e, float t) {
    const float c = e - s;
    return c - easeOutBounce(0, c, 1 - t) + s;
}
float Ease::easeInOutBounce(float s, float e, float t) {
    const float c = e - s;
    if (t < 0.5f) return easeInBounce(0, c, t * 2) * 0.5f + s;
    return easeOutBounce(0, c, t * 2 - 1) * 0.5f + c * 0.5f + s;
}
float Ease::easeInBack(float s, float e, float t) {
    const float o = kBackOvershoot;
    return (e - s) * t * t * ((o + 1) * t - o) + s;
}
float Ease::easeOutBack(float s, float e, float t) {
    const float o = kBackOvershoot;
    t -= 1;
    return (e - s) * (t * t * ((o + 1) * t + o) + 1) + s;
}
float Ease::easeInOutBack(float s, float e, float t) {
    const float c = e - s;
    // The larger overshoot makes up for each half covering only half the change.
    const float o = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return c / 2 * (t * t * ((o + 1) * t - o)) + s;
    t -= 2;
    return c / 2 * (t * t * ((o + 1) * t + o) + 2) + s;
}
float Ease::easeInElastic(float s, float e, float t) {
    if (t == 0) return s;
    if (t == 1) return e;
    const float c = e - s;
    t -= 1;
    return -(c * std::pow(2.0f, 10 * t) * std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod)) + s;
}
// The phase is a quarter period, so the sine starts at -1 and cancels the added c at t = 0; the
// swings then fade around the end.
float Ease::easeOutElastic(float s, float e, float t) {
    if (t == 0) return s;
    if (t == 1) return e;
    const float c = e - s;
    return c * std::pow(2.0f, -10 * t) * std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod) + c + s;
}
// The in-out form keeps the period of the other two (0.3), not the wider one usual for it.
float Ease::easeInOutElastic(float s, float e, float t) {
    if (t == 0) return s;
    const float c = e - s;
    const float u = t * 2;
    if (u == 2) return e;
    const float a = u - 1;
    const float wave = std::sin((a - kElasticPhase) * (2 * kPi) / kElasticPeriod);
    // In the middle a is 0 and wave is -1, so this form and the next both give half the change and
    // join without a jump.
    if (u < 1) return s - c / 2 * std::pow(2.0f, 10 * a) * wave;
    return e + c / 2 * std::pow(2.0f, -10 * a) * wave;
}
// Turns the shorter way round a circle of 360. From 350 to 10 the difference is -340, so it adds
// 20 * t and ends at 370: the result is not wrapped, and a caller must accept values outside 0 to
// 360.
float Ease::clerp(float s, float e, float t) {
    constexpr float kMin = 0, kMax = 360;
    const float half = std::abs((kMax - kMin) / 2);
    if (e - s < -half) return s + ((kMax - s) + e) * t;
    if (e - s > half) return s - ((kMax - e) + s) * t;
    return s + (e - s) * t;
}
// Swings around 0 and fades, so it takes an amplitude instead of a start and end. With amplitude
// 10, the sine is 1 at t = 0.075 and the value about 5.9.
float Ease::punch(float flAmplitude, float t) {
    if (t == 0 || t == 1) return 0;
    constexpr float period = 0.3f;
    return flAmplitude * std::pow(2.0f, -10 * t) * std::sin(t * (2 * kPi) / period);
}

}  // namespace game
