/*
 * Lays out the in-game shop panel for one tab at a time, reusing the slot array, product codes and
 * purchase flow of MenuShop. ShowTab stores the tab and item, then runs the data step and the
 * layout steps in order. The data step comes first because the layout reads the title picture and
 * the product code prefix. RowsOf supplies the row count and panel height, and list, title, item
 * picture and balance box are placed from that same height, measured from the panel's centre. A
 * change of the player's balances repeats the whole pass.
 */
#include "screens/cards/shop/MenuShopInGame.h"

#include <algorithm>
#include <array>

#include "core/platform/API.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

// The list starts below the title (and the item's picture on the item tab) and ends above the
// balance box.
constexpr float kTitleSpace = 100.0f;
// Taken off the top of the list on the item tab only, where the item's picture stands between the
// title and the rows.
constexpr float kItemSpace = 165.0f;
constexpr float kPaymentSpace = 90.0f;
constexpr float kRowWidth = 560.0f;

// What one tab needs for its layout: how many of the slots are used, how tall the background is
// and which title picture to show.
struct TabRows {
    int Count;
    int Height;
    const char* Title;  // empty: unchanged
};

// The layout steps each call this instead of storing the height, so they agree as long as the tab
// doesn't change between them. Tabs without a case of their own show the full number of slots.
TabRows RowsOf(endShopTab enTab) {
    switch (enTab) {
        case endShopTab::TAB_DIAMOND:
            return {10, MenuShopInGame::DIAMOND_BG_HEIGHT, "Image_Text_Menu_Name_Shop_Diamond"};
        case endShopTab::TAB_COIN:
            return {10, MenuShopInGame::DIAMOND_BG_HEIGHT, ""};
        case endShopTab::TAB_ITEM: {
            // The three rows, the item's picture and the balance all fit without scrolling.
            const int needed = static_cast<int>(kTitleSpace + kItemSpace + kPaymentSpace) +
                               MenuShop::ITEM_SLOT_COUNT * MenuShopInGame::IN_GAME_SLOT_HEIGHT + 10;
            // The fixed spaces add up to 100 + 165 + 90 = 355, plus three rows and 10 for the
            // inner border. With rows 100 high, that needs 665, which wins over the constant only
            // when the constant is smaller.
            return {MenuShop::ITEM_SLOT_COUNT, std::max(MenuShopInGame::ITEM_TAB_BG_HEIGHT, needed),
                    "Image_Text_Menu_Name_Shop_Item"};
        }
        case endShopTab::TAB_CLOUD:
            return {MenuShop::CLOUD_SLOT_COUNT, MenuShopInGame::DEFAULT_BG_HEIGHT,
                    "Image_Text_Menu_Name_Shop_Cloud"};
        default:
            return {MenuShop::MAX_SLOT_COUNT, MenuShopInGame::DEFAULT_BG_HEIGHT, ""};
    }
}

}  // namespace

// Runs the base lookup first and then replaces its tab buttons and groups, so the order matters:
// the base call would otherwise overwrite these handles. The tab buttons are emptied because this
// panel is switched through ShowTab, not by clicking a tab.
void MenuShopInGame::InitializeComponents() {
    MenuShop::InitializeComponents();
    engine::GameObject* root = Owner();
    for (auto& button : tabButtons_) button = {};
    tabGroups_[0] = engine::Handle<engine::GameObject>(CardUi::Child(root, "03. Sub/Diamond"));
    tabGroups_[1] = {};
    tabGroups_[2] = engine::Handle<engine::GameObject>(CardUi::Child(root, "03. Sub/Item"));
    tabGroups_[3] = engine::Handle<engine::GameObject>(CardUi::Child(root, "03. Sub/Cloud"));
}

// Unlike the base version, it ignores the click flag and redraws directly. UpdateData must precede
// the Coordinate calls, and the tab must be stored before both, since they all read
// PresentTabType.
void MenuShopInGame::ShowTab(endTabType enTab, endItemIndex enItem, bool /*blIsClick*/) {
    PresentTabType = enTab;
    PresentItemIndex() = enItem;
    UpdateData();
    CoordinateTab();
    CoordinateSlot();
    CoordinateTitle();
    CoordinateSubPanel();
    CoordinatePaymentPanel();
}

// Redraws the current tab with its current item, which refreshes the balance and the
// first-purchase badge. It also returns the list to its start, because CoordinateSlot resets the
// scroll view.
void MenuShopInGame::OnChangeMineStatus() {
    ShowTab(PresentTabType, PresentItemIndex());
}

