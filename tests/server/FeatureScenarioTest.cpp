// The account features over a real socket, as the client drives them: a card drawn, equipped
// for a stage and upgraded, a ball made and finished, an achievement claimed, a coupon's post
// taken; then the next login's reply carries all of it, and the client's own parsers read it.
#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/app/EngineReset.h"
#include "server/rules/AchievementRules.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

class FeatureScenarioTest : public LocalServerFixture {};

TEST_F(FeatureScenarioTest, EveryFeatureShowsInTheNextLogin) {
    StartServer({.listen = true});
    WireClient c = Client();
    ASSERT_TRUE(c.Login().At("SERVER_LOGIN")["Active"].get<bool>());
    EXPECT_EQ(c.Lobby().At("FUNC_ATTENDANCE")["AttendanceCount"], 1);

    // A card, free as the first one is, equipped for stage 1, which is won.
    const WireReply drawn = c.Purchase("card.pick.normal.1", 0, "FREE");
    ASSERT_EQ(drawn.At("PLAYER_MY_CARD")["Card"].size(), 1u) << drawn.json.dump();
    ASSERT_TRUE(c.RoomRequest(1, "", 0, {{"CardSlot1", "1"}}).Has("GAME_STAGE"));
    clock.Advance(20'000);
    const WireReply won = c.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15});
    EXPECT_EQ(won.At("GAME_RESULT")["Clear"], 1);
    EXPECT_DOUBLE_EQ(won.At("GAME_RESULT")["CardBonus"].get<double>(), 1.5) << "the equipped card's bonus";
    ASSERT_EQ(c.Close().Keys(), "ROOM_CLOSE PLAYER_MY_STATUS");

    // Back in the lobby: the card levelled up, a ball made and finished.
    ASSERT_EQ(c.Purchase("card.upgrade.normal.1", 1).Misc(), "");
    ASSERT_EQ(c.BallMake(4).Misc(), "");
    clock.Advance(6'000'000);
    ASSERT_EQ(c.BallComplete(4).Misc(), "");

    // The clear claimed as an achievement's first star.
    const std::string data = nlohmann::json{{"CLEAR_STAGE|", AchievementRules::EncodeMasked(1)}}.dump();
    const WireReply claimed = c.AchievementReward("CLEAR_STAGE", "", data);
    ASSERT_TRUE(claimed.Has("ACHIEVEMENT_REWARD")) << claimed.json.dump();

    // A coupon's reward by mail, taken.
    const WireReply coupon = c.Coupon("WELCOME-2026");
    ASSERT_EQ(coupon.At("FUNC_COUPON")["Return"], "SUCCESS");
    const Json& posts = coupon.At("FUNC_POST_LIST");
    std::string postIndex;
    for (const auto& [key, post] : posts.items())
        if (post.is_object()) postIndex = post["IDX"];
    ASSERT_FALSE(postIndex.empty()) << posts.dump();
    ASSERT_EQ(c.PostTake(std::stoll(postIndex)).At("FUNC_POST_TAKE")["Delete"], true);

    // The next run's login.
    WireClient again = Client();
    const WireReply login = again.Login();
    const Json& cards = login.At("PLAYER_MY_CARD");
    EXPECT_EQ(cards["TotalCard"], 1);
    EXPECT_EQ(cards["Equipment1"], 1);
    EXPECT_EQ(cards["Card"]["1"]["l"], 2);
    EXPECT_EQ(login.At("PLAYER_MY_BALL")["Ball_4"]["Level"], 1);
    EXPECT_EQ(login.At("PLAYER_MY_INFO")["StarAchievement"], 1);
    EXPECT_EQ(login.At("PLAYER_MY_INFO")["Stage"], 2);
    const auto record = nlohmann::json::parse(login.At("PLAYER_MY_ACHIEVEMENT")["Record"].get<std::string>());
    EXPECT_EQ(record["CLEAR_STAGE|"], (nlohmann::json{{"s", 1}, {"p", 1}}));
    // 500 + 20 (the draw's bonus) + 30 (the clear) - 20 (the grade 1 card's level) - 100 (the ball)
    // + 500 (the post).
    EXPECT_EQ(login.At("PLAYER_MY_STATUS")["Coin"], 930);
    EXPECT_EQ(login.At("PLAYER_MY_STATUS")["Diamond"], 25);
    EXPECT_EQ(login.At("FUNC_POST_LIST").size(), 2u) << "only its own keys: the post is gone";

    // The client's own parsers read the login reply as the server meant it.
    engine::ResetEngineState();
    game::API::ResetForTests();
    const auto node = [&](const char* key) { return game::JsonNode(login.At(key), key); };
    game::Shop::Instance()->ParseProductList(node("ITEM_PRODUCT_LIST"));
    EXPECT_TRUE(game::Shop::Instance()->GetProductInfo("card.evolution.premium.4").has_value());
    EXPECT_EQ(game::Shop::Instance()->GetProductInfo("card.pick.normal.2")->ItemCount, 5);
    game::Mine* mine = game::Mine::Instance();
    mine->OnReceivePlayerInfo(node("PLAYER_MY_INFO"));
    mine->ParseCardDefinition(node("CARD_DEFINITION"));
    mine->ParseMineCard(node("PLAYER_MY_CARD"));
    mine->ParseAchievementList(node("ACHIEVEMENT_LIST"));
    mine->ParseAchievementElement(node("PLAYER_MY_ACHIEVEMENT"));
    mine->ParsePostList(node("FUNC_POST_LIST"));
    ASSERT_EQ(mine->CardCount(), 1);
    game::cldCardElement card;
    ASSERT_TRUE(mine->GetCardInformation(1, card));
    EXPECT_EQ(card.Level, 2);
    EXPECT_EQ(card.RegenMaxTurn, 9);
    EXPECT_EQ(mine->CardDefinition.GetActivatedTurn(card), 9) << "the tables line up with the card";
    EXPECT_EQ(mine->GetEquipSlotCardIndex(0), 1);
    const auto* clear = mine->GetAchievementElement(game::endAchievementType::CLEAR_STAGE, "");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->Star, 1);
    EXPECT_EQ(clear->MaxStar, 3);
    EXPECT_EQ(static_cast<int>(mine->GetCachedAchievementPoint(*clear)), 1);
    EXPECT_EQ(mine->CountAchievement(), 6) << "every definition of the pack";
    EXPECT_EQ(mine->GetPostCount(), 0);
    engine::ResetEngineState();
}

}  // namespace
}  // namespace server::test
