// A level design laid on a headless board and played: the design string is laid as the
// stage-start reply lays it, then a few swipes run through the turn machine, the rules and the
// new-unit placement. Input: the design, then a NUL and one byte per swipe (its direction).
// Any design is laid and played without harm, and every turn settles.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "proto/Utf8.h"
#include "tests/board/HeadlessGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMostSwipes = 6;
    fuzz::InputReader input(data, size);
    // The design arrives inside a JSON reply, so it is always valid UTF-8.
    const std::string design = proto::Utf8::Sanitize(input.TakeUntil('\0'));
    const std::string_view swipes = input.Rest();

    game::test::HeadlessGame game;
    game.Start(game::test::StageReply(design, 20, 12345));
    for (std::size_t i = 0; i < swipes.size() && i < kMostSwipes && !game.Over(); ++i) {
        const auto direction = static_cast<game::endDirectionType>(static_cast<unsigned char>(swipes[i]) % 4);
        game.board.RequestElementMove(direction);
        fuzz::Check(game.Settle(2000), "a turn settles");
    }
    return 0;
}
