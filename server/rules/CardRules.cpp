/*
 * Rolls new cards from the content tables, recomputes the values that follow from grade and level,
 * and reads the client's recharge reports. Randomness comes only from the caller's next(), so the
 * same sequence of values and the same tables give the same card. A draw settles type, grade and
 * level first, because the table lookups in Refresh depend on them.
 */
#include "server/rules/CardRules.h"

#include <algorithm>
#include <optional>

#include "server/util/Text.h"
#include "server/wire/Request.h"

namespace server {

namespace {

constexpr std::size_t kMaxTurnPieces = 200;

// One of n by weight; the weights are not all 0 (the validator holds to that).
template <typename Weights>
std::size_t Pick(const Weights& weights, std::uint64_t roll) {
    std::uint64_t total = 0;
    for (const auto w : weights) total += static_cast<std::uint64_t>(std::max(0, static_cast<int>(w)));
    if (total == 0) return 0;
    // The roll walks through the weights laid end to end. With 70, 25, 5 and roll 172, at starts
    // as 72, passes the first weight leaving 2, and lands in the second: index 1. Negative weights
    // count as 0.
    std::uint64_t at = roll % total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const auto w = static_cast<std::uint64_t>(std::max(0, static_cast<int>(weights[i])));
        if (at < w) return i;
        at -= w;
    }
    return weights.size() - 1;
}

// Both ends are included, and range[0] must not exceed range[1]. For 3 to 7 the span is 5, so roll
// 12 gives 3 + 2 = 5.
int InRange(const std::array<int, 2>& range, std::uint64_t roll) {
    const auto span = static_cast<std::uint64_t>(range[1] - range[0]) + 1;
    return range[0] + static_cast<int>(roll % span);
}

}  // namespace

CardRow CardRules::Draw(const CardContent& cards, bool premium, const Next& next) {
    CardRow card;
    card.type = cards.types[next() % cards.types.size()];
    // Pick returns an index from 0, while grades start at 1.
    card.grade = static_cast<int>(Pick(premium ? cards.premiumWeights : cards.normalWeights, next())) + 1;
    card.level = 1;
    DrawAbility(cards, card, next);
    Refresh(cards, card);
    card.regenTurn = 0;  // a new card is ready
    return card;
}

void CardRules::DrawAbility(const CardContent& cards, CardRow& card, const Next& next) {
    std::vector<int> weights;
    for (const CardAbilityDef& a : cards.abilities) weights.push_back(a.weight);
    const CardAbilityDef& a = cards.abilities[Pick(weights, next())];
    card.ability = a.name;
    card.ax = InRange(a.x, next());
    card.ay = InRange(a.y, next());
    card.az = InRange(a.z, next());
}

// Grade and level must be at least 1 and within the tables, since each is used less one as an
// index without a check. A wait longer than the new maximum is cut to it: 8 turns left under a
// maximum of 6 becomes 6.
void CardRules::Refresh(const CardContent& cards, CardRow& card) {
    const auto g = static_cast<std::size_t>(card.grade - 1);
    const auto l = static_cast<std::size_t>(card.level - 1);
    card.regenMax = cards.regenTurn[g][l];
    card.regenTurn = std::min(card.regenTurn, card.regenMax);
    card.scoreBonus = cards.scoreBonus[g];
}

// Empty text is a valid report of no cards, unlike malformed text, which gives nullopt. One bad
// piece refuses the whole report, so a caller never gets part of it. "3=5/4=0/" gives card 3 with
// 5 turns and card 4 with 0.
std::optional<std::vector<CardTurn>> CardRules::ParseTurns(std::string_view text) {
    std::vector<CardTurn> turns;
    if (text.empty()) return turns;
    if (!text.ends_with('/')) return std::nullopt;
    const auto pieces = Text::Split(text.substr(0, text.size() - 1), '/');
    if (pieces.size() > kMaxTurnPieces) return std::nullopt;
    for (const std::string_view piece : pieces) {
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos || piece.starts_with('-') || piece.substr(eq + 1).starts_with('-'))
            return std::nullopt;
        const auto card = Request::ParseInteger(piece.substr(0, eq));
        const auto turn = Request::ParseInteger(piece.substr(eq + 1));
        // The upper limit is checked before the casts below, so the values fit an int.
        if (!card || !turn || *card > 1'000'000 || *turn > 1'000'000) return std::nullopt;
        turns.push_back({static_cast<int>(*card), static_cast<int>(*turn)});
    }
    return turns;
}

}  // namespace server
