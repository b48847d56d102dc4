/*
 * Asks the manager's owner, on Awake, to outlive scene loads.
 */
#include "data/card/Card.h"

namespace game {

void Card::Awake() {
    Owner()->DontDestroyOnLoad();
}

}  // namespace game
