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

#include "data/item/ItemIndex.h"
#include "data/tutorial/TutorialTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class Menu;
struct srdTutorialElement;

struct MenuHooks {
    // One finished download of a plain text or picture.
    struct srdWebReply {
        std::string URL;
        bool IsError = false;
        std::string Text;  // the body; a picture's local file for picture requests
    };
    using WebAnswer = std::function<void(const srdWebReply&)>;

    // A GET of the address with no call flags; exactly one of the answers runs, later.
    std::function<void(const std::string& stURL, WebAnswer onSuccess, WebAnswer onFailure)> GetHTTP;

    // The in-game purchase (action NORMAL) of a product id with its int and text parameters.
    std::function<void(const std::string& stProductID, int itParamInt, const std::string& stParamStr,
                       Menu* cmCaller)>
        PurchaseProduct;

    // Switches an open shop, or in-game shop, to a tab (its member name, "TAB_CLOUD") and item.
    std::function<void(Menu& shop, std::string_view stTab, endItemIndex enItem, bool blFromClick)>
        ShowShopTab;
    std::function<void(Menu& shop, std::string_view stTab, endItemIndex enItem)> ShowShopInGameTab;

    // Opens the stage-start popup of a stage over the opener.
    std::function<void(Menu* cmOpener, int itStage)> ShowGameReady;
    // Puts the magic-ball draw screen's progress state back to IDLE.
    std::function<void()> ResetGemGachaProgress;
    // Shows a tutorial step over the opener; returns the tutorial overlay, or none.
    std::function<Menu*(srdTutorialElement& step, Menu* cmOpener)> ShowTutorial;
    // The tutorial overlay: takes the step's data without reopening (only the opener when hidden).
    std::function<void(const srdTutorialElement& step, Menu* cmOpener)> ApplyTutorialElement;
    // Moves the tutorial on by its opener's check (LEAF when leaf); false when the overlay hid.
    std::function<bool(endTutorialConditionType enCondition, int itStage, int itTurn, bool blLeaf,
                       bool blForce)>
        NextTutorial;
    // The same with the shown step's own condition, stage and turn, as a leaf check.
    std::function<bool(bool blForce)> NextShownTutorial;
    std::function<void()> HideTutorial;
    // Switches off the aura of the overlay's unit highlights.
    std::function<void()> TutorialDisableUnitHighlight;
    // A phase change: the overlay's shown step takes turn 0 and the condition NONE.
    std::function<void()> ClearTutorialShownCondition;

    // Whether a player id is the player's own.
    std::function<bool(const std::string& stID)> IsMineID;
    // Asks the server for a player's profile.
    std::function<void(const std::string& stID)> RequestPlayerInfo;
    // Makes a player the lobby chat's whisper target on the lobby world screen.
    std::function<void(Menu& lobbyWorld, const std::string& stID, const std::string& stNick)> SetWhisper;

    static MenuHooks& Main();
    static void Reset();
};

}  // namespace game
