/*
 * Runs the popup where the player boasts to friends, either about a ranking or about a stage. Show
 * stores the request, fills the list for the chosen tab and opens the popup only if that worked. A
 * fixed pool of row objects is recycled over the entries: scrolling feeds list_, and PlaceRow
 * turns an entry index into row data through RowOf and hangs the row in place. A finished boast is
 * recorded first and the row is then rebuilt, so its button follows the recorded state. Data_Tab
 * decides throughout whether entries are leaderboard records or the friend IDs in stageIDs_.
 */
#include "screens/social/boast/MenuBoast.h"

#include <cmath>

#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialCommands.h"
#include "screens/social/SocialUi.h"
#include "screens/social/boast/BoastWindow.h"

namespace game {

namespace {

using Tab = MenuBoast::endTabType;
using RowButton = PrefabSlotBoast::endButtonType;

// Height is applied to the background sprite, and ListOffset becomes the list object's local y
// position.
struct TabLayout {
    int Height;
    int ListOffset;
};
TabLayout LayoutOf(Tab tab) {
    return tab == Tab::BOAST_RANK ? TabLayout{805, -90} : TabLayout{670, -215};
}

}  // namespace

// The list works on this menu through the row methods below, in which pool is the index of a row
// object and data the index of an entry.
MenuBoast::MenuBoast() : list_(*this, {-ROW_HEIGHT, ROW_HEIGHT, false}) {}

// The fields must be set before Fill, which reads the tab and the parameter. Filling comes before
// opening, so a ranking boast without a rank record returns false and no popup is opened.
bool MenuBoast::Show(Menu* cmOpener, endTabType enTab, const std::string& stImagePath, int itParameter) {
    auto* popup = Menu::InstanceMenu<MenuBoast>(Scene::GetMenuCameraLayer());
    if (!popup) return false;
    popup->Data_Tab = enTab;
    popup->Data_ImagePath = stImagePath;
    popup->Data_Parameter = itParameter;
    if (!popup->Fill()) return false;
    Menu::OpenMenu<MenuBoast>(cmOpener, Scene::GetMenuCameraLayer());
    // Opening places the rows against the anchor again only when it first shows.
    return true;
}

// Finds the template's parts and makes one pool row of each child of the list panel, adding the
// row component where the child has none. The number of children therefore fixes the pool size.
void MenuBoast::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    engine::GameObject* bg = root->Find("_spBG");
    Sprite_BG = social::FindHandle<engine::UISprite>(bg, "");
    Object_Climb = social::FindObject(bg, "_obDesc/_spClimb");
    Label_Desc = social::FindHandle<engine::UILabel>(bg, "_obDesc/_lbDesc");
    Label_Posting = social::FindHandle<engine::UILabel>(bg, "_obDesc/_lbPosting");
    Object_KakaoPost = social::FindObject(bg, "_btKakaoPost");
    Object_List = social::FindObject(bg, "_obList");
    Object_DefaultAnchor = social::FindObject(bg, "_obList/_obDefaultAnchor");
    engine::GameObject* panel = bg ? bg->Find("_obList/_pnList") : nullptr;
    Panel_List = social::FindHandle<engine::UIPanel>(panel, "");
    ScrollView = social::FindHandle<engine::UIScrollView>(panel, "");
    Array_Boast_Slot.clear();
    Data_Slot_Count = panel ? panel->ChildCount() : 0;
    for (int i = 0; i < Data_Slot_Count; ++i) {
        engine::GameObject* child = panel->Child(i);
        auto* slot = child->GetComponent<PrefabSlotBoast>();
        if (!slot) slot = child->AddComponent<PrefabSlotBoast>();
        slot->Initialize(i, this);
        Array_Boast_Slot.emplace_back(slot);
    }
    const float clipHeight = Panel_List.Get() ? Panel_List->BaseClipSize().y : 0;
    // Rounded up so that a partly visible row counts: a clip 5.5 rows high gives 6. Without a
    // panel the result is 0, which BoastWindow raises to 1.
    Data_Visible_Count = static_cast<int>(std::ceil(clipHeight / ROW_HEIGHT));
    list_.SetPoolSize(Data_Slot_Count);
    feed_.Attach(ScrollView.Get(), [this](float offset) { list_.OnMove(offset); });
}

