/*
 * Moves values of game objects over time along easing curves. AddTween stores one element per
 * target in Map_Ease, and OnTick advances a copy of that map: the first tick that sees an element
 * stamps its start, later ones write the eased value through Apply, and the first at or after its
 * end runs the callback and erases it. Apply turns the time into a fraction, and the value helpers
 * look up the curve in EASE_FUNC, whose entries forward to the engine's equations. A target is
 * resolved from its weak id on each tick, and a serial number tells an element from a later one
 * under the same key.
 */
#include "core/media/Ease.h"

#include <algorithm>
#include <vector>

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Easing.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace {

// Fetches the engine's function for the type and calls it at once; s is the start value, e the end
// value and t the fraction of the way, not seconds.
float Curve(engine::EaseType type, float s, float e, float t) {
    return engine::Easing::Get(type)(s, e, t);
}

}  // namespace

// Indexed by the numeric value of endEaseType, so the order here must match the enum exactly:
// LINEAR is 21 and finds &Ease::linear at index 21. A new curve needs its enum value and its entry
// at the same position; an entry left out would shift the later ones and leave a null at the end
// without a compile error.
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

// Packs the low 24 bits of the slot under the generation, which starts at bit 24: slot 5 of
// generation 2 gives 0x02000005, and the same slot in generation 3 gives 0x03000005, a different
// key. Null gives 0.
int Ease::GetHashCode(const engine::Object* vaObject) {
    if (!vaObject) return 0;
    const engine::ObjectId id = vaObject->Id();
    return static_cast<int>((id.slot & 0x00FFFFFFu) | (id.generation << 24));
}

// The start value goes in as vaValue_To and the end value as vaValue_From, against what the names
// suggest: a fade from opaque to invisible passes 1 and then 0. The variant must hold the type the
// tween kind reads, a vector for position and a float for alpha, or Apply writes nothing.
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
    // Dereferencing makes typeid report the object's dynamic type rather than engine::Object.
    element.Type_InstanceObject = typeid(*vaObject);
    element.HashCode_InstanceObject = GetHashCode(vaObject);
    element.Value_To = vaValue_To;
    element.Value_From = vaValue_From;
    element.Param = std::move(vaCallbackParam);
    element.Duration = flDuration;
    // An end time of -1 marks a tween that has not started; OnTick replaces it with a real time.
    element.EndTime = -1;
    element.Callback_OnFinish = std::move(vaCallback_OnFinish);
    element.Serial = nextSerial_++;
    // std::move is only a cast, so the key is read before the assignment empties the element. An
    // existing entry under the key is overwritten here, and its callback goes with it.
    Map_Ease[element.HashCode_InstanceObject] = std::move(element);
}

void Ease::Remove(int itHashCode) {
    Map_Ease.erase(itHashCode);
}

