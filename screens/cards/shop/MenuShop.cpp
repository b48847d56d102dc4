/*
 * Draws the shop's tabs and carries a purchase from the click to the reply. ShowTab sets the
 * present tab, UpdateData picks its product prefix, confirm type and images, CoordinateTab
 * switches the headings, and CoordinateSlot lays out the slots from a plan; UpdateData has to run
 * first, as the others read its results. A BUY click finds the product through the slot's object
 * id, stores it in ProgressProductElement and takes the ad, store or confirm route by payment
 * type. OnExchange handles the reply by scene. ProductIDList and a slot's ProductIDCode hold the
 * same id and change together.
 */
#include "screens/cards/shop/MenuShop.h"

#include <algorithm>
#include <cctype>

#include "core/ads/AdMob.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "data/text/TextSplit.h"
#include "engine/objects/GameObject.h"
#include "engine/store/SimulatedStore.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/RewardedAdFlow.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

// Where the list starts (its top, in the popup's space) and how tall its window is.
constexpr float kListTop = 340.0f;
// The item tab's list starts 200 lower, leaving room for the item's picture: 140 down to -441 is a
// window 581 tall, against 781 from 340.
constexpr float kItemListTop = 140.0f;
constexpr float kListBottom = -441.0f;
// A tab with the sale notice under its list ends the list higher.
constexpr float kListBottomWithNotice = -418.0f;
constexpr int kSlotWidth = 640;
constexpr float kListWidth = 660.0f;

// Indexed by tab number, like kTabGroupPaths and the titles in CoordinateTab, so all three must
// keep the order of the endShopTab values. A tab with an empty path gets no button, and ShowTab
// draws it directly.
constexpr std::array<std::string_view, 4> kTabButtonPaths = {"01. Title/_obTabBTList/_00_btTabDiamond",
                                                             "01. Title/_obTabBTList/_01_btTabCoin", "",
                                                             "01. Title/_obTabBTList/_02_btTabCloud"};
constexpr std::array<std::string_view, 4> kTabGroupPaths = {"03. Sub/Diamond", "03. Sub/Coin", "03. Sub/Item",
                                                            "03. Sub/Cloud"};

// The lambda takes unsigned char because tolower is undefined for most negative values, which
// bytes of non-ASCII text become where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Values outside 0 to 3 become -1, which callers must test before indexing the four-entry arrays.
int TabIndex(endShopTab enTab) {
    const int index = static_cast<int>(enTab);
    return index >= 0 && index < 4 ? index : -1;
}

}  // namespace

// One value shared by all shop objects, so the chosen item outlives any of them; each ShowTab
// overwrites it.
endItemIndex& MenuShop::PresentItemIndex() {
    static endItemIndex item = endItemIndex::ITEM_INDEX_UNKNOWN;
    return item;
}

void MenuShop::Awake() {
    Menu::Awake();
    InitializeComponents();
}

// Finds the template's parts and ties each slot to its object. A slot's key is the slot number in
// its object's id: CoordinateSlotContent stores the product under it, and GetCodeID looks it up
// from a clicked button's parent.
void MenuShop::InitializeComponents() {
    engine::GameObject* root = Owner();
    content_ = engine::Handle<engine::GameObject>(CardUi::Child(root, "02. Main/_obContents"));
    SpriteBG = engine::Handle<engine::UISprite>(CardUi::Sprite(root, "00. BG/_spPenelBackGround"));
    LabelTitle = engine::Handle<engine::UILabel>(CardUi::Label(root, "01. Title/_lbTitleText"));
    tabList_ = engine::Handle<engine::GameObject>(CardUi::Child(root, "01. Title/_obTabBTList"));
    FooterLabel = engine::Handle<engine::UILabel>(CardUi::Label(root, "04. Footer/_lbPurchaseText"));
    arrow_ = engine::Handle<engine::GameObject>(CardUi::Child(root, "04. Footer/_spArrow"));
    for (std::size_t i = 0; i < 4; ++i) {
        if (!kTabButtonPaths[i].empty())
            tabButtons_[i] = engine::Handle<engine::GameObject>(CardUi::Child(root, kTabButtonPaths[i]));
        tabGroups_[i] = engine::Handle<engine::GameObject>(CardUi::Child(root, kTabGroupPaths[i]));
    }
    engine::GameObject* content = content_.Get();
    for (int i = 0; i < MAX_SLOT_COUNT; ++i) {
        srdSlot& slot = SlotArray[static_cast<std::size_t>(i)];
        // Slots are matched to the content's children by position, so the template's order decides
        // the order on screen. A missing child is logged, and its slot stays without an object.
        engine::GameObject* node = content && i < content->ChildCount() ? content->Child(i) : nullptr;
        if (!node) {
            Debug::LogError("[에러] 상점 템플릿에 슬롯이 모자람 (Slot : " + std::to_string(i) + ")");
            continue;
        }
        slot.ObjectSlot = engine::Handle<engine::GameObject>(node);
        slot.ParentHashCode = static_cast<int>(node->Id().slot);
        CardUi::Show(node, "_spFirstPurchase", false);
        ProductIDList[slot.ParentHashCode] = std::string();
    }
    UsePreventPanelClickClose = true;
    PreventPanelClickCloseFunctionName = "OnClickClose";
    PreventPanelClickCloseFunctionTagString = "CLOSE_MENU";
}

