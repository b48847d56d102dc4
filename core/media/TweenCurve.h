#pragma once
// TweenCurve holds the game's fixed animation curves for scale and position (each a list of
// keys: time, value, in-tangent, out-tangent). A component with no instance data; the curves
// are class-wide constants and nothing in the game evaluates them at present.
// Use: const auto& keys = TweenCurve::Scale[1];

#include <array>
#include <vector>

#include "engine/objects/Component.h"

namespace game {

class TweenCurve : public engine::Component {
  public:
    struct Key {
        float time;
        float value;
        float inTangent;
        float outTangent;
    };
    using Curve = std::vector<Key>;

    static inline const std::array<Curve, 3> Scale = {
        Curve{{0, 0, 0, 1}, {1, 1, 1, 0}},
        Curve{{0, 0.000255f, 0, 1},
              {0.6434f, 0.9937f, 0.1206f, 0.1206f},
              {0.8745f, 0.8983f, 0.0344f, 0.0344f},
              {1, 1, 1, 0}},
        Curve{{0, 0, 0, 0}, {1, 1, 2, 2}},
    };
    static inline const std::array<Curve, 2> Position = {
        Curve{{0, 0, 0, 1}, {1, 1, 1, 0}},
        Curve{{0, 0, 2, 2}, {0.30527f, 1.19f, 1.728f, 1.728f}, {1, 1, 0, 0}},
    };
};

}  // namespace game
