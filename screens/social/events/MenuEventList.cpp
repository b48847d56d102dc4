/*
 * Fills a fixed column of template banners once, in Awake, and turns a click on one of them into a
 * browser page. A visible slot takes its key and address from EventBannerListDef, or the
 * placeholder key with no address, and both are written into the tags of its button message.
 * OnClickFunc reads the address back from the clicked object, so a click needs no search through
 * the slots.
 */
#include "screens/social/events/MenuEventList.h"

#include "core/app/Main.h"
#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"
#include "screens/social/list/RowPlacement.h"

namespace game {

namespace {

// The pages a fresh install opens until the settings name others.
constexpr const char* kDefaultFirstPurchasePage = "https://events.game.example/first-purchase";
constexpr const char* kDefaultRegenItemPage = "https://events.game.example/regen-item";

// An empty setting counts as unset and gives way to stDefault.
std::string PageSetting(std::string_view stKey, const char* stDefault) {
    std::string page = Main::GetSetting(stKey, false);
    return page.empty() ? std::string(stDefault) : page;
}

}  // namespace

// Row i goes to child i of the list, so the order here is the order on screen. The key also builds
// the names of the banner's picture and title text, so a new key needs both of them to exist.
std::vector<MenuEventList::srdEventBannerList> MenuEventList::EventBannerListDef() {
    return {{"EVENT_FIRST_PURCHASE", PageSetting("URL_EVENT_FIRST_PURCHASE", kDefaultFirstPurchasePage)},
            {"EVENT_REGEN_ITEM", PageSetting("URL_EVENT_REGEN_ITEM", kDefaultRegenItemPage)}};
}

MenuEventList* MenuEventList::Show(Menu* cmOpener) {
    return Menu::OpenMenu<MenuEventList>(cmOpener, Scene::GetMenuCameraLayer());
}

void MenuEventList::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    engine::GameObject* bg = root->Find("_spBG");
    Components.TFBannerList = social::FindObject(bg, "_pnMain/_pnBannerList");
    Components.GODefaultContainer = social::FindObject(bg, "_pnMain/_wgDefault");
    Components.PanelPettern = social::FindHandle<engine::UIPanel>(bg, "_pnPettern_Trickle");
    Components.PanelMain = social::FindHandle<engine::UIPanel>(bg, "_pnMain");
    Components.PanelBannerList = social::FindHandle<engine::UIPanel>(bg, "_pnMain/_pnBannerList");
    Components.ScrollView = social::FindHandle<engine::UIScrollView>(bg, "_pnMain/_pnBannerList");

    engine::GameObject* list = Components.TFBannerList.Get();
    const std::vector<srdEventBannerList> banners = EventBannerListDef();
    // Counts the template's children, shown or not. Without a list it is 0, which also keeps the
    // loop below from touching the null pointer.
    MAX_SLOT_COUNT = list ? list->ChildCount() : 0;
    Components.ArraySlot.clear();
    for (int i = 0; i < MAX_SLOT_COUNT; ++i) {
        engine::GameObject* child = list->Child(i);
        srdSlot slot{engine::Handle<engine::GameObject>(child),
                     social::FindHandle<engine::UISprite>(child, ""),
                     social::FindHandle<engine::UIButtonMessage>(child, "")};
        // With 2 banner rows and a minimum of 5, children 0 and 1 show events, 2 to 4 show
        // placeholders and any from 5 on are hidden.
        const bool shown = i < static_cast<int>(banners.size()) || i < MIN_SLOT_COUNT;
        social::Show(child, shown);
        if (shown) {
            // Each later banner hangs from the slot stored just before it, which is a shown one
            // because hidden children only come at the end.
            engine::GameObject* anchor =
                i == 0 ? Components.GODefaultContainer.Get() : Components.ArraySlot.back().Object.Get();
            RowPlacement::Hang(child, anchor, i == 0 ? 0 : SLOT_STEP);
            const srdEventBannerList banner = i < static_cast<int>(banners.size())
                                                  ? banners[static_cast<std::size_t>(i)]
                                                  : srdEventBannerList{DEFAULT_SLOT_NAME, ""};
            if (engine::UIButtonMessage* message = slot.BtuttonMessage.Get()) {
                message->target = engine::Handle<engine::GameObject>(root);
                message->functionName = "OnClickFunc";
                message->tag = banner.Key;
                // A placeholder stores an empty address here, and that is what stops OnClickFunc
                // from opening a page for it.
                message->tag2 = banner.URL;
            }
            social::SetSprite(slot.Sprite.Get(), "Image_Banner_" + banner.Key);
            social::SetKey(social::Find<engine::UILabel>(child, "_lbTitle"), "Text_Banner_" + banner.Key);
        }
        // Hidden children are stored as well, so a slot's index equals its child index.
        Components.ArraySlot.push_back(slot);
    }
    if (engine::UIScrollView* view = Components.ScrollView.Get()) view->InvalidateBounds();
}

// The offsets keep the panels in a fixed order: with DataDepth 10 they get 11, 12 and 13, the
// banner list on top.
void MenuEventList::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    if (engine::UIPanel* p = Components.PanelPettern.Get()) p->SetDepth(DataDepth + 1);
    if (engine::UIPanel* p = Components.PanelMain.Get()) p->SetDepth(DataDepth + 2);
    if (engine::UIPanel* p = Components.PanelBannerList.Get()) p->SetDepth(DataDepth + 3);
}

engine::Routine MenuEventList::OnClickFunc(engine::GameObject* goCaller) {
    const std::string page = social::ClickedTag2(goCaller);
    if (!page.empty()) engine::Device::Instance().OpenUrl(page);
    social::LogClick("MenuEventList", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
