// The world gates on the lobby's map in the shipped start-up. The progress that brings a player
// to a gate is written into the local server's own records while the game is down, as an
// operator would; the gate is then touched where it is drawn and the world opened by stars, by
// a watched ad and by coins, and a timed gate counts its day down.

#include <regex>

#include "server/content/ContentPack.h"
#include "server/db/Database.h"
#include "server/db/ProgressStore.h"
#include "server/db/WalletStore.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kPopup = "Menu_Unlock_World/";
constexpr const char* kFooter = "Menu_Unlock_World/03. Footer/_spFooter/";

// The map's panels are pooled: a world shows on whichever panel the list gives it. The gate the
// player stands at is the one whose Open button shows; this is its panel's path.
std::string GatePanel() {
    for (const auto& w : engine::VisibleWidgets::Collect())
        if (const auto at = w.path.find("/_spLock/_obData/_spHandPoint");
            at != std::string::npos && w.name == "_spHandPoint")
            return w.path.substr(0, at + 1);
    return {};
}

class WorldGateInputTest : public GameHarness {
  protected:
    // A new player's account, then, with the game down, the frontier at the first stage of
    // `world` with the world before it open, every earlier stage cleared and `stars` stars owned
    // in all, and `coins` more coins; the game starts again and its lobby settles.
    void StartAtGate(int world, int stars, int coins = 0) {
        ASSERT_TRUE(ReachLobby());
        RestartGame([&] { PrepareAtGate(world, stars, coins); });
        ASSERT_TRUE(ReachLobby());
        ASSERT_TRUE(RunUntil([&] { return !GatePanel().empty(); }, 300, "the gate's Open button"));
        gate = GatePanel() + "_spLock/_obData/";
        panel = GatePanel();
    }
    void PrepareAtGate(int world, int stars, int coins) {
        const auto content = server::ContentPack::Load(GAME_SERVER_CONTENT_DIR);
        ASSERT_TRUE(content.pack);
        const auto first = content.pack->StagesOfWorld(world);
        ASSERT_FALSE(first.empty());
        server::Database db((dataDir / "localserver.sqlite").string());
        auto who = db.Prepare("SELECT id FROM account WHERE is_bot = 0");
        ASSERT_TRUE(who.Step());
        const std::int64_t account = who.Int64(0);
        server::ProgressStore progress(db);
        std::vector<const server::StageDef*> cleared;
        for (int w = 1; w < world; ++w)
            for (const auto* stage : content.pack->StagesOfWorld(w)) cleared.push_back(stage);
        ASSERT_LE(stars, 3 * static_cast<int>(cleared.size()));
        const int each = stars / static_cast<int>(cleared.size());
        const int more = stars % static_cast<int>(cleared.size());
        for (std::size_t i = 0; i < cleared.size(); ++i) {
            server::StageRecord record;
            record.stage = cleared[i]->index;
            record.bestStar = each + (static_cast<int>(i) < more ? 1 : 0);
            record.tries = record.clears = 1;
            progress.PutRecord(account, record);
        }
        progress.Put(account, {world - 1, first.front()->index});
        // The friends stand at the gate and on the locked world's first stages, where their
        // markers come nearest its Open button.
        auto bots = db.Prepare("SELECT id FROM account WHERE is_bot = 1 ORDER BY id");
        for (int i = 0; bots.Step(); ++i)
            progress.Put(
                bots.Int64(0),
                {world, first[static_cast<std::size_t>(i) % std::min<std::size_t>(4, first.size())]->index});
        if (coins > 0) server::WalletStore(db).Add(account, server::Currency::Coin, coins);
    }

    // Every part of the gate's Open button takes the touch itself: no marker stands over it.
    ::testing::AssertionResult OpenButtonUncovered() const {
        const auto button = FindWithin(gate + "_spHandPoint");
        if (!button) return ::testing::AssertionFailure() << "no Open button on the gate";
        return Uncovered(*button, "_spHandPoint");
    }
    ::testing::AssertionResult TapGate() {
        auto tapped = ClickWithin(gate + "_spHandPoint");
        if (!tapped) return tapped;
        return RunUntil(
            [] {
                return ClickableWithin(std::string(kPopup) + "02. Body/_spBackground/_btClose").has_value();
            },
            600, "the world's popup");
    }
    // The popup closes, the gate goes and the world's first stage takes a tap.
    ::testing::AssertionResult WorldOpens() {
        const std::string first = panel + "_obStage/Stage_01/_btButton";
        return RunUntil(
            [&] {
                return !FindWithin(kPopup) && !FindWithin(gate + "_spHandPoint") &&
                       ClickableWithin(first).has_value();
            },
            60 * 30, "the world to open");
    }
    std::string panel;  // the path of the map panel showing the gate
    std::string gate;   // its gate's parts
    static int Coins() {
        std::string digits;
        const auto shown = FindWithin(kLobbyCoins);
        for (char c : shown ? shown->text : std::string())
            if (c != ',') digits += c;
        return std::atoi(digits.c_str());
    }
};

