#pragma once
// LoadingCircle is the spinner shown on a picture while the picture loads: a sprite placed as a
// child of the picture, sized to 80 % of the picture and drawn just above it. Whoever sets the
// picture switches the spinner's object off. Owned by its object; it knows its parent by weak
// handle.
// Use: picture->Find("PreLoadingCircle")->SetActive(true);  ... once loaded: SetActive(false)

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
class UIAnchor;
class UISprite;
class UITexture;
}  // namespace engine

namespace game {

class LoadingCircle : public engine::Component {
  public:
    static constexpr const char* kComponentName = "LoadingCircle";
    static constexpr const char* CHILD_NAME = "PreLoadingCircle";

    // Binds the parent's picture and the own sprite and anchor; false without a parent.
    bool Initialize();
    void OnEnable() override;

    engine::Handle<engine::GameObject> Parent;
    engine::Handle<engine::UISprite> MineSprite;
    engine::Handle<engine::UIAnchor> Anchor;
    engine::Handle<engine::UISprite> ParentSprite;
    engine::Handle<engine::UITexture> ParentTexture;
};

}  // namespace game