void Ease::OnTick() {
    if (Map_Ease.empty()) return;
    // Walk a copy: tweens added or replaced by a finish callback wait for the next tick.
    std::vector<cldEaseElement> pass;
    pass.reserve(Map_Ease.size());
    for (const auto& [key, element] : Map_Ease) pass.push_back(element);
    // Read once, so all tweens in this pass are measured against the same moment.
    const float time = static_cast<float>(engine::Clock::Main().Time());

    // Writes back only to the entry this pass read, never to a replacement made meanwhile.
    auto current = [this](const cldEaseElement& element) -> cldEaseElement* {
        auto it = Map_Ease.find(element.HashCode_InstanceObject);
        return it != Map_Ease.end() && it->second.Serial == element.Serial ? &it->second : nullptr;
    };

    for (cldEaseElement& element : pass) {
        // A destroyed target ends its tween without the finish callback. The entry is erased only
        // if the map still holds the one that was copied, so a replacement under the same key
        // survives.
        if (!engine::Object::Resolve(element.InstanceObject)) {
            if (current(element)) {
                Debug::LogWarning("[경고] 트윈 대상이 파괴되어 트윈을 제거함 (HashCode : " +
                                  std::to_string(element.HashCode_InstanceObject) + ")");
                Map_Ease.erase(element.HashCode_InstanceObject);
            }
            continue;
        }
        if (element.EndTime == -1) {
            // The stamp must go to the map entry, because the copy is thrown away after this pass.
            // With a time of 10.0 and a duration of 0.4 the tween ends at 10.4; counting from here
            // rather than from AddTween gives it its full duration.
            if (cldEaseElement* live = current(element)) {
                live->StartTime = time;
                live->EndTime = time + live->Duration;
            }
            continue;
        }
        if (time >= element.EndTime) {
            // The callback runs from the copy, so it may replace or remove its own map entry
            // without destroying the function being executed. The entry is still in the map while
            // it runs.
            if (element.Callback_OnFinish) element.Callback_OnFinish(element.Param);
            // If the callback started a new tween on the same target, the map now holds a higher
            // serial, current answers null and the new tween is kept. Erasing by key alone would
            // delete it.
            if (current(element)) Map_Ease.erase(element.HashCode_InstanceObject);
            continue;
        }
        Apply(element, time);
    }
}

