/*
 * Runs the achievement list by pooling the SlotAchievement children of the list panel and letting
 * list_ decide which entry each pool row shows. list_ calls back into PlaceRow, HasEntry,
 * IsRowVisible and OnRowPlaced, while scroll movement reaches it through feed_. SetupRows has to
 * run before FillList, because it gives list_ its pool size. Entries are read from Mine, and
 * requests leave through the table returned by Commands, which the rows use too.
 */
#include "screens/social/achievements/MenuAchievement.h"

#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "menus/confirm/MenuConfirm.h"
#include "net/transmission/Transmission.h"
#include "proto/NickText.h"
#include "screens/social/SocialUi.h"
#include "screens/social/achievements/SlotAchievement.h"

namespace game {

namespace {

using Btn = MenuAchievement::endButtonType;

}  // namespace

// Returns a fresh table of the real senders on each call, so it can also restore Commands after
// its members have been replaced.
MenuAchievement::srdCommands MenuAchievement::Builders() {
    srdCommands commands;
    commands.RequestReward = [](endAchievementType type, const std::string& target) {
        Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_REWARD(type, target);
    };
    commands.ChangeNick = [](const std::string& nick) { Transmission::Func_COMMAND_CTOS_FUNC_NICK(nick); };
    commands.RequestPlayerInfo = [](const std::string& id) {
        if (Friend* friends = Friend::Instance()) friends->RequestPlayerInfo(id);
    };
    return commands;
}

// One table serves every instance, and the returned reference lets a caller replace its members.
// The senders test a member before calling it, so an empty function simply sends nothing.
MenuAchievement::srdCommands& MenuAchievement::Commands() {
    static srdCommands commands = Builders();
    return commands;
}

MenuAchievement::MenuAchievement()
    : list_(*this, {BELOW_ROW_STEP, ABOVE_ROW_STEP, true, /*InnerNeighbourHidden=*/true}) {}

// Resolves the screen's parts by child path and then fills the list. The panel and the scroll view
// sit on the list object itself, hence their empty paths. A part that is not found leaves an empty
// handle, so later uses go through Get and a null check.
void MenuAchievement::Awake() {
    Menu::Awake();
    engine::GameObject* content = Owner()->Find("02. Content");
    engine::GameObject* list = content ? content->Find("_pnList") : nullptr;
    Panel_List = social::FindHandle<engine::UIPanel>(list, "");
    ScrollView = social::FindHandle<engine::UIScrollView>(list, "");
    Object_Default_Container = social::FindObject(content, "_obAnchorContainer");
    Label_Nick = social::FindHandle<engine::UILabel>(content, "_spPlayer/_lbNick");
    Label_StarCount_Achievement =
        social::FindHandle<engine::UILabel>(content, "_spPlayer/_wgMainStar/_lbStarCount_Achievement");
    // Another player never sees this label, but a nickname is never read as colour markup.
    if (engine::UILabel* nick = Label_Nick.Get()) nick->SetSupportEncoding(false);
    SetupRows();
    FillList();
}

// The list has a panel of its own, so its depth must be set again whenever the menu's depth is.
// One above DataDepth keeps the rows in front of the menu's own panel.
void MenuAchievement::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    if (engine::UIPanel* panel = Panel_List.Get()) panel->SetDepth(DataDepth + 1);
}

void MenuAchievement::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    SetupRows();
    FillList();
}

// Numbers the rows by their position among the children that carry a SlotAchievement, not by child
// index. If child 1 has no slot, child 2 becomes slot 1. This keeps DataSlotIndex,
// Array_Slot_Achievement and the pool numbers used by list_ in step.
void MenuAchievement::SetupRows() {
    engine::GameObject* list = Panel_List.Get() ? Panel_List->Owner() : nullptr;
    Array_Slot_Achievement.clear();
    const int count = list ? list->ChildCount() : 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = list->Child(i);
        auto* slot = child->GetComponent<SlotAchievement>();
        if (!slot) continue;
        slot->Initialize(static_cast<int>(Array_Slot_Achievement.size()), this);
        Array_Slot_Achievement.emplace_back(slot);
    }
    Data_Slot_Count = static_cast<int>(Array_Slot_Achievement.size());
    list_.SetPoolSize(Data_Slot_Count);
    // SetupRows runs at every showing, so the flag keeps the scroll callback from being attached
    // again. It stays false while there is no scroll view, which lets a later showing try once
    // more.
    if (!feedAttached_ && ScrollView.Get()) {
        feedAttached_ = true;
        feed_.Attach(ScrollView.Get(), [this](float offset) {
            list_.OnMove(offset);
            Data_Slot_Index_Front = list_.Front();
            Data_Slot_Index_Last = list_.Back();
        });
    }
}

// Refreshes the player panel and refills the list with the current entry count, which is 0 when
// there is no player data.
void MenuAchievement::FillList() {
    Coordinate_Profile();
    CoordinatePlayerPanel();
    feed_.Rebase(ScrollView.Get());
    const Mine* mine = Mine::Existing();
    Data_AchievementCount = mine ? mine->CountAchievement() : 0;
    list_.Fill(Data_AchievementCount);
    // These two fields mirror the ends of list_ and are copied here and after each scroll move, so
    // any new code that moves the list must copy them as well.
    Data_Slot_Index_Front = list_.Front();
    Data_Slot_Index_Last = list_.Back();
}

