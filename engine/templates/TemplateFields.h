#pragma once
// TemplateFields is the read side of one component's entry in a template file: typed reads
// with defaults, so a component's ApplyFields never sees the file format. A value that does not
// fit its field is logged with `source` (the file and component) and gives the default.
// Use: void ApplyFields(const TemplateFields& f) override { depth_ = f.Int("depth", 0); }

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/Vec.h"

namespace engine {

class TemplateFields {
  public:
    explicit TemplateFields(const nlohmann::ordered_json& node, std::string source = {})
        : node_(node), source_(std::move(source)) {}

    [[nodiscard]] bool Has(const std::string& key) const { return node_.is_object() && node_.contains(key); }
    [[nodiscard]] int Int(const std::string& key, int fallback = 0) const;
    [[nodiscard]] float Float(const std::string& key, float fallback = 0) const;
    [[nodiscard]] bool Bool(const std::string& key, bool fallback = false) const;
    [[nodiscard]] std::string String(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] Vec2 Vector2(const std::string& key, Vec2 fallback = {}) const;
    [[nodiscard]] Vec3 Vector3(const std::string& key, Vec3 fallback = {}) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    [[nodiscard]] Color Colour(const std::string& key, Color fallback = {}) const;
    [[nodiscard]] std::vector<std::string> Strings(const std::string& key) const;
    [[nodiscard]] const nlohmann::ordered_json& Raw() const { return node_; }

  private:
    const nlohmann::ordered_json& node_;
    std::string source_;
};

}  // namespace engine
