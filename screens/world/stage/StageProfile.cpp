// StageProfile: set-up, placement on a node and look of a portrait marker; its life.
// The own marker's walk, arrival and review question are in StageProfileMove.cpp.

#include "screens/world/stage/StageProfile.h"

#include <string>

#include "core/app/Main.h"
#include "core/platform/Tag.h"
#include "data/friend/Friend.h"
#include "data/stage/Stage.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITouchArea.h"
#include "menus/base/Menu.h"
#include "screens/world/stage/PrefabStage.h"

namespace game {
namespace {

constexpr std::string_view kBackgroundMine = "Image_Lobby_Portrait_Default";
constexpr std::string_view kBackgroundFriend = "Image_Lobby_Portrait_Background";
constexpr std::string_view kFrameMine = "Image_Lobby_Portrait_1";
constexpr std::string_view kFrameFriend = "Image_Lobby_Portrait_2";
// Frame and picture shrink together: the own marker has a 62 wide picture in a 98 wide frame, a
// friend's 57 in 88. Changing one width alone changes how much of the frame shows around the
// picture.
constexpr int kFrameWidthMine = 98;
constexpr int kFrameWidthFriend = 88;
constexpr int kPictureWidthMine = 62;
constexpr int kPictureWidthFriend = 57;

// A square widget of that width.
template <class W>
void SetSquare(W* widget, int width) {
    // A missing widget is skipped, so CoordinateImage can pass the handle's result straight in.
    if (widget) widget->SetDimensions(width, width);
}

}  // namespace

// These names are the strings that Invoke, InvokeRepeating and CancelInvoke use in OnEnable,
// OnDisable and SetMove_ByVector, so a rename has to be made in both places.
StageProfile::StageProfile() {
    SetHandler("OnMoving", [this](const engine::Message&) { OnMoving(); });
    SetHandler("OnFinishedTweenMove", [this](const engine::Message&) { OnFinishedTweenMove(); });
    SetHandler("FinishInterruptedWalk", [this](const engine::Message&) {
        // Start and destination are both ToStageIndex, the same call that ends a completed walk,
        // so the marker is put on its destination without walking the way again.
        if (Friend* friends = Friend::Existing())
            friends->CoordinateMineProfile(ToStageIndex, ToStageIndex, false);
    });
}

// Looks up the marker's parts once and keeps them as handles. It has to run before Coordinate,
// which returns at once while TagData is empty. Parts that are not found leave empty handles, and
// the other methods check for those before use.
bool StageProfile::Initialize(bool blIsMine) {
    engine::GameObject* self = Owner();
    InitializeTween();
    ProfileTexture = engine::Handle<engine::UITexture>(self->GetComponent<engine::UITexture>());
    Anchor = engine::Handle<engine::UIAnchor>(self->GetComponent<engine::UIAnchor>());
    TagData = engine::Handle<Tag>(self->GetComponent<Tag>());
    engine::GameObject* frame = self->Find("_spFrame");
    engine::GameObject* background = self->Find("_spBG");
    Frame = engine::Handle<engine::UISprite>(frame ? frame->GetComponent<engine::UISprite>() : nullptr);
    BG =
        engine::Handle<engine::UISprite>(background ? background->GetComponent<engine::UISprite>() : nullptr);
    ButtonArea = engine::Handle<engine::UIButtonMessage>(self->GetComponent<engine::UIButtonMessage>());
    IsMine = blIsMine;
    IsShow = false;
    IsMovingData = false;
    SetIsFloating(false);
    // Only the own marker listens for the end of its move tween. The callback holds a handle
    // instead of a bare this, so a tween that ends after the marker is gone does nothing.
    if (IsMine) {
        if (engine::TweenPosition* move = TweenMove.Get()) {
            const engine::Handle<StageProfile> marker(this);
            move->SetOnFinished([marker] {
                if (StageProfile* profile = marker.Get()) profile->OnFinishedTweenMove();
            });
        }
    }
    // The look depends on IsMine, so this comes after IsMine is set.
    CoordinateImage();
    return true;
}

// The two position tweens are told apart only by their order on the object: the first walks the
// marker, the second floats it. With a single tween the marker can walk but does not float.
void StageProfile::InitializeTween() {
    const std::vector<engine::TweenPosition*> tweens = Owner()->GetComponents<engine::TweenPosition>();
    TweenMove = engine::Handle<engine::TweenPosition>(tweens.size() > 0 ? tweens[0] : nullptr);
    TweenFloating = engine::Handle<engine::TweenPosition>(tweens.size() > 1 ? tweens[1] : nullptr);
}

void StageProfile::CoordinateImage() {
    if (engine::UISprite* background = BG.Get())
        background->SetSpriteName(std::string(IsMine ? kBackgroundMine : kBackgroundFriend));
    if (engine::UISprite* frame = Frame.Get()) {
        frame->SetSpriteName(std::string(IsMine ? kFrameMine : kFrameFriend));
        SetSquare(frame, IsMine ? kFrameWidthMine : kFrameWidthFriend);
    }
    SetSquare(ProfileTexture.Get(), IsMine ? kPictureWidthMine : kPictureWidthFriend);
}

// Puts the marker on a stage's attach point: it finds the point, binds the click to the stage,
// moves the marker under the point, spreads overlapping markers and sets their drawing order, then
// sees to the picture and starts the floating.
void StageProfile::Coordinate(const std::string& stID, int itStageIndex, bool blIsMine, int itOverlapCount) {
    Tag* tag = TagData.Get();
    if (tag == nullptr) return;
    // A marker already showing at this stage and overlap position is left alone, which keeps its
    // floating from starting over on every refresh. An inactive one goes on, so that it is shown
    // again.
    if (itOverlapCount == OverlapCount && itStageIndex == StageIndex && Owner()->ActiveInHierarchy()) return;

    const Stage* stage = Stage::Instance();
    WorldIndex = stage ? stage->GetWorldIndexOfStage(itStageIndex) : -1;
    AttachedPointType =
        stage ? stage->GetProfileAttatedPointType(itStageIndex, blIsMine) : endAttachedPointType::NONE;
    engine::GameObject* container = PrefabStage::GetAttachedObject(itStageIndex, AttachedPointType);
    // Without a world or an attach point there is nowhere to sit, so the marker is hidden. ID,
    // StageIndex and OverlapCount still hold the previous placement at this point.
    if (WorldIndex == -1 || container == nullptr) {
        Owner()->SetActive(false);
        return;
    }

    if (engine::UIButtonMessage* button = ButtonArea.Get()) {
        // A click on the portrait is aimed at the stage's own object and carries the stage index,
        // so the marker does not block the node beneath it.
        button->target = engine::Handle<engine::GameObject>(PrefabStage::GetStageObject(itStageIndex));
        button->tagInt = itStageIndex;
        button->SetEnabled(true);
    }
    SetProfileClickable(true);

    // Compared before ID is overwritten; the result decides below whether a picture has to be
    // requested.
    const bool sameID = ID == stID;
    ID = stID;
    IsMine = blIsMine;
    StageIndex = itStageIndex;
    OverlapCount = itOverlapCount;
    tag->TagInt = itStageIndex;

    engine::GameObject* self = Owner();
    ObjectAnchorContainer = engine::Handle<engine::GameObject>(container);
    self->SetParent(container, false);
    self->SetActive(true);
    // Each further marker on a stage moves 8 right and 8 up. With an overlap count of 2 the shift
    // is 16, so the marker rests at (16, 46) and floats in from (16, 51).
    const float shift = static_cast<float>(OverlapInterval * itOverlapCount);
    if (engine::UIAnchor* anchor = Anchor.Get()) {
        anchor->SetContainer(container);
        anchor->SetPixelOffset({shift, shift + RESTING_OFFSET_Y});
    }
    if (engine::TweenPosition* floating = TweenFloating.Get()) {
        floating->from = {shift, shift + FLOATING_OFFSET_Y, 1};
        floating->to = {shift, shift + RESTING_OFFSET_Y, 1};
    }
    if (engine::UIAnchor* anchor = Anchor.Get()) anchor->UpdateAnchor();
    // The move tween drives the same position, so it is stopped before the marker settles here.
    if (engine::TweenPosition* move = TweenMove.Get()) move->SetEnabled(false);

    // A step of 4 is larger than the three layers of one marker, so overlapping markers never mix
    // their layers. A friend at count 1 uses 1497 to 1499, all below the 1501 to 1503 of count 0;
    // the own marker at count 1 gets 1597 to 1599.
    const int lift = (IsMine ? DEPTH_MINE : 0) - DEPTH_OVERLAP_STEP * itOverlapCount;
    if (engine::UISprite* frame = Frame.Get()) frame->SetDepth(DEPTH_FRAME + lift);
    if (engine::UITexture* picture = ProfileTexture.Get()) picture->SetDepth(DEPTH_PICTURE + lift);
    if (engine::UISprite* background = BG.Get()) background->SetDepth(DEPTH_BACKGROUND + lift);

    // The same ID keeps its picture and only has it switched on. A new ID asks the lobby menu to
    // load one, unless the address is empty or the lobby menu is not registered.
    if (sameID) {
        if (engine::UITexture* picture = ProfileTexture.Get()) picture->SetEnabled(true);
    } else if (Friend* friends = Friend::Existing()) {
        const std::string url = friends->GetImageURL(ID);
        Menu* lobby = Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld);
        if (!url.empty() && lobby) lobby->CoordinateTextureByURL(self, url, true, false);
    }
    // Comes last because it resets the tween to its beginning, which needs the from and to values
    // set above.
    SetIsFloating(true);
}

