// The stage leaderboard of the result screen as a player meets it: stage 1 cleared by swipes
// while the player's friends (the local server's bot friends, their records written into its
// database while the game is down) hold better records, so the player's own card comes last or
// second to last. Every card the list shows is drawn whole inside it, the own card among them.
// In English and in Korean.

#include "engine/objects/World.h"
#include "engine/ui/UIPanel.h"
#include "screens/play/result/ranking/StageRanking.h"
#include "server/db/FriendStore.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

struct RankingCase {
    const char* language;
    bool secondToLast;  // one friend holds a worse record than the player's
};

class ResultRankingInputTest : public StageHarness, public ::testing::WithParamInterface<RankingCase> {
  protected:
    std::optional<std::uint64_t> Seed() override { return kRecordedSeed; }

    // Every friend of the player given a stage 1 record no clear of it can beat; with
    // `oneWorse`, the first of them instead one a clear beats.
    void FriendsRecordStageOne(bool oneWorse) {
        RestartGame([&] {
            server::Database db((dataDir / "localserver.sqlite").string());
            server::Statement find = db.Prepare("SELECT id FROM account WHERE is_bot = 0");
            ASSERT_TRUE(find.Step()) << "no player account yet";
            const std::int64_t player = find.Int64(0);
            server::ProgressStore progress(db);
            const std::vector<std::int64_t> friends = server::FriendStore(db).List(player);
            ASSERT_GE(friends.size(), 4u) << "too few friends for a list longer than the view";
            for (std::size_t n = 0; n < friends.size(); ++n) {
                const bool worse = oneWorse && n == 0;
                server::StageRecord record = progress.Record(friends[n], 1);
                record.stage = 1;
                record.bestStar = worse ? 1 : 3;
                record.bestTurnLeft = worse ? 0 : 99;
                record.tries = record.clears = 1;
                // Among equal records the earlier clear ranks first: the player's is earlier.
                record.firstClearMs = worse ? std::int64_t{1} << 50 : 1;
                progress.PutRecord(friends[n], record);
            }
        });
    }

    // The clip of the result's leaderboard list on the screen.
    static std::optional<engine::Rect> ListClip() {
        for (StageRanking* ranking : engine::World::Main().FindObjectsOfType<StageRanking>(false)) {
            if (ranking->Owner()->Path().find("Menu_Game_End/") == std::string::npos) continue;
            engine::GameObject* main = ranking->Owner()->Find("_pnMain");
            auto* panel = main ? main->GetComponent<engine::UIPanel>() : nullptr;
            if (panel) return panel->FinalClipBox().ToScreen();
        }
        return std::nullopt;
    }
    // The cards the list shows (each slot's background), as drawn.
    static std::vector<engine::VisibleWidget> Cards() {
        std::vector<engine::VisibleWidget> cards;
        for (const auto& w : Visible())
            if (w.path.find("Pre_Stage_Ranking/_pnMain/_obSlot_") != std::string::npos &&
                w.name == "_wgContent")
                cards.push_back(w);
        return cards;
    }
};

TEST_P(ResultRankingInputTest, EveryLeaderboardCardShowsWholeWithTheOwnRecordAtTheEnd) {
    const RankingCase& c = GetParam();
    const std::string suffix = std::string(c.language) == "English" ? "en" : "ko";
    ASSERT_TRUE(ReachLobby());
    FriendsRecordStageOne(c.secondToLast);
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(c.language));
    // The server credits no clear played faster than a hand swipes.
    swipePace = std::chrono::milliseconds(250);
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log));
    ASSERT_TRUE(RunUntil([] { return FindWithin("Pre_Stage_Ranking/_pnMain/_obSlot_").has_value(); }, 600,
                         "the leaderboard's rows"));
    // The screen grown in, its stars lit, and the list at rest.
    Frames(240);
    Shot(std::string("result-ranking-") + (c.secondToLast ? "second-to-last-" : "last-") + suffix + ".png");

    const auto clip = ListClip();
    ASSERT_TRUE(clip);
    const std::vector<engine::VisibleWidget> cards = Cards();
    int own = 0;
    for (const auto& card : cards) {
        constexpr float kSlack = 0.5f;
        EXPECT_TRUE(card.rect.x >= clip->x - kSlack &&
                    card.rect.x + card.rect.w <= clip->x + clip->w + kSlack)
            << card.path << " at " << card.rect.x << ".." << card.rect.x + card.rect.w
            << " is cut by the list " << clip->x << ".." << clip->x + clip->w;
        if (card.sprite == StageRanking::MINE_SPRITE_NAME) ++own;
    }
    EXPECT_EQ(cards.size(), 3u) << "the list holds three cards side by side";
    EXPECT_EQ(own, 1) << "the player's own card is not among those shown";
    // The own card is the last or the one before it: a friend's card on its right only then.
    std::vector<engine::VisibleWidget> byX = cards;
    std::sort(byX.begin(), byX.end(), [](const auto& a, const auto& b) { return a.rect.x < b.rect.x; });
    ASSERT_EQ(byX.size(), 3u);
    EXPECT_EQ(byX[c.secondToLast ? 1 : 2].sprite, StageRanking::MINE_SPRITE_NAME);
}

INSTANTIATE_TEST_SUITE_P(Places, ResultRankingInputTest,
                         ::testing::Values(RankingCase{"English", false}, RankingCase{"English", true},
                                           RankingCase{"한국어", false}, RankingCase{"한국어", true}),
                         [](const auto& info) {
                             return std::string(info.param.language == std::string("English") ? "En" : "Ko") +
                                    (info.param.secondToLast ? "SecondToLast" : "Last");
                         });

}  // namespace
}  // namespace game::app_tests
