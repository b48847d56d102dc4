/*
 * Places the children cell by cell at layout time, on Start, on a direct Reposition call, or in
 * the next Update after repositionNow is set.
 */
#include "engine/ui/UIGrid.h"

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void UIGrid::Reposition() {
    // Cleared before the work, so a request made while laying out survives until the next Update.
    repositionNow = false;
    const std::vector<GameObject*> children =
        UiLayout::Children(Owner(), hideInactive, sorting == Sorting::Alphabetic);
    int x = 0, y = 0;
    for (GameObject* c : children) {
        const float z = c->LocalPosition().z;
        c->SetLocalPosition({cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), z});
        // With maxPerLine 3 and 200 by 200 cells, the fourth child of a horizontal grid lands at
        // (0, -200). A maxPerLine of 0 or less never wraps, leaving a single line. Each child
        // keeps its own z.
        if (arrangement == Arrangement::Horizontal) {
            if (++x >= maxPerLine && maxPerLine > 0) x = 0, ++y;
        } else {
            if (++y >= maxPerLine && maxPerLine > 0) y = 0, ++x;
        }
    }
    UiLayout::Finished(Owner(), onReposition);
}

void UIGrid::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIGrid", Owner());
    arrangement = static_cast<Arrangement>(
        r.Choice("arrangement", {"Horizontal", "Vertical"}, static_cast<int>(arrangement)));
    sorting = static_cast<Sorting>(r.Choice("sorting", {"None", "Alphabetic"}, static_cast<int>(sorting)));
    cellWidth = r.Float("cellWidth", cellWidth);
    cellHeight = r.Float("cellHeight", cellHeight);
    maxPerLine = r.Int("maxPerLine", maxPerLine);
    hideInactive = r.Bool("hideInactive", hideInactive);
}

void UIGrid::Start() {
    Reposition();
}
void UIGrid::Update() {
    if (repositionNow) Reposition();
}

}  // namespace engine
