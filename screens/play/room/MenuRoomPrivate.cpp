// MenuRoomPrivate: creation, layout, the reset for a game, the item slots and their clicks, the
// blinds, the goal slots, the quest strip, the turn gauge and the boss caption. The room's
// tutorial steps and the story units are in MenuRoomPrivateTutorial.cpp.

#include "screens/play/room/MenuRoomPrivate.h"

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "core/media/ResourceManager.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/text/Item.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/base/MenuCameraShake.h"
#include "scenes/base/Scene.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreenLog.h"
#include "screens/play/PlaySeat.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/tutorial/MenuTutorial.h"
#include "screens/play/widgets/ClearConditionIconScale.h"
#include "screens/play/widgets/ObstacleInformation.h"
#include "screens/play/widgets/PrefabSlotTarget.h"

namespace game {
namespace {

// Points to the room that last ran Awake, without owning it. The static queries below read it.
MenuRoomPrivate* g_instance = nullptr;

template <class T>
engine::Handle<T> ComponentAt(engine::GameObject* parent, std::string_view path) {
    engine::GameObject* object = parent ? parent->Find(path) : nullptr;
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> ObjectAt(engine::GameObject* parent, std::string_view path) {
    return engine::Handle<engine::GameObject>(parent ? parent->Find(path) : nullptr);
}

void SetShown(engine::GameObject* object, bool blShown) {
    if (object) object->SetActive(blShown);
}

void Reanchor(engine::GameObject* object) {
    if (!object) return;
    for (engine::UIAnchor* anchor : object->GetComponentsInChildren<engine::UIAnchor>(true))
        anchor->UpdateAnchor();
}

// Pads the quest row numbers for their node names: 7 gives 07 and 12 stays 12. Meant for values
// from 0 up.
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

// --- the item slot record ---

void MenuRoomPrivate::srdItemSlot::SetItem(endItemIndex enItem) {
    ItemIndex = enItem;
    // The tags carry the item with the click: OnClickFunc parses tag2 back into an endItemIndex,
    // so both must change together with ItemIndex.
    if (engine::UIButtonMessage* message = BTMessage.Get()) {
        message->tagInt = static_cast<int>(enItem);
        message->tag2 = std::string(MemberName(enItem));
    }
}

// --- the instance ---

MenuRoomPrivate::MenuRoomPrivate() = default;

// Clears the pointer only if it still means this room; a newer room may have registered itself
// already and must not be dropped.
MenuRoomPrivate::~MenuRoomPrivate() {
    if (g_instance == this) g_instance = nullptr;
}

// Null until a room's Awake has registered it and after that room is destroyed, so callers have to
// check.
MenuRoomPrivate* MenuRoomPrivate::DataInstance_RoomPrivate() {
    return g_instance;
}

// Without a room there is no blind, so the answer is false.
bool MenuRoomPrivate::Is_Active_Blind() {
    return g_instance && g_instance->Data_Is_Active_Blind;
}

RoomDisplay::endBlindType MenuRoomPrivate::Type_Active_Blind() {
    return g_instance ? g_instance->Data_Type_Active_Blind : endBlindType::NONE;
}

// Looked up on first use and again whenever the held handle is empty. The result can still be
// null, and the callers here check it.
SceneRoomPrivate* MenuRoomPrivate::RoomScene() {
    if (!PrivateRoomScene)
        PrivateRoomScene = engine::Handle<SceneRoomPrivate>(Scene::GetPresentScene<SceneRoomPrivate>());
    return PrivateRoomScene.Get();
}

// --- creation ---

void MenuRoomPrivate::Awake() {
    engine::GameObject* root = Owner();
    // The three panels are found first, because the build steps below look up their own nodes
    // under them.
    Components.TransformContents = ObjectAt(root, "01. Board");
    Components.TransformTopContents = ObjectAt(root, "02. TopPanel");
    Components.TransformBottomContents = ObjectAt(root, "03. BottomPanel");
    engine::GameObject* board = Components.TransformContents.Get();
    engine::GameObject* bottom = Components.TransformBottomContents.Get();
    // An absent panel is only logged. The lookups under it then give empty handles, which the
    // later code passes over.
    if (!board || !Components.TransformTopContents || !bottom)
        Debug::LogError("[에러] 게임 화면의 패널이 없음 (Menu : MenuRoomPrivate)");
    Components.SpriteBlind1 = ComponentAt<engine::UISprite>(board, "_spBlindBG");
    Components.SpriteBlind2 = ComponentAt<engine::UISprite>(board, "_spBlindBGBottom/_obChildren");
    Components.DescMessagePanel = ObjectAt(board, "_wgMessage");
    Components.DescMessageLabel = ComponentAt<engine::UILabel>(board, "_wgMessage/_lbMessage");
    Components.ObjectBossCaption = ObjectAt(bottom, "_obBoss");
    SetShown(Components.ObjectBossCaption.Get(), false);
    Components.ObjectBossPortraitNormal = ObjectAt(bottom, "_obBoss/_spBossPortraitNormal");
    Components.ObjectBossPortraitCrying = ObjectAt(bottom, "_obBoss/_spBossPortraitCrying");

    BuildItemSlots();
    BuildBoard();
    BuildQuest();
    SetUpTargetSlots();
    engine::GameObject* turnBG =
        Components.TransformTopContents ? Components.TransformTopContents->Find("_spTurnBG") : nullptr;
    Components.ObjectTurn = ObjectAt(turnBG, "_lbTurnValue");
    Components.ObjectTurnCaption = ObjectAt(turnBG, "_lbTimeDesc");
    BuildScore();
    BuildObstacle();
    BuildStoryUnits();

    ClearTutorialList();
    // Needs the sprites found by BuildBoard and the slots found by BuildItemSlots, so it comes
    // after both. It puts the board in its normal colours with both blinds off.
    SetActiveBlind(false, endBlindType::NONE, 0, BLIND_ALPHA);
    Reanchor(turnBG);
    ReanchorAll();

    // Registered before the base Awake, so code reached from there already finds this room.
    g_instance = this;
    Menu::Awake();
}

void MenuRoomPrivate::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
    Menu::OnDestroy();
}

void MenuRoomPrivate::BuildItemSlots() {
    engine::GameObject* items =
        Components.TransformBottomContents ? Components.TransformBottomContents->Find("_obItem") : nullptr;
    // Node names count from 1 and the array from 0: slot 0 is MenuItem_Item_Slot_1. A slot that is
    // not found is logged and keeps empty handles.
    for (int i = 0; i < ITEM_SLOT_COUNT; ++i) {
        srdItemSlot& slot = Components.ItemSlots[static_cast<std::size_t>(i)];
        engine::GameObject* object =
            items ? items->Find("MenuItem_Item_Slot_" + std::to_string(i + 1)) : nullptr;
        if (!object)
            Debug::LogWarning("[경고] 게임 화면의 아이템 슬롯이 없음 (Slot : " + std::to_string(i + 1) + ")");
        slot.ObjectTransform = engine::Handle<engine::GameObject>(object);
        slot.ObjectSlot = engine::Handle<engine::GameObject>(object);
        slot.LabelCount = ComponentAt<engine::UILabel>(object, "_spGauge/_lbCount");
        slot.BTMessage = engine::Handle<engine::UIButtonMessage>(
            object ? object->GetComponent<engine::UIButtonMessage>() : nullptr);
        // Comes after BTMessage is set, because SetItem writes the item into that message's tags.
        slot.SetItem(SLOT_ITEMS[static_cast<std::size_t>(i)]);
    }
}

void MenuRoomPrivate::BuildBoard() {
    engine::GameObject* board = Components.TransformContents.Get();
    Components.Board.SpriteFrame = ComponentAt<engine::UISprite>(board, "_spBoardOutPanel");
    Components.Board.SpriteScoreBG = ComponentAt<engine::UISprite>(board, "_spBoardScoreBG");
    Components.Board.SpriteBoard = ComponentAt<engine::UISprite>(board, "_spBoard");
    Components.Board.LabelScore = ComponentAt<engine::UILabel>(board, "_lbScore");
    engine::GameObject* tiles = board ? board->Find("_spBoard") : nullptr;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* row = tiles ? tiles->Find("_obBoard_" + std::to_string(i)) : nullptr;
        for (int j = 0; j < 5; ++j) {
            engine::GameObject* tile = row ? row->Find("_spBoard_Tile_" + std::to_string(j)) : nullptr;
            // The arrays are indexed by tile first and row second: _spBoard_Tile_3 under
            // _obBoard_1 is stored at [3][1].
            Components.ObjectBoardArray[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] =
                engine::Handle<engine::GameObject>(tile);
            Components.ObjectEmptyBoardArray[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] =
                ObjectAt(tile, "_spEmpty");
        }
    }
    MenuTutorial::SetContainerOfSubTitle(tiles);
}

void MenuRoomPrivate::BuildQuest() {
    // The quest strip hangs directly on the menu's own object and not on one of the three panels.
    engine::GameObject* quest = Owner()->Find("04. Quest");
    srdQuest& strip = Components.Quest;
    strip.ObjectQuest = engine::Handle<engine::GameObject>(quest);
    strip.SpriteBG =
        engine::Handle<engine::UISprite>(quest ? quest->GetComponent<engine::UISprite>() : nullptr);
    strip.AnchorTitle = ComponentAt<engine::UIAnchor>(quest, "_spTitle");
    for (int i = 0; i < QUEST_MAX_SLOT; ++i) {
        srdQuestContent& row = strip.Contents[static_cast<std::size_t>(i)];
        engine::GameObject* object = quest ? quest->Find("_obContent_" + TwoDigits(i)) : nullptr;
        row.Index = i;
        row.LabelContent = ComponentAt<engine::UILabel>(object, "_lbContent");
        row.LabelClear = ComponentAt<engine::UILabel>(object, "_lbContentClear");
        row.LabelClearGrade = ComponentAt<engine::UILabel>(object, "_lbContentClearGrade");
        row.LabelClearTail = ComponentAt<engine::UILabel>(object, "_lbContentClearTail");
        row.Icon = ComponentAt<engine::UISprite>(object, "_spIcon");
    }
    SetShown(quest, false);
}

void MenuRoomPrivate::BuildScore() {
    engine::GameObject* slider =
        Components.TransformTopContents ? Components.TransformTopContents->Find("_obScoreSlider") : nullptr;
    cldScoreRate& score = Components.Score;
    score.ScoreGauge = ComponentAt<engine::UISprite>(slider, "_spScoreSlider");
    // The full width is measured once and used by DrawGauge to place the star marks, so it has to
    // be known before the first draw.
    score.GaugeWidth = score.ScoreGauge ? static_cast<float>(score.ScoreGauge->Width()) : 0.0f;
    for (int i = 0; i < 3; ++i)
        score.StarObject[static_cast<std::size_t>(i)] =
            ComponentAt<engine::UISprite>(slider, "_spStar" + std::to_string(i + 1));
    DrawGauge(0.0);
    // Comes after DrawGauge, which may light stars itself, so the room starts with none lit.
    SetStar(0);
}

void MenuRoomPrivate::BuildObstacle() {
    engine::GameObject* top = Components.TransformTopContents.Get();
    engine::GameObject* place = top ? top->Find("Pre_Obstacle") : nullptr;
    ObstacleInformation* panel = place ? place->GetComponent<ObstacleInformation>() : nullptr;
    // A clone is made only when the place exists and holds no panel yet, so a template that brings
    // its own does not get a second one.
    if (!panel && place && ResourceManager::IsUsable()) {
        // The place holds the panel's clone.
        engine::GameObject* clone =
            ResourceManager::Instance()->ClonePrefab(ObstacleInformation::kTemplateName, place, true, false);
        panel = clone ? clone->GetComponent<ObstacleInformation>() : nullptr;
    }
    if (!panel) Debug::LogWarning("[경고] 게임 화면의 방해 패널이 없음");
    Components.Obstacle = engine::Handle<ObstacleInformation>(panel);
}

void MenuRoomPrivate::BuildStoryUnits() {
    engine::GameObject* units =
        Components.TransformBottomContents ? Components.TransformBottomContents->Find("_obUnits") : nullptr;
    // Units are numbered from 1 in the template. They start hidden, as does the moving one.
    for (int i = 0; i < MAX_STORY_UNIT_SLOT; ++i) {
        auto& slot = Components.StoryUnitSlot[static_cast<std::size_t>(i)];
        slot = ObjectAt(units, "_spUnit" + std::to_string(i + 1));
        SetShown(slot.Get(), false);
    }
    Components.StoryMovingUnit = ObjectAt(units, "_spMoveUnit");
    SetShown(Components.StoryMovingUnit.Get(), false);
}

void MenuRoomPrivate::ReanchorAll() {
    Reanchor(Owner());
}

// --- layout at the start ---

void MenuRoomPrivate::Start() {
    Menu::Start();
    (void)RoomScene();
    // Runs before the safe area step, which shifts the panels from the positions they have at that
    // moment.
    ReanchorAll();
    const Mine* mine = Mine::Existing();
    CoordinateTutorialList(mine ? mine->SceneInformation.StageIndex : -1);
    LayOutForSafeArea(API::GetSafeAreaY());
}

// Moves the top panel down by the whole inset and the board by half: an inset of 60 lowers them by
// 60 and 30. The shift is relative to the present position, so a second call would move everything
// again.
void MenuRoomPrivate::LayOutForSafeArea(float flSafeArea) {
    if (flSafeArea == 0.0f) return;
    engine::GameObject* top = Components.TransformTopContents.Get();
    if (engine::GameObject* panel = top ? top->Find("_spTopPanel") : nullptr) {
        const engine::Vec3 p = panel->LocalPosition();
        panel->SetLocalPosition({p.x, p.y - flSafeArea, p.z});
    }
    if (top) {
        // Updated after the panel has moved, so these anchors work from its new position.
        Reanchor(top->Find("_spTurnBG"));
        Reanchor(top->Find("_obScoreSlider/_spScoreSlider"));
        Reanchor(top->Find("_obMission/_lbMissionCaption"));
    }
    if (engine::GameObject* board = Components.TransformContents.Get()) {
        const engine::Vec3 p = board->LocalPosition();
        board->SetLocalPosition({p.x, p.y - flSafeArea / 2.0f, 0.0f});
        // The scene gets the board's new height so that its units can be brought in line with the
        // lowered board.
        if (SceneRoomPrivate* room = RoomScene()) room->UpdateUnitPosition(board->LocalPosition().y);
    }
}

// Gives the local position, or zero when the board sprite was not found.
engine::Vec2 MenuRoomPrivate::BoardPosition() const {
    const engine::UISprite* sprite = Components.Board.SpriteBoard.Get();
    if (!sprite) return {};
    const engine::Vec3 p = sprite->Owner()->LocalPosition();
    return {p.x, p.y};
}

// Reads Position() where BoardPosition reads LocalPosition(), so the two results must not be
// compared as if they shared one origin.
engine::Vec2 MenuRoomPrivate::BottomPanelPosition() const {
    engine::GameObject* bottom = Components.TransformBottomContents.Get();
    engine::GameObject* panel = bottom ? bottom->Find("_spBottomPanel") : nullptr;
    if (!panel) return {};
    const engine::Vec3 p = panel->Position();
    return {p.x, p.y};
}

void MenuRoomPrivate::CoordinateLanguageByChangeLocalizationType() {
    Menu::CoordinateLanguageByChangeLocalizationType();
    OnChangeHurdleState();
}

bool MenuRoomPrivate::SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                                   bool blEnableMessage) {
    // The result tells whether the base placed the panel, not whether it can be seen, since it is
    // switched off again before the return.
    const bool placed = Menu::SetClickPreventionPanelDepth(itDepth, flAlpha, goTarget, blEnableMessage);
    // The room's drag blind dims the board; the shared panel would block the swipe.
    SetClickPreventionPanelActive(false);
    return placed;
}