void MenuShopInGame::UpdateData() {
    MenuShop::UpdateData();
    const char* title = RowsOf(PresentTabType).Title;
    // A tab with an empty title keeps the picture set by the tab before it.
    if (*title) TitleImageName = title;
    if (PresentTabType == endTabType::TAB_CLOUD || PresentTabType == endTabType::TAB_DIAMOND)
        ItemDesc.clear();
}

// Works in coordinates with zero at the panel's centre. For a height of 930 outside the item tab,
// top is 465 - 100 = 365 and bottom is -465 + 90 = -375, so the window for rows is 740 high.
void MenuShopInGame::CoordinateSlot() {
    const TabRows rows = RowsOf(PresentTabType);
    const float top = static_cast<float>(rows.Height) / 2 - kTitleSpace -
                      (PresentTabType == endTabType::TAB_ITEM ? kItemSpace : 0.0f);
    const float bottom = -static_cast<float>(rows.Height) / 2 + kPaymentSpace;
    if (engine::UISprite* inner = CardUi::Sprite(Owner(), "02. Main/_spContentsBG")) {
        // The frame wraps the rows when they are few and stops at the window when they would
        // overflow it. The extra 10 gives a border of 5 above and below, which is why the position
        // below subtracts it again.
        inner->SetHeight(std::min(IN_GAME_SLOT_HEIGHT * rows.Count, static_cast<int>(top - bottom)) + 10);
        inner->Owner()->SetLocalPosition({0, top - static_cast<float>(inner->Height() - 10) / 2, 0});
    }
    for (int i = 0; i < MAX_SLOT_COUNT; ++i) {
        // Goes through the whole array, not just the used rows, so slots left from a longer tab
        // are hidden. Product codes count from 1: slot 0 asks for the prefix followed by "1".
        CoordinateRow(i, i < rows.Count, ProductCodeName + std::to_string(i + 1));
        if (engine::GameObject* node = SlotArray[static_cast<std::size_t>(i)].Node())
            node->SetLocalPosition({0, top - IN_GAME_SLOT_HEIGHT * (static_cast<float>(i) + 0.5f), 0});
    }
    if (engine::GameObject* content = content_.Get()) {
        // Scrolling moves the content and its clip offset together, so both return to zero before
        // the clip region is set around the middle of the window.
        content->SetLocalPosition({0, 0, 0});
        if (auto* panel = content->GetComponent<engine::UIPanel>()) {
            panel->SetDepth(Depth() + INCREASE_DEPTH / 2);
            panel->SetClipOffset({0, 0});
            panel->SetBaseClipRegion({0, (top + bottom) / 2}, {kRowWidth + 20, top - bottom});
        }
        if (auto* view = content->GetComponent<engine::UIScrollView>()) {
            // The rows have just moved, so the cached bounds must be dropped before ResetPosition
            // uses them.
            view->InvalidateBounds();
            view->ResetPosition();
        }
    }
    if (engine::UISprite* bg = SpriteBG.Get(); bg && bg->Height() != rows.Height) bg->SetHeight(rows.Height);
}

