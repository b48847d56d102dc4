#pragma once
// MenuWorldRankReward is the popup the world rank reply opens: three rows (bronze, silver, gold)
// with how many stages the player cleared at each grade and the coins each grade earned. The
// rows count up one after another, count before coins, and a dialog then tells the total. The
// counting runs only while the popup shows; hiding it stops the count and no dialog follows.
// Made from "Menu_World_Rank_Reward" when first needed and reused.
// Use: MenuWorldRankReward::Show(Menu::HighestMenu(), reply);

#include <array>
#include <cstdint>
#include <string_view>

#include "data/json/JsonNode.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/world/rank/PrefabSlotWorldRankReward.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
}  // namespace engine

namespace game {

class MenuWorldRankReward : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuWorldRankReward";
    static constexpr int MAX_SLOT = 3;
    static constexpr float COUNT_TIME = 0.3f;
    static constexpr float DESC_DELAY = 0.3f;
    static constexpr double UPDATE_INTERVAL = 0.0001;
    static constexpr const char* UPDATE_METHOD = "OnUpdateGradual";

    enum class endButtonType : std::int32_t { NONE = -1 };
    using srdGradeElement = game::srdGradeElement;

    MenuWorldRankReward();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Lays the popup out from the reply and opens it over the opener.
    static MenuWorldRankReward* Show(Menu* cmOpendMenu, const JsonNode& rjsData);
    bool Coordinate(const JsonNode& rjsData);
    void OnUpdateGradual();
    engine::Routine OnShowRewardDesc();

    void Awake() override;
    void CoordinatePanelDepth() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    [[nodiscard]] PrefabSlotWorldRankReward* Row(int itIndex) const {
        return itIndex >= 0 && itIndex < MAX_SLOT ? ArrayRewardSlot[static_cast<std::size_t>(itIndex)].Get()
                                                  : nullptr;
    }

    int TotalCoin = 0;
    int IndexAnimationSlot = 0;
    engine::Handle<engine::GameObject> TransformContents;
    engine::Handle<engine::GameObject> TransformDesc;
    engine::Handle<engine::GameObject> ObjectDefaultContanier;
    std::array<engine::Handle<PrefabSlotWorldRankReward>, MAX_SLOT> ArrayRewardSlot;
    engine::Handle<engine::UILabel> LabelDesc;
    engine::Handle<engine::UIPanel> Panel_Content;
    engine::Handle<engine::UIPanel> Panel_Pettern;

  private:
    void InitializeComponents();
    void InitializeComponents_Contents();
    void InitializeComponents_Desc();
};

}  // namespace game
