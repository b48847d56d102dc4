#pragma once
// RoomDisplay is what the single-player room and its board need of the in-game display: the
// room's own calls (reset for a game, board frame, blinds, item texts, story units, goal rows)
// and the board's display calls that the room's board services pass on (turns, score, goals,
// stamps, star gauge, obstacle panel, tutorial update). The in-game display menu derives from
// it as well as from Menu; the room finds it by class and casts. Every call has a do-nothing
// default, so a display may fill in what it shows. Not owned: the menu belongs to the scene.
// Use: class MenuRoomPrivate : public Menu, public RoomDisplay { ... };
//      if (RoomDisplay* d = RoomDisplay::Of(menu)) d->Reset();

#include <string>

#include "data/item/ItemIndex.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace game {

class Menu;

class RoomDisplay {
  public:
    // The blind over the board and bottom panel (ITEM leaves the given item's slot clickable).
    enum class endBlindType : int { NONE = -1, ITEM = 0, CARD = 1, DRAG = 2 };

    virtual ~RoomDisplay() = default;

    // The display side of a menu, or none.
    [[nodiscard]] static RoomDisplay* Of(Menu* menu);

    // ---- the room's calls ----
    // Prepares for a new game: shown, gauges, goals, stamps and item slots reset, blind cleared.
    virtual void Reset() {}
    // The local position of the board frame.
    [[nodiscard]] virtual engine::Vec2 BoardPosition() const { return {}; }
    // Every tick of the room: eases the star gauge.
    virtual void OnUpdate() {}
    // `param` is the item index for ITEM, the card slot for CARD, -1 for DRAG.
    virtual void SetActiveBlind(bool /*blActive*/, endBlindType /*enType*/, int /*param*/, float /*alpha*/) {}
    [[nodiscard]] virtual bool IsActiveBlind() const { return false; }
    [[nodiscard]] virtual endBlindType TypeActiveBlind() const { return endBlindType::NONE; }
    virtual void SetActiveItemDesc(bool /*blActive*/, endItemIndex /*enItem*/) {}
    virtual void OnQuestSlotDontPassHurdle(int /*itIndex*/) {}
    virtual void OnProcessItemUseEndInTutorial(endItemIndex /*enItem*/) {}
    // Places the stage's story units (the stage reply's "UnitUse") one by one; the room starts
    // it as its own routine and runs OnPlayReady 0.1 s after it ends.
    virtual engine::Routine ProcessUnitUse(std::string /*unitUse*/) { co_return; }
    virtual void OnChangeHurdleState() {}

    // ---- the board's display calls ----
    // The display's tutorial update, every tick in READY and NEXT_TURN and after each turn.
    virtual bool UpdateTutorial() { return false; }
    // The star gauge follows the turns left out of the turns the stage gave.
    virtual void OnUpdateTurn(int /*turnsLeft*/, int /*givenTurn*/) {}
    virtual void OnUpdateScore(int /*score*/) {}
    virtual void OnInitializeScore(const std::string& /*starScore*/, int /*limitTurn*/) {}
    virtual void SetStar(int /*count*/) {}
    virtual void OnInitializeQuest() {}
    virtual void OnUpdateQuest() {}
    // Hides the strip of star goals.
    virtual void HideQuest() {}
    virtual void OnInitializeClearCondition() {}
    virtual void OnUpdateClearCondition() {}
    virtual void OnActiveClearStamp(int /*slot*/, bool /*shown*/) {}
    virtual void OnActiveFailedStamp(int /*slot*/, bool /*shown*/) {}
    // The stamp with its animation, when a goal effect ends.
    virtual void OnClearMainHurdle(int /*slot*/) {}
    virtual void OnFailMainHurdle(int /*slot*/) {}
    // NONE 0, NORMAL 1, CRYING 2.
    virtual void OnChangeBossCaptionState(int /*image*/) {}
    virtual void OnChangeObstacleState() {}
    virtual void OnElementCanNotMove() {}
    virtual void OnNextTurn() {}
    virtual void OnUpdateStoryUnit() {}
};

}  // namespace game
