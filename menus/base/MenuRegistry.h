#pragma once
// MenuRegistry is the one list of the game's menu classes by name. Every class the menu table,
// the tutorial data ("CallObject") and button tags name is known from the start; a class's code
// attaches its factory with Register, which also lets templates name it as a component. Lookups
// of a name that is no menu class answer nothing, so the caller can report it. Lives for the run.
// Use: MenuRegistry::Main().Register<MenuPause>();
//      if (auto name = MenuRegistry::Main().Find(callObject)) ... else log the unknown name

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Menu;

class MenuRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Menu>()>;

    static MenuRegistry& Main();

    template <class T>
    void Register() {
        Register(std::string(T::kClassName), [] { return std::make_unique<T>(); });
    }
    // Adds the class when it is new and attaches the factory (template component name too).
    void Register(std::string className, Factory factory);

    [[nodiscard]] bool Has(std::string_view className) const { return classes_.count(className) != 0; }
    // The class name as the registry keeps it (valid for the run), or nothing for a name that is
    // no menu class.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view className) const;
    [[nodiscard]] bool HasFactory(std::string_view className) const;
    // A new menu component of the class, or none when its code has not registered.
    [[nodiscard]] std::unique_ptr<Menu> Create(std::string_view className) const;
    [[nodiscard]] std::vector<std::string_view> ClassNames() const;

    // Back to the known classes without factories (between tests).
    void ResetForTests();

  private:
    MenuRegistry();
    std::map<std::string, Factory, std::less<>> classes_;
};

}  // namespace game
