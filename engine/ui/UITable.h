#pragma once
// UITable lays its children out like a table whose rows and columns take the size of their
// largest child (the union of the widgets in each child's subtree), with padding around each
// cell, from its origin to the right and down (or up). Wraps after `columns` (0: one row).
// Use: table->columns = 1; table->padding = {0, 8}; table->Reposition();

#include <functional>

#include "engine/objects/Component.h"
#include "engine/util/Vec.h"

namespace engine {

class UITable : public Component {
  public:
    enum class Direction { Down, Up };

    int columns = 0;
    Direction direction = Direction::Down;
    Vec2 padding{};
    bool hideInactive = true;
    bool sorted = false;
    bool repositionNow = false;
    std::function<void()> onReposition;

    void Reposition();

    void ApplyFields(const TemplateFields& fields) override;
    void Start() override;
    void Update() override;
};

}  // namespace engine
