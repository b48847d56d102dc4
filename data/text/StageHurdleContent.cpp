// The sentence of one stage goal: the goal kind's format from the goal table, filled with the
// goal's numbers and with the words for what the goal is about, its detail and its progress.

#include <string>
#include <string_view>

#include "board/model/BoardEnums.h"
#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "core/platform/API.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumText.h"
#include "data/stage/Stage.h"
#include "data/text/Hurdle.h"

namespace game {

namespace {

using H = endRoomStageHurdle;

// A key the language table lacks becomes an empty word instead of an error; the gap it leaves
// between two blanks is closed later by SingleBlanks.
std::string Text(std::string_view key) {
    return DepotLocalization::GetLanguageString(key).value_or("");
}

std::string Digits(std::int64_t value) {
    return API::Int64ToStr(value, false);
}

// The face value of a code counted from a family's base: 2^(code - base).
std::string FaceValue(int code, int base) {
    // A code equal to its base shows 1, and each step above it doubles the number: code 203 with
    // base 200 gives 2^3, so "8". The bases passed in have to match the numbering of the board
    // enums.
    return Digits(Hurdle::PowerOfTwo(code - base));
}

struct UnitWords {
    std::string A;  // what the unit is
    std::string B;  // its number or kind
};

// Tests run from the special units to the plain ones, and the first match wins. The two division
// stars stand ahead of the red star family because both count from 210 but are worded differently.
// The last return takes every code no test claimed.
UnitWords WordsForUnit(int code, int total) {
    // A total of 0 or 1 takes the singular word. The choice follows the goal's total, not what is
    // still left, so the noun does not change as the goal is worked off.
    const bool single = total < 2;
    const endBoardUnitType unit = UnitOf(code);
    if (unit == endBoardUnitType::BOARD_UNIT_TYPE_RED_STAR_2 ||
        unit == endBoardUnitType::BOARD_UNIT_TYPE_RED_STAR_4)
        return {Text("Text_Word_Star"), Text("Text_Word_Division") + " " + FaceValue(code, 210)};
    if (unit == endBoardUnitType::BOARD_UNIT_TYPE_BLACK)
        return {Text("Text_Word_WaterDrop"), Text("Text_Word_Black")};
    if (unit == endBoardUnitType::BOARD_UNIT_TYPE_BLACK_HELMET)
        return {Text("Text_Word_WaterDrop"), Text("Text_Word_Helmet")};
    // The step number is the distance of the code from 450, a plain difference and not a power of
    // two as for the other numbered units.
    if (code >= Code(endBoardUnitType::BOARD_UNIT_TYPE_COOKIE_1) &&
        code <= Code(endBoardUnitType::BOARD_UNIT_TYPE_COOKIE_3))
        return {Text("Text_Word_Biscuit"), Digits(code - 450) + " " + Text("Text_Word_Step")};
    // The key is put together from the enum member's name, so renaming a member also changes which
    // table text is found. The second word stays empty.
    if (GameBoard::IsGhostBoardUnit(unit))
        return {Text("Text_Word_Obstacle_BOARD_TYPE_UNIT_" + EnumText::Name(unit)), {}};
    if (GameBoard::IsStarBoardUnit(unit, false))
        return {Hurdle::ToLowerInvariant(Text(single ? "TEXT_GAME_STAR" : "TEXT_GAME_STARS")),
                "x" + FaceValue(code, 200)};
    if (GameBoard::IsRedStarBoardUnit(unit, false))
        return {Hurdle::ToLowerInvariant(Text(single ? "TEXT_GAME_RED_STAR" : "TEXT_GAME_RED_STARS")),
                "x" + FaceValue(code, 210)};
    // Anything left is worded as a numbered unit counted from 101: code 108 gives 2^7, so "128".
    return {Hurdle::ToLowerInvariant(Text(single ? "TEXT_GAME_MANA" : "TEXT_GAME_MANAS")),
            FaceValue(code, 101)};
}

// Only 2 to 5 combines have a word; any other number leaves the word empty.
std::string ComboWord(int combines) {
    switch (combines) {
        case 2:
            return Text("TEXT_GAME_DOUBLE");
        case 3:
            return Text("TEXT_GAME_TRIPLE");
        case 4:
            return Text("TEXT_GAME_QUADRUPLE");
        case 5:
            return Text("TEXT_GAME_PENTUPLE");
        default:
            return {};
    }
}

// Replaces each pair of blanks by one, left to right without overlap, as an empty word between
// two blanks leaves them.
std::string SingleBlanks(const std::string& text) {
    // One pass joins pairs only: two blanks become one, but three or four become two, because the
    // blank just written is not compared again.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return out;
}

}  // namespace

// Works in two steps: the goal kind decides which of the words a, b and c are filled, then the
// place of display decides which format receives them. Words a kind does not use stay empty.
std::string Stage::GetHurdleContent(endRoomStageHurdlePriority /*enHuddllePriority*/,
                                    endRoomStageHurdle enHurdleType, int itPresentCount, int itTotalCount,
                                    int itValue1, int itValue2, int itValueNow1, int itValueNow2,
                                    bool blIsLobbyDesc, bool blComplete, bool blAttachProg) {
    // The count runs down: 3 left gives the "left" text filled with 3, while 0, a negative count
    // or blComplete gives the completed text. It runs only for the kinds that ask for it.
    const auto progress = [&] {
        if (itPresentCount < 1 || blComplete) return Text("TEXT_TARGET_COMPLETED");
        return TextFormat::Format(Text("TEXT_TARGET_LEFT"), {itPresentCount});
    };

    std::string a, b, c;
    switch (enHurdleType) {
        case H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY:
            a = ComboWord(itValue1);
            break;
        case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT:
        case H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN: {
            UnitWords words = WordsForUnit(itValue1, itTotalCount);
            a = std::move(words.A);
            b = std::move(words.B);
            c = progress();
            break;
        }
        case H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UNDER:
        case H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER:
        case H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER:
        case H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER:
        case H::ROOM_STAGE_HURDLE_MAKE_UNIT:
        case H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT:
        case H::ROOM_STAGE_HURDLE_MAKE_STAR:
        case H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR:
        case H::ROOM_STAGE_HURDLE_MAKE_RED_STAR: {
            UnitWords words = WordsForUnit(itValue1, itTotalCount);
            a = std::move(words.A);
            b = std::move(words.B);
            break;
        }
        case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_STONE:
            // Stone codes count from 401, so 404 gives 2^3, shown as "8".
            a = Text("Text_Word_Stone");
            b = FaceValue(itValue1, 401);
            c = progress();
            break;
        case H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER:
        case H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER:
        case H::ROOM_STAGE_HURDLE_SUM:
        case H::ROOM_STAGE_HURDLE_SUM_UNDER:
        case H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER:
        case H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER:
            // These goals show the value reached so far; the wanted value is passed to the format
            // separately as itValue1.
            a = Digits(itValueNow1);
            break;
        // itValue1 names the star and itValue2 the unit it is combined with: 203 and 105 give "x8"
        // and "16". A red star takes the division word and base 210 instead.
        case H::ROOM_STAGE_HURDLE_COMBINE_STAR:
        case H::ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH:
            a = GameBoard::IsRedStarBoardUnit(UnitOf(itValue1), false)
                    ? Text("Text_Word_Division") + " " + FaceValue(itValue1, 210)
                    : "x" + FaceValue(itValue1, 200);
            b = FaceValue(itValue2, 101);
            break;
        case H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER:
            a = Text("Text_Word_Obstacle_BOARD_TYPE_OBSTACLE_" + EnumText::Name(ObstacleOf(itValue1)));
            break;
        case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE:
            a = Text("Text_Word_Obstacle_BOARD_TYPE_LAND_" + EnumText::Name(LandOf(itValue1)));
            c = progress();
            break;
        default:
            // The other goals that count their targets down to none show only what is left.
            if (GameMonster::IsRemoveKind(enHurdleType)) c = progress();
            break;
    }

    const Hurdle* hurdle = Hurdle::Instance();
    std::string format;
    if (hurdle != nullptr) {
        // The lobby text wins over blAttachProg when both are set. Without a goal table the format
        // stays empty.
        format = blIsLobbyDesc  ? hurdle->GetDesc_Lobby(enHurdleType)
                 : blAttachProg ? hurdle->GetDesc_Game_Prog(enHurdleType)
                                : hurdle->GetDesc_Game(enHurdleType);
    }
    // The order of these values is a contract with the table's formats, which pick them by
    // position. Counted from 0, the words a, b and c are 4, 5 and 6, so a new value belongs at the
    // end.
    const std::string sentence = TextFormat::Format(
        format, {itValue1, itValue2, itPresentCount, itTotalCount, a, b, c, itValueNow2,
                 Hurdle::GetTextFromNumber(itTotalCount, true), Hurdle::GetTextFromNumber(itValueNow2, true),
                 Hurdle::GetPompomTextWithColor(itValue1)});
    return SingleBlanks(sentence);
}

}  // namespace game
