/*
 * Hands the localisation manager four callbacks, each of which makes one text table load itself
 * again.
 */
#include "data/text/DataTextStartup.h"

#include "core/text/DepotLocalization.h"
#include "data/notice/Tip.h"
#include "data/text/Hurdle.h"
#include "data/text/Item.h"
#include "data/tutorial/Tutorial.h"

namespace game {

void ConnectDataTextServices() {
    // Starts from the services already set and replaces four entries; a fresh struct would drop
    // the others.
    DepotLocalization::srdServices services = DepotLocalization::Services();
    services.TipInitialize = [] {
        // The instance is fetched when the callback runs, so none has to exist at connection time.
        if (auto* tips = Tip::Instance()) tips->Initialize();
    };
    services.ItemInitialize = [] {
        if (auto* items = Item::Instance()) items->Initialize();
    };
    services.TutorialInitialize = [] {
        if (auto* tutorial = Tutorial::Instance()) tutorial->Initialize();
    };
    services.HurdleInitialize = [] {
        if (auto* goals = Hurdle::Instance()) goals->Initialize();
    };
    DepotLocalization::SetServices(std::move(services));
}

}  // namespace game
