/*
 * Shows the player's posts in a fixed pool of row objects that are filled again as the list
 * scrolls. `Awake` makes one slot per child of the content object, gives `list_` the pool size and
 * passes scroll offsets to it through `feed_`; `list_` works on the rows through the
 * `RecycledRowList::Rows` overrides, above all `PlaceRow`. `OnChange_PostList` is the refill path:
 * it reads the count from `Mine`, fills from the top and adds up the totals. A click finds its
 * post through the tags that `PlaceRow` wrote on the row's buttons, so tags and row contents must
 * be written together.
 */
#include "screens/social/mail/MenuMessageManagement.h"

#include "core/define/DEFINE_ITEM.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/MenuImageNames.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"

namespace game {

namespace {

using Button = MenuMessageManagement::endButtonType;
using Kind = endMessageType;

constexpr const char* kReceiveSound = "Effect/Receive_Message";

// The search starts at the second character, so "a.package.b" belongs to ".package." but
// ".package.b" does not. An empty id matches nothing, as the start lies past its end.
bool HasFamily(std::string_view stProductID, std::string_view stFamily) {
    return stProductID.find(stFamily, 1) != std::string_view::npos;
}

void PlayReceiveSound() {
    if (Sound* sound = Sound::Instance())
        sound->PlayEffect(kReceiveSound, 0.7f, static_cast<int>(Sound::endSoundFlag::PLAY_ONE_SOURCE));
}

// Another player's words (a gift's message, a requester's nickname) print as they are: colour
// tags in them are not the game's to draw.
void SetPlainText(engine::UILabel* label, const std::string& stText) {
    if (!label) return;
    label->SetSupportEncoding(false);
    social::SetText(label, stText);
}

void SetKeyText(engine::UILabel* label, std::string_view stKey, const FormatArgs& vaArgs) {
    if (!label) return;
    // Rows are reused, so a label that last showed a player's words has encoding off. It must be
    // turned on again here, or colour tags in the game's own texts would print as letters.
    label->SetSupportEncoding(true);
    social::SetKey(label, stKey, vaArgs);
}

// The key ends in whatever `MemberName` gives for the kind, so a change to that name needs the
// same change in the language table's keys.
std::string ReceiveKey(Kind enKind) {
    return "Text_Message_Receive_Desc_" + std::string(MemberName(enKind));
}

}  // namespace

MenuMessageManagement::MenuMessageManagement() : list_(*this, {BELOW_ROW_STEP, ABOVE_ROW_STEP, true}) {}

engine::UIScrollView* MenuMessageManagement::GetScrollView() const {
    return Components.ScrollView.Get();
}

bool MenuMessageManagement::IsPackage(std::string_view stProductID) {
    return HasFamily(stProductID, ".package.");
}

std::string MenuMessageManagement::GoodsIconName(const std::string& stProductID) {
    const std::string_view icon = DEFINE_ITEM::GetIcon(stProductID);
    if (!icon.empty()) return std::string(icon);
    return MenuImageNames::GetProductIconImageName(stProductID);
}

MenuMessageManagement* MenuMessageManagement::ShowEmptyList(Menu* /*cmOpener*/, int itLayer) {
    auto* mailbox = Menu::OpenMenu<MenuMessageManagement>(Menu::HighestMenu(), itLayer);
    if (!mailbox) return nullptr;
    // Hiding comes after the opening, because `Awake` and `OnBeforeVisible` both refill the rows
    // from the posts. The state is for display only: `PostCount` and the totals are untouched, and
    // the next `OnChange_PostList` fills the list again.
    for (srdSlot& slot : mailbox->Components.Slots) social::Show(slot.ObjectMain.Get(), false);
    social::Show(mailbox->Components.ObjectNoneMessage, true);
    return mailbox;
}

void MenuMessageManagement::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    Components.TransformMainPanel = social::FindObject(root, "02. ScrollView");
    engine::GameObject* content = root->Find("02. ScrollView/_pnContents");
    Components.TransformContent = engine::Handle<engine::GameObject>(content);
    Components.ObjectMessageSlots = Components.TransformContent;
    Components.PanelContent = social::FindHandle<engine::UIPanel>(content, "");
    Components.ScrollView = social::FindHandle<engine::UIScrollView>(content, "");
    Components.ObjectNoneMessage = social::FindObject(root, "02. ScrollView/_spNoneMessage");
    Components.ObjectDefaultAnchor = social::FindObject(root, "02. ScrollView/_obAnchorContainer");
    Components.TransformBottomPanel = social::FindObject(root, "03. Bottom Panel");
    Components.LabelCloudText =
        social::FindHandle<engine::UILabel>(root, "03. Bottom Panel/_spCloudCountBG/_lbText");
    Components.LabelPresentText =
        social::FindHandle<engine::UILabel>(root, "03. Bottom Panel/_spPresentCountBG/_lbText");
    social::Show(content, true);
    social::Show(Components.ObjectNoneMessage, false);

