#pragma once
// CardRules makes and changes cards by the content's tables: a drawn card's kind, grade (by the
// draw table's weights), bonus ability and values, and the recharge turns and score bonus its
// grade and level give; the level-up and evolution of a card; and the "idx=turn/" reports of
// recharge turns the client sends with a stage start, a close and a card use.
// Use: CardRow c = CardRules::Draw(content.Cards(), premium, next); // next() gives random values

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/content/ContentTypes.h"
#include "server/db/CardStore.h"

namespace server {

struct CardTurn {
    int card = 0;
    int turn = 0;
};

class CardRules {
  public:
    using Next = std::function<std::uint64_t()>;

    [[nodiscard]] static CardRow Draw(const CardContent& cards, bool premium, const Next& next);
    // A new bonus ability with new values.
    static void DrawAbility(const CardContent& cards, CardRow& card, const Next& next);
    // Recharge turns and score bonus after a change of grade or level.
    static void Refresh(const CardContent& cards, CardRow& card);
    // The pieces of "idx=turn/idx=turn/": nothing when the text breaks that form or has more
    // than 200 pieces.
    [[nodiscard]] static std::optional<std::vector<CardTurn>> ParseTurns(std::string_view text);
};

}  // namespace server
