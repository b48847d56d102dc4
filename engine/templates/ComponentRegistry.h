#pragma once
// ComponentRegistry maps the component type names used in template files to factories.
// Engine and game components register themselves once at start-up (or in a test).
// Use: ComponentRegistry::Main().Register<UILabel>("UILabel");

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/objects/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Main();

    void Register(std::string typeName, Factory factory);
    template <class T>
    void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    [[nodiscard]] bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    // A new component of that type, or nullptr for an unknown name.
    [[nodiscard]] std::unique_ptr<Component> Create(const std::string& typeName) const;

    // What is registered now, and putting it back: a test that wires more components than the
    // next one expects leaves the registry as it found it.
    using Saved = std::map<std::string, Factory>;
    [[nodiscard]] Saved Save() const { return factories_; }
    void Restore(Saved saved) { factories_ = std::move(saved); }

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
