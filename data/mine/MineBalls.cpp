// Mine: the magic balls: the records the ball reply replaces, their strength, texts and
// finish-now price, and the lobby's count of finished upgrades.
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"

namespace game {
namespace {

// The enum value is the position in MAGIC_BALL_INFO, so the two must keep the same order. The
// bounds test runs on a signed int, so a negative type is refused instead of wrapping to a huge
// index. Callers get null for a type without an entry.
const DEFINE_GAME::srdMagicBallDefinition* Definition(endPlayerBallType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(DEFINE_GAME::MAGIC_BALL_INFO.size())) return nullptr;
    return &DEFINE_GAME::MAGIC_BALL_INFO[static_cast<std::size_t>(index)];
}

std::string LanguageText(std::string_view key) {
    // A key without a text gives an empty string, so the callers can format the result without a
    // check.
    return DepotLocalization::GetLanguageString(key).value_or(std::string());
}

}  // namespace

void Mine::SetBall(endPlayerBallType enBallType, int itLevel, std::int64_t ilUpgradeTime,
                   std::int64_t ilUpgradeTotalTime, std::int64_t ilUpgradeDuration, int itUpgradeNeedCoin,
                   int itUpgradeNeedDiamond, int itMaxLevel, int itUsedStar) {
    const auto known = Ball.find(enBallType);
    // Must be read before the insert below: that overwrites the stored record, after which old and
    // new level would be equal. A ball seen for the first time counts as unchanged.
    const bool levelChanged = known != Ball.end() && known->second.Level != itLevel;

    cldBall ball;
    ball.Level = itLevel;
    ball.UpgradeTime = ilUpgradeTime;
    ball.UpgradeTotalTime = ilUpgradeTotalTime;
    ball.UpgradeDuration = ilUpgradeDuration;
    ball.UpgradeNeedCoin = itUpgradeNeedCoin;
    ball.UpgradeNeedDiamond = itUpgradeNeedDiamond;
    ball.MaxLevel = itMaxLevel;
    ball.UserStar = itUsedStar;
    Ball.insert_or_assign(enBallType, ball);

    // The first reply of a run only tells what the balls are; a later change is news.
    if (levelChanged && DataHooks::Main().RewardShowGem) DataHooks::Main().RewardShowGem(enBallType, itLevel);
}

// Null until SetBall has stored this type. The pointer leads into Ball itself, so a later SetBall
// of the same type changes what it shows.
const Mine::cldBall* Mine::GetBall(endPlayerBallType enBallType) const {
    const auto found = Ball.find(enBallType);
    return found == Ball.end() ? nullptr : &found->second;
}

EncryptInt Mine::GetBallLevel(endPlayerBallType enBallType) const {
    const cldBall* ball = GetBall(enBallType);
    return ball ? ball->Level : 0;
}

EncryptInt Mine::GetBallMaxLevel(endPlayerBallType enBallType) const {
    const cldBall* ball = GetBall(enBallType);
    return ball ? ball->MaxLevel : 0;
}

EncryptFloat Mine::GetBallAbility(endPlayerBallType enBallType) const {
    const cldBall* ball = GetBall(enBallType);
    const DEFINE_GAME::srdMagicBallDefinition* info = Definition(enBallType);
    if (ball == nullptr || info == nullptr) return 0.0f;
    // Strength grows linearly from nothing: an Ability of 0.5 at level 4 gives 2.
    return info->Ability * static_cast<float>(ball->Level);
}

std::string Mine::GetBallName(endPlayerBallType enBallType) const {
    const DEFINE_GAME::srdMagicBallDefinition* info = Definition(enBallType);
    if (info == nullptr) return {};
    return TextFormat::Format("{0} {1}", {LanguageText(info->Name), LanguageText("Text_Gem_01")});
}

std::string Mine::GetBallAbilityDesc(endPlayerBallType enBallType) const {
    const DEFINE_GAME::srdMagicBallDefinition* info = Definition(enBallType);
    if (info == nullptr) return {};
    // GetBallLevel gives 0 for a ball without a record, so the text then shows a strength of 0
    // instead of staying empty.
    const float value = info->Ability * static_cast<float>(static_cast<int>(GetBallLevel(enBallType)));
    return TextFormat::Format("{0}{1} {2}", {info->AbilityMark, value, LanguageText(info->AbilityUnit)});
}

std::string Mine::GetBallDesc(endPlayerBallType enBallType) const {
    const DEFINE_GAME::srdMagicBallDefinition* info = Definition(enBallType);
    if (info == nullptr) return {};
    // The localized text is itself the pattern: {0} is the Ability of a single level, not
    // multiplied by the present one, and {1} is the unit.
    return TextFormat::Format(LanguageText(info->DetailDesc),
                              {info->Ability, LanguageText(info->AbilityUnit)});
}

int Mine::GetBallUpgradeDiamond(endPlayerBallType enBallType) const {
    const cldBall* ball = GetBall(enBallType);
    return ball ? ball->FinishNowDiamond() : 0;
}

void Mine::UpdateBallMakeCount() {
    // Outside the lobby the last count stays as it was.
    if (SceneInformation.SceneType != endSceneType::LOBBY) return;
    // RemainTime moves with the clock, so the count can grow without a new reply and is rebuilt
    // from zero here. With one ball at its maximum, one with UpgradeTime 0 and one whose
    // RemainTime is -5, the result is 1.
    int finished = 0;
    for (const auto& [type, ball] : Ball)
        if (!ball.IsMaxLevel() && ball.UpgradeTime != 0 && ball.RemainTime() <= 0) ++finished;
    DataBallMakeCount = finished;
}

}  // namespace game
