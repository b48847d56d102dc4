/*
 * Lets the player pick a friend from a scrolling list whose few row objects are reused for many
 * friends. Show, or the open parameter read in OnBeforeVisible, leads to Prepare, which sets the
 * purpose, friend type and count before FillList starts the row list. The row list then calls back
 * into PlaceRow, HasEntry and IsRowVisible as the view scrolls. CurrentType also acts as a lock:
 * while it is SELECT_RECOMMENDER a visible chooser refuses to hide, so the confirm callbacks reset
 * it before hiding.
 */
#include "screens/social/chooser/MenuFriendSelection.h"

#include <any>

#include "core/app/AnyAs.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/xml/XmlDocument.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialCommands.h"
#include "screens/social/SocialUi.h"

namespace game {

namespace {

using Selection = MenuFriendSelection::endSelectionType;
using FriendType = FriendTypes::endFriendType;
// These bounds also set the layout of the per-row button arrays: index = value - kFirstButton, so
// REQUEST_CLOUD (1) is at 0 and SELECT_RECOMMENDER (4) at 3.
constexpr int kFirstButton = static_cast<int>(Selection::REQUEST_CLOUD);
constexpr int kLastButton = static_cast<int>(Selection::SELECT_RECOMMENDER);

bool IsButtonType(Selection type) {
    const int value = static_cast<int>(type);
    return value >= kFirstButton && value <= kLastButton;
}

}  // namespace

// The chooser passes itself as the source of rows, so the list drives it through the
// RecycledRowList::Rows overrides below.
MenuFriendSelection::MenuFriendSelection() : list_(*this, {BELOW_ROW_STEP, ABOVE_ROW_STEP, true}) {}

std::map<Selection, MenuFriendSelection::srdXMLProperty>& MenuFriendSelection::MapProperty() {
    static std::map<Selection, srdXMLProperty> map;
    return map;
}

void MenuFriendSelection::LoadProperty() {
    auto& map = MapProperty();
    // A filled map is the sign that loading is done. After a failed read the map stays empty, so
    // the next lookup tries again.
    if (!map.empty()) return;
    const auto document = API::LoadXML("XML_FriendSelection");
    if (!document) {
        Debug::LogWarning("[경고] XML_FriendSelection 을 읽지 못함");
        return;
    }
    for (const engine::XmlNode& node : document->SelectNodes("MenuFriendSelectionTypeSet/Selection")) {
        srdXMLProperty row;
        const std::string id = node.Attribute("id");
        if (const auto type = ParseMember<Selection>(id)) {
            row.Type = *type;
            row.DescTag = node.ChildText("Message");
        } else {
            // An unknown id keeps the default Type, so its row is stored under NONE, a key that
            // FindProperty refuses.
            Debug::LogWarning("[경고] srdXMLProperty : 알 수 없는 선택 종류 " + id);
        }
        map[row.Type] = row;
    }
}

// The returned pointer refers into the static map. Map nodes do not move on insertion, so it stays
// valid until that entry is erased.
const MenuFriendSelection::srdXMLProperty* MenuFriendSelection::FindProperty(endSelectionType enType) {
    LoadProperty();
    const auto found = MapProperty().find(enType);
    if (found == MapProperty().end() || enType == Selection::NONE) {
        Debug::LogWarning("[경고] 친구 선택 종류가 표에 없음 : " + std::string(MemberName(enType)));
        return nullptr;
    }
    return &found->second;
}

MenuFriendSelection* MenuFriendSelection::Show(Menu* cmOpener, endSelectionType enType,
                                               const std::string& stParam) {
    // Looked up before the menu is opened, so a purpose without a table entry opens nothing.
    const srdXMLProperty* property = FindProperty(enType);
    if (!property) return nullptr;
    auto* chooser = Menu::OpenMenu<MenuFriendSelection>(cmOpener, Scene::GetMenuCameraLayer());
    if (!chooser) return nullptr;
    chooser->Prepare(enType, *property, stParam);
    return chooser;
}

void MenuFriendSelection::Prepare(endSelectionType enType, const srdXMLProperty& srProperty,
                                  const std::string& stParam) {
    CurrentType = enType;
    // Button and friend type change only for the four purposes that have a button.
    if (IsButtonType(enType)) {
        CurrentButtonType = enType;
        FriendType = FriendType::APP_FRIEND_RECEIVABLE;
    }
    const Friend* friends = Friend::Existing();
    // The count must be set before FillList, because the list is filled with it and HasEntry and
    // PlaceRow test against it. Without friend data it is 0, and the notice for an empty list is
    // shown.
    MaxFriendSlotCount = friends ? friends->GetFriendCountByType(FriendType) : 0;
    Param = stParam;
    social::SetKey(
        Components.LabelTitleName.Get(),
        IsButtonType(enType) ? "Title_Menu_Friend_selection_" + std::string(MemberName(enType)) : "");
    FillList();
    social::SetKey(Components.LabelDesc.Get(), srProperty.DescTag);
    social::Show(Components.ObjectNoneFriend, MaxFriendSlotCount == 0);
}

void MenuFriendSelection::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // Opened by class name with the purpose's member name as its parameter (the lobby's popup
    // step reaches the chooser that way).
    const auto* purpose = AnyAsIfGiven<std::string>(OpenParameter(), "MenuFriendSelection.OnBeforeVisible");
    // Opening through Show gives no purpose here, as Show calls Prepare itself once the menu is
    // open.
    if (!purpose) return;
    const auto type = ParseMember<Selection>(*purpose);
    // The parameter is used once. Clearing it keeps a later showing of this reused menu from
    // preparing the same purpose again. The type has already been parsed, so purpose is not read
    // after this.
    DataOpenParameter.reset();
    if (!type) return;
    if (const srdXMLProperty* property = FindProperty(*type)) Prepare(*type, *property, "");
}

