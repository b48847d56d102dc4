#pragma once
// UiFieldReader reads a UI component's template fields with a type check: a field present with
// the wrong JSON type is logged with the component, object path and field, and the default is
// kept, so a bad template shows a neutral widget instead of garbage.
// Use: UiFieldReader r(fields, "UILabel", Owner()); fontSize_ = r.Int("fontSize", fontSize_);

#include <string>

#include "engine/templates/TemplateFields.h"
#include "engine/util/Vec.h"

namespace engine {

class GameObject;

class UiFieldReader {
  public:
    UiFieldReader(const TemplateFields& fields, const char* component, const GameObject* owner);

    [[nodiscard]] bool Has(const std::string& key) const { return fields_.Has(key); }
    [[nodiscard]] int Int(const std::string& key, int fallback) const;
    [[nodiscard]] float Float(const std::string& key, float fallback) const;
    [[nodiscard]] bool Bool(const std::string& key, bool fallback) const;
    [[nodiscard]] std::string String(const std::string& key, const std::string& fallback) const;
    [[nodiscard]] Vec2 Vector2(const std::string& key, Vec2 fallback) const;
    [[nodiscard]] Vec3 Vector3(const std::string& key, Vec3 fallback) const;
    [[nodiscard]] Color Colour(const std::string& key, Color fallback) const;
    // A name out of `names` (index), or the fallback with a log line for an unknown name.
    [[nodiscard]] int Choice(const std::string& key, std::initializer_list<const char*> names,
                             int fallback) const;
    [[nodiscard]] const TemplateFields& Fields() const { return fields_; }

  private:
    void Complain(const std::string& key, const char* expected) const;

    const TemplateFields& fields_;
    const char* component_;
    const GameObject* owner_;  // named only in a complaint: its path costs a walk up the tree
};

}  // namespace engine
