#pragma once
// The text-table targets' stage: the text managers back to their start before each input, the
// localisation platform installed, and the input written as a table of the scratch resource
// folder, so each table loads through its own loader (language file, English fallback) as it
// does in the game. One per process; the folder goes when it does.
// Use: fuzz::TextTables tables; tables.Write("XML_Confirm", input); game::Confirm::InitializeProperty();

#include <string>
#include <string_view>

#include "core/platform/API.h"
#include "core/text/Confirm.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "engine/app/EngineReset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "fuzz/support/FuzzSupport.h"

namespace fuzz {

class TextTables {
  public:
    TextTables() { QuietLog(); }

    // Empties every table and manager, then makes `name` (English) hold `content`.
    void Write(const std::string& name, std::string_view content) {
        engine::ResetEngineState();
        game::DepotLocalization::ResetForTests();
        game::Confirm::ResetForTests();
        engine::PreferenceStore::ResetForTests();
        game::API::ResetForTests();
        game::API::SetPlatform(&platform_);
        engine::Resources::Instance().SetRoot(scratch_.Root());
        scratch_.Write("XML/" + name + "_ENG.xml", content);
    }

  private:
    ScratchResources scratch_;
    game::LocalizationPlatform platform_;
};

}  // namespace fuzz
