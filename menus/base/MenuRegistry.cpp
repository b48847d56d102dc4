/*
 * Keeps a map from menu class name to factory, where the factory may be empty, so a name can be
 * known before anything is able to build it. The constructor fills the map from the fixed name
 * list, and Register then fills in the factory of a listed name or adds a new one. The lookups
 * tell three cases apart: an unknown name, a known name without a factory, and a name that Create
 * can build.
 */
#include "menus/base/MenuRegistry.h"

#include <array>

#include "engine/templates/ComponentRegistry.h"
#include "menus/base/Menu.h"

namespace game {
namespace {

// Every menu class of the game: the rows of the menu table, then the three without a row.
constexpr std::array<std::string_view, 49> kKnownClasses = {
    "MenuAttendanceBook",
    "MenuAchievement",
    "MenuBoast",
    "MenuCardEvolve",
    "MenuCardManagement",
    "MenuCardReward",
    "MenuCardInfo",
    "MenuCardSelection",
    "MenuCardSelection_Equip",
    "MenuCardGacha",
    "MenuCardUpgrade",
    "MenuConfirm",
    "MenuConnectingNetwork",
    "MenuCredits",
    "MenuEventList",
    "MenuFriendManagement",
    "MenuFriendSelection",
    "MenuFriendInvite",
    "MenuLobbyWorld",
    "MenuLoading",
    "MenuMessageManagement",
    "MenuLottoItem",
    "MenuNotice",
    "MenuOption",
    "MenuPause",
    "MenuProfile",
    "MenuReadyGo",
    "MenuReward",
    "MenuRoomPrivate",
    "MenuGameReady",
    "MenuGameEnd",
    "MenuGemResult",
    "MenuGemChoice",
    "MenuGemGacha",
    "MenuShop",
    "MenuShopItem",
    "MenuShopInGame",
    "MenuSubtitle",
    "MenuTutorial",
    "MenuUnlockingWorld",
    "MenuQuest",
    "MenuWifi",
    "MenuWorldRankReward",
    "MenuTargetDesc",
    "MenuUnlockWorld",
    "MenuTutorialBeginner",
    "MenuRoom",
    "MenuTemplate",
    "MenuMateInfo",
};

}  // namespace

MenuRegistry& MenuRegistry::Main() {
    static MenuRegistry registry;
    return registry;
}

MenuRegistry::MenuRegistry() {
    ResetForTests();
}

void MenuRegistry::Register(std::string className, Factory factory) {
    if (factory) {
        // The wrapper captures its own copy of the factory, because the original is moved into the
        // map below. It also turns the Menu pointer into the Component pointer that the engine
        // registry expects.
        engine::ComponentRegistry::Main().Register(
            className, [factory]() -> std::unique_ptr<engine::Component> { return factory(); });
    }
    // Assignment overwrites the empty factory of a listed name, which emplace would leave alone; a
    // second registration replaces the first.
    classes_[std::move(className)] = std::move(factory);
}

std::optional<std::string_view> MenuRegistry::Find(std::string_view className) const {
    const auto it = classes_.find(className);
    if (it == classes_.end()) return std::nullopt;
    // The view points at the map's key, not at the caller's text, so it outlives the argument.
    return std::string_view(it->first);
}

bool MenuRegistry::HasFactory(std::string_view className) const {
    const auto it = classes_.find(className);
    return it != classes_.end() && it->second;
}

std::unique_ptr<Menu> MenuRegistry::Create(std::string_view className) const {
    const auto it = classes_.find(className);
    if (it == classes_.end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string_view> MenuRegistry::ClassNames() const {
    std::vector<std::string_view> names;
    names.reserve(classes_.size());
    for (const auto& [name, factory] : classes_) names.emplace_back(name);
    return names;
}

void MenuRegistry::ResetForTests() {
    // Views handed out by Find and ClassNames dangle after this.
    classes_.clear();
    for (std::string_view name : kKnownClasses) classes_.emplace(std::string(name), Factory{});
}

}  // namespace game