void MenuFriendSelection::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    Components.TransformMainPanel = social::FindObject(root, "02. ScrollView");
    engine::GameObject* content = root->Find("02. ScrollView/_pnContents");
    Components.TransformContent = engine::Handle<engine::GameObject>(content);
    Components.PanelContent = social::FindHandle<engine::UIPanel>(content, "");
    Components.ScrollView = social::FindHandle<engine::UIScrollView>(content, "");
    Components.ObjectDefaultAnchor = social::FindObject(root, "02. ScrollView/_obAnchorContainer");
    Components.ObjectNoneFriend = social::FindObject(root, "02. ScrollView/_spNoneFriend");
    Components.LabelTitleName = social::FindHandle<engine::UILabel>(root, "01. Title/_lbTitleText");
    Components.LabelDesc = social::FindHandle<engine::UILabel>(root, "03. Bottom Panel/_lbDesc");
    social::Show(Components.ObjectNoneFriend, false);

    Components.SlotArray.clear();
    // The pool size is the number of row objects under the content panel, and a row's child index
    // is its pool index from here on.
    MAX_SLOT = content ? content->ChildCount() : 0;
    for (int i = 0; i < MAX_SLOT; ++i) {
        engine::GameObject* row = content->Child(i);
        srdSlot slot;
        slot.ObjectMain = engine::Handle<engine::GameObject>(row);
        slot.ObjectUnderDottedLine = social::FindObject(row, "_spUnderDottedLine");
        slot.SpriteBG = social::FindHandle<engine::UISprite>(row, "_spBG");
        slot.TextureProfile = social::FindObject(row, "_obProfile/_txProfileImage");
        slot.LabelID = social::FindHandle<engine::UILabel>(row, "_obProfile/_lbID");
        for (int b = kFirstButton; b <= kLastButton; ++b) {
            engine::GameObject* button =
                row->Find("_obButton/_bt_" + std::string(MemberName(static_cast<Selection>(b))));
            auto* message = button ? button->GetComponent<engine::UIButtonMessage>() : nullptr;
            if (message) {
                // Clicks go to the chooser's root, not to the row, so OnClickFunc tells friends
                // apart by the button's tag2, which PlaceRow fills.
                message->target = engine::Handle<engine::GameObject>(root);
                message->functionName = "OnClickFunc";
            }
            // Empty handles are stored for missing buttons too, which keeps both arrays aligned
            // with value - kFirstButton.
            slot.ObjectBTArray.emplace_back(button);
            slot.BTMArray.emplace_back(message);
        }
        social::Show(slot.ObjectUnderDottedLine, false);
        Components.SlotArray.push_back(std::move(slot));
    }
    // Set once the slots exist, since the pool indexes the list passes back are used directly on
    // SlotArray.
    list_.SetPoolSize(MAX_SLOT);
    // Scroll movement reaches the list through this callback, and the front and back indexes are
    // copied out after each move so that Components matches the list.
    feed_.Attach(Components.ScrollView.Get(), [this](float offset) {
        list_.OnMove(offset);
        Components.FrontIndex = list_.Front();
        Components.BackIndex = list_.Back();
    });
}