// --- the reset for a game ---

void MenuRoomPrivate::Reset() {
    if (!GetActive()) SetActive(true, false);
    InitializeCameraShake(this);
    SetStar(0);
    DrawGauge(0.0);
    OnChangeBossCaptionState(static_cast<int>(endBossStageImage::NONE));
    if (ObstacleInformation* panel = Components.Obstacle.Get()) panel->SetActive(false);
    // SizeQuest measures the printed texts, so those of the last game must not remain.
    for (srdQuestContent& row : Components.Quest.Contents)
        for (engine::UILabel* label : {row.LabelContent.Get(), row.LabelClear.Get(),
                                       row.LabelClearGrade.Get(), row.LabelClearTail.Get()})
            PlayLabels::SetText(label, "");
    // The stamps are cleared through the widgets in the goal places, which still stand from the
    // previous setup.
    for (int i = 0; i < MAX_COUNT_CLEAR_LABEL; ++i) {
        OnActiveClearStamp(i, false);
        OnActiveFailedStamp(i, false);
    }
    // Hides the goal places again, so the next game's goals get their icons chosen anew.
    SetUpTargetSlots();
    UpdateItemSlot(true);
    SetActiveItemDesc(false, endItemIndex::ITEM_INDEX_UNKNOWN);
    PlayLabels::SetText(Components.Board.LabelScore.Get(), "0");
    ResetLastCheckTutorialCondition();
}