    // Slots are stored in child order, so a slot's position here is the pool index that `PlaceRow`
    // and `IsRowVisible` get and that decides the even or odd background.
    Components.Slots.clear();
    // Without a content object the pool is empty, and the mailbox still opens with no rows.
    const int rows = content ? content->ChildCount() : 0;
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = content->Child(i);
        srdSlot slot;
        slot.ObjectMain = engine::Handle<engine::GameObject>(row);
        slot.SpriteBG = social::FindHandle<engine::UISprite>(row, "");
        slot.ObjectUnderDottedLine = social::FindObject(row, "_spUnderDottedLine");
        slot.ObjectSorceress = social::FindObject(row, "_spProfilePanel/_spSorceress");
        slot.ObjectCircle = social::FindObject(row, "_spProfilePanel/PreLoadingCircle");
        slot.TXProfile = social::FindObject(row, "_spProfilePanel/_txProfile");
        slot.BTTake = social::FindObject(row, "_btTake");
        slot.BTMTake = social::FindHandle<engine::UIButtonMessage>(row, "_btTake");
        slot.BTMProfile = social::FindHandle<engine::UIButtonMessage>(row, "_spProfilePanel");
        slot.SpriteIcon = social::FindHandle<engine::UISprite>(row, "_btTake/_spIcon");
        slot.Message = social::FindHandle<engine::UILabel>(row, "_lbMessage");
        for (engine::UIButtonMessage* message : {slot.BTMTake.Get(), slot.BTMProfile.Get()}) {
            if (!message) continue;
            // Both buttons report to the menu's root object, and the handler is looked up by its
            // name as text. Renaming `OnClickFunc` without changing this string would leave the
            // row buttons without a handler.
            message->target = engine::Handle<engine::GameObject>(root);
            message->functionName = "OnClickFunc";
        }
        social::Show(slot.ObjectUnderDottedLine, false);
        social::Show(slot.ObjectSorceress, false);
        social::Show(slot.ObjectCircle, false);
        // A row starts hidden and is shown by `PlaceRow` once it has a post, so the layout's
        // sample contents do not appear.
        social::Show(row, false);
        Components.Slots.push_back(std::move(slot));
    }
    // This is shared by the whole class: the real number of children replaces the default of 10.
    MAX_SLOT_COUNT = rows;
    list_.SetPoolSize(rows);
    // `FrontIndex` and `BackIndex` are copies of the list's two ends. They are renewed after
    // `OnMove`, which may have recycled rows, and would be out of date if read before it.
    feed_.Attach(Components.ScrollView.Get(), [this](float offset) {
        list_.OnMove(offset);
        Components.FrontIndex = list_.Front();
        Components.BackIndex = list_.Back();
    });
    // The first fill comes last, since it needs the slots, the pool size and the attached feed.
    OnChange_PostList();
}

void MenuMessageManagement::CoordinatePanelDepth() {
    if (engine::UIPanel* panel = Components.PanelContent.Get()) panel->SetDepth(DataDepth + 1);
    Menu::CoordinatePanelDepth();
}

void MenuMessageManagement::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // The count is read again: posts that came while the mailbox was closed must show.
    OnChange_PostList();
}

// The count must be read before `FillFromTop`, which hands it to the list and uses it for the
// no-mail mark. While no `Mine` exists the count is 0 and the mailbox shows as empty.
void MenuMessageManagement::OnChange_PostList() {
    const Mine* mine = Mine::Existing();
    PostCount = mine ? mine->GetPostCount() : 0;
    FillFromTop();
    ComputeTotals();
}

void MenuMessageManagement::FillFromTop() {
    if (engine::UIScrollView* view = Components.ScrollView.Get()) {
        view->ResetPosition();
        // The new base is taken after the reset and before the fill, so the jump to the top is not
        // taken for scrolling. With a last y of 900, a reset to 0 that the view does not report
        // and then a move to 20, the offset would be -880 instead of 20.
        feed_.Rebase(view);
    }
    list_.Fill(PostCount);
    Components.FrontIndex = list_.Front();
    Components.BackIndex = list_.Back();
    social::Show(Components.ObjectNoneMessage, PostCount == 0);
}

