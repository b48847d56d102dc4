#pragma once
// StageProfile is a portrait marker on a stage node of the lobby map: the player's own or a
// friend's picture in a frame, sitting on the node's attach point, floating gently. The own
// marker walks from the stage it stood on to a newly unlocked stage with a sine-shaped ease
// and, on arrival, offers the stage start popup and, on every tenth stage, asks once for a
// store review. The friend list clones markers from "MenuItem_World_Stage_Profile" under the
// lobby world screen and calls them through its data hooks; a marker then lives under the
// attach point of its stage and must not outlive the lobby screen.
// Use: marker->Initialize(true); marker->Coordinate(id, 12, true, 0); marker->SetMove_ByVector(12, 13,
// false);

#include <string>
#include <string_view>

#include "core/text/ConfirmTypes.h"
#include "data/stage/StageEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class TweenPosition;
class UIAnchor;
class UIButtonMessage;
class UISprite;
class UITexture;
}  // namespace engine

namespace game {

class Tag;

class StageProfile : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "StageProfile";

    static constexpr float TIME_MOVING = 1.5f;
    static constexpr float TIME_MOVING_DELAY = 0.7f;
    static constexpr float TIME_FRAME_RATE = 0.0001f;
    static constexpr float REFERENCE_MOVING_VALUE = 0.635f;
    static constexpr int OverlapInterval = 8;
    // A marker sits this far above its attach point, and floats up to it plus the second.
    static constexpr float RESTING_OFFSET_Y = 30;
    static constexpr float FLOATING_OFFSET_Y = 35;
    static constexpr int DEPTH_FRAME = 1503;
    static constexpr int DEPTH_PICTURE = 1502;
    static constexpr int DEPTH_BACKGROUND = 1501;
    static constexpr int DEPTH_OVERLAP_STEP = 4;
    static constexpr int DEPTH_MINE = 100;
    // Stages whose arrival may ask for a review: every tenth.
    static constexpr int REVIEW_STAGE_INTERVAL = 10;
    // The setting that holds the store page a review opens, and the page without one.
    static constexpr std::string_view REVIEW_ADDRESS_SETTING = "MARKET_ADDRESS";
    static constexpr std::string_view DEFAULT_REVIEW_ADDRESS = "https://store.example.com/apps/puzzle";

    StageProfile();

    bool Initialize(bool blIsMine);
    void InitializeTween();
    void CoordinateImage();
    void Coordinate(const std::string& stID, int itStageIndex, bool blIsMine, int itOverlapCount);
    // The own marker's eased walk from one stage's attach point to another's.
    void SetMove_ByVector(int itFromStageIndex, int itToStageIndex, bool blIsLockWorld);
    // The same walk by the marker's move tween.
    void SetMove(int itFromStageIndex, int itToStageIndex, bool blIsLockWorld);
    void OnMoving();
    void OnFinishedTweenMove();
    ConfirmTypes::endConfirmReturnType OnReviewConfirmCallback(bool blAnswer,
                                                               ConfirmTypes::endButtonType enButton);
    void SetStageIndex(int itStageIndex) { StageIndex = itStageIndex; }
    void SetProfileClickable(bool blClickable);
    void UpdateVisible();
    // True restarts the floating from its beginning, false stops it.
    void SetIsFloating(bool blFloating);
    [[nodiscard]] static float getMovingTime() { return TIME_MOVING; }

    [[nodiscard]] bool IsMoving() const { return IsMovingData; }
    void SetIsMoving(bool blMoving) { IsMovingData = blMoving; }
    [[nodiscard]] bool IsVisible() const { return Data_IsVisible; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int ToStageIndex = -1;
    engine::Handle<Tag> TagData;
    engine::Vec3 PositionStart{};
    engine::Vec3 PositionCurrent{};
    engine::Vec3 PositionEnd{};
    engine::Vec3 PositionDir{};
    float MoveDistance = 0;
    float TimeStart = -1;
    float TimeEnd = -1;
    float TimeLatest = -1;
    float TimeAniTotal = TIME_MOVING;
    float TimeAniHalf = TIME_MOVING / 2;
    engine::Handle<engine::GameObject> ObjectAnchorContainer;
    engine::Handle<engine::UISprite> Frame;
    engine::Handle<engine::UISprite> BG;
    engine::Handle<engine::UIButtonMessage> ButtonArea;
    engine::Handle<engine::UITexture> ProfileTexture;
    engine::Handle<engine::UIAnchor> Anchor;
    engine::Handle<engine::TweenPosition> TweenMove;
    engine::Handle<engine::TweenPosition> TweenFloating;
    bool IsMine = false;
    bool IsShow = false;
    bool IsMovingData = false;
    int StageIndex = -1;
    int OverlapCount = -1;
    int WorldIndex = -1;
    std::string ID;
    endAttachedPointType AttachedPointType = endAttachedPointType::NONE;
    bool Data_IsVisible = true;
    // Whether arriving may ask for a review: set by every own move, cleared by a map drag.
    static inline bool IsCallFinishedFunc = true;

  private:
    // The attach points of both stages; false (and the move refused) when either is missing.
    bool FindMove(int itFromStageIndex, int itToStageIndex, bool blIsLockWorld, engine::GameObject*& oFrom,
                  engine::GameObject*& oTo);
    // A move pending by the move tween waits for the marker's first frame.
    bool tweenMovePending_ = false;
    // The own marker was hidden while walking; it lands when it shows again.
    bool interruptedWalk_ = false;
};

}  // namespace game
