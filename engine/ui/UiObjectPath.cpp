/*
 * Strips the leading parent steps from a path, then searches either below the object reached or up
 * through the ancestors.
 */
#include "engine/ui/UiObjectPath.h"

#include "engine/objects/GameObject.h"

namespace engine {

GameObject* UiObjectPath::Resolve(GameObject* from, std::string_view path) {
    if (!from || path.empty()) return nullptr;
    if (path == ".") return from;
    GameObject* base = from;
    while (path.substr(0, 2) == "..") {
        base = base->Parent();
        if (!base) return nullptr;
        // Removes "../" or a final "..": "../../A" becomes "../A", then "A", with base two levels
        // up.
        path.remove_prefix(path.size() >= 3 ? 3 : 2);
        if (path.empty()) return base;
    }
    // An explicit parent step fixes the starting point, so no ancestors are tried.
    if (base != from) return base->Find(path);
    for (GameObject* o = from; o; o = o->Parent()) {
        if (GameObject* found = o->Find(path)) return found;
        // The path may start with this ancestor's own name.
        const auto slash = path.find('/');
        if (path.substr(0, slash) == o->Name())
            return slash == std::string_view::npos ? o : o->Find(path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace engine
