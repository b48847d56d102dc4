#pragma once
// GameBoardElementBase is the visual cell element: one layer of one cell drawn by a clone of a
// cell template ("Sprite_Unit_Skeletal" for units, "Sprite_Unit_Sheet" for lands, obstacles and
// covers). It picks its animation from the board's animation table by value and state, stands
// at its standard place and size, shows its parameter in a small label, reacts with sounds,
// effects and goal reports when an animation starts, and slides units from cell to cell.
// The board makes it through the factory from MakeFactory and owns it; its scene object is a
// child of the board's node, so the element must not outlive that node.
// Use: board.SetElementFactory(GameBoardElementBase::MakeFactory(boardNode, &seat)); board.Initialize();

#include <optional>
#include <string>

#include "board/model/BoardEnums.h"
#include "board/model/DEFINE_BOARD.h"
#include "board/model/GameBoardTypes.h"
#include "board/model/Point.h"
#include "board/rules/BoardElement.h"
#include "board/rules/GameBoard.h"
#include "core/values/EncryptInt.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class Component;
class GameObject;
class SheetSprite;
class SkeletonAnimation;
class SpriteAnimator;
class UIAnchor;
class UILabel;
}  // namespace engine

namespace game {

class GameBoardElementBase;
class GameSeat;

// One slide as the tween helper carries it to the room scene and back to the element.
struct srdBoardElementMoveEventParam {
    int ProcIndex = 0;
    GameBoardElementBase* Element = nullptr;  // valid while Object resolves
    engine::Handle<engine::GameObject> Object;
    endBoardElementMoveType Type = endBoardElementMoveType::NONE;
    endDirectionType Direction = endDirectionType::NONE;
    float StartTime = 0.0f;
    float CombineDuration = 0.0f;
    Point OldPosition;
    Point NewPosition;
    endBoardElementState OldElementState = endBoardElementState::DESTROY;
    endBoardElementState NewElementState = endBoardElementState::IDLE;
    endBoardUnitType NewElementUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    int NewElementParam = 0;
    endBoardElementFlag NewElementFlag = endBoardElementFlag::NONE;
    int NewElementFlagParam = 0;
    EncryptInt RandomKey = 0;
    // The board's game generation when the slide started: only slides of the running game act.
    unsigned GameGeneration = 0;
};

class GameBoardElementBase : public BoardElement {
  public:
    using DelegateCoordinate_ValueLabel = void (GameBoardElementBase::*)();

    // The element's scene parts; all non-owning (the scene tree owns the objects).
    struct cldAsset {
        engine::GameObject* Object = nullptr;
        engine::GameObject* Object_Label = nullptr;
        engine::GameObject* Object_Unit = nullptr;
        engine::GameObject* Scene = nullptr;
        engine::SheetSprite* SpriteSheet = nullptr;
        engine::SpriteAnimator* AnimatorSheet = nullptr;
        engine::SkeletonAnimation* AnimatorSkeletal = nullptr;
        endBoardUnitType AnimatorSkeletalLastUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
        endBoardElementFlag AnimatorSkeletalLastUnitFlag = endBoardElementFlag::NONE;
        engine::UIAnchor* Anchor_SubValue = nullptr;
        engine::UILabel* Label_SubValue = nullptr;
        std::string PresentAnimationString;
        std::optional<int> PresentAnimationValue;
        endBoardElementFlag PresentAnimationFlag = endBoardElementFlag::NONE;
    };

    static constexpr const char* kSkeletalTemplate = "Sprite_Unit_Skeletal";
    static constexpr const char* kSheetTemplate = "Sprite_Unit_Sheet";
    // Completion-handler keys on the unit skeleton.
    static constexpr const char* kReturnIdle = "OnAnimationSkeletalReturnIdle";
    static constexpr const char* kReturnIdleAlpha = "OnAnimationSkeletalReturnIdleAlpha";
    static constexpr const char* kDestroy = "OnAnimationSkeletalDestroy";
    static constexpr const char* kStop = "OnAnimationSkeletalStop";

    // cellNode: the board's node the clone goes under (not owned). seat may be none.
    GameBoardElementBase(endBoardType enType, GameSeat* clSeat, GameBoard& clBoard,
                         engine::GameObject* goBackGround, int itSeatIndex, int itX, int itY);
    ~GameBoardElementBase() override;

    // A board element factory making visual elements under boardNode.
    static GameBoard::ElementFactory MakeFactory(engine::GameObject* boardNode, GameSeat* seat);

