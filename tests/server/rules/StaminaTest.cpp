// The stored stamina tuple against the client's own display code: whatever the server stores, the
// count the client shows from it must be the server's own count, before and after every change.
#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "engine/app/EngineReset.h"
#include "engine/time/Clock.h"
#include "server/rules/Stamina.h"

namespace server::test {
namespace {

// What the client shows for a stored tuple: its own player state reads the status reply the
// server would send and computes the display at `now` by the client's clock.
struct ShownCloud {
    std::int64_t count = 0;
    std::int64_t seconds = 0;
    bool atMax = false;
};
ShownCloud ClientDisplay(const StaminaState& s, std::int64_t now) {
    engine::ResetEngineState();
    game::API::ResetForTests();
    engine::Clock::Main().UseManualWallClock(now);
    game::Mine* mine = game::Mine::Instance();
    const nlohmann::ordered_json status = {{"Cloud", s.cloud},
                                           {"CloudMax", s.cloudMax},
                                           {"CloudTime", s.cloudTimeMs},
                                           {"CloudRefillTime", s.refillMs},
                                           {"CloudUnlimitedTime", s.unlimitedUntilMs}};
    mine->OnReceivePlayerStatus(game::JsonNode(status, "PLAYER_MY_STATUS"));
    mine->CalculateClouds();
    const auto& shown = mine->Property;
    ShownCloud result{static_cast<int>(shown.PrintedCloudCount), shown.PrintedCloudTime,
                      shown.IsPrintedCloudCountMax};
    engine::ResetEngineState();
    return result;
}

constexpr std::int64_t kT = 1'000'000'000;
constexpr std::int64_t kR = 600'000;

TEST(StaminaTest, TheServersCountIsTheCountTheClientShows) {
    struct Case {
        const char* what;
        StaminaState state;
        std::int64_t elapsed;
        std::int64_t count;
        std::int64_t seconds;
        bool atMax;
    };
    const Case cases[] = {
        {"two of five, 25 minutes on", {2, 5, kT, kR, 0}, 1'500'000, 4, 300, false},
        {"two of five, 100 minutes on", {2, 5, kT, kR, 0}, 6'000'000, 5, 0, true},
        {"seven above a maximum of five", {7, 5, kT, kR, 0}, 0, 7, 0, true},
        {"no start time", {2, 5, 0, kR, 0}, 5'000'000, 2, 0, true},
        {"unlimited for 90.5 s more", {1, 5, kT, kR, kT + 90'500}, 0, 5, 90, true},
        {"exactly one refill on", {2, 5, kT, kR, 0}, kR, 3, 600, false},
        {"one ms short of a refill", {2, 5, kT, kR, 0}, kR - 1, 2, 0, false},
        {"a clock before the start", {2, 5, kT, kR, 0}, -kR, 2, 600, false},
    };
    for (const Case& c : cases) {
        const std::int64_t now = kT + c.elapsed;
        const ShownCloud shown = ClientDisplay(c.state, now);
        EXPECT_EQ(shown.count, c.count) << c.what;
        EXPECT_EQ(shown.atMax, c.atMax) << c.what;
        EXPECT_EQ(shown.seconds, c.seconds) << c.what;
        EXPECT_EQ(Stamina::Current(c.state, now), c.count) << c.what;
    }
}

TEST(StaminaTest, EveryChangeLeavesTheClientShowingTheServersCount) {
    struct Step {
        const char* what;
        std::int64_t at;  // ms after kT
        void (*change)(StaminaState&, std::int64_t);
        std::int64_t countAfter;
    };
    const Step steps[] = {
        {"a spend from full starts the clock", 0,
         [](StaminaState& s, std::int64_t now) { Stamina::Spend(s, 1, now); }, 4},
        {"half a refill later, nothing yet", kR / 2,
         [](StaminaState& s, std::int64_t now) { Stamina::Normalize(s, now); }, 4},
        {"another spend keeps the partial progress", kR * 3 / 4,
         [](StaminaState& s, std::int64_t now) { Stamina::Spend(s, 1, now); }, 3},
        {"regenerated to full, then a gift past the maximum", kR * 2,
         [](StaminaState& s, std::int64_t now) { Stamina::Gift(s, 3, now); }, 8},
        {"a spend above the maximum", kR * 2 + 1,
         [](StaminaState& s, std::int64_t now) { Stamina::Spend(s, 2, now); }, 6},
        {"one more capacity", kR * 2 + 2,
         [](StaminaState& s, std::int64_t now) { Stamina::RaiseMax(s, now); }, 6},
        {"thirty minutes of unlimited", kR * 3,
         [](StaminaState& s, std::int64_t now) { Stamina::AddUnlimited(s, 1'800'000, now); }, 6},
    };
    StaminaState s{5, 5, 0, kR, 0};
    for (const Step& step : steps) {
        const std::int64_t now = kT + step.at;
        step.change(s, now);
        EXPECT_EQ(Stamina::Current(s, now), step.countAfter) << step.what;
        // From here on, at every later moment, both sides agree.
        for (std::int64_t later = 0; later <= 4 * kR; later += kR / 4 + 1)
            EXPECT_EQ(ClientDisplay(s, now + later).count, Stamina::Current(s, now + later))
                << step.what << " +" << later;
    }
    // The unlimited time runs out between two reads: the count falls back to the stored one.
    EXPECT_EQ(Stamina::Current(s, kT + kR * 3 + 1'799'999), 6);
    EXPECT_EQ(Stamina::Current(s, kT + kR * 3 + 1'800'000), ClientDisplay(s, kT + kR * 3 + 1'800'000).count);
}

TEST(StaminaTest, NormalisingNeverMovesTheShownCount) {
    // Folding regenerated points into the base keeps the partial progress: at any moment the
    // count is the same whether the server normalised in between or not.
    for (std::int64_t fold = 0; fold <= 5 * kR; fold += 137'777) {
        StaminaState lazy{1, 5, kT, kR, 0};
        StaminaState folded = lazy;
        Stamina::Normalize(folded, kT + fold);
        for (std::int64_t t = fold; t <= 6 * kR; t += 99'991)
            ASSERT_EQ(Stamina::Current(folded, kT + t), Stamina::Current(lazy, kT + t)) << fold << " " << t;
    }
}

}  // namespace
}  // namespace server::test
