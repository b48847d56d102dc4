#pragma once
// GameBackground shows the game room's background picture of the current world: the picture,
// the grey board behind the cells and the picture's anchor offset, all set from the world's
// record by the stage table. A component on the room's background object; it binds its
// children by name and holds them by handle.
// Use: background->CoordinateBG(worldIndex);

#include <functional>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {
class UIAnchor;
class UIPanel;
class UISprite;
}  // namespace engine

namespace game {

class GameBackground : public engine::Component {
  public:
    // The stage table's room background routine (background sprite, grey board sprite, anchor,
    // world index); the game data installs it.
    using Coordinator = std::function<void(engine::UISprite*, engine::UISprite*, engine::UIAnchor*, int)>;
    static void SetCoordinator(Coordinator coordinator);

    void Awake() override { Initialize(); }
    void Initialize();
    void CoordinateBG(int itWorldIndex);

    engine::Handle<engine::UISprite> SpriteBG;
    engine::Handle<engine::UISprite> SpriteGray;
    engine::Handle<engine::UIAnchor> AnchorSprite;
    engine::Handle<engine::UIPanel> PanelMain;
};

}  // namespace game