// --- item slots ---

void MenuRoomPrivate::UpdateItemSlot(bool blClearBlind) {
    Mine* mine = Mine::Existing();
    // Without player data there are no counts to show, and the slots keep their present look.
    if (!mine) return;
    const Item* items = Item::IsUsable() ? Item::Instance() : nullptr;
    for (srdItemSlot& slot : Components.ItemSlots) {
        const int count = static_cast<int>(mine->GetItemCount(slot.ItemIndex));
        // Runs once for each slot. Afterwards the stored blind type is ITEM although no blind is
        // active, so the type must not be read without the flag.
        if (blClearBlind)
            SetActiveBlind(false, endBlindType::ITEM, static_cast<int>(slot.ItemIndex), BLIND_ALPHA);
        if (engine::UILabel* label = slot.LabelCount.Get()) {
            // An empty stock shows a plus sign in its own font size in place of 0; clicking such a
            // slot leads to the shop in OnClickItem.
            label->SetFontSize(count <= 0 ? COUNT_FONT_SIZE_EMPTY : COUNT_FONT_SIZE);
            PlayLabels::SetText(label, count <= 0 ? std::string("+") : std::to_string(count));
        }
        // The slot opens once the player's stage reaches the item's use stage: with a use stage of
        // 12 it is locked at 11 and open at 12. Without the item table the limit is 0.
        const int useStage = items ? items->GetUseStage(slot.ItemIndex) : 0;
        slot.IsEnable = mine->Information.Stage >= useStage;
        engine::GameObject* object = slot.ObjectSlot.Get();
        if (!object) continue;
        SetShown(object->Find("_spLock"), !slot.IsEnable);
        SetShown(object->Find("_spGauge"), slot.IsEnable);
        // SetActiveBlind skips locked slots, so a check mark left on one has to be removed here.
        if (!slot.IsEnable) SetShown(object->Find("_spCheck"), false);
        if (auto icon = ComponentAt<engine::UISprite>(object, "_spIcon"))
            icon->SetColor(slot.IsEnable ? DEFAULT_COLOR : LOCKED_ICON_COLOR);
        // Switching off the touch area keeps a locked slot from sending clicks, as OnClickItem
        // does not look at IsEnable.
        if (auto* area = object->GetComponent<engine::UITouchArea>()) area->SetEnabled(slot.IsEnable);
    }
}

