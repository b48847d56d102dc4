#pragma once
// The fixture of the text and advertising tests: every engine and manager singleton back to its
// start, an in-memory preference store, the localisation platform installed so tables load in
// the chosen language, and a scratch resource folder for tables written by the test itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/Confirm.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "engine/ads/AdService.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"

namespace game::text_tests {

inline void ResetEverything() {
    engine::ResetEngineState();
    DepotLocalization::ResetForTests();
    Confirm::ResetForTests();
    AdMob::ResetForTests();
    Main::ResetForTests();
    engine::AdService::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    engine::Resources::ResetForTests();
    API::ResetForTests();
    API::SetPlatform(nullptr);
    Debug::ResetForTests();
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEverything();
        API::SetPlatform(&platform_);
        static std::atomic<int> counter{0};
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("text-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "XML");
    }

    void TearDown() override {
        ResetEverything();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Loads from the scratch folder from now on.
    void UseScratchResources() { engine::Resources::Instance().SetRoot(root_); }

    void WriteTable(const std::string& name, const std::string& content) {
        std::ofstream(root_ / "XML" / (name + ".xml"), std::ios::binary) << content;
    }

    // A localisation table with the given rows inside its root element.
    static std::string LocalizationTable(const std::string& rows) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LocalizationSet>\n" + rows +
               "</LocalizationSet>\n";
    }
    static std::string ConfirmTable(const std::string& rows) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MenuConfirmTypeSet>\n" + rows +
               "</MenuConfirmTypeSet>\n";
    }

    engine::LogCapture quiet_;  // tests that look at the log open their own capture
    LocalizationPlatform platform_;
    std::filesystem::path root_;
};

}  // namespace game::text_tests
