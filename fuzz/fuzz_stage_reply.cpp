// The stage-start reply as the server sends it, read by the board (design, star thresholds,
// random key, difficulty band) and by the monster (stage identity, limits, goals, disturbs),
// then a first look at the goals on the laid board. Any reply is read without harm.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "board/model/BoardRandom.h"
#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "board/seat/SeatServices.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// The board's own random draws (shuffles), fixed so that a finding replays.
class FirstRandom : public game::BoardRandom {
  public:
    int Random(int minimum, int) override { return minimum; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(text, nullptr, false);
    const nlohmann::json plain = nlohmann::json::parse(text, nullptr, false);
    if (ordered.is_discarded() || plain.is_discarded()) return 0;

    game::SeatServices services;
    game::GameMonster monster;
    game::GameSeat seat{0, 5, 5};
    seat.SetMonster(&monster);
    game::GameBoard& board = seat.GetBoard();
    FirstRandom random;
    board.SetServices(&services);
    board.SetRandom(&random);
    board.Initialize();
    monster.SetServices(&services);
    services.Attach(&board, &monster);

    const auto design = plain.is_object() ? plain.find("LevelDesign") : plain.end();
    if (design != plain.end() && design->is_string()) board.ApplyLevelDesign(design->get<std::string>());
    board.OnReceiveBoard(plain);
    monster.OnReceiveStage(ordered);
    board.OnReceiveStage(plain);
    (void)board.Goals().IsStageClear(true);
    (void)board.Goals().GetTotalDisturbCount(false);
    return 0;
}