void MenuRoomPrivate::OnClickItem(endItemIndex enItem, bool blFromTutorial) {
    // A click marked as coming from the tutorial uses no item and opens no shop.
    if (blFromTutorial) return;
    SceneRoomPrivate* room = Scene::GetPresentScene<SceneRoomPrivate>();
    if (!room) return;
    // A blind of another kind blocks the items, while an item blind lets the click through, so the
    // slots still answer during item use.
    if (Data_Is_Active_Blind && Data_Type_Active_Blind != endBlindType::ITEM) return;
    const GameBoard* board = PlaySeat::Board();
    // Items can be asked for only while the board is idle. The test stands before the stock check,
    // so the shop does not open in the middle of a move either.
    if (!board || board->GetState() != endBoardState::IDLE) return;
    const Mine* mine = Mine::Existing();
    // With none in stock the click opens the shop through the hook, if one is set, and the item
    // use is not requested.
    if (!mine || static_cast<int>(mine->GetItemCount(enItem)) <= 0) {
        if (const auto& shop = PlayScreenHooks::Main().ShowShopItem)
            shop(HighestMenu(), enItem);
        else
            Debug::LogWarning("[경고] 아이템 상점을 열 수 없음 (Item : " + std::string(MemberName(enItem)) +
                              ")");
        return;
    }
    // Only a request: the stock is not lowered here.
    room->OnRequestItemUse(enItem);
}

