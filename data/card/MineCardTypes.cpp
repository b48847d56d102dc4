#include "data/card/MineCardTypes.h"

#include <algorithm>
#include <limits>

#include "core/platform/API.h"

namespace game {
namespace {

// Times from a bad reply may sit anywhere in the 64-bit range; the difference must not wrap.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return out;
}

// A grade or level below 1 has no row or column: it reads 0 instead of position -1.
int ReadGrid(const JsonNode& table, int grade, int level) {
    if (grade < 1 || level < 1) return 0;
    return table[grade - 1][level - 1].AsInt();
}

std::string IconText(const JsonNode& icons, const cldCardElement& card, std::string_view field) {
    return icons[std::to_string(card.Type) + "_" + std::to_string(card.Grade)][field].AsString();
}

}  // namespace

// ---- cldBall ----

std::int64_t MineCardTypes::cldBall::RemainTime() const {
    return std::min(SaturatingSub(UpgradeTime, API::GetServerTime()), UpgradeDuration);
}

int MineCardTypes::cldBall::FinishNowDiamond() const {
    const int full = UpgradeNeedDiamond;
    if (full == 0 || UpgradeTime < 1 || UpgradeDuration < 1) return full;
    const std::int64_t passed = SaturatingSub(UpgradeDuration, RemainTime());
    const float share = static_cast<float>(passed) / static_cast<float>(UpgradeDuration) * 100.0f / 10.0f;
    const int tenths = share >= 9.0f ? 9 : static_cast<int>(share);
    // 64-bit: nine tenths of a large price would not fit an int.
    const std::int64_t price = full - (static_cast<std::int64_t>(tenths) * full) / 10;
    return price < 2 ? 1 : static_cast<int>(price);
}

// ---- srdCardDefinition ----

int MineCardTypes::srdCardDefinition::GetActivatedTurn(const cldCardElement& clCardElement) const {
    return ReadGrid(RegenTurnTable, clCardElement.Grade, clCardElement.Level);
}

int MineCardTypes::srdCardDefinition::GetPriceUpgrade(const cldCardElement& clCardElement) const {
    return ReadGrid(UpgradeManaTable, clCardElement.Grade, clCardElement.Level);
}

int MineCardTypes::srdCardDefinition::GetPriceSellMana(const cldCardElement& clCardElement) const {
    return ReadGrid(SellManaTable, clCardElement.Grade, clCardElement.Level);
}

int MineCardTypes::srdCardDefinition::GetEvolutionPercent(const cldCardElement& clCardElement) const {
    if (clCardElement.Grade < 1) return 0;
    return EvolutionPercentTable[clCardElement.Grade - 1].AsInt();
}

float MineCardTypes::srdCardDefinition::GetActivatedOdds(const cldCardElement& clCardElement) const {
    const int turns = GetActivatedTurn(clCardElement);
    int base = 0;
    if (turns > 0) {
        // 70 / turns in hundredths, rounded half to even, in integers so that 70 / 3 gives
        // 2333 and not the 2332 of a binary 23.33 times 100.
        const int whole = 7000 / turns;
        const int rest = 7000 % turns;
        const std::int64_t twice = 2LL * rest;
        const bool up = twice > turns || (twice == turns && whole % 2 == 1);
        base = whole + (up ? 1 : 0);
    }
    const int snapped = 5 * (base / 5) + (base % 5 > 2 ? 5 : 0);
    return static_cast<float>(snapped);
}

std::string MineCardTypes::srdCardDefinition::GetCardImageName(const cldCardElement& clCardElement) const {
    return "Icon_Monster_" + IconText(CardIconTable, clCardElement, "Icon_Monster");
}

std::string MineCardTypes::srdCardDefinition::GetCardTypeImageName(
    const cldCardElement& clCardElement) const {
    return "Icon_Skill_" + IconText(CardIconTable, clCardElement, "Icon_Skill");
}

}  // namespace game
