/*
 * Lays out the start popup of a stage, keeps the boosters picked for it and sends the request to
 * enter the room. Show opens the menu and then calls Coordinate, which copies the stage's data and
 * fills title, goals and boosters from it. Taps arrive in OnClickFunc, which toggles a booster
 * through OnClickItem or goes on to OnStartGame. The REQUESTED_GAME_START flag in Main ties the
 * steps together: it is raised before the request, holds back further starts and booster taps, and
 * is lowered when the request fails or the popup is opened again.
 */
#include "screens/play/ready/MenuGameReady.h"

#include <algorithm>

#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "data/text/Item.h"
#include "data/tutorial/srdTutorialElement.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/PrefabClickPrevention.h"
#include "menus/helpers/MenuConfirmAnswers.h"
#include "menus/loading/MenuLoading.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreenLog.h"
#include "screens/play/widgets/GoalLimitStrip.h"
#include "screens/play/widgets/GoalSlotLayout.h"
#include "screens/play/widgets/PrefabSlotTarget.h"

namespace game {
namespace {

using RequestType = endRoomRequestType;

constexpr const char* kTargetPath = "04. Content/_obTarget/";
constexpr const char* kItemPath = "04. Content/_obItem/";

template <class T>
T* ComponentAt(const engine::GameObject* root, std::string_view path) {
    // A missing root, object or component gives null, so a prefab without the part is tolerated by
    // the callers' checks.
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

void ShowObject(engine::GameObject* object, bool blShown) {
    if (object) object->SetActive(blShown);
}

void UpdateAnchor(engine::GameObject* object) {
    if (auto* anchor = object ? object->GetComponent<engine::UIAnchor>() : nullptr) anchor->UpdateAnchor();
}

}  // namespace

// Coordinate has to follow the opening, because OnBeforeVisible resets the stage index to -1.
MenuGameReady* MenuGameReady::Show(Menu* cmOpener, int itStageIndex) {
    auto* menu = OpenMenu<MenuGameReady>(cmOpener, Scene::GetMenuCameraLayer());
    if (menu) menu->Coordinate(itStageIndex);
    return menu;
}

void MenuGameReady::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    Components.LevelGroup =
        engine::Handle<engine::UIWidget>(ComponentAt<engine::UIWidget>(root, "01. Title/_spHeader/_obLevel"));
    Components.LevelText = engine::Handle<engine::UILabel>(
        ComponentAt<engine::UILabel>(root, "01. Title/_spHeader/_obLevel/_lbLevelText"));
    Components.LevelValue = engine::Handle<engine::UILabel>(
        ComponentAt<engine::UILabel>(root, "01. Title/_spHeader/_obLevel/_lbLevelValue"));
    Components.BossStage = engine::Handle<engine::GameObject>(root->Find("01. Title/_spBossStage"));
    for (int i = 0; i < MAX_COUNT_CLEAR_LABEL; ++i) {
        // Slot objects are numbered from 1, so index 0 looks for _obSlot1.
        engine::GameObject* place = root->Find(std::string(kTargetPath) + "_obSlot" + std::to_string(i + 1));
        Components.TargetSlot[i] = engine::Handle<engine::GameObject>(place);
        if (!place) continue;
        if (PrefabSlotTarget* slot =
                PrefabSlotTarget::Attach(place, PrefabSlotTarget::endSlotParent::MENU_GAME_READY))
            slot->ResetComponents();
        // Places start hidden and appear only when a stage's goals are laid on them.
        place->SetActive(false);
    }
    GoalLimitStrip::Bind(root, std::string(kTargetPath) + "_spDesc/", Components.TurnTypeIcon,
                         Components.TimeTypeIcon, Components.TurnLimit, Components.TurnDesc);
    SelectedItems.clear();
    UsePreventPanelClickClose = true;
    PreventPanelClickCloseFunctionName = "OnClickClose";
    PreventPanelClickCloseFunctionTagString = "CLOSE_MENU";
}

// A start left pending by an earlier showing would block the start button for good, so the guard
// is lowered here. The index stays at -1, no stage, until Coordinate sets it.
void MenuGameReady::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    Main::UnsetFlag(Main::REQUESTED_GAME_START);
    Data_Stage_Index = -1;
}

