#pragma once
// UIGrid lays its children out in cells of a fixed size, in rows (horizontal) or columns
// (vertical), wrapping after maxPerLine, from its own origin to the right and down. Inactive
// children are skipped when hideInactive is set; children can be sorted by name. A grid inside
// a scroll view refreshes the view's bounds after laying out.
// Use: grid->cellHeight = 120; grid->Reposition();

#include <functional>

#include "engine/objects/Component.h"

namespace engine {

class UIGrid : public Component {
  public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;
    // Lays out in the next update when set.
    bool repositionNow = false;
    std::function<void()> onReposition;

    void Reposition();

    void ApplyFields(const TemplateFields& fields) override;
    void Start() override;
    void Update() override;
};

}  // namespace engine
