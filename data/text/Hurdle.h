#pragma once
// Hurdle holds the description formats of every stage goal kind, the rows of the per-language
// text table "XML_Hurdle" (a lobby form, a game form and a progress suffix), and turns numbers
// and units into the words those formats take. The formats are reloaded whenever the language
// table loads; a failed load keeps the rows it had. Case and number rules never depend on the
// device's culture, so a goal reads the same on every phone. A manager singleton for the run.
// Use: std::string format = Hurdle::Instance()->GetDesc_Game(endRoomStageHurdle::ROOM_STAGE_HURDLE_SCORE);

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "board/model/BoardReportTypes.h"
#include "core/app/Singleton.h"

namespace game {

// One row of "XML_Hurdle". The texts are composite formats with the placeholders {0} to {10}
// that Stage::GetHurdleContent fills.
class cldHurdleDescElement {
  public:
    endRoomStageHurdle TypeHurdle = endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE;
    std::string Desc_Lobby;
    std::string Desc_Game;
    std::string Desc_GameProg;
};

class Hurdle : public Singleton<Hurdle> {
  public:
    // Reloads the formats of the present language (English when that language has no table).
    void Initialize();

    // Empty text for a kind without a row.
    [[nodiscard]] std::string GetDesc_Lobby(endRoomStageHurdle enHurdleType) const;
    [[nodiscard]] std::string GetDesc_Game(endRoomStageHurdle enHurdleType) const;
    // The game form followed by a blank and the progress suffix.
    [[nodiscard]] std::string GetDesc_Game_Prog(endRoomStageHurdle enHurdleType) const;
    [[nodiscard]] int GetHurdleElementCount() const { return HurdleElementCount; }

    // The language's word for a number ("TEXT_NUMBER_3"), or its digits when it has none.
    [[nodiscard]] static std::string GetTextFromNumber(int itNumber, bool blLowerCase);
    // A number unit's face value, in the unit's colour markup when the board gives it one.
    [[nodiscard]] static std::string GetPompomTextWithColor(int boardUnitType);

    // ASCII letters lower-cased, every other byte kept: the same on every device.
    [[nodiscard]] static std::string ToLowerInvariant(std::string_view stText);
    // 2 to the power n; 0 when n lies outside 0..62, where no unit code leads.
    [[nodiscard]] static std::int64_t PowerOfTwo(int itExponent);

  private:
    [[nodiscard]] const cldHurdleDescElement* Find(endRoomStageHurdle enHurdleType) const;

    std::map<endRoomStageHurdle, cldHurdleDescElement> MapHurdleElement;
    int HurdleElementCount = 0;
};

}  // namespace game
