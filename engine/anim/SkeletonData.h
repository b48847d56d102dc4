#pragma once
// SkeletonData is a parsed skeleton file: the figure's parts (simple drawn forms placed around
// its origin), skins that restyle parts by name, and animations with their lengths and keys
// that move, scale, turn and fade parts. Immutable and shared by every figure that uses it.
//
// File format (JSON):
//   { "parts": [ { "name": "body", "shape": "Ellipse", "fill": "#FFFFFF", "size": [120, 120],
//                  "offset": [0, 0] } ],
//     "skins": { "BOARD_UNIT_TYPE_2": { "body": { "fill": "#FFCD00", "glyph": "2" } } },
//     "animations": { "Idle": { "length": 1.0, "keys": { "body": [
//         { "time": 0, "scale": [1, 1] }, { "time": 0.5, "scale": [1.05, 0.95] } ] } } } }
// A key may give "offset" [x, y] (y up), "scale" [x, y] or a number, "rotation" (degrees) and
// "alpha"; what it leaves out is the rest pose. Parts draw in list order, the last in front.
// Use: auto data = SkeletonData::Parse(json, "6. Animations/Unit/Unit", 1.0f);

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteForm.h"

namespace engine {

struct SkeletonPose {
    Vec2 offset{};
    Vec2 scale{1, 1};
    float rotation = 0;
    float alpha = 1;
};

class SkeletonData {
  public:
    struct Key {
        float time = 0;
        SkeletonPose pose;
    };
    struct Animation {
        std::string name;
        float length = 0;
        std::map<int, std::vector<Key>> keys;  // part index to keys in time order
    };
    struct Part {
        std::string name;
        Vec2 offset{};
        nlohmann::ordered_json form;  // the part's own form entry, before a skin restyles it
    };

    static constexpr const char* kDefaultSkin = "default";

    // Parses a skeleton file; logs "skeleton <source>: <fault>" and gives none when malformed.
    // `scale` multiplies every size and offset (the skeleton data's scale).
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::ordered_json& json,
                                                     const std::string& source, float scale = 1);

    [[nodiscard]] const std::string& Source() const { return source_; }
    [[nodiscard]] float Scale() const { return scale_; }
    [[nodiscard]] const std::vector<Part>& Parts() const { return parts_; }
    [[nodiscard]] const Animation* FindAnimation(std::string_view name) const;
    [[nodiscard]] bool HasSkin(std::string_view skin) const;
    // The parts' forms under a skin (the default skin's for an unknown name).
    [[nodiscard]] const std::vector<SpriteForm>& Forms(std::string_view skin) const;
    // A part's pose at `time` of an animation (the rest pose without keys).
    [[nodiscard]] static SkeletonPose Sample(const Animation& animation, int part, float time);

  private:
    std::string source_;
    float scale_ = 1;
    std::vector<Part> parts_;
    std::map<std::string, Animation, std::less<>> animations_;
    std::map<std::string, std::vector<SpriteForm>, std::less<>> skins_;
};

}  // namespace engine