// Hearts are summed by `Value`, while other gifts count one per post, and a package counts both as
// a package and as a gift. Two ".cloud." posts with values 5 and 3, one package and one other
// product give 8 hearts, 2 gifts and 1 package. A post without a product id is in none of the
// totals. The totals restart from zero, so calling this again does not add up twice.
void MenuMessageManagement::ComputeTotals() {
    TotalCloudCount = TotalGiftCount = TotalPackageCount = 0;
    const Mine* mine = Mine::Existing();
    for (int i = 0; mine && i < mine->GetPostCount(); ++i) {
        const Mine::srdPostElement* post = mine->GetPostElement(i);
        if (!post || post->ProductID.empty()) continue;
        if (HasFamily(post->ProductID, ".cloud.")) {
            TotalCloudCount += post->Value;
        } else if (IsPackage(post->ProductID)) {
            ++TotalPackageCount;
            ++TotalGiftCount;
        } else {
            ++TotalGiftCount;
        }
    }
    // The bottom panel shows the hearts and the other gifts waiting.
    social::SetText(Components.LabelCloudText.Get(), API::IntToStr(TotalCloudCount, true));
    social::SetText(Components.LabelPresentText.Get(), API::IntToStr(TotalGiftCount, true));
}

// A hidden row is skipped because it may keep the `OrderIndex` of a post it showed earlier:
// `PlaceRow` returns before writing the index when there is no post.
MenuMessageManagement::srdSlot* MenuMessageManagement::GetSlotByOrderIndex(int itOrderIndex) {
    for (srdSlot& slot : Components.Slots)
        if (slot.OrderIndex == itOrderIndex && slot.ObjectMain.Get() && slot.ObjectMain->ActiveSelf())
            return &slot;
    return nullptr;
}

// The range check is left to `GetPostElement`: an index counts as an entry when that gives a post.
// `PlaceRow` also asks this about `data + 1`, which lies past the end for the last post.
bool MenuMessageManagement::HasEntry(int data) const {
    const Mine* mine = Mine::Existing();
    return mine && mine->GetPostElement(data) != nullptr;
}

// Fills pool row `pool` with post `data` and hangs it `step` units from pool row `target`, or from
// the default anchor when `target` is negative. The target's position is read at once, so that row
// must already be in its final place. `pool` is not checked and must be a valid slot index. When
// the post is gone the row is hidden and its slot keeps the old values.
void MenuMessageManagement::PlaceRow(int pool, int data, int target, int step) {
    srdSlot& slot = Components.Slots[static_cast<std::size_t>(pool)];
    engine::GameObject* row = slot.ObjectMain.Get();
    const Mine* mine = Mine::Existing();
    const Mine::srdPostElement* post = mine ? mine->GetPostElement(data) : nullptr;
    if (!row) return;
    if (!post) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    slot.OrderIndex = data;
    slot.PrevIndex = list_.Row(pool).PrevIndex;
    // The last post has no row after it, whatever the pool holds.
    slot.NextIndex = HasEntry(data + 1) ? list_.Row(pool).NextIndex : -1;
    slot.ProductID = post->ProductID;
    engine::GameObject* anchor = target < 0
                                     ? Components.ObjectDefaultAnchor.Get()
                                     : Components.Slots[static_cast<std::size_t>(target)].ObjectMain.Get();
    RowPlacement::Hang(row, anchor, step);
    social::SetSprite(slot.SpriteBG.Get(), RowPlacement::BackgroundName(pool));

    // Both buttons carry the post's place in the list, and the take button also carries the post's
    // own `Index` as text. For the post at place 3 with `Index` 57 the tags are 3 and "57", and
    // `OnClickFunc` passes both to `ProcessPost`.
    for (engine::UIButtonMessage* message : {slot.BTMTake.Get(), slot.BTMProfile.Get()})
        if (message) message->tagInt = data;
    if (engine::UIButtonMessage* take = slot.BTMTake.Get()) take->tag2 = std::to_string(post->Index);

    if (auto* goods = social::Find<engine::UISprite>(slot.ObjectSorceress.Get(), ""))
        social::SetSprite(goods, GoodsIconName(post->ProductID));
    social::Show(slot.ObjectSorceress, true);
    social::Show(slot.TXProfile, false);

    // The amount is written from 2 upwards; a value of 1 or less leaves it empty, and the message
    // then names the product alone. The event invite and CS kinds use this text.
    const std::string count =
        post->Value >= 2
            ? TextFormat::Format(DepotLocalization::GetLanguageString("Text_Count_03").value_or(""),
                                 {post->Value})
            : std::string();
    // The take button's icon comes straight from the product id, whereas `GoodsIconName` for the
    // picture asks the item table first, so the two can differ for one post.
    const std::string productIcon = MenuImageNames::GetProductIconImageName(post->ProductID);
    engine::UILabel* message = slot.Message.Get();
    // Kinds that carry their own words show `Param` as plain text. The others take a text from the
    // language table by kind and fill in the product name and amount, or the bare value.
    switch (post->Type) {
        case Kind::MESSAGE_TYPE_FRIEND:
        case Kind::MESSAGE_TYPE_EVENT:
        case Kind::MESSAGE_TYPE_MESSAGE:
            SetPlainText(message, post->Param);
            social::SetSprite(slot.SpriteIcon.Get(), productIcon);
            break;
        case Kind::MESSAGE_TYPE_EVENT_INVITE:
        case Kind::MESSAGE_TYPE_CS: {
            // The shop may not be usable yet. The message is then still shown, with an empty
            // product name.
            const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
            const std::string name = shop ? shop->GetProductName(post->ProductID, false, 1) : std::string();
            SetKeyText(message, ReceiveKey(post->Type), {name, count});
            social::SetSprite(slot.SpriteIcon.Get(), productIcon);
            break;
        }
        case Kind::MESSAGE_TYPE_REQUEST_FRIEND:
            SetPlainText(message, post->Param);
            social::SetSprite(slot.SpriteIcon.Get(), "Icon_FRIEND");
            break;
        case Kind::MESSAGE_TYPE_SUBSCRIPTION:
            SetKeyText(message, ReceiveKey(post->Type), {post->Value});
            social::SetSprite(slot.SpriteIcon.Get(), productIcon);
            break;
        case Kind::MESSAGE_TYPE_CARD_PICK_NORMAL:
        case Kind::MESSAGE_TYPE_CARD_PICK_PREMIUM:
        case Kind::MESSAGE_TYPE_CARD_PICK_GRADE:
            SetKeyText(message, ReceiveKey(post->Type), {post->Value});
            social::SetSprite(slot.SpriteIcon.Get(), "Icon_GIFT");
            break;
    }
    slot.IsPackageProduct = IsPackage(post->ProductID);
}

