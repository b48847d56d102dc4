#pragma once
// srdTutorialElement is one step of the tutorial table: the menu class that shows it, the
// stage, phase, turn and condition under which it applies, what it does, its highlights, its
// message and subtitle, and the execute data that drives phase changes, stage entry, drags and
// the gem and card tutorials. A plain value: copies share nothing, so the object handles a
// screen fills in belong to the copy it filled.
// Use: if (step.IsSetFlag(endTutorialSkipType::NOT_USED_SKIP)) ...

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardEnums.h"
#include "data/tutorial/TutorialTypes.h"
#include "data/tutorial/srdTutorialHeighlight.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/xml/XmlNode.h"

namespace game {

struct srdTutorialElement {
    static constexpr int DEFAULT_DESC_HEIGHT = 168;
    static constexpr int DEFAULT_FONT_SIZE = 45;
    static constexpr int DEFAULT_OFFSET_Y = 5;

    int Index = -1;
    int PhaseIndex = 0;
    std::string TypeCallCheckObject;  // the menu class's name; empty: none
    int Stage = -1;
    int Turn = -1;  // -1: any turn
    endTutorialConditionType TypeCondition = endTutorialConditionType::NONE;
    int TypeConditionParam = -1;
    endTutorialType TypeTutorial = endTutorialType::NONE;
    endTutorialSkipType TypeSkipFlag = endTutorialSkipType::NONE;
    std::string ExecuteValue;
    int ChangePhaseIndex = 0;
    int EnterStageIndex = -1;
    endDirectionType TypeDirection = endDirectionType::NONE;
    endBoardUnitType TypeSubTitleUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    int HighlightCount = 0;
    std::vector<srdTutorialHeighlight> ArrayHighlightElement;
    bool IsDynamicHighlightElement = false;
    std::vector<srdDynamicHighlight> DynamicHighlightElement;
    std::vector<std::string> AdditionalElement;
    std::string Message;  // empty: only the subtitle bubble is shown
    std::string MessageSubTitle;
    int MessageOffsetY = DEFAULT_OFFSET_Y;
    int LabelHeight = DEFAULT_DESC_HEIGHT;
    int FontSize = DEFAULT_FONT_SIZE;
    bool IsOnceRun = false;
    std::string OnceRunKey;

    // Every field 0, false or empty: what a lookup outside the table answers.
    [[nodiscard]] static srdTutorialElement Zero();

    // Fills the step from its row (the index is read by the table); false when the row cannot
    // be filed: its menu class is unknown to `isMenuClass`, or its condition or kind is missing
    // or names no member. Every such fault, and every lesser one, is logged with the row's index.
    bool Read(const engine::XmlNode& node, const std::function<bool(std::string_view)>& isMenuClass);
    // The highlight list from a "TypeHighlight" text ("count:entry:entry...").
    void ReadHighlights(std::string_view stText);

    [[nodiscard]] bool IsSetFlag(endTutorialSkipType enFlag) const;
    // The earlier message target of the last highlight whose event object was clicked.
    [[nodiscard]] engine::GameObject* GetEventRequester(const engine::GameObject* cgClickObject) const;
    [[nodiscard]] bool IsProcessClickEvent(const engine::GameObject* cgEventCaller) const;
    [[nodiscard]] bool IsGemTutorial() const;
    [[nodiscard]] bool IsCardTutorial() const;
    // Whether the player's ball named by the execute data is at the stage the step expects.
    [[nodiscard]] bool IsProcessGemTutorial() const;
    // Whether the player's card limit is the one the execute data names.
    [[nodiscard]] bool IsProcessCardTutorial() const;

    friend bool operator==(const srdTutorialElement&, const srdTutorialElement&) = default;
};

}  // namespace game