void MenuShop::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // Each showing starts with no product chosen, so one left from an earlier showing cannot be
    // bought by a later confirm.
    ProgressProductElement.reset();
}

void MenuShop::Update() {
    Menu::Update();
    if (PresentTabType == endTabType::TAB_CLOUD && GetActive()) UpdateCloudInfo();
}

void MenuShop::OnChangeMineStatus() {
    // Passing true redraws the tab in place; false would go through the tab button's message, as
    // if the player had pressed it.
    ShowTab(PresentTabType, PresentItemIndex(), true);
}

// Shows a tab in one of two ways. With blIsClick true it draws at once. With false it sends the
// message of the tab's button, and a tab tag that reaches OnClickFunc calls back here with true.
// That call must pass true, or the two would call each other without end.
void MenuShop::ShowTab(endTabType enTab, endItemIndex enItem, bool blIsClick) {
    PresentTabType = enTab;
    PresentItemIndex() = enItem;
    if (blIsClick) {
        UpdateData();
        CoordinateTab();
        CoordinateSlot();
        return;
    }
    if (engine::GameObject* list = tabList_.Get()) list->SetActive(true);
    const int index = TabIndex(enTab);
    engine::GameObject* button = index >= 0 ? tabButtons_[static_cast<std::size_t>(index)].Get() : nullptr;
    auto* message = button ? button->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (!message || !message->Send()) {
        // No tab button (the single-item tab): draw the tab directly.
        UpdateData();
        CoordinateTab();
        CoordinateSlot();
    }
}

void MenuShop::UpdateData() {
    switch (PresentTabType) {
        case endTabType::TAB_DIAMOND:
            ProductCodeName = Shop::PRODUCT_CODE_NAME_DIAMOND;
            ConfirmType = endConfirmType::BUY_DIAMOND;
            IconName = GetIconImageName(endIconType::DIAMOND);
            break;
        case endTabType::TAB_COIN:
            ProductCodeName = Shop::PRODUCT_CODE_NAME_COIN;
            ConfirmType = endConfirmType::BUY_COIN;
            IconName = GetIconImageName(endIconType::COIN);
            break;
        case endTabType::TAB_ITEM: {
            const endItemIndex item = PresentItemIndex();
            // The prefix ends with a dot after the item number: item 7 gives "7." at its end, and
            // adding "1" names the first product, whose name and description stand for the item.
            ProductCodeName =
                std::string(Shop::PRODUCT_CODE_NAME_ITEM) + std::to_string(static_cast<int>(item)) + ".";
            ConfirmType = endConfirmType::BUY_ITEM;
            IconName = GetItemImageName(item, false);
            if (Shop* shop = Shop::Instance()) {
                ItemName = shop->GetProductName(ProductCodeName + "1", false, 0);
                ItemDesc = shop->GetProductDesc(ProductCodeName + "1");
            }
            ItemBGName = GetItemBGImageName(item, false);
            break;
        }
        case endTabType::TAB_CLOUD:
            ProductCodeName = Shop::PRODUCT_CODE_NAME_CLOUD;
            ConfirmType = endConfirmType::DIALOG_SHOP_PURCHASE_HEART;
            IconName = "Icon_CLOUD";
            break;
        default:
            break;
    }
}

void MenuShop::CoordinateTab() {
    if (engine::GameObject* list = tabList_.Get()) list->SetActive(PresentTabType != endTabType::TAB_ITEM);
    const int present = TabIndex(PresentTabType);
    for (int i = 0; i < 4; ++i) {
        if (engine::GameObject* group = tabGroups_[static_cast<std::size_t>(i)].Get())
            group->SetActive(i == present);
        if (engine::GameObject* button = tabButtons_[static_cast<std::size_t>(i)].Get())
            CardUi::SetSprite(button, "", i == present ? "Button_Tab_On" : "Button_Tab_Off");
    }
    if (engine::UILabel* title = LabelTitle.Get()) {
        static constexpr std::array<std::string_view, 4> kTitles = {
            "TEXT_SHOP_TITLE_DIAMOND", "TEXT_SHOP_TITLE_COIN", "TEXT_SHOP_TITLE_ITEM",
            "TEXT_SHOP_TITLE_CLOUD"};
        if (present >= 0) CardUi::SetTextKey(title->Owner(), "", kTitles[static_cast<std::size_t>(present)]);
    }
    if (PresentTabType == endTabType::TAB_ITEM) {
        // Group 2 belongs to the item tab. The texts and images written here were chosen by
        // UpdateData just before.
        engine::GameObject* group = tabGroups_[2].Get();
        CardUi::SetText(group, "_lbName", ItemName);
        CardUi::SetText(group, "_lbDesc", ItemDesc);
        CardUi::SetSprite(group, "_spItem", ItemBGName);
        CardUi::SetSprite(group, "_spItem/_spImage", IconName);
    }
}

