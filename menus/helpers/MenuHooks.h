#pragma once
// MenuHooks are the calls that the dialog, the overlays, the menu helpers and the small popups
// make into the code around them that is not here yet or lies above them: the transport's plain
// downloads, the in-game purchase, the shop, stage-start, tutorial and magic-ball screens, and
// the player and friend data. Those subsystems fill them in at start-up. An empty entry does
// nothing; where that loses something the player asked for (a purchase, a download) the caller
// logs it. Class-wide; tests fill them with recording doubles and call Reset between cases.
// Use: MenuHooks::Main().PurchaseProduct = [](const auto& id, int p, const auto& s, Menu* m) { ... };

#include <functional>
#include <string>
#include <string_view>

#include "core/app/Hook.h"
#include "data/item/ItemIndex.h"
#include "data/tutorial/TutorialTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class Menu;
struct srdTutorialElement;

struct MenuHooks : HookTable {
    MenuHooks() : HookTable("MenuHooks") {}

    // One finished download of a plain text or picture.
    struct srdWebReply {
        std::string URL;
        bool IsError = false;
        std::string Text;  // the body; a picture's local file for picture requests
    };
    using WebAnswer = std::function<void(const srdWebReply&)>;

    // A GET of the address with no call flags; exactly one of the answers runs, later.
    HOOK(GetHTTP, void(const std::string& stURL, WebAnswer onSuccess, WebAnswer onFailure));

    // The in-game purchase (action NORMAL) of a product id with its int and text parameters.
    HOOK(PurchaseProduct,
         void(const std::string& stProductID, int itParamInt, const std::string& stParamStr, Menu* cmCaller));

    // Switches an open shop, or in-game shop, to a tab (its member name, "TAB_CLOUD") and item.
    HOOK(ShowShopTab, void(Menu& shop, std::string_view stTab, endItemIndex enItem, bool blFromClick));
    HOOK(ShowShopInGameTab, void(Menu& shop, std::string_view stTab, endItemIndex enItem));

    // Opens the stage-start popup of a stage over the opener.
    HOOK(ShowGameReady, void(Menu* cmOpener, int itStage));
    // Puts the magic-ball draw screen's progress state back to IDLE.
    HOOK(ResetGemGachaProgress, void());
    // Shows a tutorial step over the opener; returns the tutorial overlay, or none.
    HOOK(ShowTutorial, Menu*(srdTutorialElement& step, Menu* cmOpener));
    // The tutorial overlay: takes the step's data without reopening (only the opener when hidden).
    HOOK(ApplyTutorialElement, void(const srdTutorialElement& step, Menu* cmOpener));
    // Moves the tutorial on by its opener's check (LEAF when leaf); false when the overlay hid.
    HOOK(NextTutorial,
         bool(endTutorialConditionType enCondition, int itStage, int itTurn, bool blLeaf, bool blForce));
    // The same with the shown step's own condition, stage and turn, as a leaf check.
    HOOK(NextShownTutorial, bool(bool blForce));
    HOOK(HideTutorial, void());
    // Switches off the aura of the overlay's unit highlights.
    HOOK(TutorialDisableUnitHighlight, void());
    // A phase change: the overlay's shown step takes turn 0 and the condition NONE.
    HOOK(ClearTutorialShownCondition, void());

    // Whether a player id is the player's own.
    HOOK(IsMineID, bool(const std::string& stID));
    // Asks the server for a player's profile.
    HOOK(RequestPlayerInfo, void(const std::string& stID));
    // Makes a player the lobby chat's whisper target on the lobby world screen.
    HOOK(SetWhisper, void(Menu& lobbyWorld, const std::string& stID, const std::string& stNick));

    static MenuHooks& Main();
    static void Reset();
};

}  // namespace game
