/*
 * Measures and places the parts of a one-line display, and gives the card screens a shared click
 * log and tutorial check. AlignLine works in two passes, because the starting edge depends on the
 * width of the whole line.
 */
#include "screens/cards/CardParts.h"

#include <string>
#include <vector>

#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuClickLog.h"
#include "screens/cards/CardUi.h"

namespace game::CardParts {

float AlignLine(const engine::GameObject* root, std::string_view path, float gap) {
    engine::GameObject* frame = CardUi::Child(root, path);
    if (!frame) return 0;
    struct Part {
        engine::GameObject* object;
        float width;
    };
    std::vector<Part> parts;
    for (std::string_view name : {"_spIcon", "_lbValue", "_lbDesc"}) {
        engine::GameObject* part = frame->Find(name);
        if (!part || !part->ActiveSelf()) continue;
        float width = 0;
        if (auto* label = part->GetComponent<engine::UILabel>()) {
            // The text must be laid out first, or the printed size could still belong to the
            // earlier text.
            label->ProcessText();
            width = label->PrintedSize().x;
        } else if (auto* widget = part->GetComponent<engine::UIWidget>()) {
            width = static_cast<float>(widget->Width());
        }
        parts.push_back({part, width});
    }
    float total = 0;
    for (const Part& part : parts) total += part.width;
    if (parts.size() > 1) total += gap * static_cast<float>(parts.size() - 1);
    // Adding 0.5 before the cast rounds to the nearest whole width: 101.6 becomes 102.
    if (auto* widget = frame->GetComponent<engine::UIWidget>())
        widget->SetWidth(static_cast<int>(total + 0.5f));
    // Widths 20, 40 and 30 with gap 6 make 102, so the line starts at -51. The centres fall at
    // -41, -5 and 36, and the last part ends at 51.
    float left = -total / 2;
    for (const Part& part : parts) {
        engine::Vec3 at = part.object->LocalPosition();
        at.x = left + part.width / 2;
        part.object->SetLocalPosition(at);
        left += part.width + gap;
    }
    return total;
}

void LogClick(const Menu& menu, const engine::GameObject* goCaller) {
    MenuClickLog::Clicked(menu.ClassName(), goCaller);
}

void CheckTutorialOnTop(Menu& menu) {
    if (Menu::HighestMenu() != &menu || !menu.GetActive()) return;
    // Without player data there is no stage to check against.
    const Mine* mine = Mine::Existing();
    if (!mine) return;
    (void)menu.CheckTutorial(endTutorialConditionType::NONE, mine->Information.Stage, -1,
                             MenuTutorialCheck::NONE);
}

}  // namespace game::CardParts
