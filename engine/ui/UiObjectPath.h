#pragma once
// UiObjectPath resolves the object paths that UI templates use to name other objects (anchor
// targets, button message targets): "." is the object itself, a leading "../" steps to the
// parent, and any other path is looked up below the nearest ancestor that has it, so a path
// written against the template's own root still works once the clone sits under a UI root.

#include <string_view>

namespace engine {

class GameObject;

struct UiObjectPath {
    [[nodiscard]] static GameObject* Resolve(GameObject* from, std::string_view path);
};

}  // namespace engine
