#pragma once
// MenuEventList is a column of event banners; a banner with a page address opens that page in
// the device's browser, the placeholders ("coming soon") only click. Built once when created
// from "Menu_Event_List"; its slots do not change afterwards.
// Use: MenuEventList::Show(lobby);

#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UIPanel;
class UIScrollView;
class UISprite;
class UIButtonMessage;
}  // namespace engine

namespace game {

class MenuEventList : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuEventList";
    static constexpr int MIN_SLOT_COUNT = 5;
    static constexpr const char* DEFAULT_SLOT_NAME = "EVENT_COMING_SOON";
    // Vertical step from one banner to the next.
    static constexpr int SLOT_STEP = -186;

    struct srdEventBannerList {
        std::string Key;
        std::string URL;
    };
    struct srdSlot {
        engine::Handle<engine::GameObject> Object;
        engine::Handle<engine::UISprite> Sprite;
        engine::Handle<engine::UIButtonMessage> BtuttonMessage;
    };
    struct srdComponents {
        engine::Handle<engine::GameObject> TFBannerList;
        engine::Handle<engine::GameObject> GODefaultContainer;
        engine::Handle<engine::UIPanel> PanelPettern;
        engine::Handle<engine::UIPanel> PanelMain;
        engine::Handle<engine::UIPanel> PanelBannerList;
        engine::Handle<engine::UIScrollView> ScrollView;
        std::vector<srdSlot> ArraySlot;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    static MenuEventList* Show(Menu* cmOpener);
    // The banner rows: the page addresses come from the settings "URL_EVENT_FIRST_PURCHASE" and
    // "URL_EVENT_REGEN_ITEM".
    [[nodiscard]] static std::vector<srdEventBannerList> EventBannerListDef();

    void Awake() override;
    void CoordinatePanelDepth() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    int MAX_SLOT_COUNT = MIN_SLOT_COUNT;
    srdComponents Components;
};

}  // namespace game
