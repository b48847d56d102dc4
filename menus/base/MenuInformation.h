#pragma once
// The menu information table: for each screen class, the template it is cloned from, whether the
// back key may close it, whether it lives in a scene instead of being cloned, and the instance
// cached for it by Menu::InstanceMenu. Built once from the class names of MenuRegistry; the rows
// are shared by reference and live for the run. The screens' templates come with the screens.
// Use: if (cldMenuInformation* row = MenuInformation::Find("MenuPause")) row->PrefabName;

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/Handle.h"

namespace game {

class Menu;

class cldMenuInformation {
  public:
    cldMenuInformation(std::string stPrefabName, bool blProcessEscapeKeyByMenu, bool blIsStatic,
                       bool blCachable);

    engine::Handle<Menu> Instance_Menu;
    std::string PrefabName;
    bool IsProcessEscapeKeyByMenu = true;
    bool IsStatic = false;
    bool Cachable = false;
};

class MenuInformation {
  public:
    using Rows = std::map<std::string, cldMenuInformation, std::less<>>;

    // MENU_INFORMATION_LIST: every row, keyed by class name.
    [[nodiscard]] static Rows& MENU_INFORMATION_LIST();
    // The row of a class, or none for a class without one.
    [[nodiscard]] static cldMenuInformation* Find(std::string_view className);
    // Forgets the cached instances (between tests).
    static void ResetForTests();
};

}  // namespace game