// --- clicks ---

engine::Routine MenuRoomPrivate::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const std::optional<endButtonType> button =
        message ? ParseMember<endButtonType>(message->tag) : std::optional<endButtonType>{};
    // An absent message or a tag that names no member ends the click here, before the base handler
    // is reached.
    if (!button) {
        PlayScreenLog::UnknownButton();
        co_return;
    }
    switch (*button) {
        case endButtonType::SELECT_ITEM: {
            const auto item = ParseMember<endItemIndex>(message->tag2);
            if (item) OnClickItem(*item, message->tagBool);
            // The tutorial mark counts for one click, so it is cleared as soon as OnClickItem has
            // received it.
            message->tagBool = false;
            break;
        }
        case endButtonType::PAUSE: {
            const Mine* mine = Mine::Existing();
            // The stage is not left between the game's end and its result (the room's back key
            // holds back the same way).
            if (const GameBoard* board = mine ? mine->Board : nullptr;
                board && board->IsGameOverRequested() &&
                !board->IsSetFlag(endBoardFlag::GAME_RESULT_RECEIVED)) {
                Debug::Log("[안내] 게임 결과를 기다리는 중이라 일시 정지를 열지 않음");
                // Only the pause menu is held back; the click is still logged and handed to the
                // base handler below.
                break;
            }
            MenuPause::Show(HighestMenu(), mine ? mine->SceneInformation.StageIndex : 0);
            break;
        }
        case endButtonType::QUEST:
            ShowBubble(static_cast<int>(MenuSubtitle::endTabType::DESC_QUEST),
                       Components.Quest.SpriteBG ? Components.Quest.SpriteBG->Owner() : nullptr);
            break;
        case endButtonType::SCORE_INCREASE:
            ShowBubble(static_cast<int>(MenuSubtitle::endTabType::SCORE_INCREASE), nullptr);
            break;
        case endButtonType::CLOSE_DESC:
            // Cancelling goes through the room scene, which got the item request in the first
            // place; the blind and the description are not touched here.
            if (SceneRoomPrivate* room = RoomScene()) room->RequestCancelItemUse();
            break;
        default:
            break;
    }
    PlayScreenLog::Clicked(*this, goCaller);
    // The two bubble buttons are finished at this point, and the others go on to the base handler.
    if (*button == endButtonType::QUEST || *button == endButtonType::SCORE_INCREASE) co_return;
    co_await Menu::OnClickFunc(goCaller);
}

// The tab arrives as a plain number and is cast back, so callers must pass a value of
// MenuSubtitle::endTabType.
void MenuRoomPrivate::ShowBubble(int enTab, engine::GameObject* goAnchor) {
    MenuSubtitle::Show(this, static_cast<MenuSubtitle::endTabType>(enTab), goAnchor, "", "", "", false);
}

// --- blinds and the description panel ---