// Decides whether the cloud tab offers a heart for watching an ad. The clouds are recalculated
// before the properties are read, so the answer does not rest on an old count. Unlimited or full
// clouds rule the ad out; otherwise AdMob decides.
bool MenuShop::IsHeartRewardAdsAvailable() {
    Mine* mine = Mine::Instance();
    if (!mine) return false;
    mine->CalculateClouds();
    if (mine->Property.IsUnlimitedCloud || mine->Property.IsPrintedCloudCountMax) return false;
    AdMob* ads = AdMob::Instance();
    return ads && ads->IsRewardedAdRequired(endAds::REWARDED_HEART);
}

// Fills the list from a plan: the footer, then the slots from the top down, then the window and
// scrolling to fit. Without a Shop it stops after setting the panel's depth, and the slots stay as
// they were.
void MenuShop::CoordinateSlot() {
    if (engine::UIPanel* panel = content_.Get() ? content_.Get()->GetComponent<engine::UIPanel>() : nullptr)
        panel->SetDepth(Depth() + INCREASE_DEPTH / 2);
    const Mine* mine = Mine::Instance();
    const bool purchased = mine && static_cast<bool>(mine->Property.IsPurchased);
    const int flag = mine ? static_cast<int>(mine->Property.PurchaseFlag) : 0;
    const Shop* shop = Shop::Instance();
    if (!shop) return;
    // The tab is tested first, so the ad check and its recalculation run on the cloud tab alone.
    const bool adReady = PresentTabType == endTabType::TAB_CLOUD && IsHeartRewardAdsAvailable();
    const ShopTabPlan::srdPlan plan =
        ShopTabPlan::Plan(PresentTabType, ProductCodeName, purchased, flag, *shop, adReady);

    switch (plan.Shape.Footer) {
        case ShopTabPlan::endFooter::SALE_NOTICE:
            if (engine::UILabel* footer = FooterLabel.Get()) {
                footer->Owner()->SetActive(true);
                CardUi::SetTextKey(footer->Owner(), "", "TEXT_SHOP_OPEN_EVENT_SALE");
            }
            if (arrow_.Get()) arrow_.Get()->SetActive(true);
            break;
        case ShopTabPlan::endFooter::ARROW_ONLY:
        case ShopTabPlan::endFooter::HIDDEN:
            if (FooterLabel.Get()) FooterLabel.Get()->Owner()->SetActive(false);
            if (arrow_.Get())
                arrow_.Get()->SetActive(plan.Shape.Footer == ShopTabPlan::endFooter::ARROW_ONLY);
            break;
        case ShopTabPlan::endFooter::UNCHANGED:
            break;
    }

    const float top = PresentTabType == endTabType::TAB_ITEM ? kItemListTop : kListTop;
    // Reads the label's real state, set just above, and not the plan's footer, so that UNCHANGED
    // also gets the matching bottom: with the notice the window is 340 + 418 = 758 tall, without
    // it 781.
    const bool notice = FooterLabel.Get() && FooterLabel.Get()->Owner()->ActiveSelf();
    const float bottom = notice ? kListBottomWithNotice : kListBottom;
    float used = 0;
    CloudInfoSlot = -1;
    const int shown = static_cast<int>(plan.Slots.size());
    for (int i = 0; i < MAX_SLOT_COUNT; ++i) {
        srdSlot& slot = SlotArray[static_cast<std::size_t>(i)];
        engine::GameObject* node = slot.Node();
        if (!node) continue;
        if (i < shown) {
            const ShopTabPlan::srdSlot& planned = plan.Slots[static_cast<std::size_t>(i)];
            CoordinateSlotContent(i, PresentTabType, &planned.Product, plan.Shape.Height, plan.Shape.Margin,
                                  top - used);
            // A product takes its height and a margin above and below. With height 100 and margin
            // 5 from top 340, the first slot is centred at 285 and the next one starts at 230.
            used += static_cast<float>(plan.Shape.Height + 2 * plan.Shape.Margin);
        } else if (i == plan.CloudInfoSlot) {
            // Must be set before UpdateCloudInfo runs below, which returns while it is -1. The
            // info slot comes after the products, and used is not advanced because nothing is
            // placed under it.
            CloudInfoSlot = i;
            CoordinateSlotContent(i, endTabType::TAB_CLOUD_INFO, nullptr, plan.CloudInfoHeight,
                                  ShopTabPlan::SLOT_MARGIN, top - used);
            UpdateCloudInfo();
        } else {
            // Both copies of the id are cleared, so neither ShownProductIDs nor a click can reach
            // the product this slot held on another tab.
            slot.ProductIDCode.clear();
            ProductIDList[slot.ParentHashCode].clear();
            node->SetActive(false);
        }
    }
    if (engine::GameObject* content = content_.Get()) {
        // The list's window starts below the single item's picture on the item tab.
        if (auto* panel = content->GetComponent<engine::UIPanel>()) {
            // Position and clip offset go back to zero, so scrolling on the last tab does not
            // shift the new window. The region is a centre and a size: 340 to -441 gives centre
            // -50.5 and height 781.
            content->SetLocalPosition({0, 0, 0});
            panel->SetClipOffset({0, 0});
            panel->SetBaseClipRegion({0, (top + bottom) / 2}, {kListWidth, top - bottom});
        }
        if (engine::UISprite* inner = CardUi::Sprite(Owner(), "02. Main/_spContentsBG")) {
            inner->SetHeight(static_cast<int>(top - bottom) + 12);
            inner->Owner()->SetLocalPosition({0, (top + bottom) / 2, 0});
        }
        if (auto* view = content->GetComponent<engine::UIScrollView>()) {
            // The bounds are dropped first because the slots have just moved and changed size; the
            // reset position should follow the new extent.
            view->InvalidateBounds();
            view->ResetPosition();
            view->SetEnabled(plan.Shape.Scroll);
        }
    }
    if (engine::UISprite* bg = SpriteBG.Get(); bg && bg->Height() != DEFAULT_BG_HEIGHT)
        bg->SetHeight(DEFAULT_BG_HEIGHT);
}