// The stage's element is copied, so the later steps read this popup's own data and not the stage
// table. An unknown stage is logged and still laid out, with its number but without goals or a
// boss mark.
void MenuGameReady::Coordinate(int itStageIndex) {
    Data_Stage_Index = itStageIndex;
    Data_Stage_Element.reset();
    if (Stage* stages = Stage::IsUsable() ? Stage::Instance() : nullptr)
        if (const cldStageElement* element = stages->GetStageElement(itStageIndex))
            Data_Stage_Element = *element;
    if (!Data_Stage_Element)
        Debug::LogWarning("[경고] 스테이지 정보가 없음 (Stage : " + std::to_string(itStageIndex) + ")");
    CoordinateTitle();
    CoordinateTargets();
    // The unknown item asks for a fresh layout, which drops the picks made for the stage shown
    // before.
    CoordinateItems(endItemIndex::ITEM_INDEX_UNKNOWN);
    // Comes last, when the title, goals and booster slots are already in place.
    CheckTutorial(endTutorialConditionType::NONE, itStageIndex, -1, MenuTutorialCheck::NONE);
}

void MenuGameReady::CoordinateTitle() {
    engine::UILabel* caption = Components.LevelText.Get();
    engine::UILabel* number = Components.LevelValue.Get();
    PlayLabels::SetText(number, std::to_string(Data_Stage_Index));
    // The group spans caption and number, so the pair stays centred under the header.
    for (engine::UILabel* label : {caption, number}) {
        if (!label) continue;
        // The text is processed at once, so that the width read below belongs to the new number
        // and not to the one before it.
        label->ProcessText();
        UpdateAnchor(label->Owner());
    }
    if (engine::UIWidget* group = Components.LevelGroup.Get(); group && caption && number) {
        // Measures from the caption's position to the far end of the number. With the caption at x
        // = -60 and the number at x = 20 with a width of 40, the group becomes 20 + 40 + 60 = 120
        // wide.
        const float width = number->Owner()->LocalPosition().x + static_cast<float>(number->Width()) -
                            caption->Owner()->LocalPosition().x;
        group->SetWidth(static_cast<int>(width));
        // The anchors are applied a second time because the group's width has just changed under
        // them.
        UpdateAnchor(caption->Owner());
        UpdateAnchor(number->Owner());
    }
    // The mark is also hidden when the stage has no data, so one left from a boss stage does not
    // remain.
    ShowObject(Components.BossStage.Get(),
               Data_Stage_Element && Data_Stage_Element->StageType == endStageType::BOSS);
}

void MenuGameReady::CoordinateTargets() {
    if (!Data_Stage_Element) {
        // An empty list with a count of 0 leaves no goals from the stage shown before.
        GoalSlotLayout::Lay(Components.TargetSlot, {}, 0, POSITION_TARGET_LIST, std::nullopt);
        return;
    }
    const std::vector<cldHurdleElement>& goals = Data_Stage_Element->List_Main_Hurdle;
    GoalSlotLayout::Lay(Components.TargetSlot, goals, static_cast<int>(goals.size()), POSITION_TARGET_LIST,
                        std::nullopt);
    const endRoomStageClearType type = Data_Stage_Element->DataClearType;
    // Time stages keep their limit in a field of their own; every other clear type uses the turn
    // count.
    const int limit = type == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME ? Data_Stage_Element->Time
                                                                                : Data_Stage_Element->Turn;
    GoalLimitStrip::Show(type, limit, Components.TurnTypeIcon, Components.TimeTypeIcon, Components.TurnLimit,
                         Components.TurnDesc);
}

// Slots are numbered from 1 and looked up by name on each call. The result is null for a number
// the prefab does not have, so callers check it.
engine::GameObject* MenuGameReady::ItemSlot(int itSlot) const {
    return Owner()->Find(std::string(kItemPath) + "MenuItem_Item_Slot_" + std::to_string(itSlot));
}

