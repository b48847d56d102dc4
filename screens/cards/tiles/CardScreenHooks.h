#pragma once
// CardScreenHooks are the card screens that the tiles and the collection open but that are
// built apart from them: the card detail and card making. Their start-up fills the hooks; a
// screen that is not built is logged with the hook's name and stays closed. Class-wide, for the
// whole run; tests install recording ones.
// Use: CardScreenHooks::ShowCardInfo(card, CardScreenHooks::SHOW_DEFAULT);

#include <functional>
#include <string>

#include "core/app/Hook.h"
#include "data/card/cldCardElement.h"

namespace game {

struct CardScreenHooks : HookTable {
    CardScreenHooks() : HookTable("CardScreenHooks", &NotBuilt) {}

    // The detail's default display (MenuCardInfo's DEFAULT).
    static constexpr int SHOW_DEFAULT = 0;
    // Card making paid with coins or with diamonds (MenuCardGacha's PRICE_COIN, PRICE_DIAMOND).
    static constexpr int PRICE_COIN = 0;
    static constexpr int PRICE_DIAMOND = 1;

    HOOK(MenuCardInfo_Show, void(const cldCardElement& clCard, int itShowType));
    HOOK(MenuCardGacha_Show, void(int itPriceType));

    static CardScreenHooks& Main();
    static void ResetForTests() { Main().DisconnectAll(); }

    static void ShowCardInfo(const cldCardElement& clCard, int itShowType);
    static void ShowCardGacha(int itPriceType);

  private:
    static void NotBuilt(const std::string& stHook);
};

}  // namespace game