// Places one slot and fills it for its tab. flTop is the upper edge with the margin included,
// while the object is positioned by its middle. The slot must have an object, which CoordinateSlot
// has checked. The cloud info slot passes no product.
void MenuShop::CoordinateSlotContent(int itSlot, endTabType enTab, const srdProductElement* srProduct,
                                     int itHeight, int itMargin, float flTop) {
    srdSlot& slot = SlotArray[static_cast<std::size_t>(itSlot)];
    engine::GameObject* node = slot.Node();
    node->SetActive(true);
    node->SetLocalPosition({0, flTop - static_cast<float>(itMargin) - static_cast<float>(itHeight) / 2, 0});
    if (engine::UISprite* bg = CardUi::Sprite(node, "_spBG")) bg->SetDimensions(kSlotWidth, itHeight);
    // The box takes in both margins, so the boxes of neighbouring slots meet without a gap.
    if (auto* area = node->GetComponent<engine::UITouchArea>())
        area->SetBox({0, 0}, {static_cast<float>(kSlotWidth), static_cast<float>(itHeight + 2 * itMargin)});
    const int tabIndex = static_cast<int>(enTab);
    // INFO_NAMES is indexed by tab value. Slots are reused by all tabs, so the groups of the other
    // tabs have to be hidden each time.
    for (int g = 0; g < static_cast<int>(INFO_NAMES.size()); ++g)
        CardUi::Show(node, INFO_NAMES[static_cast<std::size_t>(g)], g == tabIndex);
    // The content group of the tab, vertically centred on the slot.
    engine::GameObject* info = tabIndex >= 0 && tabIndex < 5
                                   ? CardUi::Child(node, INFO_NAMES[static_cast<std::size_t>(tabIndex)])
                                   : nullptr;

    if (enTab == endTabType::TAB_CLOUD_INFO) {
        // No id is kept for this slot: the upgrade is worked out from CloudMax when it is bought,
        // in the INCREASE_MAX_HEART branch of OnClickFunc.
        slot.ProductIDCode.clear();
        ProductIDList[slot.ParentHashCode].clear();
        CardUi::Show(node, "_spItem", false);
        CardUi::Show(node, "_spIcon", false);
        CoordinateButton(node, enTab, endPaymentType::PAYMENT_TYPE_FREE, "0", "");
        return;
    }
    for (std::string_view hidden : {"_lbValue", "_lbBonus", "_lbValueDesc", "_spDesc_Line"})
        CardUi::Show(node, hidden, false);
    if (!srProduct) return;
    const srdProductElement& product = *srProduct;
    switch (enTab) {
        case endTabType::TAB_DIAMOND: {
            CardUi::Show(node, "_spItem", false);
            CardUi::Show(node, "_spIcon", false);
            // The catalogue's name is the server's English one; the item table names the goods
            // in the player's language, and says the same in English.
            std::string name;
            if (const Shop* shop = Shop::Instance()) name = shop->GetProductName(product, true, 1);
            if (name.empty()) name = product.Name;
            // The first two words fill the two lines and further ones are dropped: "Big Star Pack"
            // shows Big and Star.
            const std::vector<std::string> words = SplitText(name, ' ');
            if (words.size() >= 2) {
                CardUi::SetText(info, "_spDesc/_lbDesc1", words[0]);
                CardUi::SetText(info, "_spDesc/_lbDesc2", words[1]);
            }
            CardUi::SetText(info, "_lbCoinCount", API::IntToStr(product.ItemCount, true));
            // From 1 up, ItemParam3 is shown as a time instead of a count: 120 becomes "2 HR".
            // Below 1 the label shows ItemParam2.
            if (product.ItemParam3 >= 1) {
                CardUi::Show(info, "_lbUnlimited", true);
                CardUi::SetText(info, "_lbHeartCount",
                                TextFormat::Format("{0} HR", {product.ItemParam3 / 60}));
            } else {
                CardUi::Show(info, "_lbUnlimited", false);
                CardUi::SetText(info, "_lbHeartCount", std::to_string(product.ItemParam2));
            }
            for (int n = 1; n <= 8; ++n)
                CardUi::SetText(info, "_obItems/_lbItem" + std::to_string(n),
                                std::to_string(product.ItemParam1));
            CardUi::Show(info, "_spNoAds", false);
            break;
        }
        case endTabType::TAB_COIN:
            CardUi::Show(node, "_spItem", false);
            CardUi::Show(node, "_spIcon", false);
            CardUi::SetText(info, "_lbCoinCount",
                            TextFormat::Format("x {0}", {API::IntToStr(product.ItemCount, true)}));
            CardUi::Show(info, "_spNoAds", false);
            break;
        case endTabType::TAB_ITEM:
            CardUi::Show(node, "_spItem", true);
            CardUi::SetSprite(node, "_spItem", ItemBGName);
            CardUi::SetSprite(node, "_spItem/_spImage", IconName);
            CardUi::Show(node, "_spIcon", false);
            CardUi::SetText(info, "_lbItemCount", TextFormat::Format("x {0}", {product.ItemCount}));
            break;
        case endTabType::TAB_CLOUD:
            CardUi::Show(node, "_spItem", false);
            CardUi::Show(node, "_spIcon", false);
            CardUi::SetText(info, "_lbCloudCount", TextFormat::Format("x {0}", {product.ItemCount}));
            break;
        default:
            break;
    }
    CardUi::Show(info, "_spPopup", !product.Popup.empty());
    if (!product.Popup.empty()) CardUi::SetText(info, "_spPopup/_lbDesc", product.Popup);

    // ShownProductIDs reads the slot's id and GetCodeID the list's. Changing one alone would let a
    // click buy something other than what the slot reports.
    slot.ProductIDCode = product.ProductID;
    ProductIDList[slot.ParentHashCode] = product.ProductID;
    const bool money = product.PaymentType == endPaymentType::PAYMENT_TYPE_MONEY ||
                       product.PaymentType == endPaymentType::PAYMENT_TYPE_MONEY_ONCE;
    // A store price keeps its cents: 1.99 is not 2.
    const std::string price = money ? TextFormat::Format("{0:0.00}", {product.PaymentPrice})
                                    : API::FloatToStr(product.PaymentPrice, true);
    const std::string unit = money ? CardUi::LanguageText("TEXT_SYSTEM_CURRENCY") : std::string();
    CoordinateButton(node, enTab, product.PaymentType, price, unit);
}

