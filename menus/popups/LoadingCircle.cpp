/*
 * Places a spinner over its parent's picture each time it is enabled. Enabling binds the handles
 * through Initialize when the parent handle is empty, then takes size and depth from the parent's
 * sprite or, without one, from its texture.
 */
#include "menus/popups/LoadingCircle.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace game {

bool LoadingCircle::Initialize() {
    engine::GameObject* parent = Owner()->Parent();
    Parent = engine::Handle<engine::GameObject>(parent);
    if (!parent) return false;
    ParentSprite = engine::Handle<engine::UISprite>(parent->GetComponent<engine::UISprite>());
    ParentTexture = engine::Handle<engine::UITexture>(parent->GetComponent<engine::UITexture>());
    MineSprite = engine::Handle<engine::UISprite>(Owner()->GetComponent<engine::UISprite>());
    Anchor = engine::Handle<engine::UIAnchor>(Owner()->GetComponent<engine::UIAnchor>());
    if (engine::UIAnchor* anchor = Anchor.Get()) {
        anchor->SetContainer(parent);
        anchor->UpdateAnchor();
    }
    return true;
}

void LoadingCircle::OnEnable() {
    // Without a parent nothing is bound, so the next enable tries again.
    if (!Parent.Get() && !Initialize()) return;
    int depth = 100;
    int size = -1;
    if (const engine::UISprite* sprite = ParentSprite.Get()) {
        depth = sprite->Depth();
        size = std::max(sprite->Width(), sprite->Height());
    } else if (const engine::UITexture* texture = ParentTexture.Get()) {
        depth = texture->Depth();
        size = std::max(texture->Width(), texture->Height());
    }
    if (engine::UISprite* spinner = MineSprite.Get()) {
        // A 200 by 100 picture gives a square of 160; with no picture, -1 becomes -0.8 and the
        // cast cuts it to 0.
        const int side = static_cast<int>(static_cast<float>(size) * 0.8f);
        spinner->SetDimensions(side, side);
        spinner->SetDepth(depth + 1);
    }
}

}  // namespace game
