// The mini and play packs on the client's own board: every stage the server would start is laid out by
// the real headless board and monster exactly as the stage-start reply handler lays it, offers
// a legal swipe, and a seeded random player plays it to an end without a crash or a board that
// stops taking input.
#include <gtest/gtest.h>

#include <random>

#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"
#include "server/content/ContentPack.h"
#include "server/replies/StageReplies.h"
#include "tests/server/LocalServerFixture.h"
#include "tools/playbot/StagePlayer.h"

namespace server::test {
namespace {

using game::endBoardState;
using game::endDirectionType;

using playbot::HeadlessStage;

// The stage reply the server sends for a first try with the given boosters.
Json StageReply(const ContentPack& pack, const StageDef& stage, const std::string& boosters = "") {
    Room room;
    room.roomId = 1;
    room.stage = stage.index;
    room.stageVersion = pack.Version();
    room.tryNo = 1;
    room.usedCloud = 1;
    room.preItems = boosters;
    room.randomKey = 1000 + stage.index * 7919;
    room.clearType = stage.clearType;
    room.clearLimit = stage.limit;
    return Json::parse(StageReplies::GameStage(room, stage, pack).text);
}

// The packs a player or the client's end-to-end tests are served: the mini pack and the play pack.
class PackPlayTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        loaded_ = ContentPack::Load(std::filesystem::path(GAME_RESOURCE_DIR) / "server" / GetParam());
        ASSERT_TRUE(loaded_.pack) << (loaded_.errors.empty() ? "" : loaded_.errors.front());
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    }
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
    const ContentPack& Pack() { return *loaded_.pack; }
    ContentPack::LoadResult loaded_;
};
INSTANTIATE_TEST_SUITE_P(Packs, PackPlayTest, ::testing::Values("mini", "play"));

TEST(MiniPackTest, ThePackHoldsTwoWorldsOfTwentyStagesAndValidates) {
    const auto loaded = ContentPack::Load(MiniPack());
    ASSERT_TRUE(loaded.pack);
    const ContentPack& pack = *loaded.pack;
    EXPECT_EQ(pack.Worlds().size(), 2u);
    EXPECT_EQ(pack.StagesOfWorld(1).size(), 20u);
    EXPECT_EQ(pack.StagesOfWorld(2).size(), 20u);
    EXPECT_TRUE(pack.Stage(20)->boss);
    EXPECT_TRUE(pack.Stage(40)->boss);
}

TEST_P(PackPlayTest, EveryStageLoadsWithItsGoalsAndOffersALegalSwipe) {
    for (const auto& [index, stage] : Pack().Stages()) {
        const Json reply = StageReply(Pack(), stage);
        bool moved = false;
        for (int d = 0; d < 4 && !moved; ++d) {
            HeadlessStage game(1'700'000'000'000LL + index);
            game.Start(reply);
            ASSERT_EQ(game.board->GetState(), endBoardState::IDLE) << "stage " << index;
            ASSERT_EQ(game.monster.TotalHurdleCount, static_cast<int>(stage.goals.size()))
                << "stage " << index;
            for (std::size_t g = 0; g < stage.goals.size(); ++g)
                EXPECT_EQ(static_cast<int>(game.monster.Hurdle[g].Type), stage.goals[g].type)
                    << "stage " << index;
            EXPECT_EQ(static_cast<int>(game.board->TotalTurn), stage.limit) << "stage " << index;
            game.board->RequestElementMove(static_cast<endDirectionType>(d));
            ASSERT_TRUE(game.Settle()) << "stage " << index;
            moved =
                game.board->ProcessInformation.UseTurn > 0 || game.board->GetState() != endBoardState::IDLE;
        }
        EXPECT_TRUE(moved) << "stage " << index << " offers no legal swipe";
    }
}

TEST_P(PackPlayTest, ASeededRandomPlayerPlaysEveryStageToAnEnd) {
    int won = 0;
    for (const auto& [index, stage] : Pack().Stages()) {
        // Boosters where the stage allows them, so their start items are played too.
        std::string boosters;
        for (const int b : {200, 210, 220, 230})
            if (Pack().ItemProperty(b)->useStage <= index && index % 3 == b % 3)
                boosters += (boosters.empty() ? "" : "|") + std::to_string(b);
        HeadlessStage game(1'700'000'000'000LL + index);
        game.Start(StageReply(Pack(), stage, boosters));
        std::mt19937 directions(static_cast<unsigned>(index));
        int swipes = 0;
        for (; !game.Over() && swipes < 600; ++swipes) {
            game.board->RequestElementMove(static_cast<endDirectionType>(directions() % 4));
            ASSERT_TRUE(game.Settle()) << "stage " << index << " stuck after " << swipes
                                       << " swipes in state " << game::MemberName(game.board->GetState());
            game.Frames(6);  // a tenth of a second between swipes, so a time stage runs down
        }
        EXPECT_TRUE(game.Over()) << "stage " << index << " still running after " << swipes << " swipes";
        won += !game.services.results.empty() &&
               game.services.results[0] == game::endGameOverReason::GAME_OVER_SUCCESS;
    }
    // Random swipes are no strategy, but the early stages are meant to be won.
    EXPECT_GT(won, 0);
}

}  // namespace
}  // namespace server::test