// Shows the buy button that fits the tab and payment, hides the other kinds, which a slot carries
// as children, and writes the price.
void MenuShop::CoordinateButton(engine::GameObject* goSlot, endTabType enTab, endPaymentType enPayment,
                                const std::string& stPrice, const std::string& stUnit) {
    using B = endButtonImageType;
    B shown = B::NONE;
    switch (enTab) {
        case endTabType::TAB_DIAMOND:
            shown = B::BUY_DIAMOND_SALE;
            break;
        case endTabType::TAB_COIN:
            shown = B::BUY_COIN_SALE;
            break;
        case endTabType::TAB_ITEM:
            shown = B::BUY_ITEM;
            break;
        case endTabType::TAB_CLOUD:
            shown = enPayment == endPaymentType::PAYMENT_TYPE_AD ? B::BUY_CLOUD_FREE : B::BUY_CLOUD;
            break;
        case endTabType::TAB_CLOUD_INFO:
            shown = B::BUY_MAX_CLOUD;
            break;
        default:
            break;
    }
    for (int b = 1; b < static_cast<int>(BUTTON_NAMES.size()); ++b)
        CardUi::Show(goSlot, BUTTON_NAMES[static_cast<std::size_t>(b)], b == static_cast<int>(shown));
    const std::string priced = stUnit.empty() ? stPrice : TextFormat::Format("{0} {1}", {stUnit, stPrice});
    // The currency the price is paid in, beside the number.
    std::string icon = "Blank";
    if (enPayment == endPaymentType::PAYMENT_TYPE_COIN) icon = "Icon_COIN";
    if (enPayment == endPaymentType::PAYMENT_TYPE_DIAMOND) icon = "Icon_DIAMOND";
    if (enPayment == endPaymentType::PAYMENT_TYPE_RED_STAR) icon = "Icon_RED_STAR";
    // Hidden buttons are written too, so none of these six keeps an earlier product's price.
    // Payments other than coin, diamond and red star leave the icon Blank, which hides it.
    for (B b :
         {B::BUY_DIAMOND, B::BUY_DIAMOND_SALE, B::BUY_COIN, B::BUY_COIN_SALE, B::BUY_CLOUD, B::BUY_ITEM}) {
        const std::string name(BUTTON_NAMES[static_cast<std::size_t>(b)]);
        CardUi::SetText(goSlot, name + "/_lbPrice", priced);
        CardUi::SetSprite(goSlot, name + "/_spIcon", icon);
        CardUi::Show(goSlot, name + "/_spIcon", icon != "Blank");
    }
}