    // Lifecycle and showing.
    void Refresh() override;
    void Uninitialize() override;
    void SetActive(bool blActive);
    [[nodiscard]] endBoardSpriteType GetSpriteType() const;
    [[nodiscard]] const cldAsset& Asset() const { return asset_; }
    [[nodiscard]] GameBoard& Board() const { return board_; }

    // Animation (the element's own values, or the given ones when blValueFor).
    void AssignAnimation() override { AssignAnimation(false, std::nullopt, 0, endBoardElementFlag::NONE, 0); }
    void AssignAnimation(bool blValueFor, std::optional<int> enInsteadValue, int itInsteadParam,
                         endBoardElementFlag enInsteadFlag, int itInsteadFlagParam);
    void AssignUnitSetSkeleton(endBoardUnitType enUnit, endBoardElementFlag enFlag);

    // Placement.
    [[nodiscard]] engine::Vec3 GetStandardPosition(int itX, int itY, float flXOffset, float flYOffset,
                                                   float flZOffset) const;
    [[nodiscard]] engine::Vec3 GetStandardScale(std::optional<int> enForceValue) const;
    [[nodiscard]] float GetStandardAlphaColor() const { return 1.0f; }
    void ArrangePosition() override { ArrangePosition(std::nullopt, 0.0f, 0.0f, 0.0f, 1.0f); }
    void ArrangePosition(std::optional<int> enForceValue, float flXOffset, float flYOffset, float flZOffset,
                         float flScaleRatio);

    // Value labels.
    void Initialize_Delegate();
    void RefreshParamText() override;
    [[nodiscard]] bool IsHideValueLabel(endBoardType enCheckType) const;
    void Coordinate_ValueLabel_LAND();
    void Coordinate_ValueLabel_OBSTACLE();
    void Coordinate_ValueLabel_UNIT();
    void Coordinate_ValueLabel_COVER();
    void OnAnimationStart(std::optional<int> enNewValue);

    // Slides.
    void Move(const srdBoardElementMoveResult& srMoveResult);
    [[nodiscard]] static endBoardElementState GetSuitableAnimation(endBoardElementMoveType enMoveType,
                                                                   endBoardObstacleType enObstacleType);
    void OnMoveUpdate(const srdBoardElementMoveEventParam& srEventParam);
    engine::Routine OnMoveEnd(srdBoardElementMoveEventParam srEventParam);
    float MoveEnding(const srdBoardElementMoveEventParam& srEventParam);
    void MoveEnd();
    [[nodiscard]] const srdBoardElementMoveResult& MoveInformation() const { return moveInformation_; }
    // The room scene's two slide hooks on its component: they unbox the record and pass it to
    // the element (the end as a step routine on that component).
    static void InstallRoomMoveHandlers(engine::Component& roomScene);
    static constexpr const char* kMoveUpdateMessage = "OnBoardElementMoveUpdate";
    static constexpr const char* kMoveEndMessage = "OnBoardElementMoveEnd";

  protected:
    void OnValueStored() override;

  private:
    // Completion handlers.
    void OnAnimationSkeletalStop();
    void OnAnimationSkeletalDestroy();
    void OnAnimationSkeletalReturnIdleProc(const char* key);
    void OnAnimationSheetStop();
    void OnAnimationSheetDestroy();
    void OnAnimationSheetReturnIdle();
    void RegisterSkeletalCompletion(endBoardElementLoop loop);
    // False (and the scene parts forgotten) once the clone is gone.
    bool Alive();
    void ForgetPresentAnimation();
    // Label helpers.
    void ClearLabel();
    void LabelOff();
    void ShowNumber(int size, engine::Color color, engine::Color effect, engine::Vec2 offset,
                    bool forceAnchor, std::string text);
    [[nodiscard]] int CellValue(endBoardType layer) const;
    [[nodiscard]] bool IsSeeThroughCell() const;
    [[nodiscard]] bool IsCurrentGame(const srdBoardElementMoveEventParam& record) const;

    GameSeat* seat_;
    GameBoard& board_;
    int seatIndex_;
    DelegateCoordinate_ValueLabel coordinateValueLabel_ = nullptr;
    srdBoardElementMoveResult moveInformation_{};
    cldAsset asset_;
    // Resolves to nothing once the scene tree has destroyed the clone (scene unload, reset).
    engine::Handle<engine::GameObject> objectHandle_;
};

}  // namespace game
