#pragma once
// CardScreenHooks are the card screens that the tiles and the collection open but that are
// built apart from them: the card detail and card making. A filled member opens the screen;
// an empty one opens the class by name through the menu registry, with the request below as
// the menu's open parameter, and a class that is not built is logged and stays closed.
// Class-wide, for the whole run; the area's start-up fills them, tests install recording ones.
// Use: CardScreenHooks::ShowCardInfo(card, CardScreenHooks::SHOW_DEFAULT);

#include <functional>
#include <string_view>

#include "core/app/Hook.h"
#include "data/card/cldCardElement.h"

namespace game {

struct CardScreenHooks : HookTable {
    CardScreenHooks() : HookTable("CardScreenHooks") {}

    static constexpr std::string_view kCardInfo = "MenuCardInfo";
    static constexpr std::string_view kCardGacha = "MenuCardGacha";
    // The detail's default display (MenuCardInfo's DEFAULT).
    static constexpr int SHOW_DEFAULT = 0;
    // Card making paid with coins or with diamonds (MenuCardGacha's PRICE_COIN, PRICE_DIAMOND).
    static constexpr int PRICE_COIN = 0;
    static constexpr int PRICE_DIAMOND = 1;

    // The open parameters when a screen is opened by class name.
    struct srdCardInfoRequest {
        cldCardElement Card;
        int ShowType = SHOW_DEFAULT;
    };
    struct srdCardGachaRequest {
        int PriceType = PRICE_COIN;
    };

    HOOK(MenuCardInfo_Show, void(const cldCardElement& clCard, int itShowType));
    HOOK(MenuCardGacha_Show, void(int itPriceType));

    static CardScreenHooks& Main();
    static void ResetForTests() { Main().DisconnectAll(); }

    static void ShowCardInfo(const cldCardElement& clCard, int itShowType);
    static void ShowCardGacha(int itPriceType);
};

}  // namespace game
