#pragma once
// Template is a parsed template file: an object tree with names, active flags, layers, tags,
// transforms and components with their fields. Cloning it makes live objects. A template is
// checked when parsed (shape, and that every component type is registered), so a clone
// either builds the whole tree or nothing.
//
// File format (JSON), one template per file:
//   { "name": "Menu_Pause", "active": true, "layer": 5, "tag": "", "position": [0, 0, 0],
//     "scale": [1, 1, 1], "rotation": 0,
//     "components": [ { "type": "UIPanel", "depth": 10 } ],
//     "children": [ { "name": "02. Main", ... } ] }

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Vec.h"

namespace engine {

class GameObject;

class Template {
  public:
    struct Node {
        std::string name;
        bool active = true;
        std::optional<int> layer;
        std::string tag;
        Vec3 position{};
        Vec3 scale = Vec3::One();
        float rotation = 0;
        std::vector<nlohmann::ordered_json> components;  // each has "type"
        std::vector<Node> children;
    };

    // Parses and checks a template; on a fault logs "template <source>: <fault>" and gives none.
    static std::optional<Template> Parse(std::string_view text, const std::string& source);

    [[nodiscard]] const Node& RootNode() const { return root_; }
    [[nodiscard]] const std::string& Source() const { return source_; }

    // Clones the tree under `parent` (a root of the active scene when null). With a parent the
    // whole clone takes the parent's layer. Returns the new root.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

  private:
    Node root_;
    std::string source_;
};

}  // namespace engine
