#pragma once
// The fixture of the player-data tests: every engine and manager singleton back to its start,
// an in-memory preference store, the localisation platform installed so tables load in the
// chosen language, and the resource root pointed at one of the table sets under
// tests/fixtures/data (or at the packaged resources).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/Confirm.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "data/notice/Notice.h"
#include "data/notice/Tip.h"
#include "data/text/Hurdle.h"
#include "data/text/Item.h"
#include "data/tutorial/Tutorial.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "menus/base/MenuRegistry.h"

namespace game::data_tests {

inline void ResetEverything() {
    engine::ResetEngineState();
    DepotLocalization::ResetForTests();
    Confirm::ResetForTests();
    Item::ResetForTests();
    Hurdle::ResetForTests();
    Tutorial::ResetForTests();
    Notice::ResetForTests();
    Tip::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    engine::Resources::ResetForTests();
    API::ResetForTests();
    API::SetPlatform(nullptr);
    Debug::ResetForTests();
}

class DataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEverything();
        API::SetPlatform(&platform_);
    }
    void TearDown() override { ResetEverything(); }

    // Loads tables from tests/fixtures/data/<set> from now on.
    static void UseFixtureTables(std::string_view set) {
        engine::Resources::Instance().SetRoot(std::filesystem::path(GAME_TEST_DATA_DIR) / "data" / set);
    }
    // A root that holds no table at all.
    static void UseNoTables() { UseFixtureTables("no-such-set"); }

    // Switches the language; the language table loads again (its dependants are not wired here).
    static void UseLanguage(endLanguageType language) {
        DepotLocalization::Instance()->Initialize();
        DepotLocalization::SetLanguageType(language);
    }

    // The menu classes the tables name resolve through the one registry of menu classes.
    static void KnowTheMenuClasses() {
        Tutorial::srdServices services = Tutorial::Services();
        services.IsMenuClass = [](std::string_view name) {
            return MenuRegistry::Main().Find(name).has_value();
        };
        Tutorial::SetServices(std::move(services));
    }

    engine::LogCapture logs_;
    LocalizationPlatform platform_;
};

}  // namespace game::data_tests
