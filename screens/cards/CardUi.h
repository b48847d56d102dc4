#pragma once
// CardUi holds the few object and widget calls the card, shop and reward screens repeat when
// they fill a template: show or hide a named child, set a label's text or text key, set a
// sprite. Every call takes a path under a root and does nothing when the child is missing, so a
// screen filled from an older template loses a picture, never the whole screen.
// Use: CardUi::SetText(slot, "_obBuy_Coin/_lbCoinCount", "x 500");

#include <optional>
#include <string>
#include <string_view>

#include "core/text/TextFormat.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game::CardUi {

engine::GameObject* Child(const engine::GameObject* root, std::string_view path);
engine::UILabel* Label(const engine::GameObject* root, std::string_view path);
engine::UISprite* Sprite(const engine::GameObject* root, std::string_view path);
void Show(const engine::GameObject* root, std::string_view path, bool blShown);
[[nodiscard]] bool IsShown(const engine::GameObject* root, std::string_view path);
void SetText(const engine::GameObject* root, std::string_view path, const std::string& text);
// Binds a text key (and its arguments) to the label, so it follows the language.
void SetTextKey(const engine::GameObject* root, std::string_view path, std::string_view key,
                std::optional<FormatArgs> args = std::nullopt);
void SetSprite(const engine::GameObject* root, std::string_view path, const std::string& sprite);
[[nodiscard]] std::string SpriteName(const engine::GameObject* root, std::string_view path);
[[nodiscard]] std::string Text(const engine::GameObject* root, std::string_view path);
// The language text of a key, or the key itself when the table lacks it.
[[nodiscard]] std::string LanguageText(std::string_view key);

}  // namespace game::CardUi
