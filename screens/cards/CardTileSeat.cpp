#include "screens/cards/CardTileSeat.h"

#include "core/media/ResourceManager.h"
#include "engine/objects/GameObject.h"

namespace game::CardTileSeat {
namespace {

constexpr std::string_view kTileTemplate = "Pre_Slot_Card";

}  // namespace

engine::GameObject* Ensure(engine::GameObject* goPlace) {
    if (!goPlace) return nullptr;
    if (goPlace->ChildCount() > 0) return goPlace->Child(0);
    ResourceManager* resources = ResourceManager::Instance();
    return resources ? resources->ClonePrefab(kTileTemplate, goPlace, true, true) : nullptr;
}

void ShowOwned(engine::GameObject* goPlace, const cldCardElement& /*clCard*/, int /*itSlotType*/) {
    if (engine::GameObject* tile = Ensure(goPlace)) tile->SetActive(true);
}

void ShowReward(engine::GameObject* goPlace, const cldPickCardElement& /*clCard*/) {
    if (engine::GameObject* tile = Ensure(goPlace)) tile->SetActive(true);
}

void Clear(engine::GameObject* goPlace) {
    if (goPlace && goPlace->ChildCount() > 0) goPlace->Child(0)->SetActive(false);
}

}  // namespace game::CardTileSeat