// Runs in two ways. With the unknown item it starts over, clearing the picks and their check
// marks. With a real item it refreshes counts and locks, keeps the picks, and then acts as if that
// item had been tapped.
void MenuGameReady::CoordinateItems(endItemIndex enAdded) {
    Mine* mine = Mine::Existing();
    if (!mine) return;
    PlayLabels::SetKey(ComponentAt<engine::UILabel>(Owner(), std::string(kItemPath) + "_lbBooster"),
                       "TEXT_GAME_READY_SELECT_ITEM");
    const bool fresh = enAdded == endItemIndex::ITEM_INDEX_UNKNOWN;
    if (fresh) SelectedItems.clear();
    for (int number = 1; number <= MAX_COUNT_ITEM_SLOT; ++number) {
        engine::GameObject* slot = ItemSlot(number);
        if (!slot) continue;
        if (fresh) ShowObject(slot->Find("_spCheck"), false);
        auto* message = slot->GetComponent<engine::UIButtonMessage>();
        if (!message) continue;
        // Points the slot's button at this menu, so a tap on it arrives in OnClickFunc with the
        // slot's tags.
        message->target = engine::Handle<engine::GameObject>(Owner());
        message->functionName = "OnClickFunc";
        // The tag holds the item's name as text; one that does not parse becomes the unknown item.
        const endItemIndex item =
            ParseMember<endItemIndex>(message->tag2).value_or(endItemIndex::ITEM_INDEX_UNKNOWN);
        const int owned = mine->GetItemCount(item);
        if (auto* count = ComponentAt<engine::UILabel>(slot, "_spGauge/_lbCount")) {
            // An item the player has none of shows a large plus sign in place of a 0. With three
            // owned the label reads 3 in the smaller size.
            PlayLabels::SetText(count, owned <= 0 ? "+" : std::to_string(owned));
            count->SetFontSize(owned <= 0 ? 43 : 22);
        }
        // Without the item data the required stage is 0, which locks nothing. With a required
        // stage of 12, a player at stage 11 sees the lock and one at stage 12 does not.
        const int useStage = Item::IsUsable() ? Item::Instance()->GetUseStage(item) : 0;
        const bool locked = mine->Information.Stage < useStage;
        ShowObject(slot->Find("_spLock"), locked);
        // A locked booster takes no tap, so its lock says from which stage it can be picked.
        if (locked)
            PlayLabels::SetText(
                ComponentAt<engine::UILabel>(slot, "_spLock/_lbUnlock"),
                TextFormat::Format(PlayLabels::Text("TEXT_GAME_READY_ITEM_UNLOCK"), {useStage}));
        // The bonus moves have nothing to add to a stage played against the clock, so that
        // booster is not offered there (greyed, without the lock's stage).
        const bool timed =
            item == endItemIndex::ITEM_INDEX_BONUS_TURN && Data_Stage_Element &&
            Data_Stage_Element->DataClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
        const bool off = locked || timed;
        ShowObject(slot->Find("_spGauge"), !off);
        // Runs in a refresh too, where the check marks have not been cleared beforehand.
        if (off) ShowObject(slot->Find("_spCheck"), false);
        if (auto* icon = ComponentAt<engine::UISprite>(slot, "_spIcon")) {
            const float shade = off ? LOCKED_ICON_SHADE : 1.0f;
            icon->SetColor({shade, shade, shade, 1.0f});
        }
        // With the touch area off the slot gets no tap, so OnClickItem needs no lock check of its
        // own.
        if (auto* area = slot->GetComponent<engine::UITouchArea>()) area->SetEnabled(!off);
        // OnClickItem toggles, so this picks the added item only if it is not among the picks
        // already. The slot number comes from the button's tag.
        if (!off && item == enAdded) OnClickItem(message->tagInt, enAdded);
    }
}

