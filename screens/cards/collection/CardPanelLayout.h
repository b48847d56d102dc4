#pragma once
// CardPanelLayout sizes the background of a card collection screen and keeps its title and
// content on the background's top edge, since the screens grow and shrink their background
// by mode. Stateless.
// Use: CardPanelLayout::SetBackground(root->Find("_spBG"), 870, -100);

namespace engine {
class GameObject;
}

namespace game::CardPanelLayout {

// The title ribbon's height above the top edge.
inline constexpr float TITLE_RAISE = 10;

void SetBackground(engine::GameObject* goBackground, int itHeight, int itOffsetY);
[[nodiscard]] int BackgroundHeight(const engine::GameObject* goBackground);

}  // namespace game::CardPanelLayout
