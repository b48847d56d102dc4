#pragma once
// srdTutorialHeighlight is one highlight of a tutorial step: which kind of interface object the
// tutorial overlay lifts and points at, with its aura, hand and size options, read from one
// "|"-separated entry of the tutorial table. The screen that shows the step fills the
// object handles before it hands the step to the overlay; they are weak and may come back empty.
// srdDynamicHighlight names a kind of board element whose cells become highlights at run time.
// Use: srdTutorialHeighlight light; light.Initialize("BOARD_UNIT|1|3");

#include <string_view>
#include <vector>

#include "board/model/BoardEnums.h"
#include "core/define/DEFINE_GAME.h"
#include "data/tutorial/TutorialTypes.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"

namespace game {

struct srdTutorialHeighlight {
    endTutorialHighlightType TypeHighlight = endTutorialHighlightType::NONE;
    endPlayerBallType TypeBall = endPlayerBallType::PLAYER_BALL_TYPE_RED;
    bool UseHandImage = true;
    bool ReverseHandImage = false;
    bool UseAura = true;
    bool IsActiveEventWidget = true;
    std::vector<int> Param;
    int UnitX = -1;
    int UnitY = -1;
    int Width = -1;  // -1: the size comes from the kind or the target
    int Height = -1;
    int Index = -1;
    engine::Handle<engine::GameObject> Object_Event;
    engine::Handle<engine::GameObject> Object_Event_Target;
    engine::Handle<engine::GameObject> Object_Highlight_Target;
    engine::Handle<engine::GameObject> Object_Highlight_Target_Unit;

    // Replaces every field with what the entry says ("KIND|piece|..."); a kind that
    // names no member leaves the record at its defaults with the kind NONE (logged).
    void Initialize(std::string_view rstValue);

    friend bool operator==(const srdTutorialHeighlight&, const srdTutorialHeighlight&) = default;
};

struct srdDynamicHighlight {
    srdDynamicHighlight() = default;
    srdDynamicHighlight(endBoardType enBoardType, int itBoardElementType)
        : BoardType(enBoardType), BoardElementType(itBoardElementType) {}

    endBoardType BoardType = endBoardType::BOARD_TYPE_NONE;
    int BoardElementType = 0;  // the element code in that layer

    friend bool operator==(const srdDynamicHighlight&, const srdDynamicHighlight&) = default;
};

}  // namespace game
