// A hook table: names made from the declarations, a call with nothing connected, and a table
// assigned from another (how tests empty the class-wide tables) keeping its own hook list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/Hook.h"
#include "engine/log/Log.h"

namespace game {
namespace {

void LogMissing(const std::string& stHook) {
    engine::Log::Warning("missing " + stHook);
}

struct LoudHooks : HookTable {
    LoudHooks() : HookTable("LoudHooks", &LogMissing) {}
    HOOK(Count, int(int itBase));
    HOOK(Notify, void());
};

struct QuietHooks : HookTable {
    QuietHooks() : HookTable("QuietHooks") {}
    HOOK(Ask, bool());
};

std::vector<std::string> Names(const HookTable& table) {
    std::vector<std::string> names;
    for (const HookBase* hook : table.Hooks()) names.push_back(hook->Name());
    return names;
}

TEST(HookTest, ACallWithNothingConnectedAnswersTheNeutralValueAndLogsWhereTheTableLogs) {
    engine::LogCapture log;
    LoudHooks loud;
    EXPECT_EQ(loud.Count(4), 0);
    loud.Notify();
    EXPECT_TRUE(log.Contains("missing LoudHooks.Count"));
    EXPECT_TRUE(log.Contains("missing LoudHooks.Notify"));

    QuietHooks quiet;
    log.Clear();
    EXPECT_FALSE(quiet.Ask());
    EXPECT_TRUE(log.Records().empty());

    loud.Count = [](int base) { return base + 1; };
    EXPECT_EQ(loud.Count(4), 5);
    EXPECT_EQ(Names(loud), (std::vector<std::string>{"LoudHooks.Count", "LoudHooks.Notify"}));
}

TEST(HookTest, AssigningATableCopiesTheTargetsAndKeepsItsOwnHooks) {
    LoudHooks table;
    {
        LoudHooks other;
        other.Count = [](int base) { return base * 2; };
        table = other;
    }  // the hooks of `other` are gone: the table must not list them
    ASSERT_EQ(table.Hooks().size(), 2u);
    EXPECT_EQ(table.Hooks()[0], &table.Count);
    EXPECT_TRUE(table.Count.Connected());
    EXPECT_EQ(table.Count(3), 6);
    EXPECT_FALSE(table.Notify.Connected());

    table = LoudHooks{};
    EXPECT_FALSE(table.Count.Connected());
    table.Notify = [] {};
    table.DisconnectAll();
    EXPECT_FALSE(table.Notify);
}

}  // namespace
}  // namespace game