void MenuRoomPrivate::SetActiveBlind(bool blActive, endBlindType enType, int itParam, float flAlpha) {
    // Is_Active_Blind, Type_Active_Blind and OnClickItem read these two. The type is stored even
    // when the blind is switched off, so it has a meaning only while the flag is true.
    Data_Type_Active_Blind = enType;
    Data_Is_Active_Blind = blActive;
    const engine::Color tint = blActive ? DISABLE_COLOR : DEFAULT_COLOR;
    if (auto* frame = Components.Board.SpriteFrame.Get()) frame->SetColor(tint);
    if (auto* scoreBG = Components.Board.SpriteScoreBG.Get()) scoreBG->SetColor(tint);
    if (auto* board = Components.Board.SpriteBoard.Get()) board->SetColor(tint);
    if (auto* score = Components.Board.LabelScore.Get()) score->SetColor(tint);
    for (engine::UISprite* blind : {Components.SpriteBlind1.Get(), Components.SpriteBlind2.Get()}) {
        if (!blind) continue;
        blind->SetAlpha(flAlpha);
        blind->Owner()->SetActive(blActive);
    }
    // The slot of the item in use is marked as the one that stays clickable.
    for (srdItemSlot& slot : Components.ItemSlots) {
        engine::GameObject* object = slot.ObjectSlot.Get();
        // Locked slots are left out; UpdateItemSlot keeps their check mark hidden.
        if (!object || !slot.IsEnable) continue;
        // For an item blind itParam is the item's index. Only the slot holding that item gets the
        // mark, and switching the blind off removes it from the open slots.
        const bool chosen =
            blActive && enType == endBlindType::ITEM && static_cast<int>(slot.ItemIndex) == itParam;
        SetShown(object->Find("_spCheck"), chosen);
    }
}

void MenuRoomPrivate::SetActiveItemDesc(bool blActive, endItemIndex enItem) {
    std::string text;
    const auto& table = Item::ITEM_INFORMATION();
    // An item the table does not know, such as the unknown index passed by Reset, gives an empty
    // text, which also wipes the last description.
    if (const auto it = table.find(enItem); it != table.end() && Item::IsUsable())
        text = Item::Instance()->GetDescUse(it->second.ProductID);
    SetShown(Components.DescMessagePanel.Get(), blActive);
    PlayLabels::SetText(Components.DescMessageLabel.Get(), text);
}

// --- goal slots ---

PrefabSlotTarget* MenuRoomPrivate::TargetSlotWidget(int itSlot) const {
    // An index out of range gives null, so the stamp methods can pass theirs on unchecked.
    if (itSlot < 0 || itSlot >= MAX_COUNT_CLEAR_LABEL) return nullptr;
    engine::GameObject* place = Components.TargetSlot[static_cast<std::size_t>(itSlot)].Get();
    return place ? place->GetComponentInChildren<PrefabSlotTarget>(true) : nullptr;
}