// Used to block clicks during a walk and allow them again on arrival. A marker without a button
// message is left untouched, its touch area included.
void StageProfile::SetProfileClickable(bool blClickable) {
    engine::UIButtonMessage* button = ButtonArea.Get();
    if (button == nullptr) return;
    button->SetEnabled(blClickable);
    // The message alone would still swallow the touch; the area decides whether it is hit.
    if (auto* area = Owner()->GetComponent<engine::UITouchArea>()) area->SetEnabled(blClickable);
}

// Stores the answer that IsVisible returns, so that value is as old as the last call here. A frame
// without a panel counts as visible as long as it is active and enabled.
void StageProfile::UpdateVisible() {
    const engine::UISprite* frame = Frame.Get();
    Data_IsVisible = Owner()->ActiveInHierarchy() && frame && frame->Enabled() &&
                     (frame->Panel() == nullptr || frame->Panel()->IsVisible(*frame));
}

void StageProfile::SetIsFloating(bool blFloating) {
    engine::TweenPosition* floating = TweenFloating.Get();
    if (floating == nullptr) return;
    if (blFloating) {
        floating->ResetToBeginning();
        floating->SetEnabled(true);
    } else {
        floating->SetEnabled(false);
    }
}

void StageProfile::Start() {
    IsShow = true;
    // Begins a walk that SetMove prepared before the marker's first frame. Both flags are needed:
    // a later refused move clears IsMovingData, and the prepared tween must then stay off.
    if (IsMovingData && tweenMovePending_) {
        tweenMovePending_ = false;
        if (engine::TweenPosition* move = TweenMove.Get()) move->SetEnabled(true);
    }
}

void StageProfile::OnDisable() {
    // A walk cut short (the lobby hidden for a game, the marker hidden) would leave the marker
    // moving for good; it lands on its stage when it shows again.
    if (!IsMovingData || !IsMine) return;
    CancelInvoke("OnMoving");
    IsMovingData = false;
    tweenMovePending_ = false;
    // Remembered here and acted on in OnEnable, because a hidden marker has no use for a placement
    // yet.
    interruptedWalk_ = true;
}

void StageProfile::OnEnable() {
    if (!interruptedWalk_) return;
    interruptedWalk_ = false;
    // The flag is cleared first, so one interruption leads to one landing.
    Invoke("FinishInterruptedWalk", 0);
}

void StageProfile::OnDestroy() {
    // On quitting, the friend list is not touched, since other objects are being torn down as
    // well.
    if (!Main::IsSetFlag(Main::QUIT)) {
        if (Friend* friends = Friend::Existing()) friends->RemoveProfile(ID);
    }
    ObjectAnchorContainer = {};
}

}  // namespace game
