/*
 * Maps type names to factories: registering a name again replaces its factory, and each Create
 * calls the factory anew or returns nullptr for an unknown name.
 */
#include "engine/templates/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Main() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    factories_[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

}  // namespace engine
