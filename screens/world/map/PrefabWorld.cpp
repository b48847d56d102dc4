// PrefabWorld: set-up, background and clouds, lock, nodes, start and limit markers, the
// unlock animation and the unlock click of one world panel.

#include "screens/world/map/PrefabWorld.h"

#include <algorithm>
#include <string>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/ui/UILabelLocalization.h"
#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/routines/Routine.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/MenuSounds.h"
#include "scenes/base/Scene.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/map/WorldBackgroundName.h"
#include "screens/world/map/WorldCloudList.h"
#include "screens/world/stage/PrefabStage.h"
#include "screens/world/stage/StageProfile.h"
#include "screens/world/unlock/MenuUnlockWorld.h"

namespace game {

// Lets ParseMember turn the tag text of a button into an endButtonType in OnClickFunc, so these
// names must agree with the tags set in the template.
template <>
struct EnumMembers<PrefabWorld::endButtonType> {
    using E = PrefabWorld::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::UNLOCK_WORLD, "UNLOCK_WORLD"}};
};

namespace {

// Children of the lock object that SetPositionScale resizes.
constexpr const char* kLockClouds[] = {"_obCloud_Left_00", "_obCloud_Left_01", "_obCloud_Right_00",
                                       "_obCloud_Right_01"};

// A missing object or component gives an empty handle, so a template without that part shows up
// later as a null test and not as a crash here.
template <class T>
engine::Handle<T> Part(engine::GameObject* object) {
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// A marker of the list (start or limit) goes with the panel showing its world. It leaves with
// the panel it is anchored to: a panel whose last world was the marked one may no longer hold
// the marker, when another panel took that world first in the same layout.
void CoordinateMarker(engine::GameObject* panel, engine::GameObject* marker, int itMarkedWorld, int itWorld) {
    if (marker == nullptr) return;
    auto* anchor = marker->GetComponent<engine::UIAnchor>();
    // Example for the start marker, world 1: slot 0 is laid with world 1 and takes the marker;
    // slot 2, which showed world 1 before, is then laid with world 3. The marker's container is
    // now slot 0, so slot 2 leaves it on. The anchor is updated at once because its container has
    // just changed.
    if (itWorld == itMarkedWorld) {
        marker->SetActive(true);
        if (anchor) {
            anchor->SetContainer(panel);
            anchor->UpdateAnchor();
        }
    } else if (anchor == nullptr || anchor->Container() == panel) {
        marker->SetActive(false);
    }
}

}  // namespace

// Clicks arrive as an "OnClickFunc" message and run as a routine of this panel.
PrefabWorld::PrefabWorld() {
    SetHandler("OnClickFunc", [this](const engine::Message& message) {
        StartRoutine(OnClickFunc(engine::ClickCaller(message)), "OnClickFunc");
    });
}

// The current value serves as the default, so a template without this field changes nothing.
// Unlock uses the strength when it drags the map.
void PrefabWorld::ApplyFields(const engine::TemplateFields& fields) {
    Data_ScrollSpringStrength = fields.Float("scrollSpringStrength", Data_ScrollSpringStrength);
}

// Must run before the layout methods, which work through the handles filled here. The menu object
// should be the one carrying the LobbyWorldList, since List() looks for it there.
void PrefabWorld::Initialize(engine::GameObject* cgMenuObject, engine::UIPanel* cuPanel) {
    engine::GameObject* self = Owner();
    Instance_Menu = engine::Handle<engine::GameObject>(cgMenuObject);
    Sprite_BG = Part<engine::UISprite>(self);
    Anchor_Main = Part<engine::UIAnchor>(self);
    Button_MObject = Part<engine::UIButtonMessage>(self);
    if (engine::UIButtonMessage* message = Button_MObject.Get())
        message->target = engine::Handle<engine::GameObject>(cgMenuObject);
    Instance_Panel = engine::Handle<engine::UIPanel>(cuPanel);
    Initialize_Lock();
    Initialize_Stages();
}

// Collects the parts of the gate by their path under the panel. A renamed child in the template
// leaves its handle empty, and the matching step is then skipped.
void PrefabWorld::Initialize_Lock() {
    engine::GameObject* self = Owner();
    engine::GameObject* lock = self->Find("_spLock");
    Object_Lock = engine::Handle<engine::GameObject>(lock);
    AnimatorLock = Part<engine::Animator>(lock);
    Sprite_LockBG = Part<engine::UISprite>(lock);
    Anchor_Lock = Part<engine::UIAnchor>(lock);
    engine::GameObject* data = self->Find("_spLock/_obData");
    Object_LockData = engine::Handle<engine::GameObject>(data);
    engine::GameObject* hand = self->Find("_spLock/_obData/_spHandPoint");
    Object_HandPoint = engine::Handle<engine::GameObject>(hand);
    Sprite_HandPoint = Part<engine::UISprite>(hand);
    Anchor_HandPoint = Part<engine::UIAnchor>(hand);
    Button_Lock = Part<engine::UIButton>(hand);
    ButtonMessage_Lock = Part<engine::UIButtonMessage>(hand);
    // The gate button reports to this panel itself, unlike the panel's own button, which reports
    // to the menu object.
    if (engine::UIButtonMessage* message = ButtonMessage_Lock.Get())
        message->target = engine::Handle<engine::GameObject>(self);
    engine::GameObject* stars = self->Find("_spLock/_obData/_lbOpenStar");
    Open_Star = Part<engine::UILabel>(stars);
    Label_OpenDesc = Part<engine::UILabel>(self->Find("_spLock/_obData/_lbOpenDesc"));
    engine::GameObject* icon = self->Find("_spLock/_obData/_spStarIcon");
    Object_StarIcon = engine::Handle<engine::GameObject>(icon);
}

// Child order is meaningful: node i shows the i-th stage of whatever world the panel is given. A
// child without a PrefabStage still takes an entry, so the later indexes do not shift.
void PrefabWorld::Initialize_Stages() {
    engine::GameObject* stages = Owner()->Find("_obStage");
    TFStage = engine::Handle<engine::GameObject>(stages);
    Array_Stage.clear();
    Data_Stage_Slot_Count = stages ? stages->ChildCount() : 0;
    for (int i = 0; i < Data_Stage_Slot_Count; ++i) {
        PrefabStage* node = stages->Child(i)->GetComponent<PrefabStage>();
        Array_Stage.emplace_back(node);
        if (node) node->Initialize(Owner());
    }
}

// Null when the panel is used under a menu without a world list; Unlock then skips the drag and
// OnClickFunc takes another route.
LobbyWorldList* PrefabWorld::List() const {
    engine::GameObject* menu = Instance_Menu.Get();
    return menu ? menu->GetComponent<LobbyWorldList>() : nullptr;
}

// Falls back to the default sprite height, so the chain can still be spaced without a background
// sprite.
int PrefabWorld::BackgroundHeight() const {
    const engine::UISprite* background = Sprite_BG.Get();
    return background ? background->Height() : static_cast<int>(WORLD_SPRITE_SIZE_DEFAULT.y);
}

// UpdateAnchor multiplies its offset by this scale, so a panel already placed must be anchored
// again after a change.
void PrefabWorld::SetScale(float flScale) {
    Data_Scale = flScale;
    Owner()->SetLocalScale({flScale, flScale, 1});
}

// Besides the gate clouds, the stored value goes to the stage nodes, but only at the next
// Coordinate_Stages.
void PrefabWorld::SetPositionScale(float flScale) {
    Data_PositionScale = flScale;
    for (const char* name : kLockClouds)
        if (engine::GameObject* cloud = Owner()->Find(std::string("_spLock/") + name))
            cloud->SetLocalScale({flScale, flScale, 1});
}

void PrefabWorld::SetSprite_Size(engine::Vec2 size) {
    Data_Sprite_Size = size;
    if (engine::UISprite* background = Sprite_BG.Get())
        background->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Stores the answer at the time of the call; it has to be called again after the list or the panel
// moves. With no clipping panel known, an active panel with an enabled background counts as
// visible.
void PrefabWorld::UpdateVisible() {
    const engine::UISprite* background = Sprite_BG.Get();
    const engine::UIPanel* panel = Instance_Panel.Get();
    const bool shown = Owner()->ActiveInHierarchy() && background && background->Enabled();
    Data_IsVisible = shown && (panel == nullptr || panel->IsVisible(*background));
}

// Places the panel one background height from its container, less the overlap gap. With height
// 1000, scale 1 and a gap of 10 the offset is 990 going up and -990 going down. The first panel,
// target -1, uses half the height, which gives 490.
void PrefabWorld::UpdateAnchor(engine::GameObject* cgContainer, int itTargetIndex, bool blIsIncrease) {
    int height = BackgroundHeight();
    if (itTargetIndex == -1) height /= 2;
    const float gab = LobbyWorldList::WORLD_ANCHOR_GAB;
    const float offset =
        Data_Scale * (blIsIncrease ? static_cast<float>(height) - gab : gab - static_cast<float>(height));
    engine::UIAnchor* anchor = Anchor_Main.Get();
    if (anchor == nullptr) return;
    anchor->SetContainer(cgContainer);
    anchor->SetPixelOffset({anchor->PixelOffset().x, offset});
    anchor->UpdateAnchor();
}

// Keeps the world on the map when its own picture cannot be used, and logs the reason.
void PrefabWorld::ShowPlainBackground(const char* why, int itImageIndex) {
    engine::UISprite* background = Sprite_BG.Get();
    if (background == nullptr) return;
    Debug::LogWarning(TextFormat::Format(
        "[경고] 월드 배경을 기본 배경으로 표시 (World : {0}, ImageIndex : {1}, Reason : {2})",
        {Data_Index_World, itImageIndex, why}));
    background->SetAtlas(std::string(PLAIN_BACKGROUND_ATLAS));
    background->SetSpriteName(std::string(PLAIN_BACKGROUND_SPRITE));
    // The panel may have shown a flipped picture for its last world, so the flip is cleared.
    background->SetFlip(engine::UISprite::Flip::Nothing);
}

// Chooses the picture from the world record. No record, no stages, an image index of 0 or less, or
// a sprite the atlas library lacks each lead to the plain background. Outside the lobby the panel
// is left as it is, clouds included.
void PrefabWorld::Coordinate_BackGround(engine::UIPanel* /*cuPanelWorld*/) {
    if (Scene::GetPresentSceneType() != endSceneType::LOBBY) return;
    engine::UISprite* background = Sprite_BG.Get();
    if (background == nullptr) return;
    MineTypes::srdWorldElement world;
    const Mine* mine = Mine::Existing();
    const bool listed = mine && mine->GetWorldElement(Data_Index_World, world);

    // Depth follows the world and not the slot: world 3 gets 997 and world 4 gets 996, so the
    // order where neighbours overlap stays the same after recycling.
    background->SetDepth(1000 - Data_Index_World);
    const std::string atlas = WorldBackgroundName::AtlasName(world.ImageIndex);
    const std::string sprite = WorldBackgroundName::SpriteName(world.ImageIndex);
    const std::vector<int>* stages =
        Stage::Instance() ? Stage::Instance()->GetWorldOfStage(Data_Index_World) : nullptr;
    if (!listed) {
        ShowPlainBackground("no world record", world.ImageIndex);
    } else if (stages == nullptr || stages->empty()) {
        ShowPlainBackground("no stages", world.ImageIndex);
    } else if (world.ImageIndex <= 0 || !engine::AtlasLibrary::Main().Has(atlas, sprite)) {
        ShowPlainBackground("unknown picture", world.ImageIndex);
    } else {
        background->SetFlip(world.ImageFlip);
        // The atlas is fetched and set only when it differs from the one in use.
        if (background->AtlasName().empty() || background->AtlasName() != atlas) {
            if (Stage* table = Stage::Instance()) background->SetAtlas(table->GetAtlasWorldBG(atlas));
        }
        background->SetSpriteName(sprite);
    }
    // Also reached with the plain background, so clouds of the panel's last world do not remain.
    Coordinate_Clouds(world.ImageCloud);
}

// Hides the clouds first and then shows those named in the list, since a recycled panel still has
// the clouds of its previous world.
void PrefabWorld::Coordinate_Clouds(const std::string& stCloudList) {
    engine::GameObject* group = Owner()->Find("_obAnimation");
    if (group == nullptr) return;
    group->SetActive(true);
    for (int i = 0; i < group->ChildCount(); ++i) group->Child(i)->SetActive(false);
    for (const WorldCloudList::srdCloud& cloud : WorldCloudList::Parse(stCloudList, Data_Index_World)) {
        if (cloud.Alpha <= 0) continue;
        engine::GameObject* child = group->Find("_spCloud_" + cloud.Name);
        if (child == nullptr) {
            Debug::LogWarning(
                TextFormat::Format("[경고] 템플릿에 없는 구름은 건너뜀 (World : {0}, Cloud : {1})",
                                   {Data_Index_World, cloud.Name}));
            continue;
        }
        child->SetActive(true);
        const engine::Vec3 from{static_cast<float>(cloud.X), static_cast<float>(cloud.Y), 0};
        child->SetLocalPosition(from);
        if (auto* tween = child->GetComponent<engine::TweenPosition>()) {
            tween->from = from;
            // The division is between whole numbers: a width of 250 gives -12, so the cloud drifts
            // 12 units down. With the duration below, an Order of 3 takes 2.6 seconds.
            tween->to = {from.x, from.y + static_cast<float>(cloud.Width / -20), 0};
            tween->duration = 2.0f + 0.2f * static_cast<float>(cloud.Order);
            // Comes after from, to and duration are set, so the movement starts from the new
            // values.
            tween->ResetToBeginning();
            tween->SetEnabled(true);
        }
        if (auto* sprite = child->GetComponent<engine::UISprite>()) {
            // The cloud keeps its shape at its new width.
            const float ratio =
                sprite->Width() > 0 ? static_cast<float>(sprite->Height()) / sprite->Width() : 1;
            // The ratio was read before this resize: a 200 by 100 sprite given width 300 becomes
            // 300 by 150.
            sprite->SetDimensions(cloud.Width, static_cast<int>(static_cast<float>(cloud.Width) * ratio));
            sprite->SetColor({1, 1, 1, static_cast<float>(cloud.Alpha % 256) / 255.0f});
        }
    }
}

// Sets Data_IsLockWorld, which Coordinate_LockText and Coordinate_Stages read afterwards, so it
// has to run before the nodes are laid. Without a stage table the world counts as locked.
void PrefabWorld::Coordinate_Lock() {
    const Stage* stage = Stage::Instance();
    Data_IsLockWorld = stage ? stage->IsLockWorld(Data_Index_World) : true;
    Show(Object_Lock, Data_IsLockWorld);
    // OnClickFunc reads the world to open from this number, so it must follow the panel each time
    // it is given another world.
    if (engine::UIButtonMessage* message = ButtonMessage_Lock.Get()) message->tagInt = Data_Index_World;
    MineTypes::srdWorldElement world;
    if (const Mine* mine = Mine::Existing()) mine->GetWorldElement(Data_Index_World, world);
    // Called for open worlds too, because that is what stops a countdown left running by the
    // panel's last world.
    Coordinate_LockText(world);
    if (!Data_IsLockWorld) return;
    const bool enable = stage && stage->IsLockButtonEnable(Data_Index_World);
    if (engine::UIAnchor* anchor = Anchor_Lock.Get()) anchor->UpdateAnchor();
    Show(Object_LockData, true);
    Show(Object_HandPoint, enable);
    if (enable) {
        // The gate takes the tap; the player's own marker stands on it and must not.
        Friend* friends = Friend::Existing();
        engine::GameObject* own = friends ? friends->GetMineProfilePrefab() : nullptr;
        if (StageProfile* profile = own ? own->GetComponent<StageProfile>() : nullptr)
            profile->SetProfileClickable(false);
    }
}

// These gates open by waiting; the others show a star count.
bool PrefabWorld::IsTimeGate(endWorldOpenCondition enCondition) {
    return enCondition == endWorldOpenCondition::WORLD_OPEN_TYPE_TIME_ADS ||
           enCondition == endWorldOpenCondition::WORLD_OPEN_TYPE_TIME_COIN;
}

// Seconds left at a timed gate. The times are in milliseconds and the division drops the rest, so
// 90500 left gives 90; a wait already over gives 0.
int PrefabWorld::GateWaitSeconds() {
    const Mine* mine = Mine::Existing();
    // The wait starts when the player first asks at the gate; until then it is the whole day.
    if (mine == nullptr || mine->CooperationTime <= 0)
        return static_cast<int>(MenuUnlockWorld::WAIT_MS / 1000);
    // The ready mark in the first cooperator entry ends the wait whatever the clock says.
    if (mine->ArrayCooperatorID[0] == MenuUnlockWorld::COOPERATOR_READY) return 0;
    const std::int64_t left = mine->CooperationTime + MenuUnlockWorld::WAIT_MS - API::GetServerTime();
    return static_cast<int>(std::max<std::int64_t>(0, left / 1000));
}

// Fills the gate's label, caption and star icon for either kind of gate, and owns the start and
// stop of the countdown routine.
void PrefabWorld::Coordinate_LockText(const MineTypes::srdWorldElement& srWorld) {
    const bool timed = IsTimeGate(srWorld.OpenCondition);
    engine::UILabel* label = Open_Star.Get();
    Show(Object_StarIcon, !timed);
    if (timed) {
        // A timed gate counts its wait down; stars do not open it.
        if (label) label->SetText(MenuUnlockWorld::TimeText(GateWaitSeconds()));
        SetDescKey(DESC_KEY_TIME);
        // A panel laid out while its screen is away starts counting at its next layout.
        if (Data_IsLockWorld && Owner()->ActiveInHierarchy())
            RestartRoutine(TickGateWait(), "TickGateWait");
        else
            StopRoutine("TickGateWait");
        return;
    }
    // A panel recycled from a timed gate would otherwise have its star count overwritten by the
    // next tick.
    StopRoutine("TickGateWait");
    if (label) label->SetText(TextFormat::Format("{0} / {1}", {Mine::GetStar(), srWorld.PassStar}));
    // More stars than the gate asks for: the caption says the world may open now.
    SetDescKey(Mine::GetStar() > srWorld.PassStar ? DESC_KEY_READY : DESC_KEY_STARS);
}

// Hands over the text key and not finished text, so the localization component supplies the
// wording.
void PrefabWorld::SetDescKey(std::string_view stKey) {
    if (engine::UILabel* desc = Label_OpenDesc.Get())
        UILabelLocalization::For(desc)->SetLocalizationData(std::string(stKey));
}

// Waits before it writes, as Coordinate_LockText has just set the first text. It has no end of its
// own: at zero it goes on showing zero until it is stopped or the panel's routines end.
engine::Routine PrefabWorld::TickGateWait() {
    for (;;) {
        co_await engine::WaitForSeconds{1};
        if (engine::UILabel* label = Open_Star.Get())
            label->SetText(MenuUnlockWorld::TimeText(GateWaitSeconds()));
    }
}

// Gives each node its stage, matched by position in the world's stage list, along with the
// unlocked stage and the stage to start from. Nodes without a stage are emptied and hidden.
void PrefabWorld::Coordinate_Stages() {
    const Stage* stage = Stage::Instance();
    const std::vector<int>* list = stage ? stage->GetWorldOfStage(Data_Index_World) : nullptr;
    if (list == nullptr || list->empty()) {
        // Nothing to lay: the panel's nodes from its last world must not stay on show.
        Debug::LogWarning(
            TextFormat::Format("[경고] 스테이지가 없는 월드 (World : {0})", {Data_Index_World}));
        ForgetStages();
        return;
    }
    int unlock = stage->UnlockStageIndex();
    // The same step back as in Coordinate_World: a stage in a locked world does not count as
    // unlocked yet.
    if (stage->IsLockWorld(stage->GetWorldIndexOfStage(unlock))) --unlock;
    const int before = stage->BeforeUnlockStageIndex();
    // The smaller of the two, unless no earlier value exists: before 14 and unlock 15 give 14,
    // before 20 and unlock 15 give 15, before -1 gives 15.
    const int from = unlock < before || before == -1 ? unlock : before;
    // Stages beyond the last node are not drawn; the warning is the only sign of them.
    if (static_cast<int>(list->size()) > Data_Stage_Slot_Count)
        Debug::LogWarning(TextFormat::Format(
            "[경고] 월드의 스테이지가 노드보다 많음 (World : {0}, Stages : {1}, Nodes : {2})",
            {Data_Index_World, static_cast<int>(list->size()), Data_Stage_Slot_Count}));
    for (size_t i = 0; i < Array_Stage.size(); ++i) {
        PrefabStage* node = Array_Stage[i].Get();
        if (node == nullptr) continue;
        const cldStageElement* element = i < list->size() ? stage->GetStageElement((*list)[i]) : nullptr;
        if (element == nullptr) {
            // Index 0 marks an empty node, so a search by stage index does not find the stage it
            // showed before.
            node->Data_StageIndex = 0;
            node->SetActive(false);
            continue;
        }
        node->Coordinate(*element, unlock, from, Data_IsLockWorld, Data_PositionScale);
    }
}

// Used when the panel has no world to show, so its nodes no longer answer for the stages of the
// last one.
void PrefabWorld::ForgetStages() {
    for (const auto& handle : Array_Stage) {
        if (PrefabStage* node = handle.Get()) {
            node->Data_StageIndex = 0;
            node->SetActive(false);
        }
    }
}

// World 1 carries the start marker.
void PrefabWorld::Coordinate_StartWorld(int /*itBeforeWorldIndex*/, engine::GameObject* cgLimitObject) {
    CoordinateMarker(Owner(), cgLimitObject, 1, Data_Index_World);
}

// The marked world is read from the stage table at each layout, so the marker follows a changed
// limit.
void PrefabWorld::Coordinate_LimitWorld(int /*itBeforeWorldIndex*/, engine::GameObject* cgLimitObject) {
    const Stage* stage = Stage::Instance();
    CoordinateMarker(Owner(), cgLimitObject, stage ? stage->LimitWorldIndex() : 0, Data_Index_World);
}

void PrefabWorld::Coordinate_WorldRank() {
    for (const auto& handle : Array_Stage)
        if (PrefabStage* node = handle.Get()) node->CoordinateWorldRank();
}

void PrefabWorld::Coordinate_WorldStageProfile() {
    for (const auto& handle : Array_Stage)
        if (PrefabStage* node = handle.Get()) node->CoordinateProfile(0);
}

// Searches the world's stage list and not the index stored in the nodes, so Data_Index_World must
// be set first. Null means that the stage belongs to another world or has no node. Nodes beyond
// the end of the list are hidden along the way.
PrefabStage* PrefabWorld::GetStagePrefab(int itStageIndex) {
    const Stage* stage = Stage::Instance();
    const std::vector<int>* list = stage ? stage->GetWorldOfStage(Data_Index_World) : nullptr;
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < Array_Stage.size(); ++i) {
        PrefabStage* node = Array_Stage[i].Get();
        if (node == nullptr) continue;
        if (i >= list->size()) {
            node->SetActive(false);
            continue;
        }
        if ((*list)[i] == itStageIndex) return node;
    }
    return nullptr;
}

// Matches the index stored in the node, so it finds only stages already laid. Pass a real stage
// index: emptied nodes hold 0 and would match it.
engine::GameObject* PrefabWorld::GetProfileAttachedObject(int itStageIndex) const {
    for (const auto& handle : Array_Stage)
        if (const PrefabStage* node = handle.Get(); node && node->Data_StageIndex == itStageIndex)
            return node->GetProfileAttachedObject();
    return nullptr;
}

// Plays the opening of the gate: folds the minimap, starts the lock animation, drags the map to
// the player's world, lays the stages again and sets a timer that calls FinishUnlock.
void PrefabWorld::Unlock() {
    if (const auto& fold = WorldMapHooks::Main().MinimapDisplayScroll) fold(false);
    if (engine::Animator* animator = AnimatorLock.Get()) animator->SetBool(UNLOCK_BOOL, true);
    Show(Object_LockData, false);
    // Set before the timer starts, so that OnDisable can tell that an unlock still has to be
    // finished.
    Data_IsAnimationUnlocking = true;

    if (LobbyWorldList* list = List()) {
        const Mine* mine = Mine::Existing();
        const float gap = static_cast<float>(list->GetDistanceBetweenScrollViewAndCamera());
        if (PrefabWorld* present =
                mine ? list->GetWorldPrefabByStageIndex(mine->Information.Stage) : nullptr) {
            const float y = present->Owner()->LocalPosition().y;
            // Moves the player's world to the gate position: with a gap of 600, a gate position of
            // 100, y 1500 and a relative middle of 200, the target is 500 - 1300 = -800.
            list->DragWorldMap({0,
                                (gap - LobbyWorldList::GATE_POSITION_ON_MAP_SPRITE) -
                                    (y - LobbyWorldList::MID_POSITION_RELATIVE_GATE),
                                0},
                               Data_ScrollSpringStrength);
        }
    }
    // Laid while the "before" value is still the old one, so the nodes get the step from old to
    // new; FinishUnlock makes the two equal later.
    Coordinate_Stages();
    const engine::Animator* animator = AnimatorLock.Get();
    // Without an animator the length is 0 and only the extra seconds are waited.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0;
    RestartRoutine(onFinishActiveUnlock(length + UNLOCK_EXTRA_SECONDS), "onFinishActiveUnlock");
}

engine::Routine PrefabWorld::onFinishActiveUnlock(float timePeriod) {
    co_await engine::WaitForSeconds{timePeriod};
    FinishUnlock();
}

// Ends the unlock, reached from the timer or from OnDisable. It hides the gate, closes the step
// between the old and new unlocked stage, resets the profile's stage and opens the world on the
// minimap.
void PrefabWorld::FinishUnlock() {
    Show(Object_Lock, false);
    // Cleared here so that disabling the panel later does not finish the same unlock a second
    // time.
    Data_IsAnimationUnlocking = false;
    if (Stage* stage = Stage::Instance()) stage->SetBeforeUnlockStageIndex(stage->UnlockStageIndex());
    if (Friend* friends = Friend::Existing()) friends->SetProfileStageIndex(-1);
    const Mine* mine = Mine::Existing();
    if (const auto& open = WorldMapHooks::Main().MinimapSetUnlockMinimap; open && mine)
        open(mine->Information.World);
}

void PrefabWorld::OnDisable() {
    // The wait dies with the panel's routines; the unlock must still end.
    if (Data_IsAnimationUnlocking) FinishUnlock();
}

void PrefabWorld::SetActive(bool blAcitve) {
    Owner()->SetActive(blAcitve);
}

// Reads the action from the tag and the world from the number on the clicked button. An unknown or
// missing tag does nothing but play the click sound.
engine::Routine PrefabWorld::OnClickFunc(engine::GameObject* cgEventCaller) {
    const auto* message = cgEventCaller ? cgEventCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const auto button = message ? ParseMember<endButtonType>(message->tag) : std::nullopt;
    if (button == endButtonType::UNLOCK_WORLD) {
        if (LobbyWorldList* list = List()) {
            // The list handles the request when there is one; otherwise it goes to the hook, if
            // that has been set.
            list->OnClick_Unlock(message->tagInt);
        } else if (const auto& ready = WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY) {
            ready(message->tagInt, false);
        }
    }
    MenuSounds::PlayClick();
    // Nothing here waits, but co_return is what makes this function a coroutine that can be
    // started as a routine.
    co_return;
}

}  // namespace game