void MenuBoast::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The list panel sits one depth above the menu's own panel, so the rows draw over the
    // background.
    if (engine::UIPanel* panel = Panel_List.Get()) panel->SetDepth(DataDepth + 1);
}

// Gives null for an index outside the pool as well as for a row that no longer exists. PlaceRow
// relies on this to recognise a target that is not a row.
PrefabSlotBoast* MenuBoast::Slot(int itSlotIndex) const {
    if (itSlotIndex < 0 || itSlotIndex >= static_cast<int>(Array_Boast_Slot.size())) return nullptr;
    return Array_Boast_Slot[static_cast<std::size_t>(itSlotIndex)].Get();
}

// Sizes the background and places the list before filling, because the two tabs share these
// objects. A tab that is neither of the two gets the stage layout and returns false.
bool MenuBoast::Fill() {
    const TabLayout layout = LayoutOf(Data_Tab);
    if (engine::UISprite* bg = Sprite_BG.Get()) bg->SetDimensions(bg->Width(), layout.Height);
    if (engine::GameObject* list = Object_List.Get()) {
        const engine::Vec3 at = list->LocalPosition();
        list->SetLocalPosition({at.x, static_cast<float>(layout.ListOffset), at.z});
    }
    if (Data_Tab == Tab::BOAST_RANK) return FillRank();
    if (Data_Tab == Tab::BOAST_STAGE) return FillStage();
    return false;
}

// Fills the ranking tab, or returns false when there is no friend data or the player's rank is -1.
// The shared labels and the post button are shown explicitly because FillStage hides them.
bool MenuBoast::FillRank() {
    Friend* friends = Friend::Existing();
    if (!friends || friends->Record_Mine_Rank() == -1) {
        Debug::LogWarning("[경고] 자랑하기 : 내 순위 기록이 없음");
        return false;
    }
    Data_Mine_Ranking = friends->Record_Mine_Rank();
    const Mine* mine = Mine::Existing();
    const int last = mine ? mine->GetMyLastRank() : 0;
    // A smaller rank is better: moving from 8 to 5 is an improvement, staying at 5 is not. A last
    // rank of 0, also used when there is no player data, counts as improved. RowOf offers boast
    // buttons in this tab only when this is true.
    improved_ = last == 0 || Data_Mine_Ranking < last;
    social::Show(Object_Climb, improved_);
    if (improved_) {
        social::SetKey(Label_Desc.Get(), "Text_Boast_Desc_Change_Ranking", {Data_Mine_Ranking});
    } else {
        social::SetKey(Label_Desc.Get(), "Text_Boast_Desc_None_Change_Ranking");
    }
    social::SetKey(Label_Posting.Get(), "Text_Boast_Desc_Posting_Kakao_Story", {BOAST_PRICE});
    social::Show(Label_Posting.Get() ? Label_Posting->Owner() : nullptr, true);
    social::Show(Object_KakaoPost, true);
    Data_Entry_Count = std::max(friends->Record_Count(), 0);
    // With 50 records, 10 pool rows and 6 visible, own index 20 gives First 17 and Shift 3, which
    // puts the player's record at the top of the view. Own index 48 gives First 41 and Shift 3, so
    // the view ends exactly on the last record, index 49.
    const BoastWindow::srdWindow window = BoastWindow::Compute(Data_Entry_Count, friends->Record_Mine_Index(),
                                                               Data_Slot_Count, Data_Visible_Count);
    Lay(window.First, window.Shift);
    return true;
}