void MenuShop::UpdateCloudInfo() {
    if (CloudInfoSlot < 0) return;
    engine::GameObject* node = SlotArray[static_cast<std::size_t>(CloudInfoSlot)].Node();
    engine::GameObject* info = CardUi::Child(node, "_obBuy_Max_Cloud");
    Mine* mine = Mine::Instance();
    if (!info || !mine) return;
    mine->CalculateClouds();
    const int cloudMax = mine->Property.CloudMax;
    const engine::UISprite* bg = CardUi::Sprite(node, "_spBG");
    const float height = bg ? static_cast<float>(bg->Height()) : DEFAULT_CLOUD_INFO_HEIGHT;
    engine::GameObject* image = CardUi::Child(info, "_spImage");
    engine::GameObject* background = CardUi::Child(info, "_obBar/_spBackground");
    engine::GameObject* button =
        CardUi::Child(node, BUTTON_NAMES[static_cast<std::size_t>(endButtonImageType::BUY_MAX_CLOUD)]);
    const auto place = [](engine::GameObject* o, float y) {
        if (o) o->SetLocalPosition({o->LocalPosition().x, y, 0});
    };
    if (cloudMax < MAX_UPGRADE_CLOUD_COUNT) {
        const Shop* shop = Shop::Instance();
        srdProductElement product;
        // The upgrade on offer depends on the present maximum. When the shop does not list it the
        // button is hidden, after CoordinateButton has shown it, so this has to run later.
        const bool listed =
            shop && shop->TryGetProductInfo(ShopTabPlan::CloudUpgradeProduct(cloudMax), product);
        CardUi::SetTextKey(info, "_obBar/_spBackground/_lbCloudCount", "TEXT_SHOP_MAX_HEARTS_NOW",
                           FormatArgs{cloudMax});
        CardUi::SetText(node, std::string(BUTTON_NAMES[8]) + "/_lbPrice",
                        API::FloatToStr(product.PaymentPrice, false));
        if (button) button->SetActive(listed);
        // Spreads the extra height: a slot 60 taller than the default gives 60 * 0.5 / 3 = 10, so
        // image and bar go up 10 and the button down 10. A slot of default height or less keeps
        // the standard positions.
        const float d =
            height > DEFAULT_CLOUD_INFO_HEIGHT ? (height - DEFAULT_CLOUD_INFO_HEIGHT) * 0.5f / 3 : 0.0f;
        place(image, static_cast<float>(DEFAULT_CLOUD_INFO_IMAGE_Y) + d);
        place(background, static_cast<float>(DEFAULT_CLOUD_INFO_BG_Y) + d);
        place(button, static_cast<float>(DEFAULT_CLOUD_INFO_BUTTON_Y) - d);
    } else {
        CardUi::SetTextKey(info, "_obBar/_spBackground/_lbCloudCount", "TEXT_SHOP_MAX_HEARTS_REACH_MAX");
        // With nothing left to buy the button goes, and image and bar are placed anew: a sprite
        // 100 tall gets y = -50 + 40 = -10.
        if (button) button->SetActive(false);
        const engine::UISprite* sprite = image ? image->GetComponent<engine::UISprite>() : nullptr;
        place(image, sprite ? -0.5f * static_cast<float>(sprite->Height()) + 40 : 0.0f);
        place(background, 0);
    }
}

std::vector<std::string> MenuShop::ShownProductIDs() const {
    std::vector<std::string> ids;
    for (const srdSlot& slot : SlotArray)
        if (slot.Node() && slot.Node()->ActiveSelf() && !slot.ProductIDCode.empty())
            ids.push_back(slot.ProductIDCode);
    return ids;
}

