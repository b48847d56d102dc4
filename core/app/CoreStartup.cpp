/*
 * Plugs core implementations into the interfaces and hooks that other code calls through. The
 * overlay texts and the platform are function-local statics because they are handed over as plain
 * pointers and must outlive this call.
 */
#include "core/app/CoreStartup.h"

#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Tag.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/OverlayTexts.h"

namespace game {
namespace {

// The engine's simulated ad and store speak the player's language through the text table.
class LocalizedOverlayTexts final : public engine::OverlayTexts {
  public:
    [[nodiscard]] std::optional<std::string> Find(std::string_view key) const override {
        return DepotLocalization::GetLanguageString(key);
    }
};

}  // namespace

void ConnectCoreServices() {
    static LocalizedOverlayTexts overlayTexts;
    engine::OverlayTexts::SetCurrent(&overlayTexts);
    static LocalizationPlatform platform;
    API::SetPlatform(&platform);
    engine::ComponentRegistry::Main().Register<Tag>("Tag");

    MainHooks& hooks = Main::Hooks();
    // Main::InitializeSystem runs this hook, so it must be filled earlier. The instance is looked
    // up when the hook runs, and a null one skips the step.
    hooks.InitializeAds = [](bool blTestADMode) {
        if (auto* ads = AdMob::Instance()) ads->Initialize(blTestADMode);
    };
    hooks.InitializeLocalization = [] {
        if (auto* texts = DepotLocalization::Instance()) texts->Initialize();
    };
    hooks.RefreshLanguageElement = [] { DepotLocalization::RefreshLanguageElement(); };
}

}  // namespace game