// The answer is also stored in the slot, which the const signature of the override would forbid
// without the cast. `IsVisible` is therefore as fresh as the last call for that row.
bool MenuMessageManagement::IsRowVisible(int pool) const {
    auto& slot = const_cast<srdSlot&>(Components.Slots[static_cast<std::size_t>(pool)]);
    slot.IsVisible =
        slot.ObjectMain.Get() && slot.ObjectMain->ActiveSelf() && RowPlacement::IsInClip(slot.SpriteBG.Get());
    return slot.IsVisible;
}

void MenuMessageManagement::OnRowPlaced() {
    // A placed row changes how far the content reaches, so the view has to measure its bounds
    // again before it limits the scrolling.
    if (engine::UIScrollView* view = Components.ScrollView.Get()) view->InvalidateBounds();
}

engine::Routine MenuMessageManagement::OnClickFunc(engine::GameObject* goCaller) {
    const auto* tags = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // Without a button component the order is -1, which is the `OrderIndex` of a slot that never
    // held a post.
    const int order = tags ? tags->tagInt : -1;
    Mine* mine = Mine::Existing();
    switch (ParseMember<Button>(social::ClickedTag(goCaller)).value_or(Button::NONE)) {
        case Button::TAKE_MESSAGE: {
            // The order must belong to a row that is shown now, so a click whose row has been
            // hidden or given to another post in the meantime takes nothing.
            if (!GetSlotByOrderIndex(order) || !mine) break;
            const std::int64_t index = API::StrToInt64(social::ClickedTag2(goCaller));
            // `ReadPost` and the sound follow only when `ProcessPost` accepts the post. The row
            // stays as it is here, until the post list changes.
            if (mine->ProcessPost(order, index)) {
                mine->ReadPost(index);
                PlayReceiveSound();
            }
            break;
        }
        case Button::ALL_TAKE_MESSAGE:
            if (mine && mine->ReadAllPost()) PlayReceiveSound();
            break;
        case Button::SHOW_PROFILE: {
            const Mine::srdPostElement* post = mine ? mine->GetPostElement(order) : nullptr;
            // A post without a sender has no profile to ask for, and the click then does nothing
            // more.
            if (post && !post->SenderID.empty())
                if (Friend* friends = Friend::Existing()) friends->RequestPlayerInfo(post->SenderID);
            break;
        }
        default:
            Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
            break;
    }
    social::LogClick("MenuMessageManagement", goCaller);
    // No base click handling: the mailbox's clicks make no click sound.
    co_await engine::WaitFrames{1};
}

}  // namespace game
