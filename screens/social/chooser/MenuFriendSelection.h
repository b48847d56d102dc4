#pragma once
// MenuFriendSelection is the friend chooser: the player's app friends who can receive messages,
// in nickname order, in a recycled row list, each row with the button of the chooser's purpose.
// The lobby opens it to pick a recommender when the server asks for one; while it does, every
// hide (close button, back key, closing every menu, a scene change) first asks whether to go on
// without one, and the chooser only hides once a friend is sent or the player declines, so the
// server's question is always answered. Cloned from "Menu_Friend_Selection" on first use and
// reused.
// Use: MenuFriendSelection::Show(Menu::HighestMenu(),
// MenuFriendSelection::endSelectionType::SELECT_RECOMMENDER, "");

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "data/friend/FriendTypes.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UIScrollView.h"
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

class MenuFriendSelection : public Menu, private RecycledRowList::Rows {
  public:
    static constexpr std::string_view kClassName = "MenuFriendSelection";
    static constexpr int BELOW_ROW_STEP = -100;
    static constexpr int ABOVE_ROW_STEP = 100;

    enum class endSelectionType : std::int32_t {
        NONE = -1,
        REQUEST_CLOUD = 1,
        REQUEST_DIAMOND = 2,
        SELECT_HELPER = 3,
        SELECT_RECOMMENDER = 4,
        MAX_COUNT = 5,
    };
    using endButtonType = endSelectionType;

    struct srdXMLProperty {
        endSelectionType Type = endSelectionType::NONE;
        std::string DescTag;
    };
    struct srdSlot {
        int OrderIndex = -1;
        int PrevIndex = -1;
        int NextIndex = -1;
        bool IsVisible = false;
        engine::Handle<engine::GameObject> ObjectMain;
        engine::Handle<engine::GameObject> ObjectUnderDottedLine;
        engine::Handle<engine::UISprite> SpriteBG;
        engine::Handle<engine::GameObject> TextureProfile;
        engine::Handle<engine::UILabel> LabelID;
        std::vector<engine::Handle<engine::GameObject>> ObjectBTArray;
        std::vector<engine::Handle<engine::UIButtonMessage>> BTMArray;
        endButtonType ButtonType = endButtonType::NONE;
    };
    struct srdComponents {
        int FrontIndex = -1;
        int BackIndex = -1;
        engine::Handle<engine::GameObject> ObjectDefaultAnchor;
        engine::Handle<engine::GameObject> ObjectNoneFriend;
        engine::Handle<engine::GameObject> TransformMainPanel;
        engine::Handle<engine::GameObject> TransformContent;
        engine::Handle<engine::UIPanel> PanelContent;
        engine::Handle<engine::UILabel> LabelTitleName;
        engine::Handle<engine::UILabel> LabelDesc;
        engine::Handle<engine::UIScrollView> ScrollView;
        std::vector<srdSlot> SlotArray;
    };

    MenuFriendSelection();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Opens the chooser for a purpose found in the selection text table; none otherwise. Code
    // that cannot name this class opens it by class name with the purpose's member name as the
    // open parameter: Menu::OpenMenu("MenuFriendSelection", opener, layer,
    // std::string("SELECT_RECOMMENDER")).
    static MenuFriendSelection* Show(Menu* cmOpener, endSelectionType enType, const std::string& stParam);
    // The selection text table (loaded once, in the present language).
    static void LoadProperty();
    static std::map<endSelectionType, srdXMLProperty>& MapProperty();

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnBeforeVisible() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    [[nodiscard]] const RecycledRowList& List() const { return list_; }
    [[nodiscard]] engine::UIScrollView* GetScrollView() const { return Components.ScrollView.Get(); }

    int MaxFriendSlotCount = 0;
    srdComponents Components;
    endSelectionType CurrentType = endSelectionType::NONE;
    endButtonType CurrentButtonType = endButtonType::NONE;
    FriendTypes::endFriendType FriendType = FriendTypes::endFriendType::APP_FRIEND;
    std::string Param;
    int MAX_SLOT = 0;

  private:
    [[nodiscard]] static const srdXMLProperty* FindProperty(endSelectionType enType);
    void Prepare(endSelectionType enType, const srdXMLProperty& srProperty, const std::string& stParam);
    void FillList();
    // The question whether to go on without a recommender is open.
    [[nodiscard]] bool IsAskingToDecline() const;
    ConfirmTypes::endConfirmReturnType OnConfirmDontSelect(bool blAnswer,
                                                           ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmRebate(bool blAnswer, ConfirmTypes::endButtonType enButton);
    // RecycledRowList::Rows
    void PlaceRow(int pool, int data, int target, int step) override;
    [[nodiscard]] bool HasEntry(int data) const override;
    [[nodiscard]] bool IsRowVisible(int pool) const override;
    void SetDottedLine(int pool, bool shown) override;
    void OnRowPlaced() override;

    RecycledRowList list_;
    RowPlacement::ScrollFeed feed_;
    engine::Handle<Menu> asking_;
};

template <>
struct EnumMembers<MenuFriendSelection::endSelectionType> {
    using E = MenuFriendSelection::endSelectionType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::REQUEST_CLOUD, "REQUEST_CLOUD"},
        {E::REQUEST_DIAMOND, "REQUEST_DIAMOND"},
        {E::SELECT_HELPER, "SELECT_HELPER"},
        {E::SELECT_RECOMMENDER, "SELECT_RECOMMENDER"},
        {E::MAX_COUNT, "MAX_COUNT"},
    };
};

}  // namespace game
