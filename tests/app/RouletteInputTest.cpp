// The item roulette in the shipped start-up, in English and in Korean: no screen of the game opens
// it, so the test opens it over the lobby and then plays it by touch. Every reel slot in the
// window shows its item's picture before, during and after a spin, and the winner shown at the
// end is the item that came to rest in the middle of the window.

#include <cmath>
#include <limits>

#include "engine/render/AtlasLibrary.h"
#include "menus/base/Menu.h"
#include "scenes/base/Scene.h"
#include "screens/cards/reward/MenuLottoItem.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kRoulette = "Menu_Lotto_Item/";
constexpr const char* kReelSlot = "_goItemSlotParent/";
constexpr const char* kWinner = "04. WinningAnimation/00. Winning Slot/_goWinningSlot/_spItem";
constexpr const char* kCentre = "03. Frame/_spCenter";

class RouletteInputTest : public GameHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    [[nodiscard]] static bool Korean() { return std::string(GetParam()) == "한국어"; }
    [[nodiscard]] static std::string ShotName(const std::string& flow) {
        return "roulette-" + flow + (Korean() ? "-ko" : "-en") + ".png";
    }
    // An item's own picture from the reward atlas, not a stand-in for a missing one.
    static ::testing::AssertionResult ShowsItemPicture(const engine::VisibleWidget& w) {
        if (!w.sprite.starts_with("Icon_Roulette_Item_"))
            return ::testing::AssertionFailure() << w.path << " shows '" << w.sprite << "'";
        if (engine::AtlasLibrary::Main().Find("Atlas_Reward", w.sprite).placeholder)
            return ::testing::AssertionFailure() << w.path << ": '" << w.sprite << "' has no picture";
        return ::testing::AssertionSuccess();
    }
    static std::vector<engine::VisibleWidget> ReelSlots() {
        std::vector<engine::VisibleWidget> slots;
        for (const auto& w : Visible())
            if (w.path.find(std::string(kRoulette)) != std::string::npos &&
                w.path.find(kReelSlot) != std::string::npos && w.path.ends_with("/_spItem"))
                slots.push_back(w);
        return slots;
    }
    // The reel slot nearest the middle of the window; empty when the reel is away.
    static std::string CentreSprite() {
        const auto centre = FindWithin(std::string(kRoulette) + kCentre);
        if (!centre) return {};
        std::string sprite;
        float best = std::numeric_limits<float>::max();
        for (const auto& w : ReelSlots())
            if (const float d = std::abs(w.Center().y - centre->Center().y); d < best) {
                best = d;
                sprite = w.sprite;
            }
        return sprite;
    }
};

TEST_P(RouletteInputTest, TheReelAndTheWinnerShowTheItemsPictures) {
    ASSERT_TRUE(ReachLobby());
    if (Korean()) {
        ASSERT_TRUE(ChooseLanguage(GetParam()));
    }
    ASSERT_TRUE(Menu::OpenMenu<MenuLottoItem>(Menu::HighestMenu(), Scene::GetMenuCameraLayer()));
    ASSERT_TRUE(ClickableName("_btLottoStart", 300));
    // Drawn a few times over, so that the picture taken shows it.
    Frames(10);
    const std::vector<engine::VisibleWidget> ready = ReelSlots();
    EXPECT_GE(ready.size(), 3u) << Describe();
    for (const auto& slot : ready) EXPECT_TRUE(ShowsItemPicture(slot));
    Shot(ShotName("ready"));

    ASSERT_TRUE(ClickWithin(std::string(kRoulette) + "02. ScrollView/_pnLottoStartButton/_btLottoStart"));
    // The reel runs until the winner stands alone; what stood in the middle last is the win.
    std::string landed;
    int frames = 0, looked = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<engine::VisibleWidget> slots = ReelSlots();
            if (!slots.empty()) landed = CentreSprite();
            // Every few frames, so that a slot is seen at many places of its way.
            if (++frames % 7 == 0)
                for (const auto& slot : slots) {
                    ++looked;
                    EXPECT_TRUE(ShowsItemPicture(slot)) << "after " << frames << " frames";
                }
            return FindWithin(std::string(kRoulette) + kWinner).has_value() && slots.empty();
        },
        60 * 12, "the winner"));
    EXPECT_GT(looked, 50);
    // The winner's move and light (two seconds) have played out: it stays until the close.
    Frames(150);
    const auto winner = FindWithin(std::string(kRoulette) + kWinner);
    ASSERT_TRUE(winner);
    EXPECT_TRUE(ShowsItemPicture(*winner));
    EXPECT_EQ(winner->sprite, landed);
    Shot(ShotName("won"));

    ASSERT_TRUE(ClickWithin(std::string(kRoulette) + "01. Title/_btClose"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin(kRoulette).has_value(); }, 300, "the roulette to close"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RouletteInputTest, ::testing::Values("English", "한국어"),
                         [](const auto& info) { return info.index == 0 ? "EN" : "KO"; });

}  // namespace
}  // namespace game::app_tests
