#pragma once
// Card is the manager of card data by card ID. The player's own cards live in the player
// state; this map is kept for card data looked up by ID, and no reply fills it yet. A manager
// singleton that lives for the run.
// Use: const auto& cards = Card::Instance()->MapCardElement;

#include <map>
#include <string>

#include "core/app/Singleton.h"
#include "data/card/cldCardElement.h"

namespace game {

class Card : public Singleton<Card> {
  public:
    void Awake() override;

    std::map<std::string, cldCardElement, std::less<>> MapCardElement;
};

}  // namespace game
