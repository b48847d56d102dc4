#pragma once
// The look of each highlight kind of the tutorial overlay: the aura's size (-1: from the
// target), its picture and pulse, and the pointing hand's offset. Kinds come from the tutorial
// table, so a lookup outside the table's 38 kinds answers none.
// Use: if (const srdTutorialState* row = TutorialHighlightState::Of(kind)) width = row->Width;

#include "data/tutorial/TutorialTypes.h"

namespace game {

struct srdTutorialState {
    int Height = -1;
    int Width = -1;
    int ImageIndex = 2;
    float From = 1.0f;
    float Duration = 1.0f;
    float HandOffsetX = 0.0f;
    float HandOffsetY = 0.0f;
};

struct TutorialHighlightState {
    static constexpr int COUNT = 38;
    // The row of a kind; none for NONE, MAX_COUNT or any value outside 0 .. 37.
    [[nodiscard]] static const srdTutorialState* Of(endTutorialHighlightType enKind);
};

}  // namespace game
