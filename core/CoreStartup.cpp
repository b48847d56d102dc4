/*
 * Connects the localization platform, the Tag component and the ad and text services to the core,
 * so it has to run before the hooks are used.
 */
#include "core/CoreStartup.h"

#include "core/API.h"
#include "core/AdMob.h"
#include "core/DepotLocalization.h"
#include "core/LocalizationPlatform.h"
#include "core/Main.h"
#include "core/Tag.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void ConnectCoreServices() {
    // Static because API is given its address, which must stay valid after this function returns.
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