// Stars equal to the gate's count leave it asking for more; one star more changes its caption,
// and its popup opens the world.
TEST_F(WorldGateInputTest, AStarGateSaysWhenEnoughStarsAreHeldAndOpensByThem) {
    StartAtGate(2, 35);
    const std::string asking = FindWithin(gate + "_lbOpenDesc")->text;
    EXPECT_EQ(FindWithin(gate + "_lbOpenStar")->text, "35 / 35");
    EXPECT_EQ(asking, "Collect stars to open this world");
    EXPECT_TRUE(OpenButtonUncovered());

    RestartGame([&] { PrepareAtGate(2, 36, 0); });
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(RunUntil([&] { return !GatePanel().empty(); }, 300, "the gate's Open button"));
    EXPECT_EQ(FindWithin(gate + "_lbOpenStar")->text, "36 / 35");
    EXPECT_EQ(FindWithin(gate + "_lbOpenDesc")->text, "Enough stars! Open this world now");
    EXPECT_TRUE(OpenButtonUncovered());
    Shot("world-gate-stars-en.png");
    ASSERT_TRUE(ChooseLanguage("한국어"));
    EXPECT_EQ(FindWithin(gate + "_lbOpenDesc")->text, "별이 충분해요! 지금 월드를 열 수 있어요");
    Shot("world-gate-stars-ko.png");
    ASSERT_TRUE(TapGate());
    EXPECT_FALSE(FindWithin(std::string(kFooter) + "_btButton_ads"));
    ASSERT_TRUE(ClickWithin(std::string(kFooter) + "_btButton_open"));
    EXPECT_TRUE(WorldOpens());
}

// Too few stars: the popup's ad, watched to its end, makes the world ready to open.
TEST_F(WorldGateInputTest, AStarGateOpensByAWatchedAd) {
    StartAtGate(2, 35);
    ASSERT_TRUE(TapGate());
    EXPECT_FALSE(FindWithin(std::string(kFooter) + "_btButton_open"));
    ASSERT_TRUE(ClickWithin(std::string(kFooter) + "_btButton_ads"));
    ASSERT_TRUE(RunUntil([] { return FindWithin("SimulatedAd/").has_value(); }, 300, "the ad"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("SimulatedAd/").has_value(); }, 60 * 60, "the ad to end"));
    ASSERT_TRUE(ClickWithin(std::string(kFooter) + "_btButton_open", 600));
    EXPECT_TRUE(WorldOpens());
}

class WorldGateCoinTest : public WorldGateInputTest, public ::testing::WithParamInterface<const char*> {};

// A coin gate with too few stars offers its price; yes pays it and the world opens. In English
// and in Korean, the language chosen in the lobby first.
TEST_P(WorldGateCoinTest, AStarGateOfTheCoinKindOpensByCoins) {
    StartAtGate(3, 40, 1000);
    const bool korean = std::string(GetParam()) == "ko";
    if (korean) {
        ASSERT_TRUE(ChooseLanguage("한국어"));
    }
    const int coins = Coins();
    ASSERT_GE(coins, 1000);
    EXPECT_TRUE(OpenButtonUncovered());
    ASSERT_TRUE(TapGate());
    EXPECT_FALSE(FindWithin(std::string(kFooter) + "_btButton_ads"));
    Frames(30);
    Shot(std::string("world-gate-coins-") + GetParam() + ".png");
    ASSERT_TRUE(ClickWithin(std::string(kFooter) + "_btButton_buy"));
    ASSERT_TRUE(
        RunUntil([] { return ClickableWithin("_btButton_YES").has_value(); }, 300, "the price's question"));
    ASSERT_TRUE(AnswerDialog(true));
    EXPECT_TRUE(WorldOpens());
    EXPECT_TRUE(RunUntil([&] { return Coins() == coins - 1000; }, 600, "the price off the coins"));
}

INSTANTIATE_TEST_SUITE_P(Languages, WorldGateCoinTest, ::testing::Values("en", "ko"),
                         [](const auto& info) { return std::string(info.param); });

// A timed gate shows the day it waits, counting down, on the map and in its popup.
TEST_F(WorldGateInputTest, ATimedGateCountsItsWaitDown) {
    StartAtGate(4, 60);
    const std::regex clock("\\d\\d:\\d\\d:\\d\\d");
    const std::string first = FindWithin(gate + "_lbOpenStar")->text;
    EXPECT_TRUE(std::regex_match(first, clock)) << first;
    EXPECT_FALSE(FindWithin(gate + "_spStarIcon"));
    EXPECT_EQ(FindWithin(gate + "_lbOpenDesc")->text, "Opens after a 24-hour wait");
    EXPECT_TRUE(OpenButtonUncovered());
    Shot("world-gate-time-en.png");
    ASSERT_TRUE(TapGate());
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto left =
                FindWithin(std::string(kPopup) + "02. Body/_spBackground/_spBodyTime/_spMessageNot/_lbTime");
            return left && std::regex_match(left->text, clock);
        },
        120, "the popup's countdown"));
    const std::string before =
        FindWithin(std::string(kPopup) + "02. Body/_spBackground/_spBodyTime/_spMessageNot/_lbTime")->text;
    EXPECT_TRUE(RunUntil(
        [&] {
            return FindWithin(std::string(kPopup) +
                              "02. Body/_spBackground/_spBodyTime/_spMessageNot/_lbTime")
                       ->text != before;
        },
        150, "the countdown to move"));
    Shot("world-gate-time-popup-en.png");

    ASSERT_TRUE(ClickWithin(std::string(kPopup) + "02. Body/_spBackground/_btClose"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin(kPopup).has_value(); }, 300, "the popup to close"));
    ASSERT_TRUE(ChooseLanguage("한국어"));
    EXPECT_TRUE(std::regex_match(FindWithin(gate + "_lbOpenStar")->text, clock));
    Shot("world-gate-time-ko.png");
    ASSERT_TRUE(TapGate());
    Frames(60);
    Shot("world-gate-time-popup-ko.png");
}

}  // namespace
}  // namespace game::app_tests
