/*
 * Draws one board element by matching a cloned scene object to the element's value, state and
 * flag. AssignAnimation is the centre: it looks up the animation row, hides the object or starts
 * the animation, and registers what happens when it completes. Those completion handlers change
 * the state and call AssignAnimation again, which is how a break leads to hiding and a short move
 * back to idle. Units use a skeleton and other types a sprite sheet. The scene may destroy the
 * object first, so the handle, not the raw pointers in asset_, decides whether it still exists.
 */
#include "board/visual/GameBoardElementBase.h"

#include <filesystem>
#include <memory>
#include <string>

#include "board/rules/BoardAnimationTable.h"
#include "board/seat/GameSeat.h"
#include "core/media/ResourceManager.h"
#include "core/platform/API.h"
#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SheetSprite.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/render/DataFile.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"

namespace game {

namespace {
using S = endBoardElementState;
using L = endBoardElementLoop;

// The unit skeleton is drawn at twice its file size: the board's unit size (0.65 of the
// skeleton) then fills most of a cell.
constexpr float kUnitSkeletonScale = 2.0f;
constexpr const char* kUnitSkeletonPath = "6. Animations/Unit/Unit_SkeletonData";

// Parses the skeleton once and shares it between the unit elements. It is loaded again when the
// data root changes, and a failed load is retried on the next call because the pointer stays null.
std::shared_ptr<const engine::SkeletonData> UnitSkeleton() {
    static std::shared_ptr<const engine::SkeletonData> data;
    static std::filesystem::path root;
    if (!data || root != engine::DataFile::Root()) {
        root = engine::DataFile::Root();
        const auto json = engine::DataFile::Load("skeleton", kUnitSkeletonPath);
        data = json ? engine::SkeletonData::Parse(*json, kUnitSkeletonPath, kUnitSkeletonScale) : nullptr;
    }
    return data;
}

// Seat 0 and cell (2, 3) give "_spUnit_0_", then the type's name, then "_2_3".
std::string CloneName(int seatIndex, endBoardType type, int x, int y) {
    return "_spUnit_" + std::to_string(seatIndex) + "_" + std::string(MemberName(type)) + "_" +
           std::to_string(x) + "_" + std::to_string(y);
}
}  // namespace

// Clones the template for the type, collects the parts it finds and leaves the object hidden. The
// children are optional, and one that is absent leaves null pointers that the other methods test
// for.
GameBoardElementBase::GameBoardElementBase(endBoardType enType, GameSeat* clSeat, GameBoard& clBoard,
                                           engine::GameObject* goBackGround, int itSeatIndex, int itX,
                                           int itY)
    : BoardElement(enType, &clBoard, itX, itY), seat_(clSeat), board_(clBoard), seatIndex_(itSeatIndex) {
    const bool skeletal = enType == endBoardType::BOARD_TYPE_UNIT;
    const char* templateName = skeletal ? kSkeletalTemplate : kSheetTemplate;
    ResourceManager* resources = ResourceManager::Instance();
    engine::GameObject* clone =
        resources ? resources->ClonePrefab(templateName, goBackGround, true, false) : nullptr;
    if (!clone) {
        engine::Log::Error(std::string("[에러] cell template missing: ") + templateName + " for " +
                           CloneName(itSeatIndex, enType, itX, itY) + "; the element draws nothing");
        // Without a template the delegates are still set up, so the element keeps its part in the
        // board's rules and merely has no picture.
        Initialize_Delegate();
        return;
    }
    clone->SetName(CloneName(itSeatIndex, enType, itX, itY));
    asset_.Object = clone;
    // The later checks for life go through this handle, since the raw pointer beside it does not
    // notice when the scene destroys the object.
    objectHandle_ = engine::Handle<engine::GameObject>(clone);
    asset_.Scene = API::GetFirstNamedObjectInScene("SceneRoom");
    asset_.Object_Label = clone->Find("_lbValue");
    if (asset_.Object_Label) {
        asset_.Object_Label->SetActive(false);
        asset_.Label_SubValue = asset_.Object_Label->GetComponent<engine::UILabel>();
        asset_.Anchor_SubValue = asset_.Object_Label->GetComponent<engine::UIAnchor>();
        if (asset_.Anchor_SubValue) asset_.Anchor_SubValue->SetContainer(clone);
    }
    asset_.Object_Unit = clone->Find("_obUnit");
    if (asset_.Object_Unit) {
        if (skeletal) {
            asset_.AnimatorSkeletal = asset_.Object_Unit->GetComponent<engine::SkeletonAnimation>();
            if (asset_.AnimatorSkeletal) {
                if (auto data = UnitSkeleton()) asset_.AnimatorSkeletal->SetSkeletonData(std::move(data));
            }
        } else {
            asset_.AnimatorSheet = asset_.Object_Unit->GetComponent<engine::SpriteAnimator>();
            asset_.SpriteSheet = asset_.Object_Unit->GetComponent<engine::SheetSprite>();
        }
    }
    // Stays hidden until AssignAnimation finds an animation to show.
    clone->SetActive(false);
    ArrangePosition();
    Initialize_Delegate();
}

GameBoardElementBase::~GameBoardElementBase() {
    Uninitialize();
}

// The parent node is captured as a handle, so its destruction is noticed when an element is made.
// The seat is captured as a plain pointer and must outlive the factory.
GameBoard::ElementFactory GameBoardElementBase::MakeFactory(engine::GameObject* boardNode, GameSeat* seat) {
    engine::Handle<engine::GameObject> node(boardNode);
    return [node, seat](endBoardType type, GameBoard& board, int x, int y) -> std::unique_ptr<BoardElement> {
        // The board's slides become visual ones: its unit elements animate them.
        board.SetSlideStarter([](BoardElement& element, const srdBoardElementMoveResult& move) {
            // An element of another class has no visual slide, and false tells the board so.
            auto* visual = dynamic_cast<GameBoardElementBase*>(&element);
            if (!visual) return false;
            visual->Move(move);
            // A move without one of the four directions has no slide: the board's own clock
            // ends it, so that the turn never waits for an end that cannot come.
            const endDirectionType d = move.Direction;
            return d == endDirectionType::UP || d == endDirectionType::DOWN || d == endDirectionType::LEFT ||
                   d == endDirectionType::RIGHT;
        });
        return std::make_unique<GameBoardElementBase>(type, seat, board, node.Get(), board.SeatIndex, x, y);
    };
}

void GameBoardElementBase::Refresh() {
    AssignAnimation();
    ArrangePosition();
}

// The text is refreshed last because AssignAnimation returns before doing so when the element is
// hidden.
void GameBoardElementBase::OnValueStored() {
    AssignAnimation();
    ArrangePosition();
    RefreshParamText();
}

// Can be called repeatedly: the second call finds an empty handle and only clears pointers again.
// The same happens when the scene has already destroyed the object.
void GameBoardElementBase::Uninitialize() {
    engine::GameObject* object = objectHandle_.Get();
    // The skeleton pointer may be used only while the object lives, so the handle is tested first.
    // The skeleton goes before the object that carries it.
    if (object && asset_.AnimatorSkeletal) {
        asset_.AnimatorSkeletal->ClearSkeletonData();
        engine::World::Main().Destroy(asset_.AnimatorSkeletal);
    }
    asset_.AnimatorSkeletal = nullptr;
    asset_.SpriteSheet = nullptr;
    asset_.AnimatorSheet = nullptr;
    if (object) engine::World::Main().Destroy(object);
    objectHandle_ = {};
    asset_.Object = nullptr;
    asset_.Object_Label = nullptr;
    asset_.Object_Unit = nullptr;
    asset_.Label_SubValue = nullptr;
    asset_.Anchor_SubValue = nullptr;
    asset_.Scene = nullptr;
}

// Tells whether the object still exists and, if not, drops the raw pointers into it. The last skin
// and the present animation are carried over, as they describe the element and not the lost
// object.
bool GameBoardElementBase::Alive() {
    if (objectHandle_.Get()) return true;
    const endBoardUnitType lastUnit = asset_.AnimatorSkeletalLastUnit;
    const endBoardElementFlag lastFlag = asset_.AnimatorSkeletalLastUnitFlag;
    const std::string present = asset_.PresentAnimationString;
    const std::optional<int> presentValue = asset_.PresentAnimationValue;
    const endBoardElementFlag presentFlag = asset_.PresentAnimationFlag;
    asset_ = cldAsset{};
    asset_.AnimatorSkeletalLastUnit = lastUnit;
    asset_.AnimatorSkeletalLastUnitFlag = lastFlag;
    asset_.PresentAnimationString = present;
    asset_.PresentAnimationValue = presentValue;
    asset_.PresentAnimationFlag = presentFlag;
    return false;
}

void GameBoardElementBase::SetActive(bool blActive) {
    if (!objectHandle_.Get()) return;
    asset_.Object->SetActive(blActive);
    if (asset_.Object_Label) {
        // An empty label stays hidden even when the element is shown.
        const bool hasText = asset_.Label_SubValue && !asset_.Label_SubValue->Text().empty();
        asset_.Object_Label->SetActive(blActive && hasText);
    }
    // The pose must be right on the first shown frame, not one update later.
    if (engine::SkeletonAnimation* skeleton = asset_.AnimatorSkeletal;
        skeleton && !skeleton->CurrentAnimationName().empty()) {
        skeleton->Initialize();
        skeleton->Update(0.0f);
    }
}

endBoardSpriteType GameBoardElementBase::GetSpriteType() const {
    return Type() == endBoardType::BOARD_TYPE_UNIT ? endBoardSpriteType::SKELETAL : endBoardSpriteType::SHEET;
}

// With the record cleared, the next AssignAnimation cannot take the animation as unchanged and
// starts it anew.
void GameBoardElementBase::ForgetPresentAnimation() {
    asset_.PresentAnimationFlag = endBoardElementFlag::NONE;
    asset_.PresentAnimationString.clear();
    asset_.PresentAnimationValue.reset();
}

// With blValueFor false, the element's own value, parameter and flag are used and the other
// arguments are overwritten. With true, the given ones are shown and the flag and parameters are
// also stored in the element. The state is the element's own in both cases.
void GameBoardElementBase::AssignAnimation(bool blValueFor, std::optional<int> enInsteadValue,
                                           int itInsteadParam, endBoardElementFlag enInsteadFlag,
                                           int itInsteadFlagParam) {
    // Called for its side effect: if the object is gone, the pointers used below become null and
    // are skipped.
    Alive();
    std::optional<int> value = enInsteadValue;
    int param = itInsteadParam;
    endBoardElementFlag flag = enInsteadFlag;
    int flagParam = itInsteadFlagParam;
    if (!blValueFor) {
        value = HasValue() ? std::optional<int>(GetValueCode()) : std::nullopt;
        param = GetParam();
        flag = GetFlag();
        flagParam = GetFlagParam();
    }

    const srdAnimationList* row = nullptr;
    if (value) {
        row = BoardAnimationTable::Find(Type(), *value, GetState());
        // A value without a row for this state turns into DESTROY. A row with an empty animation
        // name keeps its state, though it is hidden just the same.
        if (!row) SetState(S::DESTROY);
    }
    if (GetState() == S::DESTROY || !row || row->Animation.empty()) {
        if (asset_.AnimatorSheet) {
            asset_.AnimatorSheet->Stop();
            asset_.AnimatorSheet->Play(DEFINE_BOARD::BLANK_ANIMATION);
        }
        ForgetPresentAnimation();
        SetActive(false);
        // The break states of an emptied layer still play their sounds and effects.
        if (GetState() != S::DESTROY && value) OnAnimationStart(value);
        return;
    }

    CopyFlag(flag);
    SetFlagParam(flagParam);
    // Only units can skip a restart; other types play again on each call. Value, flag and
    // animation name must all match the record, while the parameter and its text are updated
    // either way.
    const bool unchanged = Type() == endBoardType::BOARD_TYPE_UNIT && asset_.PresentAnimationValue == value &&
                           asset_.PresentAnimationFlag == flag;
    SetParam(param);
    RefreshParamText();
    if (unchanged && asset_.PresentAnimationString == row->Animation) return;

    asset_.PresentAnimationFlag = flag;
    asset_.PresentAnimationString = row->Animation;
    asset_.PresentAnimationValue = value;

    if (GetSpriteType() == endBoardSpriteType::SKELETAL) {
        ArrangePosition(value, 0.0f, 0.0f, 0.0f, 1.0f);
        // The skin change and SetActive can both run Initialize on the skeleton, so the new
        // animation is set after them.
        AssignUnitSetSkeleton(UnitOf(*value), flag);
        SetActive(true);
        if (asset_.AnimatorSkeletal)
            asset_.AnimatorSkeletal->SetAnimation(row->Animation, row->Loop == L::LOOP);
        OnAnimationStart(value);
        RegisterSkeletalCompletion(row->Loop);
        return;
    }

    if (asset_.AnimatorSheet) {
        asset_.AnimatorSheet->Stop();
        asset_.AnimatorSheet->Play(row->Animation);
    }
    SetActive(true);
    OnAnimationStart(value);
    if (!asset_.AnimatorSheet) return;
    switch (row->Loop) {
        case L::DEFAULT:
            asset_.AnimatorSheet->ClearCompleted();
            break;
        case L::STOP:
            // The handlers capture this. The destructor has the object destroyed through
            // Uninitialize, so the animator is not meant to outlive the element.
            asset_.AnimatorSheet->SetCompleted(
                [this](engine::SpriteAnimator&, const engine::SpriteClip&) { OnAnimationSheetStop(); });
            break;
        case L::DESTROY:
            asset_.AnimatorSheet->SetCompleted(
                [this](engine::SpriteAnimator&, const engine::SpriteClip&) { OnAnimationSheetDestroy(); });
            break;
        case L::RETURN_IDLE:
            asset_.AnimatorSheet->SetCompleted(
                [this](engine::SpriteAnimator&, const engine::SpriteClip&) { OnAnimationSheetReturnIdle(); });
            break;
        case L::LOOP:
            break;
    }
}

// Registers a one-time completion for the skeleton. Each case has its own key, with which its
// handler removes itself before the next animation is assigned.
void GameBoardElementBase::RegisterSkeletalCompletion(endBoardElementLoop loop) {
    engine::SkeletonAnimation* skeleton = asset_.AnimatorSkeletal;
    if (!skeleton) return;
    engine::AnimationState& state = skeleton->State();
    switch (loop) {
        case L::RETURN_IDLE:
            // The obstacle is checked when the animation starts, not when it ends, and decides
            // between IDLE_ALPHA and IDLE. The handler sets that state before the common part
            // runs, because AssignAnimation looks up its row by state.
            if (IsSeeThroughCell()) {
                state.AddComplete(kReturnIdleAlpha, [this](const engine::TrackEntry&) {
                    SetState(S::IDLE_ALPHA);
                    OnAnimationSkeletalReturnIdleProc(kReturnIdleAlpha);
                });
            } else {
                state.AddComplete(kReturnIdle, [this](const engine::TrackEntry&) {
                    SetState(S::IDLE);
                    OnAnimationSkeletalReturnIdleProc(kReturnIdle);
                });
            }
            break;
        case L::DESTROY:
            state.AddComplete(kDestroy, [this](const engine::TrackEntry&) { OnAnimationSkeletalDestroy(); });
            break;
        case L::STOP:
            state.AddComplete(kStop, [this](const engine::TrackEntry&) { OnAnimationSkeletalStop(); });
            break;
        case L::DEFAULT:
        case L::LOOP:
            break;
    }
}

// Changes the skin only when the unit or flag differs from the last one recorded. A cell covered
// with mud gets the mud skin whatever its unit is.
void GameBoardElementBase::AssignUnitSetSkeleton(endBoardUnitType enUnit, endBoardElementFlag enFlag) {
    if (enUnit == asset_.AnimatorSkeletalLastUnit && enFlag == asset_.AnimatorSkeletalLastUnitFlag) return;
    if (IsSetFlag(endBoardElementFlag::COVER_WITH_MUD)) enUnit = endBoardUnitType::BOARD_UNIT_TYPE_MUD;
    asset_.AnimatorSkeletalLastUnit = enUnit;
    asset_.AnimatorSkeletalLastUnitFlag = enFlag;
    if (!asset_.AnimatorSkeletal) return;
    // The skin is looked up by the enum member's name, so renaming a member means renaming the
    // skin in the skeleton too.
    asset_.AnimatorSkeletal->SetSkin(std::string(MemberName(enUnit)));
    // Initialize and an update of zero length apply the skin at once, without advancing the
    // animation.
    asset_.AnimatorSkeletal->Initialize();
    asset_.AnimatorSkeletal->Update(0.0f);
}

// Leaves the state and the visible object alone. Clearing the record lets the same animation be
// started again later.
void GameBoardElementBase::OnAnimationSkeletalStop() {
    asset_.PresentAnimationString.clear();
    asset_.PresentAnimationValue.reset();
    if (asset_.AnimatorSkeletal) asset_.AnimatorSkeletal->State().RemoveComplete(kStop);
}

void GameBoardElementBase::OnAnimationSkeletalDestroy() {
    asset_.PresentAnimationString.clear();
    asset_.PresentAnimationValue.reset();
    if (asset_.AnimatorSkeletal) asset_.AnimatorSkeletal->State().RemoveComplete(kDestroy);
    // The state must be set before AssignAnimation, which then takes its hiding branch.
    SetState(S::DESTROY);
    ArrangePosition();
    AssignAnimation();
}

// The caller has already chosen the idle state; this part removes the handler under the key it was
// registered with and starts the idle animation.
void GameBoardElementBase::OnAnimationSkeletalReturnIdleProc(const char* key) {
    asset_.PresentAnimationString.clear();
    asset_.PresentAnimationValue.reset();
    if (asset_.AnimatorSkeletal) asset_.AnimatorSkeletal->State().RemoveComplete(key);
    ArrangePosition();
    AssignAnimation();
}

void GameBoardElementBase::OnAnimationSheetStop() {
    ForgetPresentAnimation();
    if (asset_.AnimatorSheet) asset_.AnimatorSheet->Stop();
}

// Only hides the object; unlike the skeletal version it does not change the element's state.
void GameBoardElementBase::OnAnimationSheetDestroy() {
    SetActive(false);
}

// The record is cleared and the state set first, so that AssignAnimation looks up and starts the
// idle row.
void GameBoardElementBase::OnAnimationSheetReturnIdle() {
    ForgetPresentAnimation();
    if (asset_.AnimatorSheet) asset_.AnimatorSheet->Stop();
    SetState(S::IDLE);
    ArrangePosition();
    AssignAnimation();
}

// A layer with no element at this cell counts as value 0.
int GameBoardElementBase::CellValue(endBoardType layer) const {
    const BoardElement* element = board_.GetElement(layer, X(), Y());
    return element ? element->GetValueCode() : 0;
}

// Asks the board's element map rather than a visual element, so the answer does not depend on what
// is currently drawn.
bool GameBoardElementBase::IsSeeThroughCell() const {
    return GameBoard::IsNeedAlphaObstacle(board_.ElementMap[X()][Y()].Obstacle);
}

}  // namespace game
