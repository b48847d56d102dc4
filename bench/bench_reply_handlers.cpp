// Costs of the reply handlers: a login-sized reply (server clock, 10 worlds, 200 stages, player
// information and status, 20 items, 30 achievements, 20 posts and the login entry) decoded and
// run through the real handlers into the player state; and one server message dialog decision.

#include <benchmark/benchmark.h>

#include <string>

#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/app/EngineReset.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "scenes/base/Scene.h"

namespace {

using game::Comm;
using game::CommCmdInstance;
using F = game::endCommCallFlag;

// Every reset comes before ConnectNetServices and the settings, because the handlers, hooks and
// login values put in place here would be lost to a later reset. Each benchmark calls it again at
// its end, so the player state it filled does not reach the next one.
void QuietSetUp() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::HttpClient::ResetForTests();
    engine::ResetEngineState();
    Comm::ResetForTests();
    game::Reception::ResetForTests();
    game::Main::ResetForTests();
    game::Debug::ResetForTests();
    game::Debug::SetDevelopmentBuild(false);
    engine::PreferenceStore::ResetForTests();
    game::Mine::ResetForTests();
    game::Stage::ResetForTests();
    game::DataHooks::ResetForTests();
    game::ScreenHooks::ResetForTests();
    game::Scene::ResetForTests();
    game::ConnectNetServices();
    game::Main::SetSetting("LOGIN_GROUP", "LIVE", true);
    game::Main::SetSetting("LOGIN_ID", "0123456789ABCDEF0123456789ABCDEF", true);
}

// OrderedJson keeps the order of insertion, so the dumped reply begins with SERVER_STATUS, gives
// the worlds before the stages that refer to them, and ends with SERVER_LOGIN. Moving a block here
// changes the order in the text the handlers are fed.
std::string LoginReply() {
    engine::OrderedJson reply;
    reply["SERVER_STATUS"] = {{"StaticTime", "1767225600000"}};
    engine::OrderedJson worlds = {{"Version", 7}, {"UseLocalCache", false}};
    for (int w = 1; w <= 10; ++w)
        worlds["w" + std::to_string(w)] = {{"Index", w},          {"Active", true},    {"OpenCondition", 0},
                                           {"OpenParam", ""},     {"ImageIndex", w},   {"ImageFlip", 0},
                                           {"ImageCloud", ""},    {"ImageRoom", 1},    {"ImageRoomOffset", 0},
                                           {"ImageRoomAlpha", 0}, {"PassStar", w * 10}};
    reply["ROOM_WORLD_LIST"] = worlds;
    engine::OrderedJson stages = {{"Version", 7}, {"UseLocalCache", false}};
    // Twenty stages to a world: stage 20 is in world 1 with c set to 1, stage 21 opens world 2,
    // and stage 200 closes world 10. Raising the count past 200 would name worlds the list above
    // does not have.
    for (int s = 1; s <= 200; ++s)
        stages["s" + std::to_string(s)] = {{"i", s},
                                           {"w", (s - 1) / 20 + 1},
                                           {"c", s % 20 == 0 ? 1 : 0},
                                           {"tn", 20},
                                           {"ti", 60},
                                           {"p", "100 200 1 2 3 4"},
                                           {"hm1", "10 100 0 1"},
                                           {"hm2", ""},
                                           {"hm3", ""},
                                           {"t", 0}};
    reply["ROOM_STAGE_LIST"] = stages;
    reply["PLAYER_MY_INFO"] = {{"World", 1}, {"Stage", 12}, {"Level", 3}, {"StageRecord", ""}};
    reply["PLAYER_MY_STATUS"] = {{"Coin", 500}, {"Diamond", 20}, {"Cloud", 5}, {"CloudMax", 5}};
    // TotalCount is written by hand and has to match the loop's count.
    engine::OrderedJson items = {{"TotalCount", 20}};
    // The keys i0 to i19 are distinct but the "i" values repeat: they run from 300 to 360 in tens,
    // and entry 7 is back at 300. So 20 entries carry only seven different values, and entry 0 has
    // a "c" of zero.
    for (int i = 0; i < 20; ++i)
        items["i" + std::to_string(i)] = {{"i", 300 + (i % 7) * 10}, {"c", i}, {"p", 1}};
    reply["PLAYER_MY_ITEM"] = items;
    engine::OrderedJson achievements = {
        {"Version", 3}, {"UseLocalCache", false}, {"TodayAchievement", {1, 2}}};
    // Point and Reward are arrays of three numbers, as many as MaxStar says. Keep the three in
    // step when changing one.
    for (int a = 1; a <= 30; ++a)
        achievements["A" + std::to_string(a)] = {
            {"Type", "CLEAR_STAGE"}, {"Target", std::to_string(a)}, {"Order", a},
            {"MaxStar", 3},          {"ConditionStage", 0},         {"ConditionAchievement", ""},
            {"Point", {5, 10, 20}},  {"Reward", {1, 2, 3}}};
    reply["ACHIEVEMENT_LIST"] = achievements;
    engine::OrderedJson posts = {{"UpdateTime", "1"}};
    for (int p = 1; p <= 20; ++p)
        posts["P" + std::to_string(p)] = {{"IDX", std::to_string(p)},
                                          {"ProductID", "reward.coin.1"},
                                          {"SendID", "s"},
                                          {"Type", 40},
                                          {"Value", 100}};
    reply["FUNC_POST_LIST"] = posts;
    reply["SERVER_LOGIN"] = {
        {"DebugLog", false}, {"Active", true}, {"ClientVersion", 0}, {"LoginKey", "key"}};
    // The reply stays plain JSON, unlike the Base64 body in bench_net.cpp. It therefore needs an
    // exchange made with NO_ENCRYPT, as Exchange() makes it.
    return engine::Json::Dump(reply);
}

