#pragma once
// The class-wide state of Menu, shared by its source files: the live-menu registry, the highest
// menu, the click-prevention panel and the scene-switch mark. Internal to menus/base.

#include <map>
#include <string>

#include "engine/objects/Handle.h"

namespace game {

class Menu;
class PrefabClickPrevention;

struct MenuState {
    std::map<std::string, engine::Handle<Menu>, std::less<>> activeMenuList;
    engine::Handle<Menu> highestMenu;
    engine::Handle<PrefabClickPrevention> clickPrevention;
    bool isChangedScene = false;

    static MenuState& Shared();
};

}  // namespace game
