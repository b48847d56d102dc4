/*
 * Turns an achievement entry and a progress value into the texts, numbers and sprite names a row
 * displays. The entry's Target is read in different ways depending on its Type: as a number, as a
 * "layer/value" pair, or as raw text for an icon name. Obstacle achievements go through DisturbOf
 * for both title and icon, the title using enum member names and the icon the parts as written. No
 * result is kept between calls.
 */
#include "screens/social/achievements/AchievementRowText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "board/model/BoardEnums.h"
#include "board/rules/GameBoard.h"
#include "core/define/DEFINE_GAME.h"
#include "core/platform/API.h"
#include "core/values/EnumMembers.h"
#include "core/values/EnumText.h"
#include "data/text/Item.h"
#include "data/text/TextSplit.h"

namespace game {

namespace {

using A = endAchievementType;

// The member name goes straight into language keys and sprite names, so changing the name EnumText
// gives a member also changes which texts and icons are asked for.
std::string KindName(A type) {
    return EnumText::Name(type);
}

// The cast keeps isdigit defined for bytes above 127, such as those of UTF-8 text, and the empty
// check has to come before front().
bool StartsWithDigit(const std::string& text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0;
}

// The value as the member name of the layer's kind; a number no member has stays a number and
// a text that names no member is used unchanged.
template <class E>
std::string MemberOrText(const std::string& value) {
    if (const std::optional<E> member = EnumText::Parse<E>(value)) return EnumText::Name(*member);
    return value;
}

// Land and unit values are looked up only when they start with a digit, so a word there passes
// through unchanged. Obstacle and cover values are always tried, and values of other layers stay
// as written.
std::string LayerValueName(endBoardType layer, const std::string& value) {
    switch (layer) {
        case endBoardType::BOARD_TYPE_LAND:
            return StartsWithDigit(value) ? MemberOrText<endBoardLandType>(value) : value;
        case endBoardType::BOARD_TYPE_OBSTACLE:
            return MemberOrText<endBoardObstacleType>(value);
        case endBoardType::BOARD_TYPE_UNIT:
            return StartsWithDigit(value) ? MemberOrText<endBoardUnitType>(value) : value;
        case endBoardType::BOARD_TYPE_COVER:
            return MemberOrText<endBoardCoverType>(value);
        default:
            return value;
    }
}

// 62 is the largest exponent whose power fits a signed 64-bit integer. Anything outside 0 to 62
// gives an empty string, so the title gets no number; 10 gives "1024".
std::string PowerOfTwo(int exponent) {
    if (exponent < 0 || exponent > 62) return {};
    return std::to_string(std::int64_t{1} << exponent);
}

}  // namespace

// With no current level, Goal and Reward stay 0, and the later steps have to cope with that.
AchievementRowText::srdState AchievementRowText::StateOf(const Entry& srEntry, int itProgress) {
    srdState state;
    if (const MineTypes::srdAchievementElementLevel* level = srEntry.CurrentLevel()) {
        state.Goal = level->MaxPoint;
        state.Reward = level->Reward;
    }
    state.Progress = itProgress;
    state.AllEarned = srEntry.Star >= srEntry.MaxStar;
    // The level check matters because a missing level leaves Goal at 0, which a progress of 0
    // would already reach.
    state.Claimable = !state.AllEarned && srEntry.CurrentLevel() != nullptr && itProgress >= state.Goal;
    // The test avoids dividing by zero. With a goal of 40, a progress of 30 gives 0.75 and 50 is
    // held at 1. Without a goal the gauge is either full or empty.
    if (state.Goal > 0)
        state.GaugeRatio =
            std::clamp(static_cast<float>(itProgress) / static_cast<float>(state.Goal), 0.0f, 1.0f);
    else
        state.GaugeRatio = itProgress > 0 || state.Claimable ? 1.0f : 0.0f;
    return state;
}

// Builds Desc first, so a target with fewer than two parts still returns a usable title key while
// its other texts stay empty. Parts after the second are ignored.
AchievementRowText::srdDisturb AchievementRowText::DisturbOf(const Entry& srEntry) {
    srdDisturb disturb;
    disturb.Desc = "ACHIEVEMENT_TYPE_" + KindName(srEntry.Type);
    const std::vector<std::string> parts = SplitText(srEntry.Target, '/');
    if (parts.size() < 2) return disturb;
    disturb.KeyInt = parts[0] + "_" + parts[1];
    // An unknown layer keeps both parts as text, because the layer decides which enum the value
    // belongs to.
    const std::optional<endBoardType> layer = EnumText::Parse<endBoardType>(parts[0]);
    const std::string layerName = layer ? EnumText::Name(*layer) : parts[0];
    const std::string valueName = layer ? LayerValueName(*layer, parts[1]) : parts[1];
    disturb.KeyEnum = layerName + "_" + valueName;
    // This compares the text as written in the target, so the _COMBINE key is chosen for the
    // numbers 311 and 312 and not for a unit given by its member name.
    if (layer == endBoardType::BOARD_TYPE_UNIT && (parts[1] == "311" || parts[1] == "312"))
        disturb.Desc = "ACHIEVEMENT_TYPE_" + KindName(srEntry.Type) + "_COMBINE";
    disturb.Name = "Text_Word_Obstacle_" + disturb.KeyEnum;
    return disturb;
}

// Starts from a key made of the achievement's kind, which the obstacle case then replaces. Word
// and Number stay empty for kinds that have no case here.
AchievementRowText::srdTitle AchievementRowText::TitleOf(const Entry& srEntry) {
    srdTitle title;
    title.Key = "TEXT_ACHIEVEMENT_TYPE_" + KindName(srEntry.Type);
    const int unit = API::StrToInt(srEntry.Target);
    switch (srEntry.Type) {
        case A::MAKE_DROP:
        case A::MAKE_STAR:
            if (GameBoard::IsStarBoardUnit(UnitOf(unit), false)) {
                title.Word = "TEXT_ACHIEVEMENT_WORD_STAR";
                // The exponent counts from 200, so star unit 203 gives "8".
                title.Number = PowerOfTwo(unit - 200);
            } else {
                // Units below 112 take the water drop word and the others the cloud word, with one
                // number series running through both: 111 gives 2 to the 10th, "1024", and 112
                // gives "2048".
                title.Word = unit < 112 ? "TEXT_ACHIEVEMENT_WORD_WATERDROP" : "TEXT_ACHIEVEMENT_WORD_CLOUD";
                title.Number = PowerOfTwo(unit - 101);
            }
            break;
        case A::COMBINE_DROP:
            title.Word = "TEXT_ACHIEVEMENT_WORD_STAR";
            break;
        case A::COMBO_CONSECUTION:
        case A::REMOVE_COOKIE_SIMULTANEITY:
        case A::GET_CARD:
            title.Word = std::to_string(unit);
            break;
        case A::COMBO_SIMULTANEITY: {
            static constexpr const char* kWords[] = {
                "TEXT_ACHIEVEMENT_WORD_DOUBLE", "TEXT_ACHIEVEMENT_WORD_TRIPLE",
                "TEXT_ACHIEVEMENT_WORD_QUADRUPLE", "TEXT_ACHIEVEMENT_WORD_QUINTUPLE",
                "TEXT_ACHIEVEMENT_WORD_SEXTUPLE"};
            // The range check keeps the index inside kWords: 2 picks the DOUBLE key and 6 the
            // SEXTUPLE key. Other counts leave Word empty.
            if (unit >= 2 && unit <= 6) title.Word = kWords[unit - 2];
            break;
        }
        case A::REMOVE_DISTURB: {
            const srdDisturb disturb = DisturbOf(srEntry);
            title.Key = disturb.Desc;
            title.Word = disturb.Name;
            break;
        }
        case A::USE_ITEM: {
            const auto& items = Item::ITEM_INFORMATION();
            const auto found = items.find(static_cast<endItemIndex>(unit));
            if (found != items.end()) {
                // When the item texts are not usable, the product ID itself becomes the word. An
                // index missing from the item table leaves Word empty.
                const Item* texts = Item::IsUsable() ? Item::Instance() : nullptr;
                title.Word = texts ? texts->GetName(found->second.ProductID) : found->second.ProductID;
            }
            break;
        }
        case A::UPGRADE_BALL:
            title.Word = "TEXT_ACHIEVEMENT_GEM_NAME_" + EnumText::Name(static_cast<endPlayerBallType>(unit));
            break;
        case A::KILL_MONSTER:
            title.Word = "TEXT_ACHIEVEMENT_MONSTER_" + std::to_string(unit) + "_NAME";
            break;
        default:
            break;
    }
    return title;
}

// Builds one of three forms: the kind alone where one icon serves every target, the kind with
// KeyInt for obstacles, and the kind with the raw Target for the rest. A new achievement kind
// falls into the last form unless it is listed here.
std::string AchievementRowText::IconName(const Entry& srEntry) {
    const std::string kind = KindName(srEntry.Type);
    switch (srEntry.Type) {
        case A::COMBINE_DROP:
        case A::USE_CLOUD:
        case A::GET_COIN:
        case A::GET_DIAMOND:
        case A::EXTEND_CLOUD:
        case A::PICK_NORMAL_CARD:
        case A::PICK_PREMIUM_CARD:
        case A::GET_MANA:
        case A::UPGRADE_CARD:
        case A::EVOLVE_CARD:
        case A::MAKE_GAME_FRIEND:
        case A::INVITE_FRIEND:
        case A::SEND_CLOUD:
        case A::CLEAR_STAGE:
        case A::CLEAR_STAGE_WITH_ITEM:
        case A::CLEAR_STAGE_WITH_CARD:
        case A::FAIL_STAGE:
        case A::PLAY_TIME:
        case A::PLAY_LOGIN:
        case A::PLAY_ATTENDANCE:
            return "Icon_Achievement_" + kind;
        case A::REMOVE_DISTURB:
            // KeyInt joins the target's two parts with an underscore in place of the slash and
            // keeps numbers as numbers, unlike the KeyEnum used in the title's word.
            return "Icon_Achievement_" + kind + "_" + DisturbOf(srEntry).KeyInt;
        default:
            return "Icon_Achievement_" + kind + "_" + srEntry.Target;
    }
}

// The count is clamped before it becomes an index, so 0 reads the entry for one star and 12 the
// entry for ten. Seven stars read index 6, which is 13.5.
float AchievementRowText::FirstStarOffset(int itMaxStar) {
    return ArrayFirstStarOffset[static_cast<std::size_t>(std::clamp(itMaxStar, 1, MAX_STAR) - 1)];
}

// Follows the same clamping as FirstStarOffset but applies to the stars after the first; seven
// stars give 11.5.
float AchievementRowText::StarOffset(int itMaxStar) {
    return ArrayStarOffset[static_cast<std::size_t>(std::clamp(itMaxStar, 1, MAX_STAR) - 1)];
}

}  // namespace game