void MenuRoomPrivate::SetUpTargetSlots() {
    engine::GameObject* mission =
        Components.TransformTopContents ? Components.TransformTopContents->Find("_obMission") : nullptr;
    for (int i = 0; i < MAX_COUNT_CLEAR_LABEL; ++i) {
        engine::GameObject* place = mission ? mission->Find("_obSlot" + std::to_string(i + 1)) : nullptr;
        Components.TargetSlot[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(place);
        if (!place) continue;
        // Being hidden also serves as a mark: UpdateClearCondition chooses the icon and its size
        // only for a place that is not active yet.
        place->SetActive(false);
        if (PrefabSlotTarget* slot =
                PrefabSlotTarget::Attach(place, PrefabSlotTarget::endSlotParent::GAME_ROOM))
            slot->ResetComponents();
    }
}

void MenuRoomPrivate::OnInitializeClearCondition() {
    UpdateClearCondition();
}

void MenuRoomPrivate::OnUpdateClearCondition() {
    UpdateClearCondition();
}

// Serves both the first setup and each later update. The look of a goal is chosen when its place
// is first shown, and the progress numbers are written on each call.
void MenuRoomPrivate::UpdateClearCondition() {
    GameMonster* monster = RoomMonster();
    if (!monster) return;
    for (int order = 0; order < MAX_COUNT_CLEAR_LABEL; ++order) {
        engine::GameObject* place = Components.TargetSlot[static_cast<std::size_t>(order)].Get();
        PrefabSlotTarget* slot = TargetSlotWidget(order);
        if (!place || !slot) continue;
        const std::optional<srdHurdle> goal =
            monster->GetHurdle(endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN, order);
        // A stage with fewer main goals leaves the places after them empty, as the start popup
        // and the goal popup do; only a goal without a kind shows the closed look.
        if (!goal) continue;
        // RawInfo is part of the test because it is dereferenced below to choose the icon.
        const bool hasKind =
            goal && goal->Type.Value() != endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE && goal->RawInfo;
        // Skipped once the place is active, so an update in the middle of a game changes the
        // numbers but not the icon or its size.
        if (!place->ActiveSelf()) {
            float scale = ClearConditionIconScale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_NONE;
            if (hasKind)
                scale = slot->CoordinateTargetLook(*goal->RawInfo, true);
            else
                slot->CoordinateTargetClose();
            slot->SetIconSize(scale);
        }
        if (hasKind) {
            int count = 0;
            int maximum = 0;
            monster->GetCompleteProgress(order, count, maximum);
            slot->CoordinateTargetValue(count, maximum);
        }
        // Comes last, since the test above needs the state from before this call.
        place->SetActive(true);
    }
}

void MenuRoomPrivate::OnActiveClearStamp(int itSlot, bool blShown) {
    if (PrefabSlotTarget* slot = TargetSlotWidget(itSlot)) slot->ShowCompleteImage(blShown);
}

void MenuRoomPrivate::OnActiveFailedStamp(int itSlot, bool blShown) {
    if (PrefabSlotTarget* slot = TargetSlotWidget(itSlot)) slot->ShowFailureImage(blShown);
}

// --- the quest strip ---

void MenuRoomPrivate::OnInitializeQuest() {
    SizeQuest();
}

void MenuRoomPrivate::OnUpdateQuest() {
    SizeQuest();
}

void MenuRoomPrivate::OnQuestSlotDontPassHurdle(int /*itIndex*/) {
    SizeQuest();
}

// Fits the strip's background to the star goals and their printed texts. It does not write the
// texts, so they have to be set before it is called.
void MenuRoomPrivate::SizeQuest() {
    const GameMonster* monster = RoomMonster();
    if (!monster || !monster->GetHurdleActive()) return;
    const GameBoard* board = PlaySeat::Board();
    if (board && board->IsSetFlag(endBoardFlag::NO_PROC_STAR)) return;
    // Counts the star goals that have a kind, up to QUEST_MAX_SLOT. With five goals, two of them
    // main and one star goal without a kind, the result is 2. The loops below then read rows 0 and
    // 1, which means the rows have to be filled from the top without gaps.
    int rows = 0;
    for (int i = 0; i < monster->TotalHurdleCount && rows < QUEST_MAX_SLOT; ++i) {
        if (monster->GetHurdlePriorityType(i) != endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_STAR)
            continue;
        if (monster->GetHurdleType(i) == endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE) continue;
        ++rows;
    }
    float widest = 0.0f;
    for (int i = 0; i < rows; ++i) {
        const srdQuestContent& row = Components.Quest.Contents[static_cast<std::size_t>(i)];
        float width = 0.0f;
        const std::array<engine::UILabel*, 4> labels = {row.LabelContent.Get(), row.LabelClear.Get(),
                                                        row.LabelClearGrade.Get(), row.LabelClearTail.Get()};
        for (std::size_t l = 0; l < labels.size(); ++l) {
            engine::UILabel* label = labels[l];
            // Labels that are not active take no room. While the whole strip is hidden this
            // applies to each of them, and the width stays 0.
            if (!label || !label->Owner()->ActiveInHierarchy()) continue;
            // A gap of 10 follows each of the first three labels and 3 follows the last: printed
            // widths of 80, 40, 30 and 20 add up to 90 + 50 + 40 + 23 = 203.
            width += label->PrintedSize().x + (l < 3 ? 10.0f : 3.0f);
        }
        widest = std::max(widest, width);
    }
    // The fraction of the widest row is cut off before the margin is added. Each counted row adds
    // one height interval, so no rows leave the default height.
    if (engine::UISprite* bg = Components.Quest.SpriteBG.Get())
        bg->SetDimensions(static_cast<int>(widest) + QUEST_BG_WIDTH_INTERVAL,
                          DEFAULT_QUEST_BG_HEIGHT + QUEST_BG_HEIGHT_INTERVAL * rows);
    // Updated after the background has its new size, so the title is placed by that size and not
    // by the old one.
    if (engine::UIAnchor* title = Components.Quest.AnchorTitle.Get()) {
        title->SetEnabled(true);
        title->UpdateAnchor();
    }
    for (int i = 0; i < rows; ++i) {
        const srdQuestContent& row = Components.Quest.Contents[static_cast<std::size_t>(i)];
        // The label's parent is the row object, so this updates the anchors of the whole row and
        // not just those of the label.
        if (row.LabelContent) Reanchor(row.LabelContent->Owner()->Parent());
    }
}

// --- the turn gauge and the stars ---

void MenuRoomPrivate::OnInitializeScore(const std::string& /*stStarScore*/, int itLimitTurn) {
    // The star scores are taken from the board and not from the text argument; without a board
    // they stay 0.
    std::array<int, 3> thresholds{};
    if (const GameBoard* board = PlaySeat::Board())
        for (std::size_t i = 0; i < thresholds.size(); ++i)
            thresholds[i] = static_cast<int>(board->StarScore[i]);
    cldScoreRate& score = Components.Score;
    score.Gauge.PlaceMarks(thresholds, itLimitTurn);
    // Drawn even if the fill is unchanged, because the marks have just been given new places.
    DrawGauge(score.Gauge.Fill());
}

void MenuRoomPrivate::OnUpdateTurn(int itTurnsLeft, int itGivenTurn) {
    cldScoreRate& score = Components.Score;
    const int before = score.Gauge.Base();
    score.Gauge.SetTarget(itTurnsLeft, itGivenTurn);
    // The marks depend on the gauge's base, so a new base is drawn at once. With the same base
    // only the target has changed, and OnUpdate moves the fill towards it.
    if (score.Gauge.Base() != before) DrawGauge(score.Gauge.Fill());
}

void MenuRoomPrivate::OnUpdate() {
    cldScoreRate& score = Components.Score;
    // Step reports whether the fill has changed, so frames without movement draw nothing.
    if (score.Gauge.Step(engine::Clock::Main().Time())) DrawGauge(score.Gauge.Fill());
}

// Each change of the gauge goes through here, which keeps the gauge's model, the sprite, the star
// marks and the lit stars in step.
void MenuRoomPrivate::DrawGauge(double flValue) {
    cldScoreRate& score = Components.Score;
    score.Gauge.SetFill(flValue);
    if (engine::UISprite* gauge = score.ScoreGauge.Get()) gauge->SetFillAmount(static_cast<float>(flValue));
    // The marks follow the gauge's base.
    for (int i = 0; i < 3; ++i) {
        engine::UISprite* star = score.StarObject[static_cast<std::size_t>(i)].Get();
        engine::UISprite* gauge = score.ScoreGauge.Get();
        if (!star || !gauge) continue;
        const engine::Vec3 at = star->Owner()->LocalPosition();
        const float left = gauge->Owner()->LocalPosition().x;
        // The gauge and the stars are both direct children of the slider, so their local x values
        // can be added. The mark is placed within the full gauge width, not the filled part.
        star->Owner()->SetLocalPosition(
            {left + score.Gauge.MarkX(i, score.GaugeWidth, STAR_ICON_OFFSET), at.y, at.z});
    }
    const GameBoard* board = PlaySeat::Board();
    const bool succeeding =
        board && board->ProcessInformation.GameOverReason == endGameOverReason::GAME_OVER_SUCCESS;
    // An empty result means the stars stay as they are.
    if (const std::optional<int> stars = score.Gauge.StarsToLight(succeeding)) SetStar(*stars);
}

// A count of 2 lights the first two stars and turns the third off. The count is stored as given,
// without limiting it to the number of stars.
void MenuRoomPrivate::SetStar(int itCount) {
    cldScoreRate& score = Components.Score;
    for (int i = 0; i < 3; ++i)
        if (engine::UISprite* star = score.StarObject[static_cast<std::size_t>(i)].Get())
            star->SetSpriteName(std::string(i + 1 <= itCount ? IMAGE_SCORE_STAR_ON : IMAGE_SCORE_STAR_OFF));
    score.Star = itCount;
}

void MenuRoomPrivate::OnUpdateScore(int itScore) {
    PlayLabels::SetText(Components.Board.LabelScore.Get(), API::IntToStr(itScore, true));
}

// --- boss caption, interferences, nothing moved ---

void MenuRoomPrivate::OnChangeBossCaptionState(int itImage) {
    const auto image = static_cast<endBossStageImage>(itImage);
    SetShown(Components.ObjectBossCaption.Get(), image != endBossStageImage::NONE);
    // The portraits lie under the caption, so once that is hidden they need no change.
    if (image == endBossStageImage::NONE) return;
    SetShown(Components.ObjectBossPortraitNormal.Get(), image == endBossStageImage::NORMAL);
    SetShown(Components.ObjectBossPortraitCrying.Get(), image == endBossStageImage::CRYING);
}

void MenuRoomPrivate::OnChangeObstacleState() {
    // On a boss stage the portrait follows the interferences left: none or fewer shows the crying
    // one, one or more the normal one. On other stages the caption is not touched, but the
    // obstacle panel is informed all the same.
    GameMonster* monster = RoomMonster();
    if (monster && monster->StageClass == endRoomStageClass::ROOM_STAGE_CLASS_BOSS)
        OnChangeBossCaptionState(static_cast<int>(monster->GetTotalDisturbCount(false) <= 0
                                                      ? endBossStageImage::CRYING
                                                      : endBossStageImage::NORMAL));
    if (ObstacleInformation* panel = Components.Obstacle.Get()) panel->OnChangeObstacleState(monster);
}

void MenuRoomPrivate::OnElementCanNotMove() {
    // The bubble is placed by the board sprite; if that was not found it gets no anchor.
    ShowBubble(static_cast<int>(MenuSubtitle::endTabType::DESC_NOT_MOVE),
               Components.Board.SpriteBoard ? Components.Board.SpriteBoard->Owner() : nullptr);
}

}  // namespace game