// A buy button must be a direct child of its slot's object, because the parent's id is the key. An
// unknown parent is logged and gives an empty id, as does a known slot without a product; the BUY
// branch treats both alike.
std::string MenuShop::GetCodeID(engine::GameObject* goCaller) const {
    engine::GameObject* parent = goCaller ? goCaller->Parent() : nullptr;
    const auto found = parent ? ProductIDList.find(static_cast<int>(parent->Id().slot)) : ProductIDList.end();
    if (found == ProductIDList.end()) {
        Debug::LogWarning(TextFormat::Format("[경고] 등록되지 않는 슬롯 입니다. (EvenetCaller : {0})",
                                             {goCaller ? goCaller->Name() : std::string("null")}),
                          goCaller);
        return {};
    }
    return found->second;
}

// Acts on the button's tag. A null caller, a missing message or an unknown tag counts as NONE and
// still gets the log line and the base handling.
engine::Routine MenuShop::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const std::optional<endButtonType> button =
        message ? ParseMember<endButtonType>(message->tag) : std::optional<endButtonType>{};
    // Cleared on each click, so that a flag left by an earlier purchase does not apply to the next
    // one.
    IsKeepMenuAfterPurchase = false;
    switch (button.value_or(endButtonType::NONE)) {
        case endButtonType::TAB_DIAMOND:
        case endButtonType::TAB_COIN:
        case endButtonType::TAB_CLOUD:
        case endButtonType::TAB_ITEM:
            // The same tag is read again as a tab, so the tab members must have the same names in
            // both enums.
            if (const std::optional<endTabType> tab = ParseMember<endTabType>(message->tag))
                ShowTab(*tab, endItemIndex::ITEM_INDEX_UNKNOWN, true);
            break;
        case endButtonType::BUY: {
            const std::string id = GetCodeID(goCaller);
            const Shop* shop = Shop::Instance();
            ProgressProductElement = id.empty() || !shop ? std::nullopt : shop->GetProductInfo(id);
            if (!ProgressProductElement) {
                // A slot without a product: nothing to buy, not even a click sound.
                co_return;
            }
            const endPaymentType payment = ProgressProductElement->PaymentType;
            if (payment == endPaymentType::PAYMENT_TYPE_AD) {
                BuyRewardedHeart();
            } else if (payment == endPaymentType::PAYMENT_TYPE_MONEY ||
                       payment == endPaymentType::PAYMENT_TYPE_MONEY_ONCE) {
                BuyInStore();
            } else {
                OpenPurchaseConfirm(ConfirmType);
            }
            break;
        }
        case endButtonType::INCREASE_MAX_HEART: {
            ProgressProductElement.reset();
            const Mine* mine = Mine::Instance();
            // The product follows from the present maximum, with 0 used when there is no Mine. An
            // id that is empty or not in the shop opens no window.
            const std::string id = ShopTabPlan::CloudUpgradeProduct(mine ? mine->Property.CloudMax : 0);
            const Shop* shop = Shop::Instance();
            if (!id.empty() && shop && shop->HasProduct(id)) {
                ProgressProductElement = shop->GetProductInfo(id);
                OpenPurchaseConfirm(endConfirmType::DIALOG_SHOP_UPGRADE_MAX_HEART);
            }
            break;
        }
        default:
            break;
    }
    Debug::Log("[안내] 상점 클릭 (" + (goCaller ? goCaller->Name() : std::string("null")) + ")", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

// The product stays in ProgressProductElement while the window is open, because
// ConfirmCallbackBuyItem reads it from there. The callback captures this, so the shop has to
// outlive the window.
void MenuShop::OpenPurchaseConfirm(endConfirmType enType) {
    const Shop* shop = Shop::Instance();
    if (!ProgressProductElement || !shop) return;
    const std::string name = Lower(shop->GetProductName(*ProgressProductElement, true, 1));
    MenuConfirm::ShowWithPriceType(
        this, enType, MenuConfirm::srdPriceProperty::FromProduct(*ProgressProductElement), false,
        [this](bool answer, ConfirmTypes::endButtonType b) { return ConfirmCallbackBuyItem(answer, b); },
        FormatArgs{name});
}

void MenuShop::BuyInStore() {
    const Shop* shop = Shop::Instance();
    if (!ProgressProductElement || !shop) return;
    // Copied before the reset below, since the title and the offer still need it.
    const srdProductElement product = *ProgressProductElement;
    ProgressProductElement.reset();
    // A pack paid in the store is no confirmed purchase of in-game currency: the item refresh
    // that follows it leaves the shop open, showing what the pack brought.
    IsKeepMenuAfterPurchase = true;
    std::string title = shop->GetProductName(product, true, 1);
    if (title.empty()) title = product.Name;
    engine::StoreOffer offer{product.ProductID, title,
                             CardUi::LanguageText("TEXT_SYSTEM_CURRENCY") +
                                 TextFormat::Format("{0:0.00}", {product.PaymentPrice})};
    // Money goes through the platform's store; here that is the simulated one, whose receipt
    // the server takes only in sandbox mode. Cancelling buys nothing.
    engine::Handle<engine::GameObject> caller(Owner());
    (void)engine::SimulatedStore::Instance().Purchase(
        std::move(offer), [caller](const std::optional<engine::StoreReceipt>& receipt) {
            // The callback uses the receipt and a handle to the menu's object, not the shop's
            // members, which no longer hold this product.
            if (!receipt) return;
            Shop::PurchaseProductWithReceipt(receipt->productId, receipt->orderId, caller.Get());
        });
}

// The string handed back by the ad flow is used as the product id of a normal purchase. The
// callback captures nothing, so it does not depend on this menu.
void MenuShop::BuyRewardedHeart() {
    RewardedAdFlow::Show(endAds::REWARDED_HEART, [](const std::string& type) {
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, type, 0, "",
                              nullptr, nullptr);
    });
}