// Fills or hides one slot. The product id is kept twice, in the slot and in ProductIDList under
// the slot's key, and both are written together on every path past the null check so that they
// can't disagree.
void MenuShopInGame::CoordinateRow(int itRow, bool blShown, const std::string& stCode) {
    srdSlot& slot = SlotArray[static_cast<std::size_t>(itRow)];
    engine::GameObject* row = slot.Node();
    if (!row) return;
    if (!blShown) {
        // A hidden row gives up its id in both places, so nothing from the previous tab can be
        // looked up through it.
        slot.ProductIDCode.clear();
        ProductIDList[slot.ParentHashCode].clear();
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    const Shop* shop = Shop::Instance();
    srdProductElement product;
    // A code the catalogue lacks leaves the row empty and unbuyable.
    const bool listed = shop && shop->TryGetProductInfo(stCode, product);
    slot.ProductIDCode = listed ? product.ProductID : std::string();
    ProductIDList[slot.ParentHashCode] = slot.ProductIDCode;
    const bool item = PresentTabType == endTabType::TAB_ITEM;
    CardUi::Show(row, "_spItem", item);
    CardUi::Show(row, "_spIcon", !item);
    if (item) {
        CardUi::SetSprite(row, "_spItem", ItemBGName);
        CardUi::SetSprite(row, "_spItem/_spImage", IconName);
    } else {
        CardUi::SetSprite(row, "_spIcon", IconName);
    }
    CardUi::Show(row, "_btBuy", listed);
    CardUi::SetText(row, "_lbValue",
                    listed ? TextFormat::Format("x {0}", {product.ItemCount}) : std::string());
    // The former amount, its strike line and the bonus text appear together, and only when both
    // the amount and the percentage are at least 1.
    const bool discount = listed && product.DescCount >= 1 && product.DescPercent >= 1;
    for (std::string_view part : {"_lbValueDesc", "_spDesc_Line", "_lbBonus"})
        CardUi::Show(row, part, discount);
    if (discount) {
        CardUi::SetText(row, "_lbValueDesc", API::IntToStr(product.DescCount, false));
        if (engine::UILabel* former = CardUi::Label(row, "_lbValueDesc")) {
            // The printed size is valid only after the text is processed. A former amount 80 wide
            // gets a line of 100, reaching 10 past each end when centred.
            former->ProcessText();
            const int width = static_cast<int>(former->PrintedSize().x);
            if (engine::UISprite* line = CardUi::Sprite(row, "_spDesc_Line")) line->SetWidth(width + 20);
        }
        CardUi::SetTextKey(row, "_lbBonus", "Text_Bonus_00", FormatArgs{product.DescPercent});
    }
    // The buy button's face.
    const bool free = product.PaymentType == endPaymentType::PAYMENT_TYPE_FREE;
    CardUi::Show(row, "_btBuy/_lbFree", free);
    CardUi::Show(row, "_btBuy/_obNonFree", !free);
    if (!free) {
        CardUi::SetText(row, "_btBuy/_obNonFree/_lbPrice", API::FloatToStr(product.PaymentPrice, false));
        CardUi::Show(row, "_btBuy/_obNonFree/_lbMonetaryUnit", false);
        std::string icon = "Blank";
        if (product.PaymentType == endPaymentType::PAYMENT_TYPE_COIN) icon = "Icon_COIN";
        if (product.PaymentType == endPaymentType::PAYMENT_TYPE_DIAMOND) icon = "Icon_DIAMOND";
        // The exchange wording is set only for prices in coins or diamonds; other payment types
        // leave the label's text as it is.
        if (icon != "Blank") CardUi::SetTextKey(row, "_btBuy/_obNonFree/_lbDesc", "Text_Word_Exchange_00");
        CardUi::SetSprite(row, "_btBuy/_obNonFree/_spIcon", icon);
    }
    // Row backgrounds alternate; the last heart row closes the list.
    std::string background = "Blank";
    // Tested first because the last heart row has index 3, which the next condition would also
    // match.
    if (PresentTabType == endTabType::TAB_CLOUD && itRow == CLOUD_SLOT_COUNT - 1)
        background = "Image_Panel_Inner_19_01";
    else if (itRow == 1 || itRow == 3)
        background = "Image_Panel_Inner_19";
    CardUi::SetSprite(row, "_spBG", background);
    const Mine* mine = Mine::Instance();
    CardUi::Show(
        row, "_spFirstPurchase",
        PresentTabType == endTabType::TAB_DIAMOND && mine && !static_cast<bool>(mine->Property.IsPurchased));
}

void MenuShopInGame::CoordinateTitle() {
    engine::UISprite* title = CardUi::Sprite(Owner(), "01. Title/_spTitleText");
    if (!title) return;
    title->SetSpriteName(TitleImageName);
    // Restores the picture's own size before scaling. Without it each redraw would shrink the
    // title again: 400 wide becomes 320 at 0.8, then 256 on the next pass.
    title->MakePixelPerfect();
    const float share = PresentTabType == endTabType::TAB_DIAMOND ? 0.8f : 0.7f;
    title->SetDimensions(static_cast<int>(static_cast<float>(title->Width()) * share),
                         static_cast<int>(static_cast<float>(title->Height()) * share));
    const float top = static_cast<float>(RowsOf(PresentTabType).Height) / 2;
    title->Owner()->SetLocalPosition({0, top - 55, 0});
    // The picture is the ribbon; its words follow the language.
    static constexpr std::array<std::string_view, 4> kTitles = {
        "TEXT_SHOP_TITLE_DIAMOND", "TEXT_SHOP_TITLE_COIN", "TEXT_SHOP_TITLE_ITEM", "TEXT_SHOP_TITLE_CLOUD"};
    // The words are chosen from the picture's name, not from the tab, so they still match the
    // ribbon when a tab has kept the earlier picture.
    const std::size_t tab = TitleImageName.ends_with("Diamond") ? 0
                            : TitleImageName.ends_with("Item")  ? 2
                                                                : 3;
    CardUi::SetTextKey(title->Owner(), "_lbTitle", kTitles[tab]);
    if (engine::GameObject* close = CardUi::Child(Owner(), "01. Title/_btClose"))
        close->SetLocalPosition({kRowWidth / 2 - 10, top - 50, 0});
}

// Fills the item's picture, name and description and centres the group in the space reserved by
// kItemSpace, 5 higher. With a half height of 400 that gives 400 - 100 - 82.5 + 5 = 222.5.
void MenuShopInGame::CoordinateSubPanel() {
    if (PresentTabType != endTabType::TAB_ITEM) return;
    engine::GameObject* group = tabGroups_[2].Get();
    CardUi::SetText(group, "_lbDesc", ItemDesc);
    CardUi::SetText(group, "_lbName", ItemName);
    CardUi::SetSprite(group, "_spItem/_spImage", IconName);
    CardUi::SetSprite(group, "_spItem", ItemBGName);
    const float top = static_cast<float>(RowsOf(PresentTabType).Height) / 2;
    if (group) group->SetLocalPosition({0, top - kTitleSpace - kItemSpace / 2 + 5, 0});
}

// Reads the answer from the boxes in the scene, so it reflects what CoordinatePaymentPanel last
// left visible, with no separate field to keep in step.
MenuShopInGame::endMenuPaymentType MenuShopInGame::ShownPayment() const {
    if (CardUi::IsShown(Owner(), "04. Payment/DIAMOND")) return endMenuPaymentType::DIAMOND;
    if (CardUi::IsShown(Owner(), "04. Payment/COIN")) return endMenuPaymentType::COIN;
    return endMenuPaymentType::NONE;
}

// The tab's first product decides which balance is shown. If the catalogue lacks it, the boxes
// stay as they were.
void MenuShopInGame::CoordinatePaymentPanel() {
    const Shop* shop = Shop::Instance();
    srdProductElement first;
    if (!shop || !shop->TryGetProductInfo(ProductCodeName + "1", first)) return;
    const Mine* mine = Mine::Instance();
    endMenuPaymentType shown = endMenuPaymentType::NONE;
    switch (first.PaymentType) {
        case endPaymentType::PAYMENT_TYPE_DIAMOND:
            shown = endMenuPaymentType::DIAMOND;
            break;
        case endPaymentType::PAYMENT_TYPE_COIN:
            shown = endMenuPaymentType::COIN;
            break;
        case endPaymentType::PAYMENT_TYPE_FREE:
            // A free first product names no currency, so the diamond tab falls back to the diamond
            // balance and other tabs show none.
            shown = PresentTabType == endTabType::TAB_DIAMOND ? endMenuPaymentType::DIAMOND
                                                              : endMenuPaymentType::NONE;
            break;
        default:
            return;  // an advert or red-star first product leaves the boxes as they were
    }
    engine::GameObject* diamond = CardUi::Child(Owner(), "04. Payment/DIAMOND");
    engine::GameObject* coin = CardUi::Child(Owner(), "04. Payment/COIN");
    if (diamond) diamond->SetActive(shown == endMenuPaymentType::DIAMOND);
    if (coin) coin->SetActive(shown == endMenuPaymentType::COIN);
    engine::GameObject* box = shown == endMenuPaymentType::DIAMOND ? diamond
                              : shown == endMenuPaymentType::COIN  ? coin
                                                                   : nullptr;
    // Visibility is already settled here; only the number and the placing need the box and the
    // player's data.
    if (!box || !mine) return;
    const int balance = shown == endMenuPaymentType::DIAMOND ? static_cast<int>(mine->Property.Diamond)
                                                             : static_cast<int>(mine->Property.Coin);
    CardUi::SetText(box, "_spPayment/_wdAnchor/_lbValue", API::IntToStr(balance, true));
    if (engine::UILabel* value = CardUi::Label(box, "_spPayment/_wdAnchor/_lbValue")) {
        value->ProcessText();
        // The frame grows with the number, leaving 94 for the icon and margins. A number 106 wide
        // gives a frame of 200 and puts the icon at -100 + 30 = -70.
        const int width = static_cast<int>(value->PrintedSize().x) + 94;
        if (engine::UISprite* frame = CardUi::Sprite(box, "_spPayment")) frame->SetWidth(width);
        // The icon sits at the frame's left end, the number beside it.
        if (engine::GameObject* icon = CardUi::Child(box, "_spPayment/_wdAnchor/_spIcon"))
            icon->SetLocalPosition({-static_cast<float>(width) / 2 + 30, 0, 0});
        value->Owner()->SetLocalPosition({20, 0, 0});
    }
    // Places the box 50 above the panel's lower edge, within the 90 that the list leaves free
    // there.
    box->SetLocalPosition({0, -static_cast<float>(RowsOf(PresentTabType).Height) / 2 + 50, 0});
}

}  // namespace game