// A tap has three outcomes. A picked item is dropped, an owned one is picked and its description
// replaces the caption, and one with a count of zero leads to the shop. Picking does not lower the
// owned count here; it only adds the item to the list sent with the start request.
void MenuGameReady::OnClickItem(int itSlot, endItemIndex enItem) {
    engine::GameObject* slot = ItemSlot(itSlot);
    engine::UILabel* caption = ComponentAt<engine::UILabel>(Owner(), std::string(kItemPath) + "_lbBooster");
    const auto selected = std::find(SelectedItems.begin(), SelectedItems.end(), enItem);
    if (selected != SelectedItems.end()) {
        SelectedItems.erase(selected);
        ShowObject(slot ? slot->Find("_spCheck") : nullptr, false);
        PlayLabels::SetKey(caption, "TEXT_GAME_READY_SELECT_ITEM");
        return;
    }
    const Mine* mine = Mine::Existing();
    if (mine && mine->GetItemCount(enItem) > 0) {
        SelectedItems.push_back(enItem);
        ShowObject(slot ? slot->Find("_spCheck") : nullptr, true);
        const auto& table = Item::ITEM_INFORMATION();
        const auto row = table.find(enItem);
        // An item without a table row, or missing item data, leaves the caption empty.
        const std::string desc = row != table.end() && Item::IsUsable()
                                     ? Item::Instance()->GetDescSelect(row->second.ProductID)
                                     : "";
        PlayLabels::SetText(caption, desc);
        return;
    }
    // The shop opens only over the lobby or the game room; in other scenes a tap on an item not
    // owned does nothing.
    const endSceneType scene = Scene::GetPresentSceneType();
    if (scene != endSceneType::LOBBY && scene != endSceneType::ROOM_PRIVATE) return;
    if (const auto& show = PlayScreenHooks::Main().ShowShopItem)
        show(HighestMenu(), enItem);
    else
        Debug::LogWarning("[경고] 부스터 상점이 연결되지 않음 (Item : " + std::string(MemberName(enItem)) +
                          ")");
}

// Keeps the order in which the boosters were picked and turns them into the plain numbers the room
// request takes.
std::vector<int> MenuGameReady::GetSelectedItems() const {
    std::vector<int> items;
    items.reserve(SelectedItems.size());
    for (endItemIndex item : SelectedItems) items.push_back(static_cast<int>(item));
    return items;
}

// Sends the request to enter the room: a new game from the lobby, a restart from within the room.
// The order matters. The scene is checked first, then the guard is raised, then the ad and the
// loading menu are shown, and the request goes out last.
void MenuGameReady::OnStartGame() {
    const endSceneType scene = Scene::GetPresentSceneType();
    AdMob* ads = AdMob::IsUsable() ? AdMob::Instance() : nullptr;
    Sound* sound = Sound::IsUsable() ? Sound::Instance() : nullptr;
    if (scene != endSceneType::LOBBY && scene != endSceneType::ROOM_PRIVATE) {
        // Refused before the guard is raised: a raised guard here would block every later start.
        Debug::LogWarning("[경고] 로비나 게임방이 아닌 곳에서 게임 시작 요청 (Scene : " +
                          std::string(MemberName(scene)) + "; 무시)");
        if (ads) ads->PrepareAd(endAds::REWARDED_HEART);
        if (sound) sound->PlayEffect("Effect/Game_Start", 1.0f, Sound::NONE);
        return;
    }
    // Lets one request run at a time, so a second tap on start neither sends another nor shows
    // another ad.
    if (Main::IsSetFlag(Main::REQUESTED_GAME_START)) return;
    Main::SetFlag(Main::REQUESTED_GAME_START);

    RequestType type = RequestType::ROOM_REQUEST_TYPE_NEW;
    if (scene == endSceneType::ROOM_PRIVATE) {
        Mine* mine = Mine::Existing();
        // Brings the cloud count up to date before it is read below.
        if (mine) mine->CalculateClouds();
        // In the room an ad is shown only when the player has a cloud or unlimited clouds. With a
        // count of 0 and no unlimited clouds the ad is skipped, yet the restart request is still
        // sent.
        const bool stamina =
            mine && (mine->Property.PrintedCloudCount > 0 || mine->Property.IsUnlimitedCloud);
        if (stamina && ads && ads->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, Data_Stage_Index))
            ads->ShowAd(endAds::INTERSTITIAL_GAME);
        PrefabClickPrevention* panel = GetClickPrevention();
        // Read before the loading menu opens, so only a panel that was already up has its alpha
        // set to 0.7 afterwards.
        const bool dimmed = panel && panel->GetActive();
        MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_RECEPTION, nullptr, 0);
        if (dimmed) panel->SetPanelAlpha(0.7f);
        type = RequestType::ROOM_REQUEST_TYPE_RESTART;
    } else {
        // No cloud check is made on this path, because OnClickFunc has already turned away a lobby
        // player without clouds.
        if (ads && ads->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, Data_Stage_Index))
            ads->ShowAd(endAds::INTERSTITIAL_GAME);
        MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_SCENE, nullptr, Data_Stage_Index);
    }

    if (const auto& request = PlayScreenHooks::Main().RoomRequest) {
        // The failure handler is passed without an instance, so the request does not hold on to
        // this popup while it waits for an answer.
        request(type, Data_Stage_Index, GetSelectedItems(), &MenuGameReady::OnStartGameFailure);
    } else {
        // Without a transport nothing answers: give the start back instead of waiting for good.
        Debug::LogError("[에러] 방 입장 요청을 보낼 수 없음 (Stage : " + std::to_string(Data_Stage_Index) +
                        ")");
        Main::UnsetFlag(Main::REQUESTED_GAME_START);
        MenuLoading::Close();
    }
    if (ads) ads->PrepareAd(endAds::REWARDED_HEART);
    if (sound) sound->PlayEffect("Effect/Game_Start", 1.0f, Sound::NONE);
}

