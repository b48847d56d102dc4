#include "engine/render/Drawable.h"

#include <algorithm>

namespace engine {
namespace {

// Never destroyed, as the world is not: a Drawable freed during the program's exit still finds it.
std::vector<Drawable*>& List() {
    static auto* const list = new std::vector<Drawable*>;
    return *list;
}

}  // namespace

Drawable::Drawable() {
    List().push_back(this);
}

Drawable::Drawable(const Drawable& /*other*/) : Drawable() {}

Drawable::~Drawable() {
    auto& list = List();
    if (const auto it = std::find(list.begin(), list.end(), this); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

const std::vector<Drawable*>& Drawable::All() {
    return List();
}

}  // namespace engine