// Makes an exchange that replies can be handed to directly. Nothing here polls the HTTP client, so
// the address only has to be well formed and no reply of its own arrives between the iterations.
CommCmdInstance* Exchange() {
    game::CommandAddress::Set("http://127.0.0.1:9/");
    auto created = std::make_unique<CommCmdInstance>("http://127.0.0.1:9/cmd_live_1004/ctos/server_login.kxd",
                                                     game::endCTOSCommand::SERVER_LOGIN);
    // Comm takes over the unique_ptr, so callers must not delete the result, and a reset of Comm
    // ends its use. The cast down is sound because the object handed in was created as a
    // CommCmdInstance.
    return static_cast<CommCmdInstance*>(
        Comm::Instance()->PrepareCall(std::move(created), {}, {}, {}, F::NO_ENCRYPT));
}

void BM_LoginReplyThroughTheHandlers(benchmark::State& state) {
    QuietSetUp();
    const std::string body = LoginReply();
    CommCmdInstance* exchange = Exchange();
    // The player state is not cleared between iterations. Only the first reply meets empty data;
    // later ones run over what the earlier ones left, so the average is mainly that of a repeated
    // login.
    for (auto _ : state) exchange->ProcessReply(body);
    state.SetBytesProcessed(static_cast<int64_t>(body.size()) * state.iterations());
    QuietSetUp();
}
BENCHMARK(BM_LoginReplyThroughTheHandlers)->Unit(benchmark::kMillisecond);

void BM_ServerMessageDecision(benchmark::State& state) {
    QuietSetUp();
    // Plain JSON again, to suit Exchange(). ParamStr1 carries the name of the dialog to decide on.
    const std::string body =
        R"({"MISC_MESSAGE":{"Message":"ACTION_STOC_MISC_MESSAGE_SYSTEM","ParamInt1":0,"ParamInt2":0,)"
        R"("ParamStr1":"DIALOG_GENERAL_SERVER_ERROR","ParamStr2":"x"}})";
    // Replaces the confirm dialog with a stub that reports success, so the time covers the
    // decision and not the building of a menu. It has to be set after QuietSetUp, which resets
    // Comm and connects the net services anew.
    game::Comm::Hooks().ShowConfirmOver = [](game::Menu*, game::endConfirmType,
                                             game::ConfirmTypes::ConfirmAnswerCallback,
                                             const game::FormatArgs&) { return true; };
    CommCmdInstance* exchange = Exchange();
    for (auto _ : state) exchange->ProcessReply(body);
    QuietSetUp();
}
BENCHMARK(BM_ServerMessageDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
