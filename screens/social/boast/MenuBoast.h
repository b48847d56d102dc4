#pragma once
// MenuBoast is the boast popup: the friends' ranking of the stage just played (or the friends
// standing on a stage), in a recycled row list, with a boast to each friend the player has
// overtaken. Boasting goes through the social platform, which is absent here, so its completion
// (mark the row, send FRIEND_BOAST, redraw) only runs when a platform reports it. Nothing in the
// game opens the popup; it is registered and works when opened. Cloned from "Menu_Boast".
// Use: MenuBoast::Show(resultScreen, MenuBoast::endTabType::BOAST_RANK, imagePath, 0);

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UIScrollView.h"
#include "menus/base/Menu.h"
#include "screens/social/boast/PrefabSlotBoast.h"
#include "screens/social/list/RecycledRowList.h"
#include "screens/social/list/RowPlacement.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

namespace game {

class MenuBoast : public Menu, private RecycledRowList::Rows {
  public:
    static constexpr std::string_view kClassName = "MenuBoast";
    static constexpr int ROW_HEIGHT = 100;
    static constexpr int BOAST_PRICE = 100;
    static constexpr int BOAST_PRICE_OTHERS = 10;
    enum class endTabType : std::int32_t { NONE = -1, BOAST_STAGE = 0, BOAST_RANK = 1, MAX_COUNT = 2 };
    enum class endButtonType : std::int32_t { NONE = -1, KAKAO_POST = 0, MAX_COUNT = 1 };

    MenuBoast();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Fills the popup for the tab and opens it over the opener when there is something to show.
    static bool Show(Menu* cmOpener, endTabType enTab, const std::string& stImagePath, int itParameter);

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnAfterInvisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // A row's boast button was clicked.
    void OnClickBoast(PrefabSlotBoast& row, PrefabSlotBoast::endButtonType enButton);
    // The social platform's report that the boast to that row went out.
    void OnBoastComplete(int itSlotIndex);

    [[nodiscard]] PrefabSlotBoast* Slot(int itSlotIndex) const;
    [[nodiscard]] const RecycledRowList& List() const { return list_; }
    [[nodiscard]] bool IsImproved() const { return improved_; }
    [[nodiscard]] int EntryCount() const { return Data_Entry_Count; }

    endTabType Data_Tab = endTabType::NONE;
    std::string Data_ImagePath;
    int Data_Parameter = 0;
    int Data_Mine_Ranking = -1;
    std::vector<engine::Handle<PrefabSlotBoast>> Array_Boast_Slot;
    int Data_Slot_Count = 0;
    int Data_Visible_Count = 0;
    int Data_Entry_Count = 0;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::GameObject> Object_List;
    engine::Handle<engine::GameObject> Object_Climb;
    engine::Handle<engine::GameObject> Object_DefaultAnchor;
    engine::Handle<engine::GameObject> Object_KakaoPost;
    engine::Handle<engine::UILabel> Label_Desc;
    engine::Handle<engine::UILabel> Label_Posting;
    engine::Handle<engine::UIPanel> Panel_List;
    engine::Handle<engine::UIScrollView> ScrollView;

  private:
    bool Fill();
    bool FillRank();
    bool FillStage();
    [[nodiscard]] PrefabSlotBoast::srdRow RowOf(int itEntry) const;
    void Lay(int itFirst, int itShift);
    // RecycledRowList::Rows
    void PlaceRow(int pool, int data, int target, int step) override;
    [[nodiscard]] bool HasEntry(int data) const override;
    [[nodiscard]] bool IsRowVisible(int pool) const override;
    void SetDottedLine(int, bool) override {}
    void OnRowPlaced() override;

    RecycledRowList list_;
    RowPlacement::ScrollFeed feed_;
    bool improved_ = false;
    std::vector<std::string> stageIDs_;
    std::set<std::string> boastedStage_;
};

template <>
struct EnumMembers<MenuBoast::endTabType> {
    using E = MenuBoast::endTabType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::BOAST_STAGE, "BOAST_STAGE"},
                                                               {E::BOAST_RANK, "BOAST_RANK"},
                                                               {E::MAX_COUNT, "MAX_COUNT"}};
};
template <>
struct EnumMembers<MenuBoast::endButtonType> {
    using E = MenuBoast::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::KAKAO_POST, "KAKAO_POST"}, {E::MAX_COUNT, "MAX_COUNT"}};
};

}  // namespace game