// Collects the friends listed for the stage in Data_Parameter. Unlike the ranking tab it succeeds
// even with an empty list, so the popup still opens. The set of boasted friends is cleared, so a
// new filling offers each of them again.
bool MenuBoast::FillStage() {
    improved_ = false;
    stageIDs_.clear();
    boastedStage_.clear();
    if (const Friend* friends = Friend::Existing()) {
        if (const auto* ids = friends->GetFriendInformationByStageIndex(Data_Parameter)) {
            const std::string mine = Mine::GetID(true);
            // The player is left out both by ID and by friend type, so either match is enough to
            // drop the entry.
            for (const std::string& id : *ids)
                if (id != mine && friends->GetFriendType(id) != Friend::endFriendType::MINE)
                    stageIDs_.push_back(id);
        }
    }
    social::Show(Object_Climb, false);
    social::SetKey(Label_Desc.Get(), "Text_Boast_Desc_Change_Stage", {Data_Parameter});
    social::Show(Label_Posting.Get() ? Label_Posting->Owner() : nullptr, false);
    social::Show(Object_KakaoPost, false);
    Data_Entry_Count = static_cast<int>(stageIDs_.size());
    Lay(0, 0);
    return true;
}

// Places the rows from a scroll position that has just been reset, and only then moves the view
// down to the wanted row. A shift of 3 moves the content by three row heights. The feed is rebased
// after each of these moves because they come from code and not from the player's scrolling.
void MenuBoast::Lay(int itFirst, int itShift) {
    if (engine::UIScrollView* view = ScrollView.Get()) {
        view->ResetPosition();
        feed_.Rebase(view);
    }
    list_.Fill(Data_Entry_Count, itFirst);
    if (engine::UIScrollView* view = ScrollView.Get(); view && itShift > 0) {
        view->MoveRelative({0, static_cast<float>(itShift * ROW_HEIGHT), 0});
        feed_.Rebase(view);
    }
}

// Builds the data for one entry from the current friend data. When the entry can't be found the
// row comes back without an ID, which PlaceRow takes as the sign to clear the row.
PrefabSlotBoast::srdRow MenuBoast::RowOf(int itEntry) const {
    PrefabSlotBoast::srdRow row;
    Friend* friends = Friend::Existing();
    if (!friends) return row;
    const auto nickOf = [friends](const std::string& id) { return friends->GetFriendNick(id); };
    if (Data_Tab == Tab::BOAST_RANK) {
        const cldRecordElement* record = friends->GetRecordElement(itEntry);
        if (!record) return row;
        row.ID = record->IDCode;
        row.Nick = record->IsMine ? Mine::GetNick(true) : nickOf(record->IDCode);
        row.Ranking = record->Ranking;
        row.Score = record->Score;
        row.Grade = record->Grade;
        row.Rate = record->WorldRate;
        row.WorldGrade = static_cast<int>(record->WorldGrade);
        row.IsMine = record->IsMine;
        // Only players ranked behind the user can be boasted to. With the user at 5, rank 6 costs
        // BOAST_PRICE, rank 7 and beyond cost BOAST_PRICE_OTHERS, and rank 4 gets no boast button.
        if (improved_ && !record->IsMine && record->Ranking > Data_Mine_Ranking) {
            // A friend who was already sent a boast, or can't receive messages, gets the
            // DO_NOT_SEND button, which OnClickBoast ignores.
            const bool open = !record->IsSendBoast && friends->IsMessageReceivable(record->IDCode);
            row.Button = open ? RowButton::BOAST_RANK : RowButton::BOAST_RANK_DO_NOT_SEND;
            row.Price = record->Ranking == Data_Mine_Ranking + 1 ? BOAST_PRICE : BOAST_PRICE_OTHERS;
        }
    } else {
        if (itEntry < 0 || itEntry >= static_cast<int>(stageIDs_.size())) return row;
        const Friend::srdFriend entry = friends->GetFriendInfo(stageIDs_[static_cast<std::size_t>(itEntry)]);
        row.ID = entry.ID;
        row.Nick = entry.Nick();
        // Stage rows are numbered by their place in the list, so entry 0 shows as 1.
        row.Ranking = itEntry + 1;
        row.Grade = 0;
        row.Score = -1;
        row.Rate = -1;
        row.Button =
            boastedStage_.count(entry.ID) ? RowButton::BOAST_STAGE_DO_NOT_SEND : RowButton::BOAST_STAGE;
        row.Price = BOAST_PRICE;
    }
    return row;
}