void MenuFriendSelection::CoordinatePanelDepth() {
    // Keeps the list panel one depth above the menu's own: a DataDepth of 10 gives 11.
    if (engine::UIPanel* panel = Components.PanelContent.Get()) panel->SetDepth(DataDepth + 1);
    Menu::CoordinatePanelDepth();
}

// True only while the remembered window is a visible confirm window still showing this question.
// An empty handle or a window of another class fails the cast and gives false.
bool MenuFriendSelection::IsAskingToDecline() const {
    const auto* dialog = dynamic_cast<const MenuConfirm*>(asking_.Get());
    return dialog && dialog->GetVisible() &&
           dialog->IsCurrentConfirmType(endConfirmType::REQUEST_DONT_SELECT_RECOMMENDER);
}

void MenuFriendSelection::SetActive(bool blVisible, bool blRefreshFonts) {
    // The server waits for an answer: every hide while the recommender is asked for, the
    // framework's too (closing every menu, a scene change), asks whether to go on without one.
    if (!blVisible && GetVisible() && CurrentType == Selection::SELECT_RECOMMENDER) {
        // Repeated hide calls while the question is open do not stack a second window.
        if (!IsAskingToDecline())
            asking_ = engine::Handle<Menu>(
                OpenConfirmWindow(endConfirmType::REQUEST_DONT_SELECT_RECOMMENDER, false,
                                  [this](bool answer, ConfirmTypes::endButtonType button) {
                                      return OnConfirmDontSelect(answer, button);
                                  }));
        // The hide is dropped, not delayed. The chooser stays visible until a callback resets
        // CurrentType and calls SetActive again.
        return;
    }
    Menu::SetActive(blVisible, blRefreshFonts);
}