// Without friend data the URL is empty, and the texture call is still made with it.
void MenuAchievement::Coordinate_Profile() {
    const Friend* friends = Friend::Existing();
    const std::string url = friends ? friends->GetFriendIamgeURL(Mine::GetID(true)) : std::string();
    CoordinateTextureByURL(Object_ProfileTexture.Get(), url, true, false);
}

void MenuAchievement::OnChange_Profile() {
    Coordinate_Profile();
}

void MenuAchievement::CoordinatePlayerPanel() {
    // The panel shows the player's own name and achievement stars, not the template's.
    social::SetText(Label_Nick.Get(), Mine::GetNick(true));
    const Mine* mine = Mine::Existing();
    social::SetText(Label_StarCount_Achievement.Get(),
                    std::to_string(mine ? mine->Information.Achievement : 0));
}

// Redraws the contents of the rows where they stand. The entry count and the placement are not
// touched; FillList is what renews those.
void MenuAchievement::OnChange_Achievement() {
    for (const auto& handle : Array_Slot_Achievement)
        if (SlotAchievement* slot = handle.Get()) slot->OnChangeAchievement();
    CoordinatePlayerPanel();
}

// An index outside the pool, -1 included, gives null. PlaceRow relies on this when a row has no
// other row to hang from.
SlotAchievement* MenuAchievement::Slot(int itSlotIndex) const {
    if (itSlotIndex < 0 || itSlotIndex >= static_cast<int>(Array_Slot_Achievement.size())) return nullptr;
    return Array_Slot_Achievement[static_cast<std::size_t>(itSlotIndex)].Get();
}

// Called by list_ to show entry data in a pool row, hung step away from the target row. When
// target names no row, the default container serves as the anchor.
void MenuAchievement::PlaceRow(int pool, int data, int target, int step) {
    SlotAchievement* slot = Slot(pool);
    if (!slot) return;
    SlotAchievement* targetSlot = Slot(target);
    engine::GameObject* anchor = targetSlot ? targetSlot->Owner() : Object_Default_Container.Get();
    // The row keeps its own copy of its neighbours' indices, taken from list_ at each placement.
    slot->DataPrevIndex = list_.Row(pool).PrevIndex;
    slot->DataNextIndex = list_.Row(pool).NextIndex;
    // Coordinate fills and positions the row, and its result doubles as the visibility: an index
    // without an entry returns false and hides the row.
    slot->SetActive(slot->Coordinate(data, anchor, step));
}

bool MenuAchievement::HasEntry(int data) const {
    const Mine* mine = Mine::Existing();
    return mine && data >= 0 && mine->GetAchievementByOrderIndex(data) != nullptr;
}

// The flag is worked out afresh for each question, because scrolling moves rows without updating
// it.
bool MenuAchievement::IsRowVisible(int pool) const {
    SlotAchievement* slot = Slot(pool);
    if (!slot) return false;
    slot->UpdateVisible();
    return slot->IsVisible();
}

// Placing a row changes the extent of the content, so the bounds held by the scroll view no longer
// apply.
void MenuAchievement::OnRowPlaced() {
    if (engine::UIScrollView* view = ScrollView.Get()) view->InvalidateBounds();
}

// A tag that matches neither button triggers no action here, but the click is still logged and
// passed on to the base menu.
engine::Routine MenuAchievement::OnClickFunc(engine::GameObject* goCaller) {
    const auto button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    if (button == Btn::CHANGE_NICK_NAME) {
        OpenConfirmWindow(
            endConfirmType::INPUT_CHANGE_NICK, false,
            [this](bool answer, ConfirmTypes::endButtonType b) { return OnConfirmChangeNick(answer, b); });
    } else if (button == Btn::SHOW_PROFILE) {
        if (const auto& request = Commands().RequestPlayerInfo) request(Mine::GetID(true));
    }
    social::LogClick("MenuAchievement", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

// A declined answer, a name that Accept refuses and an unchanged name all close the window without
// sending. Only after the sending step does it return KEEP_CLICK_PREVENT.
ConfirmTypes::endConfirmReturnType MenuAchievement::OnConfirmChangeNick(
    bool blAnswer, ConfirmTypes::endButtonType /*enButton*/) {
    if (!blAnswer) return ConfirmTypes::endConfirmReturnType::CLOSE;
    // Sent only in the form the server keeps; the name is stored here once the server's reply
    // confirms it, so a refused name never shows as the player's.
    const std::optional<std::string> nick = proto::NickText::Accept(MenuConfirm::GetInputValue());
    // The comparison uses the form Accept returns, not the raw input, so typing that comes out as
    // the current name is not sent as a change.
    if (!nick || *nick == Mine::GetNick(true)) return ConfirmTypes::endConfirmReturnType::CLOSE;
    Debug::Log("[안내] 닉네임 변경 : " + *nick);
    if (const auto& send = Commands().ChangeNick) send(*nick);
    return ConfirmTypes::endConfirmReturnType::KEEP_CLICK_PREVENT;
}

}  // namespace game
