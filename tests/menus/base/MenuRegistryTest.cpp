// The registry of menu classes by name and the menu information table built from it.

#include <gtest/gtest.h>

#include <set>

#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuInformation.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::menu_tests {
namespace {

// Checks three things: which class names the registry knows, how a registered factory makes a
// menu, and what the information table says of each class. The registry is reached through a
// static accessor and keeps its factories between tests, so both registry tests reset it before
// they look at it, and the one that registers this double resets it again at its end.
class MenuPauseDouble : public TestMenu {
  public:
    static constexpr std::string_view kClassName = "MenuPause";
    MenuPauseDouble() : TestMenu("MenuPause") {}
};

TEST(MenuRegistryTest, KnowsEveryMenuClassByNameAndAnswersNothingForOtherNames) {
    MenuRegistry& registry = MenuRegistry::Main();
    registry.ResetForTests();
    EXPECT_EQ(registry.ClassNames().size(), 49u);
    for (std::string_view name :
         {"MenuConfirm", "MenuCardSelection_Equip", "MenuRoom", "MenuTemplate", "MenuMateInfo"}) {
        ASSERT_TRUE(registry.Find(name).has_value()) << name;
        EXPECT_EQ(*registry.Find(name), name);
    }
    // Lookup is exact: the empty name, another case, a trailing blank, a scene's name and a bare
    // prefix all miss.
    for (std::string_view name : {"", "menuconfirm", "MenuConfirm ", "SceneLobby", "Menu"})
        EXPECT_FALSE(registry.Find(name).has_value()) << '"' << name << '"';
}

TEST(MenuRegistryTest, ARegisteredClassIsMadeByItsFactoryAndNamedByTemplates) {
    MenuRegistry& registry = MenuRegistry::Main();
    registry.ResetForTests();
    EXPECT_FALSE(registry.HasFactory("MenuPause"));
    // Knowing a name is not enough to make the menu: without a factory Create answers null.
    EXPECT_EQ(registry.Create("MenuPause"), nullptr);

    registry.Register<MenuPauseDouble>();

    EXPECT_TRUE(registry.HasFactory("MenuPause"));
    auto menu = registry.Create("MenuPause");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ClassName(), "MenuPause");
    // One registration serves templates too: the component registry makes the same class under the
    // same name, which the cast proves.
    EXPECT_NE(dynamic_cast<MenuPauseDouble*>(engine::ComponentRegistry::Main().Create("MenuPause").get()),
              nullptr);
    // Drops the factory, so that a later test does not find MenuPause registered.
    registry.ResetForTests();
}

struct RowCase {
    const char* className;
    const char* prefab;
    bool escape;
    bool isStatic;
};

TEST(MenuInformationTest, TheTableHasItsFortySixRowsWithTheirFlags) {
    const MenuInformation::Rows& rows = MenuInformation::MENU_INFORMATION_LIST();
    EXPECT_EQ(rows.size(), 46u);
    std::set<std::string> prefabs;
    for (const auto& [name, row] : rows) {
        EXPECT_TRUE(MenuRegistry::Main().Find(name).has_value()) << name;
        EXPECT_FALSE(row.Cachable) << name;
        prefabs.insert(row.PrefabName);
    }
    // A set drops duplicates, so 46 entries from 46 rows mean that no two classes share a prefab.
    EXPECT_EQ(prefabs.size(), 46u);

    for (const RowCase& c : {RowCase{"MenuLobbyWorld", "Menu_Lobby_World", false, true},
                             RowCase{"MenuLoading", "Menu_Loading", true, true},
                             RowCase{"MenuRoomPrivate", "Menu_Room_Private", false, true},
                             RowCase{"MenuSubtitle", "Menu_Subtitle", false, false},
                             RowCase{"MenuConfirm", "Menu_Confirm", true, false},
                             RowCase{"MenuCardSelection_Equip", "Menu_Card_Selection_Equip", true, false},
                             RowCase{"MenuTutorialBeginner", "Menu_Tutorial_Beginner", true, false}}) {
        const cldMenuInformation* row = MenuInformation::Find(c.className);
        ASSERT_NE(row, nullptr) << c.className;
        EXPECT_EQ(row->PrefabName, c.prefab);
        EXPECT_EQ(row->IsProcessEscapeKeyByMenu, c.escape) << c.className;
        // Menu's static queries take a class name and must agree with the row's flags.
        EXPECT_EQ(Menu::IsCloseByEscapekey(c.className), c.escape) << c.className;
        EXPECT_EQ(Menu::IsStatic(c.className), c.isStatic) << c.className;
    }
    // The three classes without a row.
    for (const char* name : {"MenuRoom", "MenuTemplate", "MenuMateInfo"}) {
        // The 49 known classes less the 46 rows leave these three. Both queries answer false for
        // them instead of needing a row.
        EXPECT_EQ(MenuInformation::Find(name), nullptr);
        EXPECT_FALSE(Menu::IsCloseByEscapekey(name));
        EXPECT_FALSE(Menu::IsStatic(name));
    }
}

}  // namespace
}  // namespace game::menu_tests
