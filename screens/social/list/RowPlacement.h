#pragma once
// RowPlacement holds what every recycled list does to its row objects: the row background by
// pool index parity (the colour stays with the pool row when it moves), hanging a row a step
// above or below its target, whether a row's background shows inside the list's clip region, and
// the scroll movements of a list's scroll view handed on to the list as vertical offsets.
// Stateless except for `ScrollFeed`, which its screen owns.
// Use: RowPlacement::Hang(row, target, -200); RowPlacement::BackgroundName(pool);

#include <functional>
#include <string>

#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class UIScrollView;
class UIWidget;
}  // namespace engine

namespace game {

struct RowPlacement {
    static constexpr const char* SLOT_BG_NAME_EVEN_NUMBER = "HUD_Panel_6";
    static constexpr const char* SLOT_BG_NAME_ODD_NUMBER = "HUD_Panel_8";

    [[nodiscard]] static std::string BackgroundName(int itPoolIndex) {
        return itPoolIndex % 2 == 0 ? SLOT_BG_NAME_EVEN_NUMBER : SLOT_BG_NAME_ODD_NUMBER;
    }
    // Places the row `itStep` units above (positive) or below its target, now.
    static void Hang(engine::GameObject* goRow, const engine::GameObject* goTarget, int itStep);
    // The widget is shown and reaches into the clip region of the panels above it.
    [[nodiscard]] static bool IsInClip(const engine::UIWidget* widget);

    // Hands each change of a scroll view's position on as the vertical movement since the last.
    class ScrollFeed {
      public:
        void Attach(engine::UIScrollView* view, std::function<void(float)> onMove);
        // The position a refill starts from, so the next movement is measured from it.
        void Rebase(engine::UIScrollView* view);

      private:
        float lastY_ = 0;
    };
};

}  // namespace game
