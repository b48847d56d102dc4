/*
 * Measures first and places second: the boxes of the children give the column widths and row
 * heights, and those give the cell corners the children are moved to. A layout runs at Start, on a
 * direct call to Reposition, or at the next Update after repositionNow was set.
 */
#include "engine/ui/UITable.h"

#include <algorithm>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// The child's widgets in the child's own local space.
UiBox ChildBounds(GameObject* child) {
    // The first box replaces the zero box, since a union with it would stretch the bounds to the
    // child's origin. A child without widgets keeps the zero box and adds no size to its cell.
    bool any = false;
    UiBox box{};
    for (UIWidget* w : child->GetComponentsInChildren<UIWidget>(false)) {
        const UiBox world = w->WorldBox();
        const Vec3 a = child->WorldToLocal({world.minX, world.minY, 0});
        const Vec3 b = child->WorldToLocal({world.maxX, world.maxY, 0});
        const UiBox local{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        box = any ? box.Union(local) : local;
        any = true;
    }
    return box;
}

}  // namespace

void UITable::Reposition() {
    // Cleared first, so a request made while the layout runs stays set for the next Update.
    repositionNow = false;
    const std::vector<GameObject*> children = UiLayout::Children(Owner(), hideInactive, sorted);
    const size_t n = children.size();
    // The minimum of 1 keeps the divisions by cols below valid when there are no children.
    const size_t cols = columns > 0 ? static_cast<size_t>(columns) : std::max<size_t>(n, 1);
    std::vector<UiBox> bounds(n);
    for (size_t i = 0; i < n; ++i) bounds[i] = ChildBounds(children[i]);
    // The row count rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, plus one spare
    // entry.
    std::vector<float> colWidth(cols, 0), rowHeight((n + cols - 1) / cols + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        colWidth[i % cols] = std::max(colWidth[i % cols], bounds[i].Width());
        rowHeight[i / cols] = std::max(rowHeight[i / cols], bounds[i].Height());
    }
    float y = 0;
    for (size_t row = 0; row * cols < n; ++row) {
        float x = 0;
        for (size_t col = 0; col < cols && row * cols + col < n; ++col) {
            const size_t i = row * cols + col;
            GameObject* c = children[i];
            const float z = c->LocalPosition().z;
            const float left = x + padding.x;
            const float edge = direction == Direction::Down ? y - padding.y : y + padding.y;
            // Put the child's box top-left (or bottom-left when growing up) at the cell corner.
            const float py = direction == Direction::Down ? edge - bounds[i].maxY : edge - bounds[i].minY;
            // With left = 8 and a box that starts at minX = -50, the child goes to x = 58.
            c->SetLocalPosition({left - bounds[i].minX, py, z});
            x += colWidth[col] + padding.x * 2;
        }
        const float step = rowHeight[row] + padding.y * 2;
        y += direction == Direction::Down ? -step : step;
    }
    UiLayout::Finished(Owner(), onReposition);
}

void UITable::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UITable", Owner());
    columns = r.Int("columns", columns);
    direction = static_cast<Direction>(r.Choice("direction", {"Down", "Up"}, static_cast<int>(direction)));
    padding = r.Vector2("padding", padding);
    hideInactive = r.Bool("hideInactive", hideInactive);
    sorted = r.Bool("sorted", sorted);
}

void UITable::Start() {
    Reposition();
}
void UITable::Update() {
    if (repositionNow) Reposition();
}

}  // namespace engine