// Puts an entry into a pool row. The row hangs from the target row at the given step, or from the
// default anchor when the target index is no row, as for the first one placed. An entry without an
// ID clears the row and leaves its position alone.
void MenuBoast::PlaceRow(int pool, int data, int target, int step) {
    PrefabSlotBoast* slot = Slot(pool);
    if (!slot) return;
    const PrefabSlotBoast::srdRow row = RowOf(data);
    if (row.ID.empty()) {
        slot->Clear();
        return;
    }
    slot->SetRow(data, row);
    PrefabSlotBoast* targetSlot = Slot(target);
    RowPlacement::Hang(slot->Owner(), targetSlot ? targetSlot->Owner() : Object_DefaultAnchor.Get(), step);
    slot->Coordinate();
}

bool MenuBoast::HasEntry(int data) const {
    return data >= 0 && data < Data_Entry_Count;
}

bool MenuBoast::IsRowVisible(int pool) const {
    const PrefabSlotBoast* slot = Slot(pool);
    return slot && slot->IsRowVisible();
}

void MenuBoast::OnRowPlaced() {
    // A placed row changes the extent of the content, so the view has to measure its bounds again.
    if (engine::UIScrollView* view = ScrollView.Get()) view->InvalidateBounds();
}

// Passes on a click only for the two buttons that can send; the type is 1 for a ranking boast and
// 0 for a stage boast.
void MenuBoast::OnClickBoast(PrefabSlotBoast& row, PrefabSlotBoast::endButtonType enButton) {
    if (enButton != RowButton::BOAST_RANK && enButton != RowButton::BOAST_STAGE) return;
    Friend* friends = Friend::Existing();
    if (!friends) return;
    const int slot = row.Data_Slot_Index;
    const int type = enButton == RowButton::BOAST_RANK ? 1 : 0;
    // The platform reports the boast through the completion; it is absent here, so it never does.
    friends->KakaoSendBoast(type, row.Data_Row.ID, [this, slot](const std::any&) { OnBoastComplete(slot); });
}

// Records the boast, sends the command and redraws the row. The recording has to come before
// RowOf, which looks in boastedStage_ to choose a stage row's button; the other way round the row
// would still offer the boast.
void MenuBoast::OnBoastComplete(int itSlotIndex) {
    PrefabSlotBoast* row = Slot(itSlotIndex);
    Friend* friends = Friend::Existing();
    if (!row || !friends || row->Data_Entry_Index < 0) return;
    const bool rank = Data_Tab == Tab::BOAST_RANK;
    if (rank) {
        friends->MarkBoastStatus(row->Data_Entry_Index);
    } else {
        boastedStage_.insert(row->Data_Row.ID);
    }
    if (const auto& send = SocialCommands::Main().SendBoast)
        send(rank ? "Rank" : "Stage", row->Data_Row.Price, row->Data_Row.ID, row->Data_Entry_Index);
    row->SetRow(row->Data_Entry_Index, RowOf(row->Data_Entry_Index));
    row->Coordinate();
}

void MenuBoast::OnAfterInvisible() {
    Menu::OnAfterInvisible();
    if (Data_Tab == Tab::BOAST_STAGE) {
        // The request runs as a routine of the lobby because this popup is just going out of view.
        // It asks for the parameter plus one, so a boast filled with 12 requests 13.
        if (Menu* lobby = Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld))
            lobby->StartRoutine(lobby->OnRequestStageInformation(Data_Parameter + 1, 0.2f),
                                "OnRequestStageInformation");
    }
}

// A tag that names no button of this popup matches nothing here, but the click is still logged and
// passed to the base menu.
engine::Routine MenuBoast::OnClickFunc(engine::GameObject* goCaller) {
    const auto button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    // Posting the result goes through the social platform, which is absent here.
    if (button == endButtonType::KAKAO_POST) Debug::Log("[안내] 자랑하기 게시 : 소셜 플랫폼 없음");
    social::LogClick("MenuBoast", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
