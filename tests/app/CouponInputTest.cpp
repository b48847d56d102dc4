// A coupon typed into the settings' coupon dialog in the shipped start-up: the field is touched,
// the code typed as a keyboard types it, and yes sends it; the server grants it and the dialog
// says so.

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using CouponInputTest = GameHarness;

TEST_F(CouponInputTest, ACouponTypedInTheSettingsIsGranted) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btOption"));
    ASSERT_TRUE(ClickWithin("Menu_Option/07. FunctionPanel/_bt_COUPON", 300));
    ASSERT_TRUE(ShowsText("Enter your coupon number.", 300));
    ASSERT_TRUE(ClickWithin("Menu_Confirm/04. Content/_obInput"));
    Type("WELCOME");
    ASSERT_TRUE(
        RunUntil([] { return FindWithin("Menu_Confirm/04. Content/_obInput/_lbInput")->text == "WELCOME"; },
                 30, "the typed code in the field"));
    Shot("coupon-typed.png");
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil(
        [] {
            const auto message = FindWithin("Menu_Confirm/04. Content/_obLabels/_lbMessage_1");
            return message && message->text.rfind("The coupon has been used!", 0) == 0 &&
                   ClickableWithin("_btButton_OK").has_value();
        },
        600, "the coupon's answer"));
    Shot("coupon-granted.png");
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([] { return !DialogShowing(); }, 300, "the dialog to close"));
}

}  // namespace
}  // namespace game::app_tests