bool Ease::Apply(const cldEaseElement& element, float flTime) {
    engine::Object* target = engine::Object::Resolve(element.InstanceObject);
    if (!target) return false;
    // Fraction of the duration that has passed, capped at 1: a start of 10.0, a duration of 0.4
    // and a time of 10.1 give 0.1 / 0.4 = 0.25. A duration of zero or less counts as complete,
    // which also avoids dividing by zero.
    const float fraction = element.Duration > 0
                               ? std::min(element.Duration, flTime - element.StartTime) / element.Duration
                               : 1.0f;
    switch (element.TypeTween) {
        case endTweenType::TWEEN_LOCAL_POSITION: {
            // The target may be the node itself or a component on it; a component moves the node
            // that owns it.
            auto* node = dynamic_cast<engine::GameObject*>(target);
            if (!node)
                if (auto* component = dynamic_cast<engine::Component*>(target)) node = component->Owner();
            // The start is read from Value_To and the end from Value_From, as AddTween stores
            // them. get_if yields null for the wrong type, so a mismatched value skips the write
            // instead of throwing.
            const auto* from = std::get_if<engine::Vec3>(&element.Value_To);
            const auto* to = std::get_if<engine::Vec3>(&element.Value_From);
            if (node && from && to)
                node->SetLocalPosition(ApplyVector3Targets(element.TypeEase, *from, *to, fraction));
            break;
        }
        case endTweenType::TWEEN_ALPHA: {
            // Accepts the rectangle itself or a node that carries one; with neither, the tween
            // runs out its time without touching anything.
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

// A fraction of exactly 1 returns the end value before the curve is looked up, so rounding in an
// equation cannot miss it. For example, LINEAR from 0 to 10 at 0.25 gives 2.5.
float Ease::ApplyFloatTargets(endEaseType enEaseType, float flStart, float flEnd, float flPercentage) {
    if (flPercentage == 1.0f) return flEnd;
    const int index = static_cast<int>(enEaseType);
    // Catches NONE (-1), values past the table and the null entry of PUNCH, since calling through
    // any of these would be undefined behaviour. The value then stays at its start, with a warning
    // on each call.
    if (index < 0 || index >= static_cast<int>(EASE_FUNC.size()) || !EASE_FUNC[static_cast<size_t>(index)]) {
        Debug::LogWarning("[경고] 트윈에 쓸 수 없는 이징 (EaseType : " + std::to_string(index) + ")");
        return flStart;
    }
    return EASE_FUNC[static_cast<size_t>(index)](flStart, flEnd, flPercentage);
}

// Eases each axis on its own with the same fraction, so an unusable curve type warns three times
// per call.
engine::Vec3 Ease::ApplyVector3Targets(endEaseType enEaseType, engine::Vec3 vStart, engine::Vec3 vEnd,
                                       float flPercentage) {
    return {ApplyFloatTargets(enEaseType, vStart.x, vEnd.x, flPercentage),
            ApplyFloatTargets(enEaseType, vStart.y, vEnd.y, flPercentage),
            ApplyFloatTargets(enEaseType, vStart.z, vEnd.z, flPercentage)};
}

// The equations are the engine's (the same forms: Expo without end special cases, in-out
// Elastic with the 0.3 period of the other two); Ease keeps its own names and table for them.
float Ease::easeInQuad(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInQuad, s, e, t);
}
float Ease::easeOutQuad(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutQuad, s, e, t);
}
float Ease::easeInOutQuad(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutQuad, s, e, t);
}
float Ease::easeInCubic(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInCubic, s, e, t);
}
float Ease::easeOutCubic(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutCubic, s, e, t);
}
float Ease::easeInOutCubic(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutCubic, s, e, t);
}
float Ease::easeInQuart(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInQuart, s, e, t);
}
float Ease::easeOutQuart(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutQuart, s, e, t);
}
float Ease::easeInOutQuart(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutQuart, s, e, t);
}
float Ease::easeInQuint(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInQuint, s, e, t);
}
float Ease::easeOutQuint(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutQuint, s, e, t);
}
float Ease::easeInOutQuint(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutQuint, s, e, t);
}
float Ease::easeInSine(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInSine, s, e, t);
}
float Ease::easeOutSine(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutSine, s, e, t);
}
float Ease::easeInOutSine(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutSine, s, e, t);
}
// With no special case at the start, the usual form 2^(10(t-1)) is 1/1024 at t = 0, so a move from
// 0 to 10 begins near 0.01 rather than at 0.
float Ease::easeInExpo(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInExpo, s, e, t);
}
// Falls short of the end by the same 1/1024 at t = 1; ApplyFloatTargets hides this by returning
// the end value itself.
float Ease::easeOutExpo(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutExpo, s, e, t);
}
float Ease::easeInOutExpo(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutExpo, s, e, t);
}
float Ease::easeInCirc(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInCirc, s, e, t);
}
float Ease::easeOutCirc(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutCirc, s, e, t);
}
float Ease::easeInOutCirc(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutCirc, s, e, t);
}
float Ease::linear(float s, float e, float t) {
    return Curve(engine::EaseType::Linear, s, e, t);
}
float Ease::spring(float s, float e, float t) {
    return Curve(engine::EaseType::Spring, s, e, t);
}
float Ease::easeInBounce(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInBounce, s, e, t);
}
float Ease::easeOutBounce(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutBounce, s, e, t);
}
float Ease::easeInOutBounce(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutBounce, s, e, t);
}
// The Back curves overshoot: this one first dips behind the start, so results can lie outside the
// range from start to end.
float Ease::easeInBack(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInBack, s, e, t);
}
float Ease::easeOutBack(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutBack, s, e, t);
}
float Ease::easeInOutBack(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutBack, s, e, t);
}
// The Elastic curves swing past the range as well, so a tweened value must tolerate that.
float Ease::easeInElastic(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInElastic, s, e, t);
}
float Ease::easeOutElastic(float s, float e, float t) {
    return Curve(engine::EaseType::EaseOutElastic, s, e, t);
}
float Ease::easeInOutElastic(float s, float e, float t) {
    return Curve(engine::EaseType::EaseInOutElastic, s, e, t);
}
// Not in EASE_FUNC, so tweens cannot select it. From 350 to 10 it travels 20 degrees forward
// through 360 instead of 340 back.
float Ease::clerp(float s, float e, float t) {
    return engine::Easing::Clerp(s, e, t);
}
// Takes an amplitude instead of a start and an end, so it does not fit DelegateEase and the table
// holds null in its place.
float Ease::punch(float flAmplitude, float t) {
    return engine::Easing::Punch(flAmplitude, t);
}

}  // namespace game
