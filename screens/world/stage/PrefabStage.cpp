// PrefabStage: set-up, layout, look and grade of one stage node, its lookups and its click.

#include "screens/world/stage/PrefabStage.h"

#include <algorithm>
#include <string>

#include "core/platform/Debug.h"
#include "core/platform/Tag.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/stage/cldStageElement.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuSounds.h"
#include "net/hooks/ScreenHooks.h"
#include "screens/world/stage/SpriteFrame.h"

namespace game {

// Gives ParseMember the text of the one button a node knows, so OnClickFunc can turn a message's
// tag "STAGE" into the enum member.
template <>
struct EnumMembers<PrefabStage::endButtonType> {
    using E = PrefabStage::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::STAGE, "STAGE"}};
};

namespace {

// Every node set up and not yet destroyed, in set-up order.
std::vector<engine::Handle<PrefabStage>>& ListStage() {
    // Created on the first call and shared by all nodes. It holds handles, so an entry whose node
    // has gone reads as null and can be swept out later.
    static std::vector<engine::Handle<PrefabStage>> list;
    return list;
}

// The look of a node by its kind: offsets are from the node's point, colours absolute.
struct srdNodeLook {
    // The fields ending in X move a part sideways only and leave its template height alone; the
    // Vec2 offsets replace both axes.
    engine::Vec2 NumberOffset;
    float AuraX;
    engine::Vec2 StarOffset;
    engine::Vec2 FlagOffset;
    float LockX;
    float AttachedX;
    // Only widths are given. CoordinateImage works out the heights from the template's
    // proportions.
    int BodyWidth;
    int AuraWidth;
    engine::Color Body;
    engine::Color Pressed;
    engine::Color Disabled;
};

// A boss node is wider than a normal one, 125 against 99 for the body and 180 against 143 for the
// glow, and its parts shift to fit. The pressed colour is nine tenths of the body colour, so
// Relative turns it back into a tint of about 0.9 per channel.
constexpr srdNodeLook kBossLook{.NumberOffset = {-13.5f, -47.9f},
                                .AuraX = -8,
                                .StarOffset = {-2.5f, -2},
                                .FlagOffset = {4, 39.5f},
                                .LockX = -10,
                                .AttachedX = -71,
                                .BodyWidth = 125,
                                .AuraWidth = 180,
                                .Body = {0.9372549f, 0.792f, 0.7607843f, 1},
                                .Pressed = {0.9372549f * 0.9f, 0.792f * 0.9f, 0.7607843f * 0.9f, 1},
                                .Disabled = {0.8784314f, 0.68f, 0.6666667f, 1}};
constexpr srdNodeLook kNormalLook{.NumberOffset = {-10, -40.9f},
                                  .AuraX = -8,
                                  .StarOffset = {0, 0},
                                  .FlagOffset = {5, 36},
                                  .LockX = -6,
                                  .AttachedX = -58,
                                  .BodyWidth = 99,
                                  .AuraWidth = 143,
                                  .Body = {1, 1, 1, 1},
                                  .Pressed = {0.9f, 0.9f, 0.9f, 1},
                                  .Disabled = {0.75f, 0.75f, 0.75f, 1}};

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Keeps the current y, so a part placed this way stays at its own height whichever look is
// applied.
void PlaceX(engine::UIAnchor* anchor, float x) {
    if (anchor) anchor->SetPixelOffset({x, anchor->PixelOffset().y});
}

void Place(engine::UIAnchor* anchor, engine::Vec2 offset) {
    if (anchor) anchor->SetPixelOffset(offset);
}

void Reanchor(engine::UIAnchor* anchor) {
    if (anchor) anchor->UpdateAnchor();
}

// The button tints relative to its normal colour; the look gives absolute colours.
engine::Color Relative(engine::Color absolute, engine::Color base) {
    // Divides channel by channel, as 0.68 over 0.792 gives about 0.86 for the green of a disabled
    // boss. A zero base channel would divide by zero, so the absolute value is used there. Alpha
    // is passed on undivided.
    auto share = [](float a, float b) { return b > 0 ? a / b : a; };
    return {share(absolute.r, base.r), share(absolute.g, base.g), share(absolute.b, base.b), absolute.a};
}

template <class T>
engine::Handle<T> Part(engine::GameObject* object) {
    // A missing object gives an empty handle, and the steps that use the part later check for null
    // and skip it.
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

PrefabStage::PrefabStage() {
    SetHandler("OnClickFunc", [this](const engine::Message& message) {
        StartRoutine(OnClickFunc(engine::ClickCaller(message)), "OnClickFunc");
    });
}

// Binds the node's parts by their paths in the template and puts the node on the class-wide list.
// It must run before Coordinate, which reaches the parts only through these handles. A second call
// does not list the node twice.
void PrefabStage::Initialize(engine::GameObject* cgAnchorContainer) {
    engine::GameObject* self = Owner();
    engine::GameObject* button = self->Find("_btButton");
    Object_Button = engine::Handle<engine::GameObject>(button);
    ButtonMessage = Part<engine::UIButtonMessage>(button);
    Button = Part<engine::UIButton>(button);
    SpriteCloud = Part<engine::UISprite>(button);
    if (engine::UIButtonMessage* message = ButtonMessage.Get()) {
        // Clicks on the button are sent to the node's root object, where the OnClickFunc handler
        // is registered. The stage number in tagInt stays 0 until Coordinate sets it.
        message->target = engine::Handle<engine::GameObject>(self);
        message->tagInt = 0;
    }
    Anchor = Part<engine::UIAnchor>(self);
    if (engine::UIAnchor* anchor = Anchor.Get()) anchor->SetContainer(cgAnchorContainer);

    engine::GameObject* number = self->Find("_btButton/_lbStageIndex");
    Object_StageIndex = engine::Handle<engine::GameObject>(number);
    Anchor_StageIndex = Part<engine::UIAnchor>(number);
    LabelStageIndex = Part<engine::UILabel>(number);
    engine::GameObject* aura = self->Find("_saAura");
    Object_Aura = engine::Handle<engine::GameObject>(aura);
    SpriteAura = Part<engine::UISprite>(aura);
    Anchor_Aura = Part<engine::UIAnchor>(aura);
    engine::GameObject* attached = self->Find("_obAttachedPoint");
    Object_Attached = engine::Handle<engine::GameObject>(attached);
    Anchor_Attached = Part<engine::UIAnchor>(attached);

    Object_Timer = engine::Handle<engine::GameObject>(self->Find("_btButton/_spTimer"));
    Show(Object_Timer, false);
    engine::GameObject* lock = self->Find("_btButton/_spLock");
    ObjectLock = engine::Handle<engine::GameObject>(lock);
    AnchorLock = Part<engine::UIAnchor>(lock);
    engine::GameObject* flag = self->Find("_btButton/_spFlag");
    ObjectFlag = engine::Handle<engine::GameObject>(flag);
    SpriteFlag = Part<engine::UISprite>(flag);
    AnchorFlag = Part<engine::UIAnchor>(flag);

    // The template numbers its stars and path dots from 1, so array entry 0 is _obStar1 or
    // _spWay_1.
    for (size_t i = 0; i < ObjectStar.size(); ++i) {
        engine::GameObject* star =
            self->Find(TextFormat::Format("_btButton/_obStar{0}", {static_cast<int>(i) + 1}));
        ObjectStar[i] = engine::Handle<engine::GameObject>(star);
        AnchorStar[i] = Part<engine::UIAnchor>(star);
    }
    for (size_t i = 0; i < ObjectWay.size(); ++i) {
        engine::GameObject* way =
            self->Find(TextFormat::Format("_obWay/_spWay_{0}", {static_cast<int>(i) + 1}));
        ObjectWay[i] = engine::Handle<engine::GameObject>(way);
        AnchorWay[i] = Part<engine::UIAnchor>(way);
        // The dots lie on the world's picture, as the node does.
        if (engine::UIAnchor* anchor = AnchorWay[i].Get()) anchor->SetContainer(cgAnchorContainer);
    }
    // The template's sizes are measured here, before CoordinateImage resizes the sprites, because
    // they supply the proportions for both looks.
    if (const engine::UISprite* body = SpriteCloud.Get())
        bodySize_ = {static_cast<float>(body->Width()), static_cast<float>(body->Height())};
    if (const engine::UISprite* glow = SpriteAura.Get())
        auraSize_ = {static_cast<float>(glow->Width()), static_cast<float>(glow->Height())};

    auto& list = ListStage();
    // Dead entries go first, then the node is added at the end if it is not there yet. That keeps
    // the set-up order the stage lookups rely on when two nodes show the same stage.
    std::erase_if(list, [](const auto& h) { return h.Get() == nullptr; });
    const bool listed =
        std::any_of(list.begin(), list.end(), [this](const auto& h) { return h.Get() == this; });
    if (!listed) list.emplace_back(this);
}

// Lays the node out afresh for a stage, and can be called again when the node is given another
// one. The stage index and kind are stored first because the attach point, friend markers and
// grade steps read them from the node. The look is applied before the number's height, which
// depends on progress and overrides the look's own.
void PrefabStage::Coordinate(const cldStageElement& srStageElement, int itStageIndexUnlock,
                             int itStageIndexBeforeUnlock, bool blIsLockWorld, float flPositionScale) {
    const int index = srStageElement.Index;
    // With stage 5 unlocked, nodes 1 to 5 are active and 6 is not; in a locked world none is.
    Data_IsActive = !blIsLockWorld && index <= itStageIndexUnlock;
    Data_StageIndex = index;
    SetStageType(srStageElement.StageType);
    LockedWorld = blIsLockWorld;

    if (engine::UIAnchor* anchor = Anchor.Get()) {
        // Picture positions run downward and offsets upward, so the y is negated: position (100,
        // 200) at scale 0.5 becomes offset (50, -100).
        anchor->SetPixelOffset(MapPictureOffset(srStageElement.Position, flPositionScale));
        anchor->UpdateAnchor();
    }
    // Runs after the node itself has moved, so the attach point is anchored from the node's new
    // place.
    CoordinateAttached();

    const Mine* mine = Mine::Existing();
    // Without player data the present stage is -1, which matches no ordinary stage number, so the
    // glow and the flag stay off.
    const int present = mine ? mine->Information.Stage : -1;
    Show(Object_Aura, present == index && !blIsLockWorld);

    if (index == itStageIndexUnlock) {
        // The player's own marker goes to the unlocked stage, walking from the one before.
        if (Friend* friends = Friend::Instance())
            friends->CoordinateMineProfile(itStageIndexBeforeUnlock, itStageIndexUnlock, false);
    }
    // The friends' markers take their places from offset 2 upward.
    CoordinateProfile(2);

    for (const auto& star : ObjectStar) {
        engine::GameObject* flag = star.Get() ? star.Get()->Find("_spFlag") : nullptr;
        // The flag frames cycle through 1 to 4 by stage: stage 3 gets frame 4, stage 4 gets frame
        // 1 and stage 5 gets frame 2.
        SetSpriteFrame(flag ? flag->GetComponent<engine::UISprite>() : nullptr, index % FLAG_FRAME_COUNT + 1);
    }

    if (engine::UIButton* button = Button.Get()) button->SetEnabledState(Data_IsActive, true);
    // OnClickFunc reads the stage from this number, so it must follow the node whenever it is
    // given a new stage.
    if (engine::UIButtonMessage* message = ButtonMessage.Get()) message->tagInt = index;
    if (engine::UILabel* label = LabelStageIndex.Get()) label->SetText(std::to_string(index));
    Show(Object_StageIndex, true);

    int grade = 0;
    float numberY = NUMBER_OFFSET_Y_UPPER;
    if (Data_IsActive) {
        Show(ObjectLock, false);
        // The flag needs the stage to be both the unlocked one and the player's present one. With
        // both at 7, stage 7 shows the flag with its number in the upper place, while stage 6
        // drops its number below the stars and takes its grade from the clear record. With no
        // record the grade stays 0 and no star shows.
        if (index == itStageIndexUnlock && present == index) {
            Show(ObjectFlag, true);
        } else {
            Show(ObjectFlag, false);
            numberY = NUMBER_OFFSET_Y_LOWER;
            Mine::srdStageRecord record;
            if (mine && mine->TryGetClearRecord(index, record)) grade = record.Star;
        }
    } else {
        Show(ObjectLock, true);
        Show(ObjectFlag, false);
    }
    // Replaces only the height CoordinateImage has just set and keeps the look's x.
    if (engine::UIAnchor* anchor = Anchor_StageIndex.Get())
        anchor->SetPixelOffset({anchor->PixelOffset().x, numberY});
    SetClearGrade(grade);

    // The first dot decides for both: a position of exactly (0, 0) means the stage has no path,
    // and both dots are hidden.
    const bool hasWay = srStageElement.WayPosition[0].x != 0 || srStageElement.WayPosition[0].y != 0;
    for (size_t i = 0; i < ObjectWay.size(); ++i) {
        Show(ObjectWay[i], hasWay);
        if (!hasWay) continue;
        if (engine::UIAnchor* anchor = AnchorWay[i].Get()) {
            anchor->SetPixelOffset(MapPictureOffset(srStageElement.WayPosition[i], 1.0f));
            anchor->UpdateAnchor();
        }
    }

    Show(Object_Timer, srStageElement.DataClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME);
    // CoordinateImage anchored the number before its height was changed, so it has to be anchored
    // again.
    Reanchor(Anchor_StageIndex.Get());
    SetActive(true);
}

void PrefabStage::SetStageType(endStageType enType) {
    Data_StageType = enType;
    CoordinateImage();
}

// Applies the boss look to a boss stage and the normal look to any other kind, NONE included.
// Offsets and sizes are set first and the parts are anchored at the end, so they are placed with
// the body at its final size. It also makes the node visible.
void PrefabStage::CoordinateImage() {
    const srdNodeLook& look = Data_StageType == endStageType::BOSS ? kBossLook : kNormalLook;
    Place(Anchor_StageIndex.Get(), look.NumberOffset);
    PlaceX(Anchor_Aura.Get(), look.AuraX);
    for (const auto& star : AnchorStar) Place(star.Get(), look.StarOffset);
    Place(AnchorFlag.Get(), look.FlagOffset);
    PlaceX(AnchorLock.Get(), look.LockX);
    // The attach point is only given its offset here; Coordinate anchors it afterwards through
    // CoordinateAttached.
    PlaceX(Anchor_Attached.Get(), look.AttachedX);

    if (engine::UISprite* body = SpriteCloud.Get()) {
        // Keeps the template's shape at the new width. A 100 by 80 body has ratio 0.8, so a boss
        // becomes 125 by 100 and a normal node 99 by 79, the fraction being cut off. A template
        // width of zero falls back to a square.
        const float ratio = bodySize_.x > 0 ? bodySize_.y / bodySize_.x : 1;
        body->SetDimensions(look.BodyWidth, static_cast<int>(static_cast<float>(look.BodyWidth) * ratio));
        body->SetColor(look.Body);
    }
    if (engine::UISprite* glow = SpriteAura.Get()) {
        const float ratio = auraSize_.x > 0 ? auraSize_.y / auraSize_.x : 1;
        glow->SetDimensions(look.AuraWidth, static_cast<int>(static_cast<float>(look.AuraWidth) * ratio));
    }
    if (engine::UIButton* button = Button.Get()) {
        // The colours are all set before the button's state is applied again below, so the refresh
        // works with the new ones. Pressed and disabled become shares of the body colour, since
        // the button multiplies them onto it.
        button->SetDefaultColor(look.Body);
        button->hover = {1, 1, 1, 1};
        button->pressed = Relative(look.Pressed, look.Body);
        button->disabledColor = Relative(look.Disabled, look.Body);
        // The body's touch area is its widget rectangle, so it follows the new size.
        button->SetState(button->GetState(), true);
    }
    for (const auto& star : AnchorStar) Reanchor(star.Get());
    Reanchor(AnchorFlag.Get());
    Reanchor(AnchorLock.Get());
    Reanchor(Anchor_Aura.Get());
    Reanchor(Anchor_StageIndex.Get());
    SetActive(true);
}

// Anchors the attach point, then shows the tagged markers under it that belong to this node's
// stage and hides those of other stages. Children without a Tag are left as they are.
void PrefabStage::CoordinateAttached() {
    Reanchor(Anchor_Attached.Get());
    engine::GameObject* attached = Object_Attached.Get();
    if (attached == nullptr) return;
    for (int i = 0; i < attached->ChildCount(); ++i) {
        engine::GameObject* marker = attached->Child(i);
        if (const Tag* tag = marker->GetComponent<Tag>()) marker->SetActive(tag->TagInt == Data_StageIndex);
    }
}

// The offset moves on only when a marker was really placed, so a failure leaves no gap. Starting
// at 2 with three friends of whom the second fails, the first takes 2 and the third takes 3. It
// does nothing when no friend data exists yet.
void PrefabStage::CoordinateProfile(int itStartOffset) {
    Friend* friends = Friend::Existing();
    if (friends == nullptr) return;
    const std::vector<std::string>* ids = friends->GetFriendInformationByStageIndex(Data_StageIndex);
    if (ids == nullptr) return;
    // A copy: placing a marker may make one, which never changes the list, but stay safe.
    const std::vector<std::string> standing = *ids;
    for (const std::string& id : standing)
        if (friends->CoordinateProfile(id, Data_StageIndex, itStartOffset)) ++itStartOffset;
}

// Each star object is a whole picture for one grade, so at most one is shown: grade 2 shows only
// the second, and grade 0 hides them all. Without player data the pictures stay as they were.
void PrefabStage::SetClearGrade(int itGrade) {
    const Mine* mine = Mine::Existing();
    if (mine == nullptr) return;
    // Only stages behind the player's present one can show a grade. With the player at stage 7,
    // stage 6 keeps its grade while 7 and later ones are forced to 0.
    if (Data_StageIndex >= mine->Information.Stage || itGrade < 0 || LockedWorld) itGrade = 0;
    itGrade = std::min(itGrade, 3);
    PresentFlagGrade = 0;
    PresentFlagFrame = 0;
    for (size_t i = 0; i < ObjectStar.size(); ++i) Show(ObjectStar[i], itGrade == static_cast<int>(i) + 1);
}

// Reads the grade back from which picture is switched on, so it reports the result after
// SetClearGrade's limits and not the grade that was asked for.
int PrefabStage::ShownGrade() const {
    for (size_t i = 0; i < ObjectStar.size(); ++i)
        if (const engine::GameObject* star = ObjectStar[i].Get(); star && star->ActiveSelf())
            return static_cast<int>(i) + 1;
    return 0;
}

void PrefabStage::UpdateAnchor() {
    Reanchor(Anchor.Get());
    Reanchor(Anchor_Attached.Get());
}

void PrefabStage::SetActive(bool blEnable) {
    Owner()->SetActive(blEnable);
}

namespace {
// Shared by all nodes and kept for the run. The two values are written together, as ChosenStage
// only trusts the choice while the second still matches.
int chosenStage = 0;
int frontierAtChoice = 0;  // the player's next stage when the choice was made

int Frontier() {
    const Mine* mine = Mine::Existing();
    return mine ? mine->Information.Stage : 0;
}
}  // namespace

// With the player at stage 7, choosing stage 3 gives 3 until the player's stage becomes 8; from
// then on it gives 0.
int PrefabStage::ChosenStage() {
    // A choice made to replay a stage stands; a clear that opened a new stage since leads on to it.
    return Frontier() == frontierAtChoice ? chosenStage : 0;
}

void PrefabStage::ResetForTests() {
    chosenStage = 0;
    frontierAtChoice = 0;
}

// Takes the stage from the caller's message and not from the node, so a marker aimed here can
// carry it too. A caller without a message, or with an unknown tag, opens nothing but still plays
// the click sound.
engine::Routine PrefabStage::OnClickFunc(engine::GameObject* cgEventCaller) {
    const auto* message = cgEventCaller ? cgEventCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const auto button = message ? ParseMember<endButtonType>(message->tag) : std::nullopt;
    if (button == endButtonType::STAGE) {
        const int stage = message->tagInt;
        // The choice and the player's stage are recorded before the popup opens, so ChosenStage
        // already answers with the new stage while it is being shown.
        chosenStage = stage;
        frontierAtChoice = Frontier();
        ScreenHooks::Main().MenuGameReady_Show(Menu::HighestMenu(), stage);
        Debug::Log(TextFormat::Format("[안내] 스테이지 선택 (Stage : {0})", {stage}));
    }
    MenuSounds::PlayClick();
    co_return;
}

// A node that has not been laid out yet still has index 0, so asking for stage 0 can find one. The
// result is null when no live node shows the stage.
engine::GameObject* PrefabStage::GetStageObject(int itStageIndex) {
    for (PrefabStage* node : Nodes())
        if (node->Data_StageIndex == itStageIndex) return node->Owner();
    return nullptr;
}

engine::GameObject* PrefabStage::GetAttachedObject(int itStageIndex,
                                                   endAttachedPointType enAttachedPointType) {
    // NONE is the only type treated apart; any other gives the node's single attach point.
    if (enAttachedPointType == endAttachedPointType::NONE) return nullptr;
    for (PrefabStage* node : Nodes())
        if (node->Data_StageIndex == itStageIndex) return node->Object_Attached.Get();
    return nullptr;
}

// Builds a fresh list of plain pointers on each call and skips dead handles. The pointers hold
// only while the nodes live, so the result should be used at once and not stored.
std::vector<PrefabStage*> PrefabStage::Nodes() {
    std::vector<PrefabStage*> nodes;
    for (const auto& handle : ListStage())
        if (PrefabStage* node = handle.Get()) nodes.push_back(node);
    return nodes;
}

// Takes the node off the list so the stage lookups no longer find it, and sweeps out handles that
// have already gone null.
void PrefabStage::OnDestroy() {
    auto& list = ListStage();
    std::erase_if(list, [this](const auto& h) { return h.Get() == this || h.Get() == nullptr; });
}

}  // namespace game
