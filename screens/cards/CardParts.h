#pragma once
// CardParts holds the pieces the card detail, upgrade, evolution, making and reveal screens lay
// out the same way: a price or rate line that sizes its frame to its icon, description and value
// and lines them up from the left, the log line of a click, and the screens' tutorial check. Stateless calls
// on a template's nodes; a missing part is skipped, never a failure. Use: CardParts::AlignLine(button,
// "_wgPrice", 6);
//      CardParts::LogClick(*this, goCaller);

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {
class Menu;
}

namespace game::CardParts {

// The gap between the parts of a line when the template gives none.
inline constexpr float DEFAULT_GAP = 6.0f;

// Lays out the line at `path` under `root`: its present children "_spIcon", "_lbValue" and
// "_lbDesc" (in that order, each optional) are printed first, the frame takes their widths and
// the gaps between them, and each part is placed after the one before, the whole centred on
// the frame's own position. Returns the frame's new width (0 when the line is missing).
float AlignLine(const engine::GameObject* root, std::string_view path, float gap = DEFAULT_GAP);

// "[안내] <screen> 클릭 : <object path>".
void LogClick(const Menu& menu, const engine::GameObject* goCaller);

// While the screen is shown and on top, its next tutorial step for the player's stage comes up
// (the lobby asks the same on every tick). Each card screen calls it from its update, so a step
// held back while another step's overlay was up still comes once the overlay has gone.
void CheckTutorialOnTop(Menu& menu);

}  // namespace game::CardParts
