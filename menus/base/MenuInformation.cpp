/*
 * Turns a fixed list of class and prefab names into one shared map of rows, from which menus are
 * cloned, cached and tested for the back key. The map is built on the first lookup, when each
 * class name is checked against MenuRegistry; a name unknown at that moment has no row for the
 * rest of the run. Later lookups return pointers into the same map, so what a caller writes to a
 * row, such as its cached instance, is seen by every other caller.
 */
#include "menus/base/MenuInformation.h"

#include <utility>

#include "core/platform/Debug.h"
#include "menus/base/MenuRegistry.h"

namespace game {
namespace {

// A plain form of a row made of string views over literals, which lets the whole list be
// constexpr; the final rows own a std::string and a handle and are built from it at run time.
struct RowSource {
    std::string_view className;
    std::string_view prefabName;
    bool processEscapeKey;
    bool isStatic;
};

// Every row is not cachable. The back key may close every class but the lobby world, the game
// room display and the subtitle; three classes live in their scenes.
constexpr RowSource kRows[] = {
    {"MenuAttendanceBook", "Menu_Attendance_Book", true, false},
    {"MenuAchievement", "Menu_Achievement", true, false},
    {"MenuBoast", "Menu_Boast", true, false},
    {"MenuCardEvolve", "Menu_Card_Evolve", true, false},
    {"MenuCardManagement", "Menu_Card_Management", true, false},
    {"MenuCardReward", "Menu_Card_Reward", true, false},
    {"MenuCardInfo", "Menu_Card_Info", true, false},
    {"MenuCardSelection", "Menu_Card_Selection", true, false},
    {"MenuCardSelection_Equip", "Menu_Card_Selection_Equip", true, false},
    {"MenuCardGacha", "Menu_Card_Gacha", true, false},
    {"MenuCardUpgrade", "Menu_Card_Upgrade", true, false},
    {"MenuConfirm", "Menu_Confirm", true, false},
    {"MenuConnectingNetwork", "Menu_Connecting_Network", true, false},
    {"MenuCredits", "Menu_Credits", true, false},
    {"MenuEventList", "Menu_Event_List", true, false},
    {"MenuFriendManagement", "Menu_Friend_Management", true, false},
    {"MenuFriendSelection", "Menu_Friend_Selection", true, false},
    {"MenuFriendInvite", "Menu_Friend_Invite", true, false},
    {"MenuLobbyWorld", "Menu_Lobby_World", false, true},
    {"MenuLoading", "Menu_Loading", true, true},
    {"MenuMessageManagement", "Menu_Message_Management", true, false},
    {"MenuLottoItem", "Menu_Lotto_Item", true, false},
    {"MenuNotice", "Menu_Notice", true, false},
    {"MenuOption", "Menu_Option", true, false},
    {"MenuPause", "Menu_Pause", true, false},
    {"MenuProfile", "Menu_Profile", true, false},
    {"MenuReadyGo", "Menu_Ready_Go", true, false},
    {"MenuReward", "Menu_Reward", true, false},
    {"MenuRoomPrivate", "Menu_Room_Private", false, true},
    {"MenuGameReady", "Menu_Game_Ready", true, false},
    {"MenuGameEnd", "Menu_Game_End", true, false},
    {"MenuGemResult", "Menu_Gem_Result", true, false},
    {"MenuGemChoice", "Menu_Gem_Choice", true, false},
    {"MenuGemGacha", "Menu_Gem_Gacha", true, false},
    {"MenuShop", "Menu_Shop", true, false},
    {"MenuShopItem", "Menu_Shop_Item", true, false},
    {"MenuShopInGame", "Menu_Shop_In_Game", true, false},
    {"MenuSubtitle", "Menu_Subtitle", false, false},
    {"MenuTutorial", "Menu_Tutorial", true, false},
    {"MenuUnlockingWorld", "Menu_Unlocking_World", true, false},
    {"MenuQuest", "Menu_Quest", true, false},
    {"MenuWifi", "Menu_Wifi", true, false},
    {"MenuWorldRankReward", "Menu_World_Rank_Reward", true, false},
    {"MenuTargetDesc", "Menu_Target_Desc", true, false},
    {"MenuUnlockWorld", "Menu_Unlock_World", true, false},
    {"MenuTutorialBeginner", "Menu_Tutorial_Beginner", true, false},
};

// The MenuPause entry, for example, becomes the key "MenuPause" with prefab "Menu_Pause", back key
// true, static false and cachable false.
MenuInformation::Rows BuildRows() {
    MenuInformation::Rows rows;
    for (const RowSource& source : kRows) {
        // Each name resolves to its class through the registry; a name it does not know is a
        // fault of this table.
        const auto name = MenuRegistry::Main().Find(source.className);
        if (!name) {
            Debug::LogError(
                "[에러] 메뉴 정보 테이블의 클래스가 없음 (Menu : " + std::string(source.className) + ")");
            // The other rows are still built; Find then gives null for the skipped class, and
            // GetMenu won't clone it.
            continue;
        }
        // The key is the name the registry returned. emplace keeps the first row if a class is
        // listed twice, so a later duplicate would be ignored.
        rows.emplace(std::string(*name), cldMenuInformation(std::string(source.prefabName),
                                                            source.processEscapeKey, source.isStatic, false));
    }
    return rows;
}

}  // namespace

// The cached instance isn't a parameter: it starts empty and is filled by the first
// Menu::InstanceMenu call that gets a menu.
cldMenuInformation::cldMenuInformation(std::string stPrefabName, bool blProcessEscapeKeyByMenu,
                                       bool blIsStatic, bool blCachable)
    : PrefabName(std::move(stPrefabName)),
      IsProcessEscapeKeyByMenu(blProcessEscapeKeyByMenu),
      IsStatic(blIsStatic),
      Cachable(blCachable) {}

// A function-local static is built once, on first use, and not at program start, so the order in
// which files are initialised doesn't matter. Map nodes don't move, so row pointers stay valid as
// long as no row is erased.
MenuInformation::Rows& MenuInformation::MENU_INFORMATION_LIST() {
    static Rows rows = BuildRows();
    return rows;
}

// The map's std::less<> comparator lets the view be searched directly, without building a
// std::string. The match is exact, case included.
cldMenuInformation* MenuInformation::Find(std::string_view className) {
    Rows& rows = MENU_INFORMATION_LIST();
    const auto it = rows.find(className);
    return it == rows.end() ? nullptr : &it->second;
}

void MenuInformation::ResetForTests() {
    // Only the handles are emptied; the rows stay, so the next InstanceMenu call asks GetMenu
    // again.
    for (auto& [name, row] : MENU_INFORMATION_LIST()) row.Instance_Menu = {};
}

}  // namespace game
