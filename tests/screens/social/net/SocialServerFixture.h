#pragma once
// The social screens against the local game server: a social fixture (`Base`, SocialTest or one
// derived from it) on the shared server-backed fixture, with the device's clock agreeing with the
// server's and the real social command builders instead of the recorders.

#include <string>

#include "tests/screens/ServerBackedTest.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {

template <class Base>
class SocialServerOn : public ServerBackedTest<Base> {
  protected:
    explicit SocialServerOn(std::string loginId = "SOCIALSERVER000000000000000000A1")
        : ServerBackedTest<Base>(std::move(loginId)) {}

    void BeforeLogin() override {
        this->now = ServerBackedTest<Base>::kServerNow;
        SocialCommands::ResetForTests();
    }
};

using SocialServerFixture = SocialServerOn<SocialTest>;

}  // namespace game::social_tests
