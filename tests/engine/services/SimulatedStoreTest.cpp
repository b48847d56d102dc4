// The simulated money store, driven through the engine's input path: confirm hands back a
// sandbox receipt, cancel and Escape hand back nothing, one purchase is open at a time, and the
// overlay says what is bought, for how much, and that no money is charged.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/objects/World.h"
#include "engine/store/SimulatedStore.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Drives the store by simulated taps and keys and collects what the purchases answer. The helpers
// look objects up by path on every call, because the overlay comes and goes with a purchase.
class SimulatedStoreTest : public testing::UiTest {
  protected:
    // Starts a purchase that must be accepted and runs a frame before the test looks for the
    // overlay. A failed ASSERT leaves only this helper, so the test itself goes on.
    void Open(const std::string& product = "diamond.sale.1") {
        ASSERT_TRUE(SimulatedStore::Instance().Purchase(
            {product, "Diamonds x50", "$1.99"},
            [this](const std::optional<StoreReceipt>& receipt) { answers.push_back(receipt); }));
        Frame();
    }
    // An inactive object counts as absent, so a null result covers both hidden and missing.
    static GameObject* Find(const std::string& path) {
        GameObject* o = World::Main().Find(path);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    static void TapButton(const char* name) {
        GameObject* o = Find(std::string("SimulatedStore/Box/") + name);
        ASSERT_NE(o, nullptr) << name;
        Tap({o->Position().x, o->Position().y});
    }
    // A missing label gives an empty string, so the comparison fails instead of a null pointer
    // being followed.
    static std::string Text(const char* name) {
        GameObject* o = Find(std::string("SimulatedStore/Box/") + name);
        return o ? o->GetComponent<UILabel>()->Text() : "";
    }

    // One entry for each callback: an empty optional is a purchase that ended without a receipt,
    // which differs from no answer at all.
    std::vector<std::optional<StoreReceipt>> answers;
};

TEST_F(SimulatedStoreTest, ConfirmHandsBackASandboxReceiptAndCancelOrEscapeNothing) {
    struct Case {
        const char* what;
        const char* button;  // nullptr: Escape
        bool receipt;
    };
    const Case cases[] = {
        {"confirm", SimulatedStore::kConfirmButton, true},
        {"cancel", SimulatedStore::kCancelButton, false},
        {"escape", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        Open();
        if (c.button) {
            TapButton(c.button);
        } else {
            Application::Main().PushEvent(KeyPressed{KeyCode::Back});
            Frame();
            // The overlay must use up the key, or the same press would also count as back for
            // whatever lies beneath.
            EXPECT_FALSE(UIInputRouter::Main().WasBackPressed());
        }
        Frames(2);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].has_value(), c.receipt);
        if (answers[0]) {
            EXPECT_EQ(answers[0]->productId, "diamond.sale.1");
            // 8 characters of prefix and 16 that follow it, 24 in all.
            ASSERT_EQ(answers[0]->orderId.size(), 8u + 16u) << answers[0]->orderId;
            EXPECT_EQ(answers[0]->orderId.substr(0, 8), SimulatedStore::kOrderPrefix);
        }
        EXPECT_FALSE(SimulatedStore::Instance().IsOpen());
        EXPECT_EQ(Find("SimulatedStore"), nullptr);
    }
}

TEST_F(SimulatedStoreTest, TheOverlayNamesTheProductItsPriceAndThatNothingIsCharged) {
    Open();
    EXPECT_EQ(Text("_lbTitle"), "Simulated store");
    EXPECT_EQ(Text("_lbProduct"), "Diamonds x50");
    EXPECT_EQ(Text("_lbPrice"), "$1.99");
    EXPECT_EQ(Text("_lbNoCharge"), "No money is charged.");
}

TEST_F(SimulatedStoreTest, OnePurchaseAtATimeAndEachOrderIdIsNew) {
    Open();
    // Refused while the first is open. Its callback would add to `answers` as well, so the count
    // of two below, from the two confirmed purchases, shows that it never ran.
    EXPECT_FALSE(SimulatedStore::Instance().Purchase({"diamond.sale.2", "x", "y"},
                                                     [this](const auto& r) { answers.push_back(r); }));
    TapButton(SimulatedStore::kConfirmButton);
    Frames(2);
    Open();
    TapButton(SimulatedStore::kConfirmButton);
    Frames(2);
    ASSERT_EQ(answers.size(), 2u) << "the refused second purchase was never answered";
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_NE(answers[0]->orderId, answers[1]->orderId);
}

}  // namespace
}  // namespace engine
