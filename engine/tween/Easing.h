#pragma once
// Easing holds the easing curves shared by the widget tweens, the key/value tween helper and the
// game's own tween manager: f(start, end, t) with t the share of the duration from 0 to 1, in
// the classic published forms (Expo without end special cases, Elastic with period 0.3), plus
// linear and spring that clamp t, and the angle and punch helpers that are not curves.
// Use: float v = Easing::Apply(EaseType::EaseOutQuint, 0, 100, 0.5f);

#include <optional>
#include <string_view>

namespace engine {

// In this order the members' numbers match the game's ease table.
enum class EaseType {
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    Linear,
    Spring,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Punch,
};

struct Easing {
    using Function = float (*)(float start, float end, float t);

    // The curve of an ease type; nullptr for Punch, which is no curve.
    [[nodiscard]] static Function Get(EaseType type);
    // Eases with `type`; Punch (and any invalid type) falls back to linear.
    [[nodiscard]] static float Apply(EaseType type, float start, float end, float t);
    // "easeOutQuint", "linear", "spring", ... (case-insensitive), or nothing.
    [[nodiscard]] static std::optional<EaseType> FromName(std::string_view name);

    // Angles in degrees, the short way round.
    [[nodiscard]] static float Clerp(float start, float end, float t);
    // A decaying shake: 0 at t = 0 and t = 1.
    [[nodiscard]] static float Punch(float amplitude, float t);
};

}  // namespace engine
