#include "screens/cards/tiles/CardScreenHooks.h"

#include <any>
#include <string>

#include "core/platform/Debug.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

void OpenByName(std::string_view className, std::any request) {
    if (!MenuRegistry::Main().HasFactory(className)) {
        Debug::LogWarning("[경고] 카드 화면이 아직 없음 (Menu : " + std::string(className) + ")");
        return;
    }
    Menu::OpenMenu(className, Menu::HighestMenu(), Scene::GetMenuCameraLayer(), std::move(request));
}

}  // namespace

CardScreenHooks& CardScreenHooks::Main() {
    static CardScreenHooks hooks;
    return hooks;
}

void CardScreenHooks::ShowCardInfo(const cldCardElement& clCard, int itShowType) {
    if (const auto& show = Main().MenuCardInfo_Show) {
        show(clCard, itShowType);
        return;
    }
    OpenByName(kCardInfo, srdCardInfoRequest{clCard, itShowType});
}

void CardScreenHooks::ShowCardGacha(int itPriceType) {
    if (const auto& show = Main().MenuCardGacha_Show) {
        show(itPriceType);
        return;
    }
    OpenByName(kCardGacha, srdCardGachaRequest{itPriceType});
}

}  // namespace game
