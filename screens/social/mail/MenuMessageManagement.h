#pragma once
// MenuMessageManagement is the mailbox: the player's posts (friend gifts, event and support
// gifts, messages, friend requests, card-pick tickets) in a recycled row list, with a take button
// on each row, a take-all button and the sender's profile behind each row's picture. Taking
// sends the command and changes nothing here: the reply removes the post from the player state,
// which then asks the open mailbox to refill. Cloned from "Menu_Message_Management" on first use
// and reused; the lobby's mail button opens it by class name.
// Use: Menu::OpenMenu("MenuMessageManagement", Menu::HighestMenu(), Scene::GetMenuCameraLayer());

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/social/list/RecycledRowList.h"
#include "screens/social/list/RowPlacement.h"

namespace engine {
class GameObject;
class UIButtonMessage;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace game {

class MenuMessageManagement : public Menu, private RecycledRowList::Rows {
  public:
    static constexpr std::string_view kClassName = "MenuMessageManagement";
    // A row hangs this far below the row before it, and as far above the row after it when the
    // list scrolls back, so a recycled row lands exactly where it was.
    static constexpr int BELOW_ROW_STEP = -165;
    static constexpr int ABOVE_ROW_STEP = 165;

    enum class endButtonType : std::int32_t {
        NONE = -1,
        TAKE_MESSAGE = 0,
        ALL_TAKE_MESSAGE = 1,
        SHOW_PROFILE = 2,
    };

    struct srdSlot {
        int OrderIndex = -1;
        int PrevIndex = -1;
        int NextIndex = -1;
        std::string ProductID;
        bool IsPackageProduct = false;
        bool IsVisible = false;
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> ObjectCircle;
        engine::Handle<engine::GameObject> ObjectUnderDottedLine;
        engine::Handle<engine::GameObject> ObjectSorceress;
        engine::Handle<engine::GameObject> BTTake;
        engine::Handle<engine::UIButtonMessage> BTMTake;
        engine::Handle<engine::UIButtonMessage> BTMProfile;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::UISprite> SpriteIcon;
        engine::Handle<engine::GameObject> TXProfile;
        engine::Handle<engine::UILabel> Message;
    };

    struct srdComponents {
        int FrontIndex = -1;
        int BackIndex = -1;
        engine::Handle<engine::GameObject> TransformMainPanel;
        engine::Handle<engine::GameObject> TransformContent;
        engine::Handle<engine::GameObject> TransformBottomPanel;
        engine::Handle<engine::UILabel> LabelCloudText;
        engine::Handle<engine::UILabel> LabelPresentText;
        engine::Handle<engine::GameObject> ObjectMessageSlots;
        engine::Handle<engine::GameObject> ObjectNoneMessage;
        engine::Handle<engine::GameObject> ObjectDefaultAnchor;
        engine::Handle<engine::UIPanel> PanelContent;
        engine::Handle<engine::UIScrollView> ScrollView;
        std::vector<srdSlot> Slots;
    };

    MenuMessageManagement();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Opens the mailbox over the highest menu with every row hidden and the no-mail mark shown.
    static MenuMessageManagement* ShowEmptyList(Menu* cmOpener, int itLayer);

    // The post list changed: refill from the top with the new count and totals.
    void OnChange_PostList();
    [[nodiscard]] srdSlot* GetSlotByOrderIndex(int itOrderIndex);

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    [[nodiscard]] const RecycledRowList& List() const { return list_; }
    [[nodiscard]] engine::UIScrollView* GetScrollView() const;

    // The goods icon of a post's product (the item and reward table, else the product's family).
    [[nodiscard]] static std::string GoodsIconName(const std::string& stProductID);
    // Whether a product id names a package (".package." after its first character).
    [[nodiscard]] static bool IsPackage(std::string_view stProductID);

    srdComponents Components;
    int PostCount = 0;
    int TotalCloudCount = 0;
    int TotalGiftCount = 0;
    int TotalPackageCount = 0;
    static inline int MAX_SLOT_COUNT = 10;

  private:
    void FillFromTop();
    void ComputeTotals();
    // RecycledRowList::Rows
    void PlaceRow(int pool, int data, int target, int step) override;
    [[nodiscard]] bool HasEntry(int data) const override;
    [[nodiscard]] bool IsRowVisible(int pool) const override;
    void SetDottedLine(int /*pool*/, bool /*shown*/) override {}
    void OnRowPlaced() override;

    RecycledRowList list_;
    RowPlacement::ScrollFeed feed_;
};

template <>
struct EnumMembers<MenuMessageManagement::endButtonType> {
    using E = MenuMessageManagement::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::TAKE_MESSAGE, "TAKE_MESSAGE"},
        {E::ALL_TAKE_MESSAGE, "ALL_TAKE_MESSAGE"},
        {E::SHOW_PROFILE, "SHOW_PROFILE"},
    };
};

}  // namespace game
