#pragma once
// The card screens against the local game server: the card screen fixture on the shared
// server-backed fixture, serving the mini pack (its catalogue and cards) from the start of its
// day, with the card screens' real wiring.

#include "engine/app/Application.h"
#include "tests/screens/ServerBackedTest.h"
#include "tests/screens/cards/CardScreenFixture.h"
#include "tests/server/LocalServerFixture.h"

namespace game::card_tests {

class CardServerTest : public ServerBackedTest<CardScreenTest> {
  protected:
    // The mini pack's catalogue and cards, at the start of its day.
    CardServerTest()
        : ServerBackedTest("SHOP0PLAYER0000000000000000000A1", server::test::MiniPack(),
                           1'767'225'600'000LL) {}
    void BeforeLogin() override { ConnectCardScreens(); }
    void SetUp() override {
        ServerBackedTest::SetUp();
        ASSERT_TRUE(Shop::Instance()->HasProduct("coin.sale.1")) << "the login brings the catalogue";
    }

    // Waits for every request in flight and its replies.
    static bool Settle() {
        engine::Application::Main().RunFrame(0.02);
        return FramesUntil(Idle);
    }
};

}  // namespace game::card_tests
