/*
 * Resizes a background sprite and moves its two named children to match; a null background changes
 * nothing, and a missing sprite or child is skipped.
 */
#include "screens/cards/collection/CardPanelLayout.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UISprite.h"

namespace game::CardPanelLayout {

void SetBackground(engine::GameObject* goBackground, int itHeight, int itOffsetY) {
    if (!goBackground) return;
    if (auto* sprite = goBackground->GetComponent<engine::UISprite>()) sprite->SetHeight(itHeight);
    goBackground->SetLocalPosition({goBackground->LocalPosition().x, static_cast<float>(itOffsetY), 0});
    // Half the height reaches the top edge from the centre: a height of 870 puts the content at y
    // 435 and the title at 445.
    const float top = static_cast<float>(itHeight) / 2;
    if (engine::GameObject* title = goBackground->Find("01. Title"))
        title->SetLocalPosition({0, top + TITLE_RAISE, 0});
    if (engine::GameObject* content = goBackground->Find("02. Content"))
        content->SetLocalPosition({0, top, 0});
}

int BackgroundHeight(const engine::GameObject* goBackground) {
    const auto* sprite = goBackground ? goBackground->GetComponent<engine::UISprite>() : nullptr;
    return sprite ? sprite->Height() : 0;
}

}  // namespace game::CardPanelLayout