// Lowers the guard so the player can try again, and closes the popup by its type, since no
// instance is at hand here.
engine::Routine MenuGameReady::OnStartGameFailure(CommWWWInstance& /*clInstance*/,
                                                  const std::any& /*vaParameter*/) {
    Main::UnsetFlag(Main::REQUESTED_GAME_START);
    CloseMenu<MenuGameReady>();
    co_return;
}

engine::Routine MenuGameReady::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const auto button = message ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                : endButtonType::NONE;
    PlayScreenLog::Clicked(*this, goCaller);
    switch (button) {
        case endButtonType::SELECT_ITEM:
            // Once a start is requested the picks are frozen, so the check marks keep matching the
            // list that was sent. The message cannot be null in this case, as a caller without one
            // counts as NONE.
            if (!Main::IsSetFlag(Main::REQUESTED_GAME_START))
                OnClickItem(
                    message->tagInt,
                    ParseMember<endItemIndex>(message->tag2).value_or(endItemIndex::ITEM_INDEX_UNKNOWN));
            break;
        case endButtonType::GAME_START: {
            Mine* mine = Mine::Existing();
            // Only a start from the lobby is stopped here for lack of clouds; the count is
            // recalculated first, so clouds regained since the last check are included.
            if (Scene::GetPresentSceneType() == endSceneType::LOBBY && mine) {
                mine->CalculateClouds();
                if (mine->Property.PrintedCloudCount <= 0) {
                    // The answer comes later, when this menu may be gone, so the callback keeps a
                    // handle and looks the menu up again instead of holding a bare pointer.
                    const engine::Handle<Menu> self(this);
                    OpenConfirmWindow(endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING, false,
                                      [self](bool answer, ConfirmTypes::endButtonType pressed) {
                                          return MenuConfirmAnswers::NoCloud(self.Get(), answer, pressed);
                                      });
                    MenuLoading::Close();
                    // Leaves the switch without starting, so this tap still gets the base menu's
                    // click handling.
                    break;
                }
            }
            // The start sound stands in for the click.
            OnStartGame();
            co_return;
        }
        default:
            PlayScreenLog::UnknownButton();
            break;
    }
    co_await Menu::OnClickFunc(goCaller);
}

// Points item highlights at this popup's slots, working on a copy because the element passed in is
// const. Highlight indexes count from 0 and slots from 1, so index 0 takes MenuItem_Item_Slot_1. A
// highlight whose slot is not found keeps the targets it came with, and the base menu receives the
// adjusted copy.
Menu* MenuGameReady::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    srdTutorialElement step = srElement;
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        if (highlight.TypeHighlight != endTutorialHighlightType::ITEM) continue;
        if (engine::GameObject* slot = ItemSlot(highlight.Index + 1)) {
            highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(slot);
            highlight.Object_Event = engine::Handle<engine::GameObject>(slot);
        }
    }
    return Menu::CoordinateTutorialForDesc(step);
}

}  // namespace game
