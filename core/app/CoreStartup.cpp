#include "core/app/CoreStartup.h"

#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Tag.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void ConnectCoreServices() {
    static LocalizationPlatform platform;
    API::SetPlatform(&platform);
    engine::ComponentRegistry::Main().Register<Tag>("Tag");

    MainHooks& hooks = Main::Hooks();
    hooks.InitializeAds = [](bool blTestADMode) {
        if (auto* ads = AdMob::Instance()) ads->Initialize(blTestADMode);
    };
    hooks.InitializeLocalization = [] {
        if (auto* texts = DepotLocalization::Instance()) texts->Initialize();
    };
    hooks.RefreshLanguageElement = [] { DepotLocalization::RefreshLanguageElement(); };
}

}  // namespace game
