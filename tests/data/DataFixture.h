/*
 * Gives each player-data test a clean set of singletons, a clock it can move, and a log of the
 * calls that data code makes through DataHooks. SetUp resets the state, installs the clock and the
 * login settings, and then fetches Mine; TearDown resets again. Recording is opt-in: a test calls
 * RecordHooks, feeds in a reply from LoadReply or Reply, and looks for the expected lines with
 * Called. The clock and the hooks capture the fixture, so they must not outlive it.
 */
#pragma once
// The fixture of the player data tests: a fresh engine, app root state, preference store, log
// facade, player state and stage table around each case; reply fixtures read from
// tests/fixtures/data; and recording DataHooks that write one line per upward call, so a test
// asserts what the data told the scenes, screens and command builders.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/Main.h"
#include "core/app/Push.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/values/EnumText.h"
#include "data/friend/Friend.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "data/mine/DataStartup.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"

namespace game::test {

// Runs both before and after each test, so neither an earlier test nor this one leaves state
// behind. A new singleton that player data writes to needs its reset here, or results start to
// depend on test order.
inline void ResetData() {
    DisconnectDataServices();
    engine::ResetEngineState();
    Main::ResetForTests();
    Push::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    API::ResetForTests();
    Debug::ResetForTests();
    Mine::ResetForTests();
    Stage::ResetForTests();
    Friend::ResetForTests();
    DataHooks::ResetForTests();
}

// A reply fixture of tests/fixtures/data, named as its handler names the entry.
inline JsonNode LoadReply(const std::string& file, const std::string& name = "reply") {
    std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/data/" + file);
    std::stringstream text;
    text << in.rdbuf();
    JsonNode node = JsonNode::Parse(text.str(), name);
    // An EXPECT, because the fatal ASSERT form cannot be used in a function that returns a value.
    // The test goes on after the failure and still receives the node.
    EXPECT_TRUE(node.Exists()) << file << " did not load";
    return node;
}

// Parses text written in the test itself. Unlike LoadReply it does not check the result, so the
// caller has to look at Exists() where that matters.
inline JsonNode Reply(std::string_view json, const std::string& name = "reply") {
    return JsonNode::Parse(json, name);
}

class DataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetData();
        // The clock reads the member at each call, so a test moves time by assigning to now.
        engine::Clock::Main().SetWallClock([this] { return now; });
        Main::SetSetting("LOGIN_ID", "player-1", true);
        Main::SetSetting("USER_ID", "user-1", false);
        // Fetched after the reset, so the pointer belongs to the state of this test.
        mine = Mine::Instance();
    }
    void TearDown() override { ResetData(); }

    // Every upward call as a line ("OnUpdatePlayerStatus", "ITEM_USE 330 2,3", ...).
    void RecordHooks() {
        // Assigning a hook replaces what was there, so a test that wants its own version of one
        // sets it after this call.
        DataHooks& hooks = DataHooks::Main();
        hooks.OnUpdatePlayerInfo = [this] { calls.push_back("OnUpdatePlayerInfo"); };
        hooks.OnUpdatePlayerStatus = [this] { calls.push_back("OnUpdatePlayerStatus"); };
        hooks.OnChangeAchievement = [this] { calls.push_back("OnChangeAchievement"); };
        hooks.UpdateItemSlot = [this](bool blind) {
            calls.push_back(std::string("UpdateItemSlot ") + (blind ? "blind" : "keep"));
        };
        hooks.LobbyWorldOnChangePostList = [this] { calls.push_back("LobbyWorld.OnChange_PostList"); };
        hooks.LobbyWorldOnUnlockingWorld = [this] { calls.push_back("LobbyWorld.OnUnlockingWorld"); };
        hooks.MessageManagementOnChangePostList = [this] {
            calls.push_back("MessageManagement.OnChange_PostList");
        };
        hooks.UnlockingWorldOnChangeCooperationState = [this] {
            calls.push_back("UnlockingWorld.OnChangeCooperationState");
        };
        hooks.ShowFriendInviteRequest = [this](const std::string& nick, const Mine::srdFriendInviteParam& p) {
            calls.push_back("FRIEND_INVITE_REQUEST " + nick + " (" + p.SenderID + ", " + p.Param + ", " +
                            std::to_string(p.OrderIndex) + ", " + std::to_string(p.PostIndex) + ")");
        };
        hooks.UpdateFriendInfo = [this](int type, const std::string& id, bool sort, int stage, int star,
                                        const std::string& nick, const std::string& portrait) {
            // Without sort the word is left out but both spaces around it stay, as in
            // "UpdateFriendInfo 1 id  stage 5 star 2 nick 'n' 'p'". An expected line must have the
            // double space.
            calls.push_back("UpdateFriendInfo " + std::to_string(type) + " " + id + " " +
                            (sort ? "sort" : "") + " stage " + std::to_string(stage) + " star " +
                            std::to_string(star) + " nick '" + nick + "' '" + portrait + "'");
        };
        hooks.Func_COMMAND_CTOS_ITEM_USE = [this](endItemIndex item, int x, int y,
                                                  DataHooks::FailureCallBack failure) {
            calls.push_back("ITEM_USE " + std::to_string(static_cast<int>(item)) + " " + std::to_string(x) +
                            "," + std::to_string(y));
            // Kept so that the test can call it later and play a failed command.
            itemUseFailure = std::move(failure);
        };
        hooks.Func_COMMAND_CTOS_FUNC_POST_TAKE = [this](std::int64_t index) {
            calls.push_back("FUNC_POST_TAKE " + std::to_string(index));
        };
        hooks.Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL = [this] { calls.push_back("FUNC_POST_TAKE_ALL"); };
        hooks.Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE = [this](const engine::OrderedJson& data) {
            // The dump is compared as text, so the order of the keys matters as well as their
            // values.
            calls.push_back("ACHIEVEMENT_UPDATE " + engine::Json::Dump(data));
        };
    }

    [[nodiscard]] bool Called(std::string_view line) const {
        // A line must match in full, not just by its start. The answer says nothing about how
        // often or in which order calls came; for that, a test looks at calls itself.
        for (const std::string& call : calls)
            if (call == line) return true;
        return false;
    }

    // The server clock of the tests (device clock, no offset): 2023-11-14 22:13:20 UTC.
    static constexpr std::int64_t kNow = 1'700'000'000'000LL;

    // Quiet runs; tests read what was logged.
    engine::LogCapture log;
    // Milliseconds since the Unix epoch, so one minute later is now + 60'000.
    std::int64_t now = kNow;
    Mine* mine = nullptr;
    // Lines in the order the calls came; derived fixtures add the lines of their own hooks to the
    // same list.
    std::vector<std::string> calls;
    DataHooks::FailureCallBack itemUseFailure;
};

}  // namespace game::test