ConfirmTypes::endConfirmReturnType MenuFriendSelection::OnConfirmDontSelect(bool blAnswer,
                                                                            ConfirmTypes::endButtonType) {
    if (blAnswer) {
        // Must come before SetActive(false, true). With the type still SELECT_RECOMMENDER, that
        // call would open the question again instead of hiding.
        CurrentType = Selection::NONE;
        // An empty id is the answer for going on without a recommender. The command is a callable
        // that may be unset, so it is tested first.
        if (const auto& send = SocialCommands::Main().SendRebateID) send("");
        SetActive(false, true);
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

// Yes sends the friend kept in Param and hides the chooser. No forgets that friend and leaves the
// chooser open, with CurrentType unchanged, for another pick.
ConfirmTypes::endConfirmReturnType MenuFriendSelection::OnConfirmRebate(bool blAnswer,
                                                                        ConfirmTypes::endButtonType) {
    if (blAnswer) {
        // Copied so that the id passed to the command does not depend on Param while the command
        // runs.
        const std::string id = Param;
        if (const auto& send = SocialCommands::Main().SendRebateID) send(id);
        // Lifts the hide guard in SetActive, as in OnConfirmDontSelect.
        CurrentType = Selection::NONE;
        Param.clear();
        SetActive(false, true);
    } else {
        Param.clear();
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

engine::Routine MenuFriendSelection::OnClickFunc(engine::GameObject* goCaller) {
    const auto button = ParseMember<Selection>(social::ClickedTag(goCaller));
    const std::string id = social::ClickedTag2(goCaller);
    // Only a recommender button with a friend id asks for confirmation. Other clicks, including
    // buttons of the other purposes, are just logged and passed to the base menu.
    if (button == Selection::SELECT_RECOMMENDER && !id.empty()) {
        const Friend* friends = Friend::Existing();
        MenuConfirm::SetCallBackParam(id);
        // Remembers the pick until the player answers, because OnConfirmRebate receives only the
        // answer and the button.
        Param = id;
        OpenConfirmWindow(
            endConfirmType::SET_REBATE_ID, false,
            [this](bool answer, ConfirmTypes::endButtonType b) { return OnConfirmRebate(answer, b); },
            {friends ? friends->GetFriendNick(id) : id});
    }
    social::LogClick("MenuFriendSelection", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

void MenuFriendSelection::FillList() {
    for (srdSlot& slot : Components.SlotArray) {
        slot.ButtonType = CurrentButtonType;
        // Shows the button of the current purpose and hides the others. This is done once per
        // fill, as the purpose is the same for the whole list and scrolling does not change it.
        for (int b = kFirstButton; b <= kLastButton; ++b)
            social::Show(slot.ObjectBTArray[static_cast<std::size_t>(b - kFirstButton)],
                         b == static_cast<int>(CurrentButtonType));
    }
    if (engine::UIScrollView* view = Components.ScrollView.Get()) {
        // The view returns to its start before the feed is rebased, so the feed measures later
        // movement from the reset position. Both happen before the list places its rows.
        view->ResetPosition();
        feed_.Rebase(view);
    }
    list_.Fill(MaxFriendSlotCount);
    Components.FrontIndex = list_.Front();
    Components.BackIndex = list_.Back();
}

// Puts friend number data into row object pool. The row hangs from the row object target at offset
// step, or from the default anchor when target is negative: target 3 with step -100 hangs it from
// row 3.
void MenuFriendSelection::PlaceRow(int pool, int data, int target, int step) {
    srdSlot& slot = Components.SlotArray[static_cast<std::size_t>(pool)];
    slot.OrderIndex = data;
    slot.PrevIndex = list_.Row(pool).PrevIndex;
    slot.NextIndex = list_.Row(pool).NextIndex;
    const Friend* friends = Friend::Existing();
    // Past the last friend, or without friend data, the entry stays blank. Its empty ID then hides
    // the row below, so a reused row cannot go on showing its former friend.
    const Friend::srdFriend entry = friends && data < MaxFriendSlotCount
                                        ? friends->GetFriendInformationByFriendType(FriendType, data)
                                        : Friend::srdFriend{};
    engine::GameObject* row = slot.ObjectMain.Get();
    if (!row) return;
    if (entry.ID.empty()) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    // The background goes by the pool index here, so it belongs to the row object and not to the
    // friend.
    social::SetSprite(slot.SpriteBG.Get(), RowPlacement::BackgroundName(pool));
    engine::GameObject* anchor =
        target < 0 ? Components.ObjectDefaultAnchor.Get()
                   : Components.SlotArray[static_cast<std::size_t>(target)].ObjectMain.Get();
    RowPlacement::Hang(row, anchor, step);
    CoordinateTextureByURL(slot.TextureProfile.Get(), entry.ImageURL, true, false);
    social::SetText(slot.LabelID.Get(), entry.Nick());
    // SELECT_RECOMMENDER gives 4 - 1 = 3, the last button. NONE gives -2, which the range test
    // rejects.
    const int shown = static_cast<int>(CurrentButtonType) - kFirstButton;
    if (shown >= 0 && shown < static_cast<int>(slot.BTMArray.size()))
        if (engine::UIButtonMessage* message = slot.BTMArray[static_cast<std::size_t>(shown)].Get())
            message->tag2 = entry.ID;
}

// Valid indexes run from 0 to MaxFriendSlotCount - 1, so an empty list has no entry at all.
bool MenuFriendSelection::HasEntry(int data) const {
    return data >= 0 && data < MaxFriendSlotCount;
}

bool MenuFriendSelection::IsRowVisible(int pool) const {
    // The override is const but also records its result in the slot, hence the cast.
    auto& slot = const_cast<srdSlot&>(Components.SlotArray[static_cast<std::size_t>(pool)]);
    // The object handle is tested before it is dereferenced, and a hidden row counts as not
    // visible wherever it hangs.
    slot.IsVisible =
        slot.ObjectMain.Get() && slot.ObjectMain->ActiveSelf() && RowPlacement::IsInClip(slot.SpriteBG.Get());
    return slot.IsVisible;
}

void MenuFriendSelection::SetDottedLine(int pool, bool shown) {
    social::Show(Components.SlotArray[static_cast<std::size_t>(pool)].ObjectUnderDottedLine, shown);
}

void MenuFriendSelection::OnRowPlaced() {
    // Moving a row changes the extent of the content, so the view's cached bounds have to be
    // worked out again.
    if (engine::UIScrollView* view = Components.ScrollView.Get()) view->InvalidateBounds();
}

}  // namespace game
