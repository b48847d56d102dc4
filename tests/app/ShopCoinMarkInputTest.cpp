// The shop's coin tab as a player opens it from the lobby: every coin picture it shows carries
// the mark of the coin the top bar counts, so a pack of coins does not read as money.

#include "engine/render/AtlasLibrary.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using ShopCoinMarkInputTest = GameHarness;

TEST_F(ShopCoinMarkInputTest, TheCoinTabsPicturesCarryTheTopBarsCoinMark) {
    ASSERT_TRUE(ReachLobby());
    engine::AtlasLibrary& atlases = engine::AtlasLibrary::Main();
    const auto barCoin = FindWithin("Menu_Lobby_World/02. Top/_spCoin/_spIcon");
    ASSERT_TRUE(barCoin) << Describe();
    const std::string mark = atlases.Find("Atlas_Common", barCoin->sprite).glyph;
    ASSERT_FALSE(mark.empty()) << barCoin->sprite;

    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    ASSERT_TRUE(ClickWithin("_01_btTabCoin"));
    Frames(60);
    int coins = 0;
    for (const auto& w : Visible()) {
        if (w.path.find("Menu_Shop/") == std::string::npos) continue;
        std::string lower = w.sprite;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (lower.find("coin") == std::string::npos) continue;
        const std::string glyph = atlases.Find("Atlas_Shop", w.sprite).glyph;
        if (glyph.empty()) continue;
        ++coins;
        EXPECT_EQ(glyph, mark) << w.path << " sprite=" << w.sprite;
    }
    EXPECT_GT(coins, 0) << Describe();
    Shot("shop-coin-mark-eng.png");
    // The same pictures in Korean.
    Key("Escape");
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Shop/").has_value(); }, 300, "the shop to close"));
    ASSERT_TRUE(ChooseLanguage("한국어"));
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    ASSERT_TRUE(ClickWithin("_01_btTabCoin"));
    Frames(60);
    Shot("shop-coin-mark-kor.png");
}

}  // namespace
}  // namespace game::app_tests
