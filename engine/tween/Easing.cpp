/*
 * Easing curves as pure functions, plus the lookups that choose one. An EaseType's number is its
 * index in both tables, so Get indexes kTable directly and FromName turns a position in kNames
 * back into the type. Apply goes through Get and uses linear when there is no curve. Apart from
 * linear and spring the curves do not clamp t, so callers keep it within 0 to 1.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float linear(float s, float e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return s + (e - s) * t;
}
float spring(float s, float e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The decaying sine term and the stretch factor both vanish at t = 1, leaving exactly the end
    // value.
    t = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
        (1.0f + 1.2f * (1.0f - t));
    return s + (e - s) * t;
}
float easeInQuad(float s, float e, float t) {
    return (e - s) * t * t + s;
}
float easeOutQuad(float s, float e, float t) {
    return -(e - s) * t * (t - 2) + s;
}
float easeInOutQuad(float s, float e, float t) {
    const float c = e - s;
    // The InOut curves double t and join two halves at the midpoint. For t = 0.75, t becomes 1.5,
    // then 0.5 after the decrement, and the result is s + 0.875c.
    t *= 2;
    if (t < 1) return c / 2 * t * t + s;
    --t;
    return -c / 2 * (t * (t - 2) - 1) + s;
}
float easeInCubic(float s, float e, float t) {
    return (e - s) * t * t * t + s;
}
float easeOutCubic(float s, float e, float t) {
    // Shifting t to -1..0 turns the ease-in power into an ease-out: t = 0.5 gives -0.125 + 1, or
    // 0.875 of the way.
    --t;
    return (e - s) * (t * t * t + 1) + s;
}
float easeInOutCubic(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t * t + s;
    t -= 2;
    return c / 2 * (t * t * t + 2) + s;
}
float easeInQuart(float s, float e, float t) {
    return (e - s) * t * t * t * t + s;
}
float easeOutQuart(float s, float e, float t) {
    --t;
    // An even power loses the sign of the shifted t, so the formula is negated, unlike the cubic
    // and quintic ones.
    return -(e - s) * (t * t * t * t - 1) + s;
}
float easeInOutQuart(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t * t * t + s;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + s;
}
float easeInQuint(float s, float e, float t) {
    return (e - s) * t * t * t * t * t + s;
}
float easeOutQuint(float s, float e, float t) {
    --t;
    return (e - s) * (t * t * t * t * t + 1) + s;
}
float easeInOutQuint(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * t * t * t * t * t + s;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + s;
}
float easeInSine(float s, float e, float t) {
    const float c = e - s;
    return -c * std::cos(t * kPi / 2) + c + s;
}
float easeOutSine(float s, float e, float t) {
    return (e - s) * std::sin(t * kPi / 2) + s;
}
float easeInOutSine(float s, float e, float t) {
    return -(e - s) / 2 * (std::cos(kPi * t) - 1) + s;
}
float easeInExpo(float s, float e, float t) {
    // At t = 0 this is still 2^-10 of the range above the start, about 0.098 for 0 to 100.
    // easeOutExpo stops short of its end by the same amount.
    return (e - s) * std::pow(2.0f, 10 * (t - 1)) + s;
}
float easeOutExpo(float s, float e, float t) {
    return (e - s) * (1 - std::pow(2.0f, -10 * t)) + s;
}
float easeInOutExpo(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + s;
    --t;
    return c / 2 * (2 - std::pow(2.0f, -10 * t)) + s;
}
float easeInCirc(float s, float e, float t) {
    // The root needs t within -1..1; beyond that the result is NaN.
    return -(e - s) * (std::sqrt(1 - t * t) - 1) + s;
}
float easeOutCirc(float s, float e, float t) {
    --t;
    return (e - s) * std::sqrt(1 - t * t) + s;
}
float easeInOutCirc(float s, float e, float t) {
    const float c = e - s;
    t *= 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + s;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + s;
}
float easeOutBounce(float s, float e, float t) {
    const float c = e - s;
    // Four parabolas share the factor 7.5625, which is 2.75 squared, so the first reaches the end
    // value at t = 1/2.75. Each later piece recentres t on its own low point, at 0.75, 0.9375 and
    // 0.984375 of the range.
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
float easeInBounce(float s, float e, float t) {
    const float c = e - s;
    // The out curve run backwards. Passing 0 as start makes the helper return a bare offset, and s
    // is added once here.
    return c - easeOutBounce(0, c, 1 - t) + s;
}
float easeInOutBounce(float s, float e, float t) {
    const float c = e - s;
    if (t < 0.5f) return easeInBounce(0, c, t * 2) * 0.5f + s;
    return easeOutBounce(0, c, t * 2 - 1) * 0.5f + c * 0.5f + s;
}
float easeInBack(float s, float e, float t) {
    const float k = 1.70158f;
    // Goes below the start before rising: from 0 to 100, t = 0.5 gives about -8.8.
    return (e - s) * t * t * ((k + 1) * t - k) + s;
}
float easeOutBack(float s, float e, float t) {
    const float k = 1.70158f;
    --t;
    return (e - s) * (t * t * ((k + 1) * t + k) + 1) + s;
}
float easeInOutBack(float s, float e, float t) {
    const float c = e - s, k = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return c / 2 * (t * t * ((k + 1) * t - k)) + s;
    t -= 2;
    return c / 2 * (t * t * ((k + 1) * t + k) + 2) + s;
}
constexpr float kPeriod = 0.3f;
// A quarter period makes the sine -1 at zero, which lets easeOutElastic begin at the start value
// and easeInElastic finish at the end value.
constexpr float kPhase = kPeriod / 4;
float easeInElastic(float s, float e, float t) {
    const float c = e - s;
    // The decaying power never reaches zero, so the exact ends are returned directly.
    if (t == 0) return s;
    if (t == 1) return e;
    const float a = t - 1;
    return -(c * std::pow(2.0f, 10 * a) * std::sin((a - kPhase) * 2 * kPi / kPeriod)) + s;
}
float easeOutElastic(float s, float e, float t) {
    const float c = e - s;
    if (t == 0) return s;
    if (t == 1) return e;
    return c * std::pow(2.0f, -10 * t) * std::sin((t - kPhase) * 2 * kPi / kPeriod) + c + s;
}
float easeInOutElastic(float s, float e, float t) {
    const float c = e - s;
    if (t == 0) return s;
    if (t * 2 == 2) return e;
    const float a = 2 * t - 1;
    if (2 * t < 1) return s - c / 2 * std::pow(2.0f, 10 * a) * std::sin((a - kPhase) * 2 * kPi / kPeriod);
    return e + c / 2 * std::pow(2.0f, -10 * a) * std::sin((a - kPhase) * 2 * kPi / kPeriod);
}

// Order must match EaseType. Punch, the last member, has no entry, so Get returns nullptr for it.
constexpr Easing::Function kTable[] = {
    easeInQuad,     easeOutQuad,      easeInOutQuad,  easeInCubic, easeOutCubic,  easeInOutCubic,
    easeInQuart,    easeOutQuart,     easeInOutQuart, easeInQuint, easeOutQuint,  easeInOutQuint,
    easeInSine,     easeOutSine,      easeInOutSine,  easeInExpo,  easeOutExpo,   easeInOutExpo,
    easeInCirc,     easeOutCirc,      easeInOutCirc,  linear,      spring,        easeInBounce,
    easeOutBounce,  easeInOutBounce,  easeInBack,     easeOutBack, easeInOutBack, easeInElastic,
    easeOutElastic, easeInOutElastic,
};
// Same order as EaseType, with punch added; entries must be lower case because FromName lowers its
// input before comparing.
constexpr const char* kNames[] = {
    "easeinquad",     "easeoutquad",      "easeinoutquad",  "easeincubic", "easeoutcubic",  "easeinoutcubic",
    "easeinquart",    "easeoutquart",     "easeinoutquart", "easeinquint", "easeoutquint",  "easeinoutquint",
    "easeinsine",     "easeoutsine",      "easeinoutsine",  "easeinexpo",  "easeoutexpo",   "easeinoutexpo",
    "easeincirc",     "easeoutcirc",      "easeinoutcirc",  "linear",      "spring",        "easeinbounce",
    "easeoutbounce",  "easeinoutbounce",  "easeinback",     "easeoutback", "easeinoutback", "easeinelastic",
    "easeoutelastic", "easeinoutelastic", "punch",
};

}  // namespace

Easing::Function Easing::Get(EaseType type) {
    // A negative type becomes a huge index here, so the one bound check covers both sides.
    const auto i = static_cast<size_t>(type);
    return i < std::size(kTable) ? kTable[i] : nullptr;
}

float Easing::Apply(EaseType type, float start, float end, float t) {
    Function f = Get(type);
    return f ? f(start, end, t) : linear(start, end, t);
}

std::optional<EaseType> Easing::FromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (lower == kNames[i]) return static_cast<EaseType>(i);
    return std::nullopt;
}

float Easing::Clerp(float start, float end, float t) {
    const float d = end - start;
    // From 350 to 10 the difference is -340, so the path is 350 + 20t and ends at 370: the result
    // is not wrapped back into 0..360.
    if (d < -180) return start + (360 - start + end) * t;
    if (d > 180) return start - (360 - end + start) * t;
    return start + d * t;
}

float Easing::Punch(float amplitude, float t) {
    // At t = 1 the sine is not at a zero crossing, so without this a small offset would remain.
    if (t == 0 || t == 1) return 0;
    return amplitude * std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / kPeriod);
}

}  // namespace engine
