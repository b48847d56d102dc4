/*
 * Binds the background's child objects and leaves the actual drawing settings to an installed
 * routine. SetCoordinator has to run before CoordinateBG can change anything; the routine is
 * shared by all backgrounds.
 */
#include "board/visual/GameBackground.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace game {

namespace {

// A static inside the function is built on first use, so installing a routine does not depend on
// the initialisation order of other files.
GameBackground::Coordinator& InstalledCoordinator() {
    static GameBackground::Coordinator coordinator;
    return coordinator;
}

}  // namespace

void GameBackground::SetCoordinator(Coordinator coordinator) {
    InstalledCoordinator() = std::move(coordinator);
}

void GameBackground::Initialize() {
    engine::GameObject* owner = Owner();
    if (!owner) return;
    PanelMain = engine::Handle<engine::UIPanel>(owner->GetComponent<engine::UIPanel>());
    // A missing child leaves an empty handle and no error.
    engine::GameObject* background = owner->Find("_spBackground");
    engine::GameObject* gray = owner->Find("_spGrayBoard");
    SpriteBG =
        engine::Handle<engine::UISprite>(background ? background->GetComponent<engine::UISprite>() : nullptr);
    SpriteGray = engine::Handle<engine::UISprite>(gray ? gray->GetComponent<engine::UISprite>() : nullptr);
    AnchorSprite =
        engine::Handle<engine::UIAnchor>(background ? background->GetComponent<engine::UIAnchor>() : nullptr);
}

void GameBackground::CoordinateBG(int itWorldIndex) {
    // Binds again when the sprite is not there. If it is still missing, the routine is called with
    // null pointers and has to cope with them.
    if (!SpriteBG) Initialize();
    const Coordinator& coordinate = InstalledCoordinator();
    if (!coordinate) {
        engine::Log::Warning("GameBackground::CoordinateBG: no stage table to read world " +
                             std::to_string(itWorldIndex) + " from; background left as it is");
        return;
    }
    coordinate(SpriteBG.Get(), SpriteGray.Get(), AnchorSprite.Get(), itWorldIndex);
}

}  // namespace game
