// The board's signals: listeners in connection order, connections that end themselves, and an
// emission that survives listeners changing the list under it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/Signal.h"

namespace game {
namespace {

TEST(SignalTest, ListenersHearEachEmissionInOrderUntilTheirConnectionGoes) {
    Signal<void(int, const std::string&)> said;
    std::vector<std::string> heard;
    Connection first =
        said.Connect([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
    {
        // This connection ends with its block, so its listener hears the first emission and misses
        // the second.
        Connection second =
            said.Connect([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
        said(1, "x");
    }
    said(2, "y");
    first.Disconnect();
    said(3, "z");
    // Within the first emission a comes before b, as connected. By the third no listener is left
    // and "z" goes unheard.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(said.Empty());
}

TEST(SignalTest, MovedConnectionsAndGroupsKeepListeningAndEndTogether) {
    Signal<void()> ping;
    int count = 0;
    Connection moved;
    {
        Connection original = ping.Connect([&] { ++count; });
        // The listener now belongs to moved, so the end of original at the closing brace must not
        // disconnect it.
        moved = std::move(original);
        EXPECT_FALSE(original.Connected());
    }
    ping();
    {
        // A group holds its connections and ends them together when its block closes.
        Connections group;
        group += ping.Connect([&] { count += 10; });
        group += ping.Connect([&] { count += 100; });
        ping();
    }
    ping();
    // One listener adds 1, then all three add 1 + 10 + 100, then the first alone adds 1 again.
    EXPECT_EQ(count, 1 + 111 + 1);
}

TEST(SignalTest, AListenerMayDisconnectItselfOrAnotherOrConnectDuringAnEmission) {
    Signal<void()> ping;
    std::vector<std::string> heard;
    // The listener captures these by reference, so they are declared before it is connected.
    Connection self;
    Connection later;
    std::optional<Connection> added;
    self = ping.Connect([&] {
        heard.push_back("self");
        self.Disconnect();  // its own callable stays alive until it returns
        later.Disconnect();
        if (!added) added = ping.Connect([&] { heard.push_back("added"); });
    });
    later = ping.Connect([&] { heard.push_back("later"); });
    ping();
    ping();
    // A listener added during an emission waits for the next one, and one disconnected before its
    // turn is skipped: the first ping reaches self, the second only added.
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
}

TEST(SignalTest, AConnectionOutlivingItsSignalIsHarmless) {
    Connection left;
    {
        auto ping = std::make_unique<Signal<void()>>();
        left = ping->Connect([] {});
        EXPECT_TRUE(left.Connected());
    }
    EXPECT_FALSE(left.Connected());
    // Nothing is left to disconnect from, so the call must simply do nothing.
    left.Disconnect();
}

}  // namespace
}  // namespace game
