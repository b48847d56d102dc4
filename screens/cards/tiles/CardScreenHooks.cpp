/*
 * Gives callers static entry points for opening card screens, each forwarded to the one shared
 * hooks object.
 */
#include "screens/cards/tiles/CardScreenHooks.h"

#include "core/platform/Debug.h"

namespace game {

CardScreenHooks& CardScreenHooks::Main() {
    // Built on the first call and kept until the program ends.
    static CardScreenHooks hooks;
    return hooks;
}

void CardScreenHooks::NotBuilt(const std::string& stHook) {
    Debug::LogWarning("[경고] 카드 화면이 아직 없음 (" + stHook + ")");
}

void CardScreenHooks::ShowCardInfo(const cldCardElement& clCard, int itShowType) {
    Main().MenuCardInfo_Show(clCard, itShowType);
}

void CardScreenHooks::ShowCardGacha(int itPriceType) {
    Main().MenuCardGacha_Show(itPriceType);
}

}  // namespace game