// The id is copied before the product is cleared, and the keep flag is set before the purchase is
// sent, so it already holds when the reply comes. The flag is true for ids that contain the cloud
// upgrade code. A refusal buys nothing, and the window closes either way.
ConfirmTypes::endConfirmReturnType MenuShop::ConfirmCallbackBuyItem(
    bool blAnswer, ConfirmTypes::endButtonType /*enButton*/) {
    const std::string id = ProgressProductElement ? ProgressProductElement->ProductID : std::string();
    IsKeepMenuAfterPurchase = id.find(Shop::PRODUCT_ID_CLOUD_UPGRADE) != std::string::npos;
    if (blAnswer && !id.empty())
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, id, 0, "",
                              Owner(), nullptr);
    ProgressProductElement.reset();
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

// Passes a purchase reply to the shop menu by scene. Replies in scenes other than the lobby and
// the private room are dropped, as are those that find no shop menu.
void MenuShop::OnExchange(const JsonNode& jsReply) {
    const endSceneType scene = Scene::GetPresentSceneType();
    if (scene != endSceneType::LOBBY && scene != endSceneType::ROOM_PRIVATE) return;
    auto* shop = GetMenu<MenuShop>(Scene::GetMenuCameraLayer(), false);
    if (!shop) return;
    if (scene == endSceneType::LOBBY)
        shop->OnExchangeOfSceneLobby(jsReply);
    else
        shop->OnExchangeOfSceneRoomPrivate(jsReply);
}

// Opens a message over the topmost menu for a raised maximum or for bought clouds. Other items get
// no window, and the shop is not closed here.
void MenuShop::OnExchangeOfSceneLobby(const JsonNode& jsReply) {
    const int item = jsReply.GetInt("ItemIndex");
    Menu* highest = HighestMenu();
    if (!highest) return;
    if (item == static_cast<int>(endItemIndex::ITEM_INDEX_FUNCTION_SET_MAX_CLOUD)) {
        highest->OpenConfirmWindow(endConfirmType::DIALOG_SHOP_PURCHASE_SUCCESS, false, nullptr);
    } else if (item == static_cast<int>(endItemIndex::ITEM_INDEX_CLOUD)) {
        highest->OpenConfirmWindow(endConfirmType::DIALOG_SHOP_BOUGHT_CLOUD, false, nullptr);
    }
}

// A bought turn, revert or continue closes the result screen, and clouds get a message. The shop
// itself closes whatever the item was.
void MenuShop::OnExchangeOfSceneRoomPrivate(const JsonNode& jsReply) {
    const int item = jsReply.GetInt("ItemIndex");
    if (item == static_cast<int>(endItemIndex::ITEM_INDEX_FUNCTION_TURN_ADD) ||
        item == static_cast<int>(endItemIndex::ITEM_INDEX_FUNCTION_TURN_REVERT) ||
        item == static_cast<int>(endItemIndex::ITEM_INDEX_FUNCTION_CONTINUE)) {
        // The game goes on: the result screen (a play screen, reached by class) is done.
        ScreenHooks::Main().MenuGameEnd_SetState(Menu::endProgressState::COMPLETE);
        if (Menu* end = GetMenu(TypeMenuGameEnd, Scene::GetMenuCameraLayer(), false))
            end->SetActive(false, true);
    } else if (item == static_cast<int>(endItemIndex::ITEM_INDEX_CLOUD)) {
        if (Menu* highest = HighestMenu())
            highest->OpenConfirmWindow(endConfirmType::DIALOG_SHOP_BOUGHT_CLOUD, false, nullptr);
    }
    SetActive(false, true);
}

}  // namespace game
